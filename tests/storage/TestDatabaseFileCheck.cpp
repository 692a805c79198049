/*
 * Tests DatabaseFileCheck, which judges a file offered for import without changing it.
 * problem(path) gives a message saying why the file is not the application's database, or nullopt
 * when the file is accepted. damage(path) reports damage found by a quick look at the start. Each
 * test builds a file and checks the result, and most also check that the bytes and the folder's
 * entries are exactly as before. Some files are built from raw SQL in a fresh SQLite file. Others
 * are changed copies of a snapshot of the application's own database, which initTestCase writes
 * into m_folder for the later tests.
 */
#include "TestMain.h"

#include "DatabaseFileCheck.h"
#include "DatabaseManager.h"
#include "HostileDatabaseFiles.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sqlite3.h>

namespace {
// A deterministic function that only the SQLite which made a file knows.
void identity(sqlite3_context* context, int, sqlite3_value** values)
{
    // Passes its first argument through unchanged. Being registered as deterministic lets SQLite
    // accept it in a generated column, but a connection that never registered it cannot evaluate
    // that column.
    sqlite3_result_value(context, values[0]);
}

// Makes a database file from SQL; "neznama" is known while it is made.
void makeDatabase(const QString& path, const QByteArray& sql)
{
    // Any failing QCOMPARE or QVERIFY here returns only from this helper, not from the test. The
    // caller's non-empty check on the file's bytes catches that case.
    sqlite3* db = nullptr;
    QCOMPARE(sqlite3_open(QFile::encodeName(path).constData(), &db), SQLITE_OK);
    // The function must be registered before the SQL runs, so that the row with a column computed
    // by "neznama" can be created at all.
    QCOMPARE(sqlite3_create_function_v2(db, "neznama", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                                        identity, nullptr, nullptr, nullptr),
             SQLITE_OK);
    char* error = nullptr;
    const int result = sqlite3_exec(db, sql.constData(), nullptr, nullptr, &error);
    // The message is copied before sqlite3_free releases the buffer. When nothing failed, error
    // stays null and the message is an empty string.
    const QString message = QString::fromUtf8(error);
    sqlite3_free(error);
    // The handle is closed before the check, so a failed statement still leaves no connection open
    // on the file.
    sqlite3_close(db);
    QVERIFY2(result == SQLITE_OK, qPrintable(message));
}

// Gives an empty array when the file cannot be opened, so a file that disappears compares unequal
// to the bytes read earlier.
QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The file's content, or for a file of half a gigabyte (sparse) its first megabyte and its size: that
// one is not read whole for every look.
QByteArray digestOf(const QString& path)
{
    // Files of up to 16 MiB are read whole. Larger ones give their first 1 MiB followed by the
    // decimal size: a 512 MiB file gives 1048576 bytes followed by "536870912".
    constexpr qint64 kWhole = 16 * 1024 * 1024;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    if (file.size() <= kWhole)
        return file.readAll();
    return file.read(1024 * 1024) + QByteArray::number(file.size());
}

// Every expected "not ours" message is this prefix followed by the specific reason, so the check's
// reasons are compared to the letter.
const QString kNotOurs = QStringLiteral("Soubor není databáze Redadoro: ");
} // namespace

class TestDatabaseFileCheck : public QObject
{
    Q_OBJECT

private slots:
    // Each row gives the SQL that builds a file, and the exact message problem() must return for
    // it.
    void checksWithoutChangingTheFile_data()
    {
        QTest::addColumn<QByteArray>("sql");
        QTest::addColumn<QString>("problem");
        // A companies table alone, or tables of another program, are not the application's schema.
        QTest::newRow("companies table alone") << QByteArray("CREATE TABLE firmy (nazev TEXT);"
                                                             "INSERT INTO firmy VALUES ('Moje firma');")
                                               << kNotOurs + QStringLiteral("chybí v něm tabulka „klienti“.");
        QTest::newRow("no companies table")
            << QByteArray("CREATE TABLE poznamky (text TEXT);")
            << kNotOurs + QStringLiteral("obsahuje tabulku „poznamky“, kterou Redadoro nevytváří.");
        // Each passes SQLite's integrity check, yet every statement that reads the table fails here.
        QTest::newRow("companies as a virtual table of an unknown module")
            << QByteArray("CREATE TABLE firmy (nazev TEXT); INSERT INTO firmy VALUES ('Moje firma');"
                          "PRAGMA writable_schema = ON;"
                          "UPDATE sqlite_master SET rootpage = 0,"
                          " sql = 'CREATE VIRTUAL TABLE firmy USING neznamy(nazev)' WHERE name = 'firmy';")
            << kNotOurs + QStringLiteral("obsahuje virtuální tabulku „firmy“.");
        // The generated column calls "neznama", which exists only in makeDatabase's connection.
        // The expected reason is the missing clients table, not a failure to read the column.
        QTest::newRow("companies column computed by an unknown function")
            << QByteArray("CREATE TABLE firmy (nazev TEXT, zkratka AS (neznama(nazev)));"
                          "INSERT INTO firmy (nazev) VALUES ('Moje firma');")
            << kNotOurs + QStringLiteral("chybí v něm tabulka „klienti“.");
        // The same virtual-table rewrite, applied to the clients table while a plain companies
        // table exists beside it.
        QTest::newRow("clients as a virtual table of an unknown module")
            << QByteArray(
                   "CREATE TABLE firmy (nazev TEXT); CREATE TABLE klienti (nazev TEXT);"
                   "PRAGMA writable_schema = ON;"
                   "UPDATE sqlite_master SET rootpage = 0,"
                   " sql = 'CREATE VIRTUAL TABLE klienti USING neznamy(nazev)' WHERE name = 'klienti';")
            << kNotOurs + QStringLiteral("obsahuje virtuální tabulku „klienti“.");
        // The table name holds a doubled double quote, a single quote and a space. The message
        // must show the name as written in the schema, unescaped: a"b' c.
        QTest::newRow("table names with quotes")
            << QByteArray("CREATE TABLE firmy (nazev TEXT); CREATE TABLE \"a\"\"b' c\" (x);")
            << kNotOurs + QStringLiteral("obsahuje tabulku „a\"b' c“, kterou Redadoro nevytváří.");
    }

    // Each row gets its own temporary folder, so the final listing can only contain the one file
    // the row made.
    void checksWithoutChangingTheFile()
    {
        QFETCH(QByteArray, sql);
        QFETCH(QString, problem);
        QTemporaryDir folder;
        // A space and a '#' in the file name check that the path reaches SQLite unaltered.
        const QString path = folder.filePath(QStringLiteral("import #1.db"));
        makeDatabase(path, sql);
        const QByteArray bytes = bytesOf(path);
        // Guards the later comparison of bytes, which would also pass if both reads were empty.
        QVERIFY(!bytes.isEmpty());

        // value_or turns nullopt into an empty string, which differs from every expected message,
        // so a file wrongly accepted fails here.
        QCOMPARE(DatabaseFileCheck::problem(path).value_or(QString()), problem);
        QCOMPARE(bytesOf(path), bytes);
        // The check must leave no journal, WAL, SHM or other file beside the one it looked at.
        QCOMPARE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{QStringLiteral("import #1.db")});
    }

    // The application's own database with a company, a client and an invoice, as a snapshot.
    void initTestCase()
    {
        // m_folder holds the snapshot that every later test copies, so an invalid folder stops the
        // whole run here.
        QVERIFY(m_folder.isValid());
        sqlite3* db = DatabaseManager::shared().db();
        QVERIFY(db);
        // Inserts one client and one invoice whose klient_id of 1 refers to that first client, so
        // the snapshot holds linked rows in more than one table.
        QCOMPARE(
            sqlite3_exec(db,
                         "INSERT INTO klienti (nazev, ico) VALUES ('Alfa s.r.o.', '12345678');"
                         "INSERT INTO faktury (cislo_faktury, klient_id, datum_vystaveni, datum_splatnosti,"
                         " celkova_castka, dph_castka, bez_dph_castka) VALUES ('2026001', 1, '2026-01-05',"
                         " '2026-01-19', 1210, 210, 1000);",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
        QString error;
        // The snapshot written here is the base that writeChangedDatabase copies and alters for
        // each of the later tests.
        QVERIFY2(DatabaseManager::shared().writeSnapshot(applicationDatabase(), &error), qPrintable(error));
        // Reset once the snapshot is written, so the remaining tests work only on that file and
        // its copies.
        DatabaseManager::resetSharedForTesting();
    }

    // Each row is SQL applied to a copy of the snapshot. The empty SQL of the first row leaves the
    // copy as it is.
    void applicationDatabasesAreTaken_data()
    {
        QTest::addColumn<QByteArray>("sql");
        QTest::newRow("the application's own") << QByteArray();
        // Drops the columns and indexes a later schema added. A database from before them must
        // still be accepted.
        QTest::newRow("an earlier build's, without the later columns and indexes") << QByteArray(
            "ALTER TABLE firmy DROP COLUMN c_ufo; ALTER TABLE firmy DROP COLUMN c_pracufo;"
            "ALTER TABLE firmy DROP COLUMN c_okec; ALTER TABLE firmy DROP COLUMN typ_ds;"
            "DROP INDEX faktury_firma_datum_cislo; DROP INDEX polozky_faktury_faktura_id;"
            "ALTER TABLE faktury DROP COLUMN datum_zdan_plneni;"
            "ALTER TABLE faktury DROP COLUMN variabilni; ALTER TABLE faktury DROP COLUMN konstantni;"
            "ALTER TABLE faktury DROP COLUMN zpusob_platby;");
        // ANALYZE adds SQLite's own statistics tables, which must not count as foreign tables.
        QTest::newRow("with SQLite's statistics") << QByteArray("ANALYZE;");
        // A WAL-mode file must be accepted and looked at without making a -wal file beside it.
        QTest::newRow("in WAL mode") << QByteArray("PRAGMA journal_mode = WAL;");
    }

    void applicationDatabasesAreTaken()
    {
        QFETCH(QByteArray, sql);
        const QString path = m_folder.filePath(QStringLiteral("offered.db"));
        // The change is passed with an empty name and the row's SQL.
        QVERIFY(redadoro::test::writeChangedDatabase(applicationDatabase(), path, {"", sql}));
        const QByteArray bytes = bytesOf(path);
        // nullopt means the file is accepted.
        QCOMPARE(DatabaseFileCheck::problem(path), std::optional<QString>());
        QCOMPARE(bytesOf(path), bytes);
        QVERIFY(!QFile::exists(path + QStringLiteral("-wal")));
    }

    // One row per hostile file, carrying only its index, so the test fetches the full entry again
    // from hostileDatabases().
    void hostileDatabasesAreRefusedUnchanged_data()
    {
        QTest::addColumn<int>("index");
        const QList<redadoro::test::ChangedDatabase> files = redadoro::test::hostileDatabases();
        for (int index = 0; index < files.size(); ++index)
            QTest::newRow(files.at(index).name) << index;
    }

    // SQLite matches column names without regard to case, so "Email" would pass for "email" there.
    // The check compares names exactly.
    void columnNamesAreTheApplicationsToTheLetter()
    {
        // SQLite would take the column for the application's; the application's reads would not.
        const QString path = m_folder.filePath(QStringLiteral("offered.db"));
        QVERIFY(redadoro::test::writeChangedDatabase(
            applicationDatabase(), path, {"", "ALTER TABLE klienti RENAME COLUMN email TO Email;"}));
        QCOMPARE(DatabaseFileCheck::problem(path).value_or(QString()),
                 kNotOurs +
                     QStringLiteral("tabulka „klienti“ má sloupec „Email“, který Redadoro nevytváří."));
    }

    void hostileDatabasesAreRefusedUnchanged()
    {
        QFETCH(int, index);
        // The hostile entry supplies both the change to apply to the copy and the reason problem()
        // must return.
        const redadoro::test::ChangedDatabase hostile = redadoro::test::hostileDatabases().at(index);
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("zeravoze_sync.db"));
        QVERIFY(redadoro::test::writeChangedDatabase(applicationDatabase(), path, hostile));
        // A digest rather than the full content, since some hostile files are half a gigabyte and
        // sparse. The size is also compared on its own.
        const QByteArray digest = digestOf(path);
        const qint64 size = QFileInfo(path).size();

        // The elapsed time is only logged; no limit on it is asserted.
        QElapsedTimer timer;
        timer.start();
        QCOMPARE(DatabaseFileCheck::problem(path).value_or(QString()), hostile.reason);
        qInfo("refused in %lld ms", timer.elapsed());
        QCOMPARE(QFileInfo(path).size(), size);
        QCOMPARE(digestOf(path), digest);
        // Refusing the file must leave nothing else in the folder, such as a journal or a
        // temporary copy.
        QCOMPARE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{QStringLiteral("zeravoze_sync.db")});
    }

    // One row per damaged file, with foundAtStart as the expected result. A final "sound" row with
    // index -1 must report no damage.
    void damageIsFoundCheaplyAtStart_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("damaged");
        const QList<redadoro::test::ChangedDatabase> files = redadoro::test::damagedDatabases();
        for (int index = 0; index < files.size(); ++index)
            QTest::newRow(files.at(index).name) << index << files.at(index).foundAtStart;
        QTest::newRow("sound") << -1 << false;
    }

    void damageIsFoundCheaplyAtStart()
    {
        QFETCH(int, index);
        QFETCH(bool, damaged);
        const QString path = m_folder.filePath(QStringLiteral("start.db"));
        // A negative index stands for an unchanged copy of the snapshot.
        const redadoro::test::ChangedDatabase change = index < 0
                                                           ? redadoro::test::ChangedDatabase{"", {}}
                                                           : redadoro::test::damagedDatabases().at(index);
        QVERIFY(redadoro::test::writeChangedDatabase(applicationDatabase(), path, change));
        // Only the damage the quick look is meant to find must be reported. Any other damage must
        // pass this look and be found later, when it is read.
        QCOMPARE(DatabaseFileCheck::damage(path).has_value(), damaged);
    }

private:
    // Shared by all test functions. It holds application.db, and the offered.db and start.db files
    // that each test overwrites in turn.
    QTemporaryDir m_folder;

    QString applicationDatabase() const { return m_folder.filePath(QStringLiteral("application.db")); }
};

REDADORO_TEST_MAIN(TestDatabaseFileCheck)
#include "TestDatabaseFileCheck.moc"
