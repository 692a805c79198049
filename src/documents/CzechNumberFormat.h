#pragma once
// Czech number text for the invoice document (decimal comma, no-break space between thousands),
// produced without QLocale so that the same record gives the same text on every desktop.

#include <QString>

#include <optional>

class CzechNumberFormat
{
public:
    // Rounds half to even on the shortest decimal form of the value, as a spreadsheet user reads it
    // ("10.505" becomes "10,50"), and keeps between minFraction and maxFraction decimals.
    // None for a value that is not finite.
    static std::optional<QString> format(double value, int minFraction, int maxFraction);
};
