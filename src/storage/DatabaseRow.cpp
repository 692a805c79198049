#include "DatabaseRow.h"

DatabaseRow::DatabaseRow(std::shared_ptr<const Columns> columns, QList<std::optional<DatabaseValue>> values)
    : m_columns(std::move(columns)), m_values(std::move(values))
{}

const DatabaseValue* DatabaseRow::find(const QString& name) const
{
    if (!m_columns)
        return nullptr;
    // A read has a few dozen columns at most, and most names differ from the one asked for in length:
    // a scan that compares lengths first costs less than hashing the name at every field of every row.
    // From the last column back, so that a later column of the same name wins.
    const QStringList& names = m_columns->names;
    for (qsizetype position = std::min(names.size(), m_values.size()) - 1; position >= 0; --position) {
        const QString& candidate = names.at(position);
        if (candidate.size() == name.size() && candidate == name) {
            const std::optional<DatabaseValue>& slot = m_values.at(position);
            return slot ? &*slot : nullptr;
        }
    }
    return nullptr;
}

bool DatabaseRow::contains(const QString& name) const
{
    return find(name) != nullptr;
}

std::optional<DatabaseValue> DatabaseRow::value(const QString& name) const
{
    const DatabaseValue* value = find(name);
    return value ? std::optional<DatabaseValue>(*value) : std::nullopt;
}

QStringList DatabaseRow::keys() const
{
    QStringList keys;
    if (!m_columns)
        return keys;
    for (const QString& name : m_columns->names) {
        if (!keys.contains(name) && contains(name))
            keys.append(name);
    }
    return keys;
}

std::optional<qint64> DatabaseRow::integer(const QString& name) const
{
    const DatabaseValue* value = find(name);
    const auto* integer = value ? std::get_if<qint64>(value) : nullptr;
    return integer ? std::optional<qint64>(*integer) : std::nullopt;
}

std::optional<double> DatabaseRow::real(const QString& name) const
{
    const DatabaseValue* value = find(name);
    const auto* real = value ? std::get_if<double>(value) : nullptr;
    return real ? std::optional<double>(*real) : std::nullopt;
}

std::optional<QString> DatabaseRow::text(const QString& name) const
{
    const DatabaseValue* value = find(name);
    const auto* text = value ? std::get_if<QString>(value) : nullptr;
    return text ? std::optional<QString>(*text) : std::nullopt;
}

bool DatabaseRow::isNull(const QString& name) const
{
    const DatabaseValue* value = find(name);
    return value && std::holds_alternative<DatabaseNull>(*value);
}
