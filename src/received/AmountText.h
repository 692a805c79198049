#pragma once
// The amount texts of the received-invoice and deduction forms: typed with a decimal comma (a point
// is taken too) and shown in Czech with two decimals, a comma and digit groups split by no-break
// spaces, the same on every desktop whatever its locale.

#include <QString>

#include <optional>

namespace received {
// Received invoices and deductions always carry the standard Czech rate, whatever the company's rate.
constexpr int kDphPercent = 21;

// The value of the whole text: an optional sign, digits with at most one decimal mark ("," or "."),
// an optional exponent; spaces group digits. None for anything else: empty text, a second mark,
// letters, numbers that are not finite ("inf", "nan", "1e999") and amounts above 999 999 999,99
// either way.
std::optional<double> readAmount(const QString& text);

// Two decimals rounded half away from zero from the decimal value, a comma and grouping: 1234.5 gives
// "1 234,50", -21 gives "-21,00".
QString amountText(double value);

// The VAT at 21 % of a base in haléře, rounded half away from zero to whole haléře: 150 gives 32,
// 100050 gives 21011, -100050 gives -21011.
qint64 dphHalere(qint64 baseHalere);
} // namespace received
