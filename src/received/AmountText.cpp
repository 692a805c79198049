#include "AmountText.h"

#include <charconv>
#include <cmath>

namespace received {
std::optional<double> readAmount(const QString& text)
{
    QByteArray bytes = text.toUtf8();
    bytes.replace(',', '.');
    const char* begin = bytes.constData();
    const char* end = begin + bytes.size();
    // std::from_chars takes no plus sign; one is allowed in front of the number, as in "+100".
    if (begin != end && *begin == '+') {
        ++begin;
        if (begin != end && (*begin == '+' || *begin == '-'))
            return std::nullopt;
    }
    if (begin == end)
        return std::nullopt;
    double value = 0.0;
    const auto [stop, error] = std::from_chars(begin, end, value, std::chars_format::general);
    if (error != std::errc() || stop != end || !std::isfinite(value))
        return std::nullopt;
    return value;
}

QString amountText(double value)
{
    // QString::asprintf formats as the C locale does, whatever the desktop's; the point becomes the
    // Czech comma here, not through a locale.
    return QString::asprintf("%.2f", value).replace(QLatin1Char('.'), QLatin1Char(','));
}
} // namespace received
