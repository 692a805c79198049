/*
 * Fills the shared two-line row from the list model's roles and leaves the painting to the base
 * class. The base class also receives LastRowRole, which tells it which row has no divider.
 */
#include "PrijataFakturaRowDelegate.h"

#include "PrijateFakturyListModel.h"

#include "Colors.h"

PrijataFakturaRowDelegate::PrijataFakturaRowDelegate(QAbstractItemView* view)
    : TwoLineRowDelegate(view, PrijateFakturyListModel::LastRowRole, Layout{})
{}

ui::TwoLineRowDelegate::Row PrijataFakturaRowDelegate::row(const QModelIndex& index) const
{
    // Every text arrives already formatted from the model. Only the colours are chosen here, and
    // both detail lines use the secondary text colour.
    return Row{.title = index.data(PrijateFakturyListModel::DodavatelRole).toString(),
               .amount = index.data(PrijateFakturyListModel::CastkaRole).toString(),
               .detail = index.data(PrijateFakturyListModel::CisloDokladuRole).toString(),
               .detailColor = ui::colors::secondaryText(),
               .amountDetail = index.data(PrijateFakturyListModel::DatumRole).toString(),
               .amountDetailColor = ui::colors::secondaryText(),
               .lastRow = index.data(PrijateFakturyListModel::LastRowRole).toBool()};
}
