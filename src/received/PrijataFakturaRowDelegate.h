#pragma once
// Paints one received-invoice row: the supplier with the document number below it on the left, the
// total with VAT with the issue date below it on the right, the divider below every row but the last,
// and the hover fill.

#include "TwoLineRowDelegate.h"

class PrijataFakturaRowDelegate : public ui::TwoLineRowDelegate
{
    Q_OBJECT

public:
    // The view's model must be set.
    explicit PrijataFakturaRowDelegate(QAbstractItemView* view);

protected:
    Row row(const QModelIndex& index) const override;
};
