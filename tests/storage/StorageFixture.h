#pragma once
// Helpers shared by the storage tests: a fresh database file for each case, and plain SQL on the
// shared connection to arrange rows that the repository itself would never write.

#include "DatabaseManager.h"
#include "FreshDatabaseFixture.h"
#include "MemoryKeyring.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QString>
#include <QTest>
#include <QVariant>

#include <sqlite3.h>

namespace redadoro::test {
inline QString databaseFolder()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
        .filePath(QStringLiteral("Zeravoze"));
}

inline QString databasePath()
{
    return QDir(databaseFolder()).filePath(QStringLiteral("zeravoze.db"));
}

// Drops the shared manager and its file; the next DatabaseManager::shared() creates both afresh.
inline void removeDatabase()
{
    useMemoryKeyStore();
    DatabaseManager::resetSharedForTesting();
    QFile::remove(databasePath());
}

// Runs SQL on the shared connection; fails the test on an error.
inline void exec(const QString& sql)
{
    char* error = nullptr;
    const int result =
        sqlite3_exec(DatabaseManager::shared().db(), sql.toUtf8().constData(), nullptr, nullptr, &error);
    const QString message = error ? QString::fromUtf8(error) : QString();
    sqlite3_free(error);
    QVERIFY2(result == SQLITE_OK, qPrintable(sql + QStringLiteral(": ") + message));
}

// The first column of the first row, converted to a variant (invalid when there is no row).
inline QVariant scalar(const QString& sql)
{
    sqlite3_stmt* statement = nullptr;
    QVariant value;
    if (sqlite3_prepare_v2(DatabaseManager::shared().db(), sql.toUtf8().constData(), -1, &statement,
                           nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW) {
        switch (sqlite3_column_type(statement, 0)) {
        case SQLITE_INTEGER: value = qint64(sqlite3_column_int64(statement, 0)); break;
        case SQLITE_FLOAT: value = sqlite3_column_double(statement, 0); break;
        case SQLITE_TEXT:
            value = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
            break;
        default: value = QVariant::fromValue(nullptr); break;
        }
    }
    sqlite3_finalize(statement);
    return value;
}

inline qint64 count(const QString& table)
{
    return scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table).toLongLong();
}
} // namespace redadoro::test
