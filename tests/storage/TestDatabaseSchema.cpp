/*
 * Checks what the storage start-up does to the database file. A fresh file gets ten tables in a
 * fixed order, their exact CREATE texts, two named indexes and one default company; older or
 * unreadable files are upgraded, left alone or reported through the log. Each test reaches the
 * start-up through DatabaseManager::shared(), reads results with the fixture's scalar, count and
 * exec helpers or raw sqlite3 calls, and often compares captured log lines exactly. Calling
 * resetSharedForTesting and then shared() again runs the start-up a second time on the same file,
 * which is how restarts are tested.
 */
#include "TestMain.h"

#include "DatabaseManager.h"
#include "DatabaseRepository.h"
#include "Log.h"
#include "StorageFixture.h"

#include <QFileInfo>

using namespace redadoro::test;

namespace {
// Logged first on every start in these tests, before any line about the file itself; several tests
// compare the whole log, so any extra or missing line fails them.
const QString kFolderLine =
    QStringLiteral("⚠️ iCloud není dostupný, používám lokální úložiště");

// A start that tried to add a column the file already has would print this for it.
const QString kDuplicateColumnMark = QStringLiteral("duplicate column name");
const QStringList kLaterCompanyColumns{"c_ufo", "c_pracufo", "c_okec", "typ_ds"};

// Logged when an encrypted file is opened; a second start logs it right after kFolderLine, and it
// also ends kMigrationLines.
const QString kDecryptedLine = QStringLiteral("✅ Databáze dešifrována pro přístup");
// A plain file found at start (one from before encryption, or left by a crash) is encrypted first.
const QStringList kMigrationLines{QStringLiteral("🔄 Migruji databázi na šifrování..."),
                                  QStringLiteral("✅ Databáze byla zašifrována"), kDecryptedLine};

// Lists the user tables of the shared connection in sqlite_master rowid order, skipping
// sqlite_sequence, the bookkeeping table SQLite adds for AUTOINCREMENT columns. The prepare result
// is not checked; a failed prepare leaves statement null, on which sqlite3_step returns no row and
// sqlite3_finalize does nothing, so the list comes back empty.
QStringList tableNames()
{
    QStringList names;
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(DatabaseManager::shared().db(),
                       "SELECT name FROM sqlite_master WHERE type = 'table' AND name != 'sqlite_sequence' "
                       "ORDER BY rowid",
                       -1, &statement, nullptr);
    while (sqlite3_step(statement) == SQLITE_ROW)
        names << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
    sqlite3_finalize(statement);
    return names;
}
} // namespace

class TestDatabaseSchema : public QObject
{
    Q_OBJECT

private slots:
    // Qt runs init before each test and cleanupTestCase once after the last; both call the
    // fixture's removeDatabase, so tests that build their own file at databasePath can run CREATE
    // TABLE on it without meeting a previous test's tables.
    void init() { removeDatabase(); }
    void cleanupTestCase() { removeDatabase(); }

    // A first start with no file must log only kFolderLine: there is nothing to migrate or decrypt
    // yet. The default company is then checked against the defaults in the firmy CREATE text:
    // sazba_dph 21.0, plavec_dph and aktivni 1, vytvoreno as CURRENT_TIMESTAMP text in 'yyyy-MM-dd
    // HH:mm:ss' form, and optional columns such as ico and banka_ucet left NULL.
    void freshFileGetsTenTablesAndDefaultCompanyQuietly()
    {
        redadoro::LogCapture log;
        DatabaseManager& manager = DatabaseManager::shared();
        QVERIFY(manager.db());
        QCOMPARE(manager.dbPath(), databasePath());
        QCOMPARE(log.lines(), QStringList{kFolderLine});

        // The order is part of the check; it has to match the order in which the start-up creates
        // the tables.
        QCOMPARE(tableNames(), (QStringList{"firmy", "klienti", "faktury", "polozky_faktury",
                                            "prijate_faktury", "dph_odpocty", "sablony_faktur",
                                            "opakovane_faktury", "pripominky", "ciselne_rady"}));
        QCOMPARE(count("firmy"), 1);
        // The default row gets id 1 because the table is new and has never handed out an id.
        QCOMPARE(scalar("SELECT id FROM firmy"), QVariant(qint64(1)));
        QCOMPARE(scalar("SELECT nazev FROM firmy"), QVariant(QStringLiteral("Moje firma")));
        QCOMPARE(scalar("SELECT sazba_dph FROM firmy"), QVariant(21.0));
        QCOMPARE(scalar("SELECT plavec_dph FROM firmy"), QVariant(qint64(1)));
        QCOMPARE(scalar("SELECT aktivni FROM firmy"), QVariant(qint64(1)));
        QVERIFY(QDateTime::fromString(scalar("SELECT vytvoreno FROM firmy").toString(), "yyyy-MM-dd HH:mm:ss")
                    .isValid());
        // One query checks both columns: the AND yields 1 only when both are NULL.
        QCOMPARE(scalar("SELECT ico IS NULL AND banka_ucet IS NULL FROM firmy"), QVariant(qint64(1)));
    }

    // One row per table, holding the whole statement the start-up runs, down to its newlines and
    // four-space indentation; any change to the schema text has to be made here as well or the
    // comparison fails.
    void freshFileSchemaIsTheCreateTexts_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("createText");
        QTest::newRow("firmy")
            << "firmy"
            << "CREATE TABLE IF NOT EXISTS firmy (\n    id INTEGER PRIMARY KEY AUTOINCREMENT,\n"
               "    nazev TEXT NOT NULL,\n    ico TEXT,\n    dic TEXT,\n    adresa TEXT,\n"
               "    mesto TEXT,\n    psc TEXT,\n    email TEXT,\n    telefon TEXT,\n"
               "    banka_nazev TEXT,\n    banka_ucet TEXT,\n    banka_iban TEXT,\n"
               "    banka_swift TEXT,\n    plavec_dph BOOLEAN DEFAULT 1,\n"
               "    sazba_dph REAL DEFAULT 21.0,\n    aktivni BOOLEAN DEFAULT 1,\n"
               "    vytvoreno DATETIME DEFAULT CURRENT_TIMESTAMP,\n    c_ufo TEXT,\n"
               "    c_pracufo TEXT,\n    c_okec TEXT,\n    typ_ds TEXT\n)";
        QTest::newRow("klienti")
            << "klienti"
            << "CREATE TABLE IF NOT EXISTS klienti (\n    id INTEGER PRIMARY KEY AUTOINCREMENT,\n"
               "    firma_id INTEGER DEFAULT 1,\n    nazev TEXT NOT NULL,\n    ico TEXT,\n"
               "    dic TEXT,\n    adresa TEXT,\n    mesto TEXT,\n    psc TEXT,\n"
               "    email TEXT,\n    telefon TEXT,\n    poznamka TEXT,\n"
               "    vytvoreno DATETIME DEFAULT CURRENT_TIMESTAMP,\n"
               "    FOREIGN KEY (firma_id) REFERENCES firmy(id)\n)";
        QTest::newRow("faktury")
            << "faktury"
            << "CREATE TABLE IF NOT EXISTS faktury (\n    id INTEGER PRIMARY KEY AUTOINCREMENT,\n"
               "    firma_id INTEGER DEFAULT 1,\n    cislo_faktury TEXT NOT NULL,\n"
               "    typ TEXT DEFAULT 'faktura',\n    klient_id INTEGER NOT NULL,\n"
               "    datum_vystaveni DATE NOT NULL,\n    datum_splatnosti DATE NOT NULL,\n"
               "    datum_zdan_plneni DATE,\n    datum_uhrazeni DATE,\n"
               "    celkova_castka REAL NOT NULL,\n    dph_castka REAL NOT NULL,\n"
               "    bez_dph_castka REAL NOT NULL,\n    mena TEXT DEFAULT 'CZK',\n"
               "    stav TEXT DEFAULT 'vystavena',\n    poznamka TEXT,\n"
               "    souvisejici_faktura_id INTEGER,\n    variabilni TEXT,\n"
               "    konstantni TEXT,\n    zpusob_platby TEXT,\n"
               "    vytvoreno DATETIME DEFAULT CURRENT_TIMESTAMP,\n"
               "    FOREIGN KEY (klient_id) REFERENCES klienti(id),\n"
               "    FOREIGN KEY (firma_id) REFERENCES firmy(id),\n"
               "    FOREIGN KEY (souvisejici_faktura_id) REFERENCES faktury(id),\n"
               "    UNIQUE(firma_id, cislo_faktury)\n)";
        QTest::newRow("polozky_faktury")
            << "polozky_faktury"
            << "CREATE TABLE IF NOT EXISTS polozky_faktury (\n    id INTEGER PRIMARY KEY AUTOINCREMENT,\n"
               "    faktura_id INTEGER NOT NULL,\n    nazev TEXT NOT NULL,\n    pocet REAL NOT NULL,\n"
               "    jednotka TEXT DEFAULT 'ks',\n    cena_bez_dph REAL NOT NULL,\n    sazba_dph REAL NOT "
               "NULL,\n"
               "    celkem_bez_dph REAL NOT NULL,\n    celkem_s_dph REAL NOT NULL,\n"
               "    FOREIGN KEY (faktura_id) REFERENCES faktury(id) ON DELETE CASCADE\n)";
        QTest::newRow("prijate_faktury")
            << "prijate_faktury"
            << "CREATE TABLE IF NOT EXISTS prijate_faktury (\n    id INTEGER PRIMARY KEY AUTOINCREMENT,\n"
               "    firma_id INTEGER DEFAULT 1,\n    dodavatel_nazev TEXT NOT NULL,\n    dodavatel_dic "
               "TEXT,\n"
               "    cislo_dokladu TEXT NOT NULL,\n    datum_vystaveni DATE NOT NULL,\n    datum_zdan_plneni "
               "DATE,\n"
               "    celkova_castka REAL NOT NULL,\n    dph_castka REAL NOT NULL,\n    bez_dph_castka REAL "
               "NOT NULL,\n"
               "    poznamka TEXT,\n    vytvoreno DATETIME DEFAULT CURRENT_TIMESTAMP,\n"
               "    FOREIGN KEY (firma_id) REFERENCES firmy(id)\n)";
        QTest::newRow("dph_odpocty")
            << "dph_odpocty"
            << "CREATE TABLE IF NOT EXISTS dph_odpocty (\n    id INTEGER PRIMARY KEY AUTOINCREMENT,\n"
               "    firma_id INTEGER DEFAULT 1,\n    datum_plneni DATE NOT NULL,\n    zaklad_castka REAL NOT "
               "NULL,\n"
               "    dph_castka REAL NOT NULL,\n    poznamka TEXT,\n    vytvoreno DATETIME DEFAULT "
               "CURRENT_TIMESTAMP,\n"
               "    FOREIGN KEY (firma_id) REFERENCES firmy(id)\n)";
        QTest::newRow("sablony_faktur")
            << "sablony_faktur"
            << "CREATE TABLE IF NOT EXISTS sablony_faktur (\n    id INTEGER PRIMARY KEY AUTOINCREMENT,\n"
               "    firma_id INTEGER DEFAULT 1,\n    nazev TEXT NOT NULL,\n    popis TEXT,\n    polozky "
               "TEXT,\n"
               "    vytvoreno DATETIME DEFAULT CURRENT_TIMESTAMP,\n    FOREIGN KEY (firma_id) REFERENCES "
               "firmy(id)\n)";
        QTest::newRow("opakovane_faktury")
            << "opakovane_faktury"
            << "CREATE TABLE IF NOT EXISTS opakovane_faktury (\n    id INTEGER PRIMARY KEY AUTOINCREMENT,\n"
               "    firma_id INTEGER DEFAULT 1,\n    nazev TEXT NOT NULL,\n    klient_id INTEGER NOT NULL,\n"
               "    typ_opakovani TEXT NOT NULL,\n    den_v_mesici INTEGER,\n    posledni_vytvoreno DATE,\n"
               "    aktivni BOOLEAN DEFAULT 1,\n    vytvoreno DATETIME DEFAULT CURRENT_TIMESTAMP,\n"
               "    FOREIGN KEY (firma_id) REFERENCES firmy(id),\n    FOREIGN KEY (klient_id) REFERENCES "
               "klienti(id)\n)";
        QTest::newRow("pripominky")
            << "pripominky"
            << "CREATE TABLE IF NOT EXISTS pripominky (\n    id INTEGER PRIMARY KEY AUTOINCREMENT,\n"
               "    faktura_id INTEGER NOT NULL,\n    typ TEXT DEFAULT 'upominka',\n    datum_odeslani "
               "DATE,\n"
               "    email TEXT,\n    poznamka TEXT,\n    vytvoreno DATETIME DEFAULT CURRENT_TIMESTAMP,\n"
               "    FOREIGN KEY (faktura_id) REFERENCES faktury(id)\n)";
        QTest::newRow("ciselne_rady")
            << "ciselne_rady"
            << "CREATE TABLE IF NOT EXISTS ciselne_rady (\n    id INTEGER PRIMARY KEY AUTOINCREMENT,\n"
               "    firma_id INTEGER DEFAULT 1,\n    prefix TEXT NOT NULL,\n    format TEXT NOT NULL,\n"
               "    aktualni_cislo INTEGER DEFAULT 0,\n    rok INTEGER,\n"
               "    vytvoreno DATETIME DEFAULT CURRENT_TIMESTAMP,\n    FOREIGN KEY (firma_id) REFERENCES "
               "firmy(id),\n"
               "    UNIQUE(firma_id, prefix, rok)\n)";
    }

    // Starting the manager on a fresh file creates the tables, and sqlite_master.sql is compared
    // with the row's text. QString::replace edits createText in place and returns it, so stored
    // holds the edited text, e.g. 'CREATE TABLE IF NOT EXISTS firmy (' becomes 'CREATE TABLE firmy
    // ('.
    void freshFileSchemaIsTheCreateTexts()
    {
        QFETCH(QString, table);
        QFETCH(QString, createText);
        DatabaseManager::shared();
        // SQLite keeps the statement as written, without its IF NOT EXISTS clause.
        const QString stored = createText.replace(QStringLiteral("CREATE TABLE IF NOT EXISTS "),
                                                  QStringLiteral("CREATE TABLE "));
        QCOMPARE(
            scalar(QStringLiteral("SELECT sql FROM sqlite_master WHERE name = '%1'").arg(table)).toString(),
            stored);
    }

    // A second start on a file the first start saved must not change the schema or add another
    // company. saveAndEncrypt leaves the file encrypted, so the second start logs the decryption
    // line but none of kMigrationLines, and the search for kDuplicateColumnMark catches any column
    // addition that ran again.
    void secondStartChangesNothingAndPrintsNoSchemaLine()
    {
        DatabaseManager::shared();
        // Every CREATE text in sqlite_master joined with ';', taken before the restart so tables
        // and indexes are compared together as one string.
        const QString schema = scalar("SELECT group_concat(sql, ';') FROM sqlite_master").toString();
        DatabaseManager::shared().saveAndEncrypt();
        DatabaseManager::resetSharedForTesting();

        redadoro::LogCapture log;
        DatabaseManager::shared();
        QCOMPARE(log.lines(), (QStringList{kFolderLine, kDecryptedLine}));
        QVERIFY(!log.lines().join(QLatin1Char('\n')).contains(kDuplicateColumnMark));
        QCOMPARE(scalar("SELECT group_concat(sql, ';') FROM sqlite_master").toString(), schema);
        QCOMPARE(count("firmy"), 1);
    }

    // Builds, with raw sqlite3 calls before the manager opens anything, a plain file whose firmy
    // has only id, nazev and dic, plus one row. CREATE TABLE IF NOT EXISTS leaves an existing
    // table as it is, so the later columns can only appear through the start-up's column
    // additions; the old row must keep its dic and read NULL in a new column.
    void olderCompanyTableGainsTheTaxOfficeColumns()
    {
        QDir().mkpath(databaseFolder());
        sqlite3* handle = nullptr;
        // The folder is made first because sqlite3_open creates a missing file but not missing
        // folders.
        QCOMPARE(sqlite3_open(databasePath().toUtf8().constData(), &handle), SQLITE_OK);
        QCOMPARE(sqlite3_exec(handle,
                              "CREATE TABLE firmy (id INTEGER PRIMARY KEY AUTOINCREMENT, nazev TEXT NOT NULL,"
                              " dic TEXT);"
                              "INSERT INTO firmy (nazev, dic) VALUES ('Stará', 'CZ12345678');",
                              nullptr, nullptr, nullptr),
                 SQLITE_OK);
        sqlite3_close(handle);

        // The file is plain, so this start also encrypts it, as kMigrationLines describes; the log
        // is not checked here.
        DatabaseManager::shared();
        for (const QString& column : kLaterCompanyColumns) {
            QCOMPARE(
                scalar(QStringLiteral("SELECT COUNT(*) FROM pragma_table_info('firmy') WHERE name = '%1'")
                           .arg(column)),
                QVariant(qint64(1)));
        }
        QCOMPARE(scalar("SELECT dic FROM firmy WHERE nazev = 'Stará'"),
                 QVariant(QStringLiteral("CZ12345678")));
        QVERIFY(scalar("SELECT typ_ds FROM firmy WHERE nazev = 'Stará'").isNull());
    }

    // An older faktury that has every later column except variabilni but lacks datum_vystaveni and
    // other columns of the current CREATE text. The expected log is kFolderLine, the three
    // migration lines, then a single prepare error naming datum_vystaveni and nothing else.
    void olderInvoiceTableGainsTheMissingColumn()
    {
        QDir().mkpath(databaseFolder());
        sqlite3* handle = nullptr;
        QCOMPARE(sqlite3_open(databasePath().toUtf8().constData(), &handle), SQLITE_OK);
        QCOMPARE(sqlite3_exec(
                     handle,
                     "CREATE TABLE faktury (id INTEGER PRIMARY KEY AUTOINCREMENT, firma_id INTEGER DEFAULT 1,"
                     " cislo_faktury TEXT NOT NULL, klient_id INTEGER NOT NULL, datum_zdan_plneni DATE,"
                     " konstantni TEXT, zpusob_platby TEXT);"
                     "INSERT INTO faktury (cislo_faktury, klient_id) VALUES ('A1', 1);",
                     nullptr, nullptr, nullptr),
                 SQLITE_OK);
        sqlite3_close(handle);

        redadoro::LogCapture log;
        DatabaseManager::shared();
        // Only the missing column is added; the index on a column this old table never had still fails.
        QCOMPARE(log.lines(), QStringList{kFolderLine} + kMigrationLines +
                                  QStringList{QStringLiteral(
                                      "Chyba při přípravě dotazu: no such column: datum_vystaveni")});
        // The added column exists and the old row reads NULL in it, so the row survived the
        // change.
        QCOMPARE(scalar("SELECT COUNT(*) FROM pragma_table_info('faktury') WHERE name = 'variabilni'"),
                 QVariant(qint64(1)));
        QVERIFY(scalar("SELECT variabilni FROM faktury WHERE cislo_faktury = 'A1'").isNull());
    }

    // Each row pairs a read with the index its plan must name. The recent-invoices row is the list
    // query with LIMIT 10 appended, and must still be served in index order.
    void readsUseTheIndexes_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("index");
        QTest::newRow("items of one invoice") << "SELECT * FROM polozky_faktury WHERE faktura_id = ?"
                                              << "polozky_faktury_faktura_id";
        const QString invoiceList = QStringLiteral("SELECT f.*, k.nazev as klient_nazev \n"
                                                   "FROM faktury f\n"
                                                   "LEFT JOIN klienti k ON f.klient_id = k.id\n"
                                                   "WHERE f.firma_id = ?\n"
                                                   "ORDER BY f.datum_vystaveni DESC, f.cislo_faktury DESC");
        QTest::newRow("invoice list") << invoiceList << "faktury_firma_datum_cislo";
        QTest::newRow("recent invoices")
            << invoiceList + QStringLiteral(" LIMIT 10") << "faktury_firma_datum_cislo";
        QTest::newRow("statistics") << "SELECT COUNT(*), SUM(celkova_castka) FROM faktury WHERE firma_id = ?"
                                    << "faktury_firma_datum_cislo";
    }

    // Adds clients and invoices of two companies and one item, prepares the read under EXPLAIN
    // QUERY PLAN and joins column 3 of every plan row, SQLite's detail text, into one string. The
    // ? placeholders stay unbound, since a plan needs no values. The index must appear as 'INDEX
    // name (', the form SQLite uses in 'USING INDEX name (...)' and 'USING COVERING INDEX name
    // (...)'; 'TEMP B-TREE' would mean SQLite sorts the rows itself.
    void readsUseTheIndexes()
    {
        QFETCH(QString, sql);
        QFETCH(QString, index);
        DatabaseManager::shared();
        // Rows of two companies, so the planner has something to choose between.
        exec("INSERT INTO klienti (firma_id, nazev) VALUES (1, 'Alfa'), (2, 'Beta')");
        exec("INSERT INTO faktury (firma_id, cislo_faktury, klient_id, datum_vystaveni, datum_splatnosti, "
             "celkova_castka, dph_castka, bez_dph_castka) VALUES "
             "(1, '2024001', 1, '2024-01-05', '2024-01-19', 121.0, 21.0, 100.0), "
             "(2, '2024001', 2, '2024-02-05', '2024-02-19', 242.0, 42.0, 200.0)");
        exec("INSERT INTO polozky_faktury (faktura_id, nazev, pocet, cena_bez_dph, sazba_dph, "
             "celkem_bez_dph, celkem_s_dph) VALUES (1, 'Práce', 1, 100.0, 21.0, 100.0, 121.0)");

        QStringList plan;
        sqlite3_stmt* statement = nullptr;
        QCOMPARE(sqlite3_prepare_v2(DatabaseManager::shared().db(),
                                    ("EXPLAIN QUERY PLAN " + sql).toUtf8().constData(), -1, &statement,
                                    nullptr),
                 SQLITE_OK);
        while (sqlite3_step(statement) == SQLITE_ROW)
            plan << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 3)));
        sqlite3_finalize(statement);
        const QString text = plan.join(u'\n');
        // qPrintable(text) makes the full plan the failure message, so a mismatch shows which
        // index, if any, SQLite picked.
        QVERIFY2(text.contains(QStringLiteral("INDEX ") + index + QStringLiteral(" (")), qPrintable(text));
        // The list comes out of the index in its order, without sorting every invoice first.
        QVERIFY2(!text.contains(QStringLiteral("TEMP B-TREE")), qPrintable(text));
    }

    // Drops both named indexes and restarts: the start-up must create them again on a file whose
    // tables already exist. sql IS NOT NULL leaves out the automatic indexes SQLite builds for
    // UNIQUE constraints, which have no CREATE text, and ORDER BY name fixes the join order, so
    // the expected value is the two names alphabetically.
    void indexesAreCreatedOnAFileThatLacksThem()
    {
        DatabaseManager::shared();
        exec("DROP INDEX polozky_faktury_faktura_id");
        exec("DROP INDEX faktury_firma_datum_cislo");
        DatabaseManager::resetSharedForTesting();
        DatabaseManager::shared();
        QCOMPARE(scalar("SELECT group_concat(name, ',') FROM (SELECT name FROM sqlite_master WHERE "
                        "type = 'index' AND sql IS NOT NULL ORDER BY name)"),
                 QVariant(QStringLiteral("faktury_firma_datum_cislo,polozky_faktury_faktura_id")));
    }

    // A renamed default row still counts as a company: after a restart there is still exactly one
    // row, with the changed name, so the default is added only to an empty table.
    void companyTableWithAnyRowGetsNoDefaultCompany()
    {
        DatabaseManager::shared();
        exec("UPDATE firmy SET nazev = 'Jiná'");
        DatabaseManager::resetSharedForTesting();
        DatabaseManager::shared();
        QCOMPARE(count("firmy"), 1);
        QCOMPARE(scalar("SELECT nazev FROM firmy"), QVariant(QStringLiteral("Jiná")));
    }

    // Worked ids: the default row has id 1, the insert gets 2, and DELETE empties the table.
    // AUTOINCREMENT keeps the highest id ever used in sqlite_sequence and never hands it out
    // again, so the default row the restart adds gets id 3, not 1.
    void emptiedCompanyTableGetsNewDefaultWithTheNextId()
    {
        DatabaseManager::shared();
        exec("INSERT INTO firmy (nazev) VALUES ('Druhá')");
        exec("DELETE FROM firmy");
        DatabaseManager::resetSharedForTesting();
        DatabaseManager::shared();
        QCOMPARE(count("firmy"), 1);
        QCOMPARE(scalar("SELECT id FROM firmy WHERE nazev = 'Moje firma'"), QVariant(qint64(3)));
    }

    // With the folder gone, the start-up must create it with no group or other permission bits and
    // still create the database file inside it. The mask keeps only those six bits, so the owner's
    // bits may be anything.
    void folderIsCreatedForTheOwnerOnly()
    {
        QDir(databaseFolder()).removeRecursively();
        DatabaseManager::shared();
        const QFileInfo folder(databaseFolder());
        QVERIFY(folder.isDir());
        QCOMPARE(folder.permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                         QFile::ReadOther | QFile::WriteOther | QFile::ExeOther),
                 QFileDevice::Permissions());
        QVERIFY(QFileInfo::exists(databasePath()));
    }

    void fileThatIsNoDatabaseIsLeftUnchanged()
    {
        // A file that is neither SQLite nor decryptable with the key: it stays as it is, and SQLite
        // refuses every statement on it.
        QDir().mkpath(databaseFolder());
        QFile file(databasePath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        // 4096 copies of one byte, so the file does not start with the SQLite header, isEncrypted
        // counts it as encrypted, and the start-up tries to decrypt it.
        const QByteArray garbage(4096, '\x5a');
        file.write(garbage);
        file.close();

        redadoro::LogCapture log;
        QVERIFY(DatabaseManager::shared().db());
        const QStringList lines = log.lines();
        // The folder, the failed decryption, then every statement of the schema step: the ten tables,
        // the eight later columns (whose check cannot read the file either) and two more.
        QCOMPARE(lines.size(), 1 + 1 + 10 + 8 + 2);
        QVERIFY(lines.at(1).startsWith(QStringLiteral("❌ Chyba při dešifrování: ")));
        // Entries 2 to 21, counting from 0, must all be the same prepare error; only the
        // decryption entry carries a varying message after its fixed start.
        for (qsizetype i = 2; i < lines.size(); ++i)
            QCOMPARE(lines.at(i), QStringLiteral("Chyba při přípravě dotazu: file is not a database"));
        // The manager is reset first, ending its use of the file; the bytes read back must equal
        // garbage exactly, so neither decryption nor SQLite wrote to it.
        DatabaseManager::resetSharedForTesting();
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), garbage);
    }

    // A folder at the database path makes the open fail, so db() is null and the log holds
    // kFolderLine and the open error. Repository calls then run without a connection: addKlient
    // returns 0, both reads come back empty, and across all three calls exactly one line is
    // logged.
    void failedOpenLeavesNoConnection()
    {
        // A folder where the file should be cannot be opened as a database.
        QVERIFY(QDir().mkpath(databasePath()));
        redadoro::LogCapture log;
        QVERIFY(!DatabaseManager::shared().db());
        QCOMPARE(log.lines().size(), 2);
        QVERIFY(log.lines().at(1).startsWith(QStringLiteral("Nepodařilo se otevřít databázi: ")));

        log.clear();
        DatabaseRepository repository;
        QCOMPARE(repository.addKlient(Klient{.nazev = "Alfa"}), 0);
        QVERIFY(repository.getFirmy().isEmpty());
        QVERIFY(repository.getStatistiky(1).isEmpty());
        QCOMPARE(log.lines(), QStringList{QStringLiteral("Chyba: Databáze není otevřená")});
        DatabaseManager::resetSharedForTesting();
        // Removes the folder made in place of the file, after the manager has let go of it.
        QDir(databasePath()).removeRecursively();
    }
};

// Expands to the test program's main for this class; the moc include supplies the Q_OBJECT code
// for a class defined in a .cpp file.
REDADORO_TEST_MAIN(TestDatabaseSchema)
#include "TestDatabaseSchema.moc"
