/*
 * Formats crowns with the Czech locale, and falls back to "0 Kč" for a non-finite amount or an
 * empty result.
 */
#include "FormatCurrency.h"

#include <QLocale>

#include <cmath>

QString formatCurrency(double amount)
{
    if (!std::isfinite(amount))
        return QStringLiteral("0 Kč");
    const QLocale czech(QLocale::Czech, QLocale::CzechRepublic);
    const QString text = czech.toCurrencyString(amount, QStringLiteral("Kč"));
    return text.isEmpty() ? QStringLiteral("0 Kč") : text;
}
