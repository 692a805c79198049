/*
 * Wraps one bound value in a variant whose alternatives are in the same order as the Kind
 * enumeration, so kind() is just the variant's index. The constructors choose the alternative: int
 * widens to qint64, and const char* is decoded as UTF-8. fromVariant sorts a QVariant into those
 * same alternatives. Each typed getter returns a default (empty text, 0, false, an invalid date)
 * when another kind is held.
 */
#include "QueryParameter.h"

#include <limits>

QueryParameter::QueryParameter(const QString& text) : m_value(text) {}

QueryParameter::QueryParameter(const char* utf8Text) : m_value(QString::fromUtf8(utf8Text)) {}

QueryParameter::QueryParameter(int integer) : m_value(qint64(integer)) {}

QueryParameter::QueryParameter(qint64 integer) : m_value(integer) {}

QueryParameter::QueryParameter(double real) : m_value(real) {}

QueryParameter::QueryParameter(bool boolean) : m_value(boolean) {}

QueryParameter::QueryParameter(const QDateTime& date) : m_value(date) {}

QueryParameter::QueryParameter(DatabaseNull) : m_value(DatabaseNull{}) {}

QueryParameter::QueryParameter(Unsupported unsupported) : m_value(std::move(unsupported)) {}

QueryParameter::QueryParameter(Refused refused) : m_value(std::move(refused)) {}

QueryParameter QueryParameter::refused(const QString& reason)
{
    return QueryParameter(Refused{reason});
}

QString QueryParameter::refusalReason() const
{
    const auto* refused = std::get_if<Refused>(&m_value);
    return refused ? refused->reason : QString();
}

QueryParameter QueryParameter::fromVariant(const QVariant& value)
{
    // An invalid variant and a null variant of any type both bind as SQL NULL.
    if (!value.isValid() || value.isNull())
        return QueryParameter(DatabaseNull{});
    switch (value.typeId()) {
    case QMetaType::QString: return QueryParameter(value.toString());
    case QMetaType::Bool: return QueryParameter(value.toBool());
    // Every signed type and the 32-bit-or-smaller unsigned ones fit in qint64 unchanged.
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::LongLong: return QueryParameter(value.toLongLong());
    case QMetaType::ULong:
    case QMetaType::ULongLong:
        // Unsigned 64-bit values fit only up to qint64's maximum; 2^63 and above leave the switch
        // and become unsupported instead of turning negative.
        if (value.toULongLong() <= quint64(std::numeric_limits<qint64>::max()))
            return QueryParameter(value.toLongLong());
        break;
    case QMetaType::Double:
    case QMetaType::Float: return QueryParameter(value.toDouble());
    case QMetaType::QDateTime: return QueryParameter(value.toDateTime());
    default: break;
    }
    // Any other type is kept as Unsupported under the variant's type name, which typeName() later
    // reports.
    return QueryParameter(Unsupported{QString::fromLatin1(value.typeName())});
}

QueryParameter::Kind QueryParameter::kind() const
{
    // Correct only while Kind and m_value list their kinds in the same order; reordering either
    // one shifts every kind.
    return static_cast<Kind>(m_value.index());
}

QString QueryParameter::text() const
{
    const auto* text = std::get_if<QString>(&m_value);
    return text ? *text : QString();
}

qint64 QueryParameter::integer() const
{
    const auto* integer = std::get_if<qint64>(&m_value);
    return integer ? *integer : 0;
}

double QueryParameter::real() const
{
    const auto* real = std::get_if<double>(&m_value);
    return real ? *real : 0.0;
}

bool QueryParameter::boolean() const
{
    const auto* boolean = std::get_if<bool>(&m_value);
    return boolean && *boolean;
}

QDateTime QueryParameter::date() const
{
    const auto* date = std::get_if<QDateTime>(&m_value);
    return date ? *date : QDateTime();
}

QString QueryParameter::typeName() const
{
    switch (kind()) {
    case Kind::text: return QStringLiteral("QString");
    case Kind::integer: return QStringLiteral("qint64");
    case Kind::real: return QStringLiteral("double");
    case Kind::boolean: return QStringLiteral("bool");
    case Kind::date: return QStringLiteral("QDateTime");
    case Kind::null: return QStringLiteral("DatabaseNull");
    // Reports the original QVariant type name rather than a name for its own kind.
    case Kind::unsupported: return std::get<Unsupported>(m_value).typeName;
    case Kind::refused: return QStringLiteral("refused");
    }
    return QString();
}
