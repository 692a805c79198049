/*
 * Pure formatters: each builds a new string from its argument alone and keeps no state between
 * calls.
 */
#include "RowTexts.h"

#include "FormatCurrency.h"

namespace received {
QString formatDate(const QDate& date)
{
    return date.toString(QStringLiteral("dd.MM.yyyy"));
}

QString odpocetNoteLine(const DphOdpocetPolozka& polozka)
{
    // A missing note and an empty one both fall back to the fixed text.
    if (polozka.poznamka && !polozka.poznamka->isEmpty())
        return *polozka.poznamka;
    return QStringLiteral("Položka odpočtu DPH");
}

QString odpocetDetailLine(const DphOdpocetPolozka& polozka)
{
    return QStringLiteral("Základ: ") + formatCurrency(polozka.zakladCastka) + QStringLiteral(" · DPH: ") +
           formatCurrency(polozka.dphCastka);
}
} // namespace received
