// The check of a database file offered for import or downloaded by synchronization: any bytes are either
// refused with one of its Czech reasons or accepted. The check leaves the file byte for byte as it was
// and nothing beside it (no -wal, -shm, -journal or temporary file); a file it accepts opens plainly in
// a copy, passes SQLite's whole integrity check there, has exactly the schema the application's own
// start makes (no trigger, view or other object; each table with the application's columns, of which
// only those a start adds to an earlier build's file may be missing, and its foreign keys), and every
// row of every table can be read.
//
// SQLite is the system library and not instrumented, so the fuzzer would see almost nothing of what a
// mutation did inside it. Extra counters give it that view: the kind of every message SQLite logs (each
// check that finds a corruption logs the line of its source that found it) and the number of tables of
// an accepted schema count as coverage.

#include "FuzzCheck.h"

#include "DatabaseFileCheck.h"
#include "DatabaseFileEncryption.h"
#include "DatabaseManager.h"
#include "MemoryKeyStore.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QSet>
#include <QStringList>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <algorithm>
#include <cstring>

using redadoro::fuzz::check;
using redadoro::fuzz::fail;
using redadoro::fuzz::readFile;
using redadoro::fuzz::writeFile;

namespace {
constexpr size_t kLogCounters = 4096;
constexpr size_t kSchemaCounters = 64;
__attribute__((used, section("__libfuzzer_extra_counters")))
uint8_t extraCounters[kLogCounters + kSchemaCounters];

// Marks the kind of a message: its code and its text up to the first colon, quote, bracket or
// parenthesis, so that the names, schema text or SQL a message quotes, which the fuzzer varies at will,
// make no new kinds.
// Only whether a kind came counts, not how often, and not the place in the program where a statement
// stopped on an error that SQLite logged already: that keeps the corpus small.
void countLogMessage(void*, int code, const char* message)
{
    if (std::strncmp(message, "statement aborts at ", 20) == 0)
        return;
    uint32_t hash = 2166136261u ^ uint32_t(code);
    for (const char* c = message; *c && !std::strchr(":\"([", *c); ++c)
        hash = (hash ^ uint8_t(*c)) * 16777619u;
    extraCounters[hash % kLogCounters] = 1;
}

// A folder on tmpfs when there is one: the check itself writes nothing, the plain open does.
QTemporaryDir& folder()
{
    static QTemporaryDir dir(QDir(QStringLiteral("/dev/shm")).exists()
                                 ? QStringLiteral("/dev/shm/redadoro-fuzz-XXXXXX")
                                 : QDir::tempPath() + QStringLiteral("/redadoro-fuzz-XXXXXX"));
    return dir;
}

// The offered file lies alone in a folder of its own; the name has characters that a URI must escape.
QString offeredFolder()
{
    return folder().filePath(QStringLiteral("offered"));
}
QString offeredName()
{
    return QStringLiteral("Import ?#1 %41 č.db");
}
QString plainFolder()
{
    return folder().filePath(QStringLiteral("plain"));
}

// Every row of the first column of a statement; nullopt with SQLite's message when it fails.
std::optional<QStringList> column(sqlite3* db, const char* sql, QString* message)
{
    sqlite3_stmt* statement = nullptr;
    QStringList rows;
    int result = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    while (result == SQLITE_OK || result == SQLITE_ROW) {
        result = sqlite3_step(statement);
        if (result == SQLITE_ROW)
            rows.append(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0))));
    }
    sqlite3_finalize(statement);
    if (result != SQLITE_DONE) {
        *message = QString::fromUtf8(sqlite3_errmsg(db));
        return std::nullopt;
    }
    return rows;
}

// A schema as the pragmas show it: each table's columns and foreign keys, and the named indexes.
struct Schema
{
    QMap<QString, QSet<QString>> columns;
    QMap<QString, QStringList> foreignKeys;
    QSet<QString> indexes;
};

Schema schemaOf(sqlite3* db)
{
    Schema schema;
    QString message;
    const QStringList tables = column(db,
                                      "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE "
                                      "'sqlite\\_%' ESCAPE '\\'",
                                      &message)
                                   .value_or(QStringList());
    for (const QString& table : tables) {
        QString quoted = table;
        quoted.replace(QLatin1Char('\''), QStringLiteral("''"));
        const QByteArray columnsSql = "SELECT name || '|' || type || '|' || \"notnull\" || '|' || "
                                      "ifnull(dflt_value, '-') || '|' || pk || '|' || hidden "
                                      "FROM pragma_table_xinfo('" +
                                      quoted.toUtf8() + "')";
        const QStringList columns = column(db, columnsSql.constData(), &message).value_or(QStringList());
        schema.columns[table.toLower()] = QSet<QString>(columns.cbegin(), columns.cend());
        const QByteArray keysSql =
            "SELECT \"table\" || '|' || \"from\" || '|' || ifnull(\"to\", '-') || '|' || "
            "on_update || '|' || on_delete || '|' || \"match\" "
            "FROM pragma_foreign_key_list('" +
            quoted.toUtf8() + "')";
        QStringList keys = column(db, keysSql.constData(), &message).value_or(QStringList());
        keys.sort();
        schema.foreignKeys[table.toLower()] = keys;
    }
    const QStringList indexes =
        column(db, "SELECT name FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL", &message)
            .value_or(QStringList());
    schema.indexes = QSet<QString>(indexes.cbegin(), indexes.cend());
    return schema;
}

// The schema of a database made by the application's own start, in a data folder of its own.
const Schema& applicationSchema()
{
    static const Schema schema = [] {
        static QTemporaryDir data;
        qputenv("XDG_DATA_HOME", QFile::encodeName(data.path()));
        DatabaseManager::setKeyStore(std::make_shared<MemoryKeyStore>());
        sqlite3* db = DatabaseManager::shared().db();
        if (!db)
            fail("the application database did not open", QString());
        Schema made = schemaOf(db);
        DatabaseManager::resetSharedForTesting();
        return made;
    }();
    return schema;
}

// The columns a start adds to the file of an earlier build that lacks them.
const QSet<QString> kLaterColumns{QStringLiteral("firmy.c_ufo"),
                                  QStringLiteral("firmy.c_pracufo"),
                                  QStringLiteral("firmy.c_okec"),
                                  QStringLiteral("firmy.typ_ds"),
                                  QStringLiteral("faktury.datum_zdan_plneni"),
                                  QStringLiteral("faktury.variabilni"),
                                  QStringLiteral("faktury.konstantni"),
                                  QStringLiteral("faktury.zpusob_platby")};

// Fails unless the accepted schema is the application's, short of later columns and indexes.
void checkSchema(sqlite3* db)
{
    QString message;
    const std::optional<QStringList> objects = column(
        db, "SELECT type || ' ' || name FROM sqlite_master WHERE type NOT IN ('table', 'index')", &message);
    if (!objects || !objects->isEmpty())
        fail("an accepted file has a trigger, a view or another object",
             objects ? objects->join(' ') : message);
    const std::optional<QStringList> virtualTables =
        column(db, "SELECT name FROM sqlite_master WHERE sql LIKE 'CREATE VIRTUAL%'", &message);
    if (!virtualTables || !virtualTables->isEmpty())
        fail("an accepted file has a virtual table", virtualTables ? virtualTables->join(' ') : message);
    const std::optional<QStringList> internal = column(
        db,
        "SELECT name FROM sqlite_master WHERE name LIKE 'sqlite\\_%' ESCAPE '\\' AND NOT ("
        "name IN ('sqlite_sequence', 'sqlite_stat1', 'sqlite_stat4') OR name LIKE 'sqlite\\_autoindex\\_%' "
        "ESCAPE '\\')",
        &message);
    if (!internal || !internal->isEmpty())
        fail("an accepted file has an internal object SQLite does not make",
             internal ? internal->join(' ') : message);

    const Schema& expected = applicationSchema();
    const Schema actual = schemaOf(db);
    if (QSet<QString>(actual.columns.keyBegin(), actual.columns.keyEnd()) !=
        QSet<QString>(expected.columns.keyBegin(), expected.columns.keyEnd()))
        fail("an accepted file has other tables than the application's",
             QStringList(actual.columns.keys()).join(' '));
    if (!expected.indexes.contains(actual.indexes))
        fail("an accepted file has an index the application does not make",
             QStringList(actual.indexes.values()).join(' '));
    for (auto table = expected.columns.cbegin(); table != expected.columns.cend(); ++table) {
        const QSet<QString> have = actual.columns.value(table.key());
        for (const QString& row : have) {
            if (!table.value().contains(row))
                fail("an accepted file has a column that is not the application's", table.key() + ": " + row);
        }
        for (const QString& row : table.value()) {
            if (!have.contains(row) && !kLaterColumns.contains(table.key() + '.' + row.section('|', 0, 0)))
                fail("an accepted file lacks a column of the application", table.key() + ": " + row);
        }
        if (actual.foreignKeys.value(table.key()) != expected.foreignKeys.value(table.key()))
            fail("an accepted file has other foreign keys", table.key());
    }
}

// What an accepted file promises, checked on a copy through a plain open as the application opens it.
void checkAccepted(const QByteArray& input)
{
    QDir(plainFolder()).removeRecursively();
    QDir().mkpath(plainFolder());
    const QString copy = QDir(plainFolder()).filePath(QStringLiteral("zeravoze.db"));
    writeFile(copy, input);

    sqlite3* db = nullptr;
    if (sqlite3_open(QFile::encodeName(copy).constData(), &db) != SQLITE_OK) {
        const QString message = QString::fromUtf8(sqlite3_errmsg(db));
        sqlite3_close(db);
        fail("an accepted file does not open", message);
    }
    QString message;
    const std::optional<QStringList> integrity = column(db, "PRAGMA integrity_check", &message);
    if (!integrity || *integrity != QStringList{QStringLiteral("ok")}) {
        sqlite3_close(db);
        fail("an accepted file fails the integrity check",
             integrity ? integrity->join(QLatin1Char('\n')) : message);
    }
    const std::optional<QStringList> companies =
        column(db, "SELECT name FROM sqlite_master WHERE type = 'table' AND name = 'firmy'", &message);
    if (!companies || companies->size() != 1) {
        sqlite3_close(db);
        fail("an accepted file has no companies table", message);
    }
    const std::optional<QStringList> tables =
        column(db, "SELECT name FROM sqlite_master WHERE type = 'table'", &message);
    if (!tables) {
        sqlite3_close(db);
        fail("the schema of an accepted file cannot be read", message);
    }
    extraCounters[kLogCounters + std::min<size_t>(size_t(tables->size()), kSchemaCounters - 1)] = 1;
    checkSchema(db);
    for (QString table : *tables) {
        const QByteArray sql =
            "SELECT * FROM \"" + table.replace(QLatin1Char('"'), QStringLiteral("\"\"")).toUtf8() + '"';
        if (!column(db, sql.constData(), &message)) {
            sqlite3_close(db);
            fail("a table of an accepted file cannot be read", table + QStringLiteral(": ") + message);
        }
    }
    sqlite3_close(db);
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    sqlite3_config(SQLITE_CONFIG_LOG, countLogMessage, nullptr);
    applicationSchema();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size)
{
    // A headline, alone or followed by a Czech detail after its colon.
    const auto refusedWithAReason = [](const QString& problem) {
        for (const QString& headline : {DatabaseFileCheck::kNotADatabase, DatabaseFileCheck::kDamaged}) {
            if (problem == headline || problem.startsWith(headline.chopped(1) + QStringLiteral(": ")))
                return true;
        }
        return problem.startsWith(QStringLiteral("Soubor nelze zkontrolovat v rozumném čase"));
    };
    const QByteArray input(reinterpret_cast<const char*>(bytes), qsizetype(size));
    QDir().mkpath(offeredFolder());
    const QString path = QDir(offeredFolder()).filePath(offeredName());
    writeFile(path, input);

    const std::optional<QString> problem = DatabaseFileCheck::problem(path);

    check(readFile(path) == input, "the check changed the offered file");
    const QStringList entries =
        QDir(offeredFolder())
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    check(entries == QStringList{offeredName()}, "the check left something beside the offered file",
          entries.join(QLatin1Char(' ')));

    const bool sqliteHeader = input.startsWith(
        QByteArray(DatabaseFileEncryption::kSqliteHeader, DatabaseFileEncryption::kSqliteHeaderLength));
    if (problem) {
        check(refusedWithAReason(*problem), "a readable file was refused without one of the Czech reasons",
              *problem);
    } else {
        check(sqliteHeader, "a file without the SQLite header was accepted");
        checkAccepted(input);
    }
    return 0;
}
