#include "DatabaseValue.h"

#include <QLocale>

namespace redadoro {
QString realText(double value)
{
    QString text = QString::number(value, 'g', QLocale::FloatingPointShortest);
    const bool hasFraction =
        text.contains(u'.') || text.contains(u'e') || text.contains(u"inf") || text.contains(u"nan");
    if (!hasFraction)
        text += QStringLiteral(".0");
    return text;
}

QString databaseValueText(const DatabaseValue& value)
{
    if (std::holds_alternative<DatabaseNull>(value))
        return QStringLiteral("NULL");
    if (const auto* integer = std::get_if<qint64>(&value))
        return QString::number(*integer);
    if (const auto* real = std::get_if<double>(&value))
        return realText(*real);
    return std::get<QString>(value);
}
} // namespace redadoro
