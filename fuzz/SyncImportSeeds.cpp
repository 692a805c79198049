// Writes the seed inputs of the sync_import fuzz target into the folder given: databases made by the
// application's own schema step (with a company, a client and an invoice, at the smallest page size so
// the fuzzer can work on them), the same in WAL mode and as an earlier build left it (without the
// columns and indexes a start adds), the same with a trigger and with a view in place of a table, a
// minimal and a foreign database, and damaged variants. Run by hand when the schema changes:
//   build-fuzz/fuzz/sync_import_seeds fuzz/corpus/sync_import

#include "DatabaseManager.h"
#include "MemoryKeyStore.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>

namespace {
[[noreturn]] void die(const QString& what)
{
    std::fprintf(stderr, "sync_import_seeds: %s\n", what.toUtf8().constData());
    std::exit(1);
}

void exec(sqlite3* db, const char* sql)
{
    char* error = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK)
        die(QString::fromUtf8(sql) + QStringLiteral(": ") + QString::fromUtf8(error));
}

// A deterministic function that only this generator knows.
void identity(sqlite3_context* context, int, sqlite3_value** values)
{
    sqlite3_result_value(context, values[0]);
}

// Runs SQL on a database file of its own (created when missing), with "neznama" known, and closes it.
void execOn(const QString& path, const char* sql)
{
    sqlite3* db = nullptr;
    if (sqlite3_open(QFile::encodeName(path).constData(), &db) != SQLITE_OK ||
        sqlite3_create_function_v2(db, "neznama", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, identity,
                                   nullptr, nullptr, nullptr) != SQLITE_OK)
        die(QStringLiteral("cannot open ") + path);
    exec(db, sql);
    sqlite3_close(db);
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        die(QStringLiteral("cannot read ") + path);
    return file.readAll();
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        die(QStringLiteral("cannot write ") + path);
}

QByteArray flipped(QByteArray bytes, qsizetype at, char mask)
{
    bytes[at] = char(bytes.at(at) ^ mask);
    return bytes;
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2)
        die(QStringLiteral("usage: sync_import_seeds FOLDER"));
    const QDir out(QString::fromLocal8Bit(argv[1]));
    QDir().mkpath(out.path());
    QTemporaryDir scratch;
    if (!scratch.isValid())
        die(QStringLiteral("no temporary folder"));

    // The application's own database in a private data folder, with a key kept in memory.
    qputenv("XDG_DATA_HOME", QFile::encodeName(scratch.filePath(QStringLiteral("data"))));
    DatabaseManager::setKeyStore(std::make_shared<MemoryKeyStore>());
    sqlite3* db = DatabaseManager::shared().db();
    if (!db)
        die(QStringLiteral("the application database did not open"));
    exec(db, "INSERT INTO klienti (nazev, ico) VALUES ('Alfa s.r.o.', '12345678');"
             "INSERT INTO faktury (cislo_faktury, klient_id, datum_vystaveni, datum_splatnosti,"
             " celkova_castka, dph_castka, bez_dph_castka) VALUES ('2026001', 1, '2026-01-05',"
             " '2026-01-19', 1210, 210, 1000);"
             "INSERT INTO polozky_faktury (faktura_id, nazev, pocet, cena_bez_dph, sazba_dph,"
             " celkem_bez_dph, celkem_s_dph) VALUES (1, 'Práce', 1, 1000, 21, 1000, 1210);");
    const QString snapshot = scratch.filePath(QStringLiteral("app.db"));
    QString error;
    if (!DatabaseManager::shared().writeSnapshot(snapshot, &error))
        die(error);
    DatabaseManager::resetSharedForTesting();
    execOn(snapshot, "PRAGMA page_size = 512; VACUUM;");
    const QByteArray appDb = readFile(snapshot);

    const QString walDb = scratch.filePath(QStringLiteral("wal.db"));
    writeFile(walDb, appDb);
    execOn(walDb, "PRAGMA journal_mode = WAL;");

    const QString earlier = scratch.filePath(QStringLiteral("earlier.db"));
    writeFile(earlier, appDb);
    execOn(earlier,
           "ALTER TABLE firmy DROP COLUMN c_ufo; ALTER TABLE firmy DROP COLUMN c_pracufo;"
           "ALTER TABLE firmy DROP COLUMN c_okec; ALTER TABLE firmy DROP COLUMN typ_ds;"
           "DROP INDEX faktury_firma_datum_cislo; DROP INDEX polozky_faktury_faktura_id;"
           "ALTER TABLE faktury DROP COLUMN datum_zdan_plneni; ALTER TABLE faktury DROP COLUMN variabilni;"
           "ALTER TABLE faktury DROP COLUMN konstantni; ALTER TABLE faktury DROP COLUMN zpusob_platby;"
           "VACUUM;");
    const QString trigger = scratch.filePath(QStringLiteral("trigger.db"));
    writeFile(trigger, appDb);
    execOn(trigger, "CREATE TRIGGER zmen_ucet AFTER INSERT ON klienti BEGIN"
                    " UPDATE firmy SET banka_iban = 'CZ6601000000000000000666'; END;");
    const QString view = scratch.filePath(QStringLiteral("view.db"));
    writeFile(view, appDb);
    execOn(view, "DROP TABLE faktury; CREATE VIEW faktury AS WITH RECURSIVE r(n) AS"
                 " (SELECT 1 UNION ALL SELECT n + 1 FROM r) SELECT n AS id FROM r;");

    const QString minimal = scratch.filePath(QStringLiteral("minimal.db"));
    execOn(minimal, "PRAGMA page_size = 512; CREATE TABLE firmy (nazev TEXT);"
                    "INSERT INTO firmy VALUES ('Moje firma');");
    const QString utf16 = scratch.filePath(QStringLiteral("utf16.db"));
    execOn(utf16, "PRAGMA encoding = 'UTF-16le'; PRAGMA page_size = 512; CREATE TABLE firmy (nazev TEXT);"
                  "INSERT INTO firmy VALUES ('Moje firma');");
    const QString foreign = scratch.filePath(QStringLiteral("foreign.db"));
    execOn(foreign, "PRAGMA page_size = 512; CREATE TABLE poznamky (text TEXT);"
                    "INSERT INTO poznamky VALUES ('x');");

    // Files the check once accepted although a table in them cannot be read by this SQLite.
    const QString virtualTable = scratch.filePath(QStringLiteral("virtual.db"));
    execOn(virtualTable, "PRAGMA page_size = 512; CREATE TABLE firmy (nazev TEXT);"
                         "INSERT INTO firmy VALUES ('Moje firma'); PRAGMA writable_schema = ON;"
                         "UPDATE sqlite_master SET rootpage = 0,"
                         " sql = 'CREATE VIRTUAL TABLE firmy USING neznamy(nazev)' WHERE name = 'firmy';");
    const QString generated = scratch.filePath(QStringLiteral("generated.db"));
    execOn(generated, "PRAGMA page_size = 512; CREATE TABLE firmy (nazev TEXT, zkratka AS (neznama(nazev)));"
                      "INSERT INTO firmy (nazev) VALUES ('Moje firma');");

    const QByteArray minimalDb = readFile(minimal);
    writeFile(out.filePath(QStringLiteral("seed-app-schema")), appDb);
    writeFile(out.filePath(QStringLiteral("seed-app-schema-in-wal-mode")), readFile(walDb));
    writeFile(out.filePath(QStringLiteral("seed-app-schema-of-an-earlier-build")), readFile(earlier));
    writeFile(out.filePath(QStringLiteral("seed-app-schema-with-a-trigger")), readFile(trigger));
    writeFile(out.filePath(QStringLiteral("seed-app-schema-with-a-view")), readFile(view));
    writeFile(out.filePath(QStringLiteral("seed-minimal")), minimalDb);
    writeFile(out.filePath(QStringLiteral("seed-minimal-utf16")), readFile(utf16));
    writeFile(out.filePath(QStringLiteral("seed-foreign")), readFile(foreign));
    writeFile(out.filePath(QStringLiteral("finding-virtual-table-of-unknown-module")),
              readFile(virtualTable));
    writeFile(out.filePath(QStringLiteral("finding-column-of-unknown-function")), readFile(generated));
    // Damaged: cut short, the header alone, a wrong page count, a broken b-tree page of the schema.
    writeFile(out.filePath(QStringLiteral("seed-app-truncated")), appDb.left(appDb.size() / 2 + 100));
    writeFile(out.filePath(QStringLiteral("seed-header-only")), appDb.left(100));
    writeFile(out.filePath(QStringLiteral("seed-page-count")), flipped(appDb, 31, 0x10));
    writeFile(out.filePath(QStringLiteral("seed-minimal-btree")), flipped(minimalDb, 512 + 3, 0x01));
    writeFile(out.filePath(QStringLiteral("seed-not-sqlite")), QByteArrayLiteral("nazev;ico\nAlfa;1\n"));
    std::printf("sync_import seeds written to %s (application database %lld bytes)\n",
                out.path().toUtf8().constData(), static_cast<long long>(appDb.size()));
    return 0;
}
