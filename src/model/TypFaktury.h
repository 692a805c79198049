#pragma once
// The kind of an issued invoice. The raw value is the text stored in the database and exported.

#include <QString>

#include <array>
#include <optional>

enum class TypFaktury
{
    faktura,
    proforma,
    zaloha,
    dobropis,
};

namespace TypFakturyInfo
{
inline constexpr std::array<TypFaktury, 4> allCases{TypFaktury::faktura, TypFaktury::proforma,
                                                     TypFaktury::zaloha, TypFaktury::dobropis};
QString rawValue(TypFaktury typ);
// The case whose raw value equals the whole text exactly; no case for any other text.
std::optional<TypFaktury> fromRaw(const QString& text);
// What the screens show: the raw value with an upper-case first letter ("Zaloha").
QString displayName(TypFaktury typ);
} // namespace TypFakturyInfo
