/*
 * Formats a double as Czech text. It writes the value's shortest fixed decimal form with to_chars,
 * rounds that digit string half to even at maxFraction, and trims or pads trailing zeros to
 * minFraction. It then groups the integer part by threes with no-break spaces and adds the
 * fraction after a comma. For example, 1234.5 with 2 and 2 gives "1 234,50".
 */
#include "CzechNumberFormat.h"

#include <array>
#include <charconv>
#include <cmath>
#include <string>

namespace {
// Large enough for every double written in fixed notation (about 310 integer digits at most, or a
// fraction of about 330 digits for the smallest subnormal values).
constexpr std::size_t kFixedTextCapacity = 800;
const QChar kNoBreakSpace(0x00A0);

// Adds one unit in the last place of a string of decimal digits; returns the carry out of the front.
bool incrementDigits(std::string& digits)
{
    // The walk starts from the last digit: "199" becomes "200" with no carry, and "99" becomes
    // "00" with a carry.
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        if (*it != '9') {
            ++*it;
            return false;
        }
        *it = '0';
    }
    return true;
}
} // namespace

std::optional<QString> CzechNumberFormat::format(double value, int minFraction, int maxFraction)
{
    if (!std::isfinite(value))
        return std::nullopt;

    std::array<char, kFixedTextCapacity> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), std::abs(value),
                                      std::chars_format::fixed);
    if (result.ec != std::errc())
        return std::nullopt;
    const std::string text(buffer.data(), result.ptr);
    const auto point = text.find('.');
    std::string integer = point == std::string::npos ? text : text.substr(0, point);
    std::string fraction = point == std::string::npos ? std::string() : text.substr(point + 1);

    if (int(fraction.size()) > maxFraction) {
        // The decider is the first dropped digit. For 10.505 with a maximum of 2, the fraction is
        // "505", the decider is '5', nothing follows it and the kept '0' is even, so the result
        // stays "10,50"; 10.515 keeps an odd '1' and rounds up to "10,52".
        const char decider = fraction[std::size_t(maxFraction)];
        const bool restNonZero =
            fraction.find_first_not_of('0', std::size_t(maxFraction) + 1) != std::string::npos;
        fraction.resize(std::size_t(maxFraction));
        const char lastKept = maxFraction > 0 ? fraction.back() : integer.back();
        const bool roundUp = decider > '5' || (decider == '5' && (restNonZero || (lastKept - '0') % 2 == 1));
        // A carry runs from the fraction into the integer and, past its front, adds a leading 1:
        // 9.996 with a maximum of 2 gives "00" and then "10", that is "10,00".
        if (roundUp && incrementDigits(fraction) && incrementDigits(integer))
            integer.insert(integer.begin(), '1');
    }
    while (int(fraction.size()) > minFraction && fraction.back() == '0')
        fraction.pop_back();
    while (int(fraction.size()) < minFraction)
        fraction.push_back('0');

    // A negative value that rounds to zero, such as −0.001 with a maximum of 2, is written without
    // a minus sign.
    const bool isZero = integer.find_first_not_of('0') == std::string::npos &&
                        fraction.find_first_not_of('0') == std::string::npos;
    QString out;
    if (value < 0 && !isZero)
        out += QLatin1Char('-');
    const int length = int(integer.size());
    for (int i = 0; i < length; ++i) {
        // A space goes before every position whose count of remaining digits is a multiple of
        // three: "1234567" becomes "1 234 567".
        if (i > 0 && (length - i) % 3 == 0)
            out += kNoBreakSpace;
        out += QLatin1Char(integer[std::size_t(i)]);
    }
    if (!fraction.empty())
        out += QLatin1Char(',') + QString::fromLatin1(fraction.data(), qsizetype(fraction.size()));
    return out;
}
