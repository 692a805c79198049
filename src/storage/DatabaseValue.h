#pragma once
// The value of one column of a read row, by the storage class SQLite gave it: NULL, a 64-bit
// integer, a real or a text. BLOB columns never become a value.

#include <QString>

#include <variant>

// The NULL marker: binds SQL NULL as a parameter and stands for a NULL column in a row.
struct DatabaseNull
{
    friend bool operator==(DatabaseNull, DatabaseNull) { return true; }
};

using DatabaseValue = std::variant<DatabaseNull, qint64, double, QString>;

namespace redadoro {
// Plain text form of a value for diagnostics: text unchanged, integers in decimal, reals in their
// shortest round-trip form with at least one fractional digit (21.0), NULL as "NULL".
QString databaseValueText(const DatabaseValue& value);

// Shortest round-trip text of a real that always shows a fractional part (21.0, 12.5).
QString realText(double value);
} // namespace redadoro
