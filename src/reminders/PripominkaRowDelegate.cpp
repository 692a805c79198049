/*
 * Turns each reminder row's model roles into the fields of a two-line row, leaving layout and
 * painting to the base delegate.
 */
#include "PripominkaRowDelegate.h"

#include "PripominkyListModel.h"

#include "Colors.h"

PripominkaRowDelegate::PripominkaRowDelegate(QAbstractItemView* view)
    : TwoLineRowDelegate(view, PripominkyListModel::LastRowRole, Layout{})
{}

ui::TwoLineRowDelegate::Row PripominkaRowDelegate::row(const QModelIndex& index) const
{
    // Each text comes from the model already formatted; the delegate only picks the colours and
    // passes on the last-row flag.
    return Row{.title = index.data(PripominkyListModel::CisloRole).toString(),
               .amount = index.data(PripominkyListModel::CastkaRole).toString(),
               .detail = index.data(PripominkyListModel::OverdueRole).toString(),
               .detailColor = ui::colors::orange(),
               .amountDetail = index.data(PripominkyListModel::SplatnostRole).toString(),
               .amountDetailColor = ui::colors::secondaryText(),
               .lastRow = index.data(PripominkyListModel::LastRowRole).toBool()};
}
