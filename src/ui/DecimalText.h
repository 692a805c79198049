#pragma once
// Kit: numbers as people read and type them in Czech, whatever the desktop's locale: a decimal comma,
// digit groups of three split by no-break spaces, never an exponent. Rounding works on the decimal
// the double stands for (its shortest exact text), half away from zero, so 210,105 gives 210,11 and
// not the 210,10 of its binary value. Qt Core only, for view models and widgets alike.

#include <QString>

#include <optional>

namespace ui {
// The number a text stands for, or nothing when the whole text is not one finite number: an optional
// sign, digits with at most one decimal mark ("," or "."), an optional exponent; spaces anywhere
// (plain, no-break or narrow) group digits and are ignored.
std::optional<double> readDecimal(const QString& text);

// value with at least minDecimals and at most maxDecimals decimals, trailing zeros beyond minDecimals
// dropped: czechDecimal(4000.5, 2, 2) is "4 000,50", czechDecimal(0.0001, 0, 4) is "0,0001". Empty for
// a value that is not finite.
QString czechDecimal(double value, int minDecimals, int maxDecimals);

// value with the decimals it holds and at least minDecimals: as many as the 15 significant digits that a
// double keeps for every decimal allow (so what was typed shows as typed, and the noise of binary
// arithmetic does not), trailing zeros beyond minDecimals dropped, at most 20: czechDecimal(38.459, 2)
// is "38,459", czechDecimal(12, 2) is "12,00", czechDecimal(0.00004, 0) is "0,00004".
QString czechDecimal(double value, int minDecimals);

// value in hundredths (haléře), rounded half away from zero from its decimal; for values within
// ±10^15 (beyond, the result is clamped).
qint64 hundredths(double value);
// A count of hundredths as an amount text with two decimals: 121061 gives "1 210,61".
QString czechHundredths(qint64 hundredths);
} // namespace ui
