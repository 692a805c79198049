#pragma once
// One row of a read: a map from each result column's name to its value. The rows of one read share
// their column names, so a row holds only its values.

#include "DatabaseValue.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class DatabaseRow
{
public:
    // The result columns of one statement: names in column order. Where two columns carry one name,
    // the later one is the row's value for it.
    struct Columns
    {
        QStringList names;
    };

    DatabaseRow() = default;
    // `values` holds one slot per result column; an empty slot is a column left out (a BLOB).
    DatabaseRow(std::shared_ptr<const Columns> columns, QList<std::optional<DatabaseValue>> values);

    bool contains(const QString& name) const;
    std::optional<DatabaseValue> value(const QString& name) const;
    // The distinct names that hold a value in this row.
    QStringList keys() const;
    qsizetype size() const { return keys().size(); }
    bool isEmpty() const { return size() == 0; }

    // Reading a column as one kind: only a value of exactly that kind counts; a missing column, a
    // NULL or a value of another kind gives nothing. There is no conversion between kinds.
    std::optional<qint64> integer(const QString& name) const;
    std::optional<double> real(const QString& name) const;
    std::optional<QString> text(const QString& name) const;
    bool isNull(const QString& name) const;

private:
    const DatabaseValue* find(const QString& name) const;

    std::shared_ptr<const Columns> m_columns;
    QList<std::optional<DatabaseValue>> m_values;
};
