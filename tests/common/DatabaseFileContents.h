#pragma once
// Reads a database file directly, without the application's connection, so a test can see what a file
// holds after the application wrote, copied or replaced it.

#include <QFile>
#include <QString>
#include <QStringList>

#include <sqlite3.h>

namespace redadoro::test {
// The client names stored in a database file, in name order; empty when it cannot be read.
inline QStringList clientsInFile(const QString& path)
{
    QStringList names;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr) ==
        SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT nazev FROM klienti ORDER BY nazev", -1, &statement, nullptr) ==
            SQLITE_OK)
            while (sqlite3_step(statement) == SQLITE_ROW)
                names << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return names;
}
} // namespace redadoro::test
