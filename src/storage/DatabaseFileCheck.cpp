#include "DatabaseFileCheck.h"

#include "DatabaseFileEncryption.h"

#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include <sqlite3.h>

namespace {
const QString kNotADatabase = QStringLiteral("Soubor není databáze Redadoro.");
const QString kDamaged = QStringLiteral("Databáze v souboru je poškozená.");

// The first result row of a query, as text; empty when there is none.
QString firstText(sqlite3* db, const char* sql)
{
    sqlite3_stmt* statement = nullptr;
    QString text;
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW && sqlite3_column_type(statement, 0) != SQLITE_NULL)
        text = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
    sqlite3_finalize(statement);
    return text;
}

// True when a statement can be made on every table of the schema. A table whose module or function this
// SQLite lacks (a virtual table, a generated column) passes the integrity check, yet every statement
// that reads it fails: the application would open such a file and show nothing.
bool everyTableReadable(sqlite3* db)
{
    sqlite3_stmt* tables = nullptr;
    int result =
        sqlite3_prepare_v2(db, "SELECT name FROM sqlite_master WHERE type = 'table'", -1, &tables, nullptr);
    bool readable = result == SQLITE_OK;
    while (readable && (result = sqlite3_step(tables)) == SQLITE_ROW) {
        QByteArray name(reinterpret_cast<const char*>(sqlite3_column_blob(tables, 0)),
                        sqlite3_column_bytes(tables, 0));
        const QByteArray sql = QByteArrayLiteral("SELECT * FROM \"") + name.replace('"', "\"\"") + '"';
        sqlite3_stmt* select = nullptr;
        readable = sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &select, nullptr) == SQLITE_OK;
        sqlite3_finalize(select);
    }
    sqlite3_finalize(tables);
    return readable && result == SQLITE_DONE;
}
} // namespace

std::optional<QString> DatabaseFileCheck::problem(const QString& path)
{
    const QFileInfo info(path);
    if (!info.isFile())
        return QStringLiteral("Soubor neexistuje nebo to není běžný soubor.");
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("Soubor nelze přečíst: ") + file.errorString();
    const QByteArray header = file.read(DatabaseFileEncryption::kSqliteHeaderLength);
    file.close();
    if (header !=
        QByteArray(DatabaseFileEncryption::kSqliteHeader, DatabaseFileEncryption::kSqliteHeaderLength))
        return kNotADatabase;

    // A file offered for import is only looked at.
    sqlite3* db = openToLookAt(path);
    if (!db)
        return kNotADatabase;
    std::optional<QString> result;
    const QString integrity = firstText(db, "PRAGMA integrity_check");
    if (integrity != QStringLiteral("ok"))
        result = kDamaged;
    else if (firstText(db, "SELECT name FROM sqlite_master WHERE type = 'table' AND name = 'firmy'")
                 .isEmpty())
        result = kNotADatabase;
    else if (!everyTableReadable(db))
        result = kDamaged;
    sqlite3_close(db);
    return result;
}

sqlite3* DatabaseFileCheck::openToLookAt(const QString& path)
{
    sqlite3* db = nullptr;
    const QByteArray uri = QByteArrayLiteral("file:") +
                           QUrl::toPercentEncoding(QFileInfo(path).absoluteFilePath(), "/") +
                           QByteArrayLiteral("?immutable=1");
    if (sqlite3_open_v2(uri.constData(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return nullptr;
    }
    return db;
}
