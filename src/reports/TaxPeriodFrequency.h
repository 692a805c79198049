#pragma once
// The VAT period mode of the reports: a monthly or a quarterly payer. The raw text is the value's id;
// the stored preference is AppState::preferredTaxFrequencyIsQuarterly.

#include <QString>

#include <array>
#include <optional>

enum class TaxPeriodFrequency
{
    monthly,
    quarterly,
};

namespace TaxPeriodFrequencyInfo {
inline constexpr std::array<TaxPeriodFrequency, 2> allCases{TaxPeriodFrequency::monthly,
                                                            TaxPeriodFrequency::quarterly};
QString rawValue(TaxPeriodFrequency frequency);
// Exactly "monthly" or "quarterly"; none for any other text.
std::optional<TaxPeriodFrequency> fromRaw(const QString& text);
// "Měsíčně", "Čtvrtletně".
QString displayName(TaxPeriodFrequency frequency);
} // namespace TaxPeriodFrequencyInfo
