#pragma once
// The amount texts of the received-invoice and deduction forms: typed with a decimal comma (a point
// is taken too) and shown with two decimals and a comma, the same on every desktop whatever its
// locale.

#include <QString>

#include <optional>

namespace received {
// Received invoices and deductions always carry the standard Czech rate, whatever the company's rate.
constexpr double kDphRate = 0.21;

// The value of the whole text: an optional sign, digits with at most one decimal mark ("," or "."),
// an optional exponent. None for anything else: empty text, surrounding spaces, grouping, a second
// mark, letters, and numbers that are not finite ("inf", "nan", "1e999").
std::optional<double> readAmount(const QString& text);

// "%.2f" with a comma: 1234.5 gives "1234,50", -21 gives "-21,00". Never rounds before formatting.
QString amountText(double value);
} // namespace received
