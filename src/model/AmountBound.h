#pragma once
// The one bound on an amount in crowns that the application holds, prints and files: any item total
// and any invoice total, of either sign. The filings add amounts up in whole hellers in a 64-bit
// integer, and a double holds every heller exactly only below 2^53 hellers (about 9 × 10^13 Kč); the
// number fields allow a quantity of 999 999 999 times a price of 999 999 999,99, far beyond both. The
// bound is the largest amount of twelve digits of crowns, above any real Czech business.

#include <QString>

#include <cmath>

namespace redadoro {
inline constexpr double kLargestAmount = 999'999'999'999.99;

// The bound as the user reads it: "999 999 999 999,99 Kč", with no-break spaces.
inline QString largestAmountText()
{
    return QStringLiteral("999\u00A0999\u00A0999\u00A0999,99\u00A0Kč");
}

// A finite amount within the bound either way.
inline bool isHoldableAmount(double amount)
{
    return std::isfinite(amount) && std::fabs(amount) <= kLargestAmount;
}
} // namespace redadoro
