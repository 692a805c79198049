/*
 * Converts between each VAT period mode, its stored text and its Czech label; fromRaw derives its
 * matching from rawValue over allCases, so the two directions cannot drift apart.
 */
#include "TaxPeriodFrequency.h"

namespace TaxPeriodFrequencyInfo {
QString rawValue(TaxPeriodFrequency frequency)
{
    return frequency == TaxPeriodFrequency::quarterly ? QStringLiteral("quarterly")
                                                      : QStringLiteral("monthly");
}

std::optional<TaxPeriodFrequency> fromRaw(const QString& text)
{
    // The comparison is exact and case-sensitive, so "Quarterly" or an empty text gives none.
    for (TaxPeriodFrequency frequency : allCases) {
        if (rawValue(frequency) == text)
            return frequency;
    }
    return std::nullopt;
}

QString displayName(TaxPeriodFrequency frequency)
{
    return frequency == TaxPeriodFrequency::quarterly ? QStringLiteral("Čtvrtletně")
                                                      : QStringLiteral("Měsíčně");
}
} // namespace TaxPeriodFrequencyInfo
