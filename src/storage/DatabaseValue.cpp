/*
 * Turns a stored value into text. NULL, integers and text are written directly; reals go through
 * realText. realText prints plain decimals in a middle range and Qt's shortest form outside it,
 * and always leaves a visible fraction.
 */
#include "DatabaseValue.h"

#include <QLocale>

#include <array>
#include <charconv>
#include <cmath>

namespace redadoro {
namespace {
// Between these magnitudes a real prints in plain decimal digits (100000.0, 0.0001); outside them in
// exponent form, where plain digits would run long (1e+16, 1e-05).
constexpr double kSmallestPlain = 1e-4;
constexpr double kLargestPlain = 1e16;
} // namespace

QString realText(double value)
{
    QString text;
    const double magnitude = std::fabs(value);
    // Zero and magnitudes in [1e-4, 1e16) go to std::to_chars in fixed form with no precision,
    // which gives the shortest digits that round-trip: 12.5 gives "12.5" and 21.0 gives "21".
    if (std::isfinite(value) &&
        (magnitude == 0.0 || (magnitude >= kSmallestPlain && magnitude < kLargestPlain))) {
        std::array<char, 64> buffer{};
        const auto [end, error] =
            std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed);
        if (error == std::errc())
            text = QString::fromLatin1(buffer.data(), end - buffer.data());
    }
    // Reached for infinity, NaN, out-of-range magnitudes or a failed conversion.
    if (text.isEmpty())
        text = QString::number(value, 'g', QLocale::FloatingPointShortest);
    // Text with no dot, exponent, inf or nan gets ".0", so "21" becomes "21.0" while "1e+16" is
    // left alone.
    const bool hasFraction =
        text.contains(u'.') || text.contains(u'e') || text.contains(u"inf") || text.contains(u"nan");
    if (!hasFraction)
        text += QStringLiteral(".0");
    return text;
}

QString databaseValueText(const DatabaseValue& value)
{
    if (std::holds_alternative<DatabaseNull>(value))
        return QStringLiteral("NULL");
    if (const auto* integer = std::get_if<qint64>(&value))
        return QString::number(*integer);
    if (const auto* real = std::get_if<double>(&value))
        return realText(*real);
    return std::get<QString>(value);
}
} // namespace redadoro
