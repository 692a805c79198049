#pragma once
// Paints one reminder row: the invoice number with the overdue days in orange below it on the left,
// the total with the due date below it on the right, the divider below every row but the last, and
// the hover fill. A row has no action of its own.

#include "TwoLineRowDelegate.h"

class PripominkaRowDelegate : public ui::TwoLineRowDelegate
{
    Q_OBJECT

public:
    // The view's model must be set.
    explicit PripominkaRowDelegate(QAbstractItemView* view);

protected:
    Row row(const QModelIndex& index) const override;
};
