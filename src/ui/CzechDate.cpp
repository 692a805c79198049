/*
 * Builds the Czech locale afresh on each call and formats long dates through it.
 */
#include "CzechDate.h"

namespace ui {
QLocale czechLocale()
{
    return QLocale(QLocale::Czech, QLocale::CzechRepublic);
}

QString longDate(const QDate& date)
{
    return czechLocale().toString(date, QStringLiteral("d. MMMM yyyy"));
}
} // namespace ui
