#pragma once
// Kit: the amount text of the screens: Czech crowns in the Czech currency format ("1 234,50 Kč", with
// no-break spaces). The invoice document has its own formatter.

#include <QString>

// Never empty; "0 Kč" when the amount cannot be formatted (a non-finite value).
QString formatCurrency(double amount);
