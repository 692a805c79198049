#pragma once
// The application's tables and lookup indexes as a start creates them. The start's schema step runs
// them; the check of a database file from outside compares the file's schema with them, so the two can
// never disagree about what the application's own database is.

#include <QList>
#include <QString>
#include <QStringList>

namespace DatabaseSchema {

struct Table
{
    const char* name;
    // Column definitions and table constraints, in the order of the CREATE TABLE statement.
    QStringList definitions;
    // Columns that came after the table: a file of an earlier build lacks them, and a start adds them.
    QStringList laterColumns;
};

// A lookup index: a file that has it opens in every build, and one without it gets it at start.
struct Index
{
    const char* name;
    const char* table;
    const char* columns;
};

const QList<Table>& tables();
const QList<Index>& indexes();

// The type a later column is added with: the word after its name in the table's definitions.
QString declaredType(const Table& table, const QString& column);

} // namespace DatabaseSchema
