#pragma once
// Reading and writing of record fields in the keyed document form shared by all records:
// an absent optional field is left out, a required field must be present with a value of its kind.

#include <QDate>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <cmath>
#include <optional>

namespace redadoro::json
{

inline QJsonValue toValue(const QString& v) { return v; }
inline QJsonValue toValue(qint64 v) { return v; }
inline QJsonValue toValue(double v) { return v; }
inline QJsonValue toValue(bool v) { return v; }
inline QJsonValue toValue(const QDate& v) { return v.toString(Qt::ISODate); }

template <typename T>
void put(QJsonObject& object, const QString& key, const T& value)
{
    object.insert(key, toValue(value));
}

template <typename T>
void put(QJsonObject& object, const QString& key, const std::optional<T>& value)
{
    if (value)
        object.insert(key, toValue(*value));
}

// Converts one JSON value to the field's kind; false when the value is of another kind.
inline bool fromValue(const QJsonValue& v, QString& out)
{
    if (!v.isString())
        return false;
    out = v.toString();
    return true;
}

inline bool fromValue(const QJsonValue& v, double& out)
{
    if (!v.isDouble())
        return false;
    out = v.toDouble();
    return true;
}

inline bool fromValue(const QJsonValue& v, qint64& out)
{
    if (!v.isDouble())
        return false;
    const double d = v.toDouble();
    if (!std::isfinite(d) || std::trunc(d) != d)
        return false;
    out = v.toInteger();
    return true;
}

inline bool fromValue(const QJsonValue& v, bool& out)
{
    if (!v.isBool())
        return false;
    out = v.toBool();
    return true;
}

inline bool fromValue(const QJsonValue& v, QDate& out)
{
    if (!v.isString())
        return false;
    out = QDate::fromString(v.toString(), Qt::ISODate);
    return out.isValid();
}

// A required key must be present, not null, and of the field's kind.
template <typename T>
bool take(const QJsonObject& object, const QString& key, T& out)
{
    const QJsonValue v = object.value(key);
    if (v.isUndefined() || v.isNull())
        return false;
    return fromValue(v, out);
}

// An optional key may be missing or null (the field is then absent); any other kind fails.
template <typename T>
bool take(const QJsonObject& object, const QString& key, std::optional<T>& out)
{
    const QJsonValue v = object.value(key);
    if (v.isUndefined() || v.isNull()) {
        out.reset();
        return true;
    }
    T value{};
    if (!fromValue(v, value))
        return false;
    out = value;
    return true;
}

} // namespace redadoro::json
