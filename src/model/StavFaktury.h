#pragma once
// The state of an issued invoice. The raw value is the text stored in the database and exported.

#include <QString>

#include <array>
#include <optional>

enum class StavFaktury
{
    vystavena,
    odeslana,
    uhrazena,
    zrusena,
};

namespace StavFakturyInfo
{
inline constexpr std::array<StavFaktury, 4> allCases{StavFaktury::vystavena, StavFaktury::odeslana,
                                                      StavFaktury::uhrazena, StavFaktury::zrusena};
QString rawValue(StavFaktury stav);
// The case whose raw value equals the whole text exactly; no case for any other text.
std::optional<StavFaktury> fromRaw(const QString& text);
// What the screens show: the raw value with an upper-case first letter ("Uhrazena").
QString displayName(StavFaktury stav);
} // namespace StavFakturyInfo
