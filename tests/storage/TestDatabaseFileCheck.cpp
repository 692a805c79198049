#include "TestMain.h"

#include "DatabaseFileCheck.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sqlite3.h>

namespace {
// A deterministic function that only the SQLite which made a file knows.
void identity(sqlite3_context* context, int, sqlite3_value** values)
{
    sqlite3_result_value(context, values[0]);
}

// Makes a database file from SQL; "neznama" is known while it is made.
void makeDatabase(const QString& path, const QByteArray& sql)
{
    sqlite3* db = nullptr;
    QCOMPARE(sqlite3_open(QFile::encodeName(path).constData(), &db), SQLITE_OK);
    QCOMPARE(sqlite3_create_function_v2(db, "neznama", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                                        identity, nullptr, nullptr, nullptr),
             SQLITE_OK);
    char* error = nullptr;
    const int result = sqlite3_exec(db, sql.constData(), nullptr, nullptr, &error);
    const QString message = QString::fromUtf8(error);
    sqlite3_free(error);
    sqlite3_close(db);
    QVERIFY2(result == SQLITE_OK, qPrintable(message));
}

QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
} // namespace

class TestDatabaseFileCheck : public QObject
{
    Q_OBJECT

private slots:
    void checksWithoutChangingTheFile_data()
    {
        QTest::addColumn<QByteArray>("sql");
        QTest::addColumn<QString>("problem");
        const QString fit;
        const QString damaged = QStringLiteral("Databáze v souboru je poškozená.");
        QTest::newRow("companies table") << QByteArray("CREATE TABLE firmy (nazev TEXT);"
                                                       "INSERT INTO firmy VALUES ('Moje firma');")
                                         << fit;
        QTest::newRow("no companies table") << QByteArray("CREATE TABLE poznamky (text TEXT);")
                                            << QStringLiteral("Soubor není databáze Redadoro.");
        // Each passes SQLite's integrity check, yet every statement that reads the table fails here.
        QTest::newRow("companies as a virtual table of an unknown module")
            << QByteArray("CREATE TABLE firmy (nazev TEXT); INSERT INTO firmy VALUES ('Moje firma');"
                          "PRAGMA writable_schema = ON;"
                          "UPDATE sqlite_master SET rootpage = 0,"
                          " sql = 'CREATE VIRTUAL TABLE firmy USING neznamy(nazev)' WHERE name = 'firmy';")
            << damaged;
        QTest::newRow("companies column computed by an unknown function")
            << QByteArray("CREATE TABLE firmy (nazev TEXT, zkratka AS (neznama(nazev)));"
                          "INSERT INTO firmy (nazev) VALUES ('Moje firma');")
            << damaged;
        QTest::newRow("clients as a virtual table of an unknown module")
            << QByteArray(
                   "CREATE TABLE firmy (nazev TEXT); CREATE TABLE klienti (nazev TEXT);"
                   "PRAGMA writable_schema = ON;"
                   "UPDATE sqlite_master SET rootpage = 0,"
                   " sql = 'CREATE VIRTUAL TABLE klienti USING neznamy(nazev)' WHERE name = 'klienti';")
            << damaged;
        QTest::newRow("table names with quotes")
            << QByteArray("CREATE TABLE firmy (nazev TEXT); CREATE TABLE \"a\"\"b' c\" (x);") << fit;
    }

    void checksWithoutChangingTheFile()
    {
        QFETCH(QByteArray, sql);
        QFETCH(QString, problem);
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("import #1.db"));
        makeDatabase(path, sql);
        const QByteArray bytes = bytesOf(path);
        QVERIFY(!bytes.isEmpty());

        QCOMPARE(DatabaseFileCheck::problem(path).value_or(QString()), problem);
        QCOMPARE(bytesOf(path), bytes);
        QCOMPARE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{QStringLiteral("import #1.db")});
    }
};

REDADORO_TEST_MAIN(TestDatabaseFileCheck)
#include "TestDatabaseFileCheck.moc"
