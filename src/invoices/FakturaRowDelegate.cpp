/*
 * Turns one FakturyListModel row into the two-line row that TwoLineRowDelegate paints, reading
 * each text from its model role.
 */
#include "FakturaRowDelegate.h"

#include "FakturyListModel.h"

#include "Colors.h"
#include "StavColor.h"

FakturaRowDelegate::FakturaRowDelegate(QAbstractItemView* view)
    : TwoLineRowDelegate(
          view, FakturyListModel::LastRowRole,
          Layout{.rightColumnSlack = 0, .dividerSpaceOnEveryRow = true, .elideRightColumn = false})
{}

ui::TwoLineRowDelegate::Row FakturaRowDelegate::row(const QModelIndex& index) const
{
    // The state's colour comes from the int StavRole cast back to StavFaktury; its text comes from
    // StavTextRole.
    return Row{.title = index.data(FakturyListModel::CisloRole).toString(),
               .amount = index.data(FakturyListModel::CastkaTextRole).toString(),
               .detail = index.data(FakturyListModel::TypTextRole).toString(),
               .detailColor = ui::colors::secondaryText(),
               .amountDetail = index.data(FakturyListModel::StavTextRole).toString(),
               .amountDetailColor = stavColor(StavFaktury(index.data(FakturyListModel::StavRole).toInt())),
               .lastRow = index.data(FakturyListModel::LastRowRole).toBool()};
}
