#include "DatabaseFileCheck.h"

#include "DatabaseFileEncryption.h"

#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

namespace {
const QString kNotADatabase = QStringLiteral("Soubor není databáze Redadoro.");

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

    sqlite3* db = nullptr;
    const QByteArray name = QFile::encodeName(path);
    if (sqlite3_open_v2(name.constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return kNotADatabase;
    }
    std::optional<QString> result;
    const QString integrity = firstText(db, "PRAGMA integrity_check");
    if (integrity != QStringLiteral("ok"))
        result = QStringLiteral("Databáze v souboru je poškozená.");
    else if (firstText(db, "SELECT name FROM sqlite_master WHERE type = 'table' AND name = 'firmy'")
                 .isEmpty())
        result = kNotADatabase;
    sqlite3_close(db);
    return result;
}
