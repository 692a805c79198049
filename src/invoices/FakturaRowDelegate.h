#pragma once
// Paints one invoice row of the list: the number with the type below it on the left, the total with
// VAT with the state in its colour below it on the right, the divider below every row but the last,
// and the hover fill of the list rows. Every row has the same height, so a long list lays out at once.

#include "TwoLineRowDelegate.h"

class FakturaRowDelegate : public ui::TwoLineRowDelegate
{
    Q_OBJECT

public:
    // Follows the pointer over the view's rows; the view's model is set before.
    explicit FakturaRowDelegate(QAbstractItemView* view);

protected:
    Row row(const QModelIndex& index) const override;
};
