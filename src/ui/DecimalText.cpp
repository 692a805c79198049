#include "DecimalText.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <string>

namespace ui {
namespace {
constexpr QChar kGroupSeparator(0x00A0);
constexpr int kGroupSize = 3;
constexpr double kHundredthsLimit = 1e15;
// Any decimal of up to 15 significant digits reads into a double and back unchanged; digits beyond
// them are the binary value's, not the user's.
constexpr int kSignificantDigits = 15;
// A value below 10^-20 is not a quantity or an amount anyone has; it shows as zero.
constexpr int kMostDecimals = 20;

// The digits of |value| before and after the decimal point, rounded to maxDecimals half away from
// zero. The shortest text that reads back as the same double is the decimal the user typed.
std::pair<std::string, std::string> roundedDigits(double value, int maxDecimals)
{
    // A double in fixed notation has at most 309 integer digits and 1074 decimals.
    std::array<char, 1100> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), std::fabs(value),
                                      std::chars_format::fixed);
    const std::string text(buffer.data(), result.ptr);
    const std::size_t point = text.find('.');
    std::string whole = point == std::string::npos ? text : text.substr(0, point);
    std::string fraction = point == std::string::npos ? std::string() : text.substr(point + 1);
    if (fraction.size() > std::size_t(maxDecimals)) {
        const bool up = fraction[std::size_t(maxDecimals)] >= '5';
        fraction.resize(std::size_t(maxDecimals));
        if (up) {
            std::string digits = whole + fraction;
            int i = int(digits.size()) - 1;
            for (; i >= 0; --i) {
                if (digits[std::size_t(i)] == '9') {
                    digits[std::size_t(i)] = '0';
                    continue;
                }
                ++digits[std::size_t(i)];
                break;
            }
            if (i < 0)
                digits.insert(digits.begin(), '1');
            whole = digits.substr(0, digits.size() - fraction.size());
            fraction = digits.substr(digits.size() - fraction.size());
        }
    }
    return {whole, fraction};
}

QString grouped(const std::string& whole)
{
    QString text;
    const int count = int(whole.size());
    for (int i = 0; i < count; ++i) {
        if (i > 0 && (count - i) % kGroupSize == 0)
            text.append(kGroupSeparator);
        text.append(QLatin1Char(whole[std::size_t(i)]));
    }
    return text;
}

bool allZeros(const std::string& digits)
{
    return digits.find_first_not_of('0') == std::string::npos;
}
} // namespace

std::optional<double> readDecimal(const QString& text)
{
    QString cleaned;
    cleaned.reserve(text.size());
    int decimalMarks = 0;
    for (const QChar c : text) {
        // Spaces group digits in Czech ("1 234,5"), typed or pasted as no-break or narrow spaces.
        if (c.isSpace() || c == QChar(0x00A0) || c == QChar(0x202F))
            continue;
        if (c == QLatin1Char(',') || c == QLatin1Char('.')) {
            ++decimalMarks;
            cleaned.append(QLatin1Char('.'));
            continue;
        }
        // The minus sign of some locales.
        if (c == QChar(0x2212)) {
            cleaned.append(QLatin1Char('-'));
            continue;
        }
        if (c.unicode() > 0x7F)
            return std::nullopt;
        cleaned.append(c);
    }
    if (decimalMarks > 1)
        return std::nullopt;
    if (cleaned.startsWith(QLatin1Char('+')))
        cleaned.remove(0, 1);
    const QByteArray bytes = cleaned.toLatin1();
    if (bytes.isEmpty())
        return std::nullopt;
    // Only digits, one sign, one mark and an exponent: from_chars would also take "inf" and "nan".
    for (const char c : bytes) {
        const bool allowed =
            (c >= '0' && c <= '9') || c == '.' || c == '-' || c == 'e' || c == 'E' || c == '+';
        if (!allowed)
            return std::nullopt;
    }
    double value = 0.0;
    const char* end = bytes.constData() + bytes.size();
    const auto [ptr, error] = std::from_chars(bytes.constData(), end, value);
    if (error != std::errc() || ptr != end || !std::isfinite(value))
        return std::nullopt;
    return value;
}

QString czechDecimal(double value, int minDecimals, int maxDecimals)
{
    if (!std::isfinite(value))
        return QString();
    auto [whole, fraction] = roundedDigits(value, maxDecimals);
    while (fraction.size() > std::size_t(minDecimals) && fraction.back() == '0')
        fraction.pop_back();
    fraction.resize(std::max(fraction.size(), std::size_t(minDecimals)), '0');
    QString text;
    // A value that rounds to zero is shown without a sign.
    if (value < 0 && !(allZeros(whole) && allZeros(fraction)))
        text.append(QLatin1Char('-'));
    text.append(grouped(whole));
    if (!fraction.empty())
        text.append(QLatin1Char(',')).append(QLatin1String(fraction.data(), qsizetype(fraction.size())));
    return text;
}

QString czechDecimal(double value, int minDecimals)
{
    if (!std::isfinite(value))
        return QString();
    int decimals = minDecimals;
    if (value != 0.0) {
        // The decimal exponent of the leading digit, from the shortest text in exponent form.
        std::array<char, 64> buffer{};
        const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), std::fabs(value),
                                          std::chars_format::scientific);
        const std::string text(buffer.data(), result.ptr);
        const std::size_t mark = text.find('e');
        int exponent = 0;
        if (mark != std::string::npos) {
            const char* first = text.data() + mark + 1;
            if (*first == '+')
                ++first;
            std::from_chars(first, text.data() + text.size(), exponent);
        }
        decimals =
            std::clamp(kSignificantDigits - 1 - exponent, minDecimals, std::max(minDecimals, kMostDecimals));
    }
    return czechDecimal(value, minDecimals, decimals);
}

qint64 hundredths(double value)
{
    if (!std::isfinite(value))
        return 0;
    const double limited = std::clamp(value, -kHundredthsLimit, kHundredthsLimit);
    const auto [whole, fraction] = roundedDigits(limited, 2);
    const std::string digits = whole + fraction + std::string(2 - fraction.size(), '0');
    qint64 count = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), count);
    return limited < 0 ? -count : count;
}

QString czechHundredths(qint64 hundredths)
{
    const qint64 magnitude = hundredths < 0 ? -hundredths : hundredths;
    const std::string whole = std::to_string(magnitude / 100);
    const qint64 cents = magnitude % 100;
    QString text;
    if (hundredths < 0)
        text.append(QLatin1Char('-'));
    text.append(grouped(whole));
    text.append(QLatin1Char(','));
    text.append(QLatin1Char(char('0' + cents / 10)));
    text.append(QLatin1Char(char('0' + cents % 10)));
    return text;
}
} // namespace ui
