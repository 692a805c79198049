/*
 * Tests DatabaseRepository against a fresh database for each test: writes go through executeQuery
 * with positional QueryParameter lists, and reads go through fetchRows into DatabaseRow entries
 * keyed by column name. Failures are checked by the exact lines that LogCapture collects while it
 * is alive. The fixture helpers count and exec seed or inspect tables directly. Each slot ending
 * in _data supplies rows to the slot of the same name, which QTest runs once per row.
 */
#include "TestMain.h"

#include "DatabaseRepository.h"
#include "Log.h"
#include "StorageFixture.h"

#include <QPoint>
#include <QTimeZone>

#include <cmath>
#include <limits>

using namespace redadoro::test;

// The statement layer under every record operation: binding, failures and their lines, and the kinds
// that reads give back.
class TestDatabaseRepository : public QObject
{
    Q_OBJECT

    DatabaseRepository repository;

    // Binds the first parameter to nazev and the second to popis, and returns executeQuery's flag
    // so tests can assert failure as well as success. The count is not checked here: a third value
    // reaches binding and fails there.
    bool insertNote(const QList<QueryParameter>& parameters)
    {
        return repository.executeQuery(
            QStringLiteral("INSERT INTO sablony_faktur (nazev, popis) VALUES (?, ?)"), parameters);
    }

private slots:
    // Runs before every slot, so row counts and insert ids always start from the same known
    // contents.
    void init() { startWithFreshDatabase(); }
    void cleanupTestCase() { removeDatabase(); }

    void textIsStoredVerbatim_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("quotes") << R"(O'Brien "a syn")";
        // If this text were pasted into the statement, it would end it and drop the table; bound,
        // it must come back unchanged and leave the count at one.
        QTest::newRow("semicolon and statement") << "x'); DROP TABLE sablony_faktur; --";
        QTest::newRow("czech") << "Příliš žluťoučký kůň úpěl ďábelské ódy";
        QTest::newRow("backslash and percent") << R"(C:\faktury\100 %)";
        QTest::newRow("line breaks") << "první\ndruhá\r\ntřetí";
        QTest::newRow("empty") << "";
        // The zero character is no end of the text: "AB" alone would be another value.
        QTest::newRow("zero character inside") << QString::fromUtf16(u"AB\u0000CD", 5);
    }

    // Every row must come back equal to what was bound, so no quoting, escaping, encoding change
    // or truncation at a zero character may happen on the way.
    void textIsStoredVerbatim()
    {
        QFETCH(QString, text);
        QVERIFY(insertNote({text, DatabaseNull{}}));
        QCOMPARE(count("sablony_faktur"), 1);
        const QList<DatabaseRow> rows =
            repository.fetchRows(QStringLiteral("SELECT nazev FROM sablony_faktur"));
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.first().text("nazev"), std::optional<QString>(text));
    }

    // QPoint passes fromVariant but has no binding. Refusal names position 0 and the type, and the
    // insert never runs.
    void unsupportedParameterIsRefusedWithItsIndex()
    {
        redadoro::LogCapture log;
        QVERIFY(!insertNote({QueryParameter::fromVariant(QPoint(1, 2)), "popis"}));
        QCOMPARE(log.lines(),
                 QStringList{QStringLiteral("Chyba: Neznámý typ parametru na pozici 0: QPoint")});
        QCOMPARE(count("sablony_faktur"), 0);
    }

    // The statement has two placeholders but gets three values. Positions 0 and 1 bind, position 2
    // fails with the engine's range message, and nothing is written.
    void extraParameterFailsAtBinding()
    {
        redadoro::LogCapture log;
        QVERIFY(!insertNote({"a", "b", "c"}));
        QCOMPARE(log.lines(), QStringList{QStringLiteral(
                                  "Chyba při vázání parametru na pozici 2: column index out of range")});
        QCOMPARE(count("sablony_faktur"), 0);
    }

    // A prepare failure logs two lines: the engine's message, then the statement text.
    void failedPreparePrintsTheStatement()
    {
        redadoro::LogCapture log;
        QVERIFY(!repository.executeQuery(QStringLiteral("INSERT INTO chybi (a) VALUES (?)"), {1}));
        QCOMPARE(log.lines(), (QStringList{QStringLiteral("Chyba při přípravě dotazu: no such table: chybi"),
                                           QStringLiteral("Dotaz: INSERT INTO chybi (a) VALUES (?)")}));
    }

    void constraintViolationPrintsEngineMessage_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("line");
        QTest::newRow("not null")
            << "INSERT INTO sablony_faktur (nazev) VALUES (NULL)"
            << "Chyba při spuštění dotazu: NOT NULL constraint failed: sablony_faktur.nazev";
        QTest::newRow("unique")
            << "INSERT INTO ciselne_rady (firma_id, prefix, format, rok) VALUES (1, 'F', '%d', 2024)"
            << "Chyba při spuštění dotazu: UNIQUE constraint failed: ciselne_rady.firma_id, "
               "ciselne_rady.prefix, ciselne_rady.rok";
    }

    void constraintViolationPrintsEngineMessage()
    {
        QFETCH(QString, sql);
        QFETCH(QString, line);
        // Seeds the row that the "unique" case repeats. Only the engine's message is logged, with
        // no statement line, unlike a prepare failure.
        exec("INSERT INTO ciselne_rady (firma_id, prefix, format, rok) VALUES (1, 'F', '%d', 2024)");
        redadoro::LogCapture log;
        QVERIFY(!repository.executeQuery(sql));
        QCOMPARE(log.lines(), QStringList{line});
    }

    // A statement that yields a row counts as a failed write. Only the prefix is checked, because
    // the rest is engine text.
    void statementThatYieldsRowsIsNoWrite()
    {
        redadoro::LogCapture log;
        QVERIFY(!repository.executeQuery(QStringLiteral("SELECT 1")));
        QCOMPARE(log.lines().size(), 1);
        QVERIFY(log.lines().first().startsWith(QStringLiteral("Chyba při spuštění dotazu: ")));
    }

    void nonFiniteRealIsRefused_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("line");
        QTest::newRow("nan") << std::numeric_limits<double>::quiet_NaN()
                             << "Chyba při vázání parametru na pozici 1: číslo není konečné (nan)";
        QTest::newRow("infinity") << std::numeric_limits<double>::infinity()
                                  << "Chyba při vázání parametru na pozici 1: číslo není konečné (inf)";
        QTest::newRow("minus infinity")
            << -std::numeric_limits<double>::infinity()
            << "Chyba při vázání parametru na pozici 1: číslo není konečné (-inf)";
    }

    // The value at position 1 is refused before running, and the line shows it as nan, inf or
    // -inf. The count stays 1 because the fresh database already holds one firmy row.
    void nonFiniteRealIsRefused()
    {
        QFETCH(double, value);
        QFETCH(QString, line);
        redadoro::LogCapture log;
        QVERIFY(!repository.executeQuery(QStringLiteral("INSERT INTO firmy (nazev, sazba_dph) VALUES (?, ?)"),
                                         {"Nová", value}));
        QCOMPARE(log.lines(), QStringList{line});
        QCOMPARE(count("firmy"), 1);
    }

    // The kind follows the storage class of the value, not the declared column type: COUNT(*) and
    // COALESCE(SUM, 0) give integer even over no rows. The expected texts show that reals keep a
    // decimal point and plain digits, for example 100000.0 rather than an exponent form.
    void readGivesEachStorageClassItsKind_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("text");
        // Kinds by the index of DatabaseValue: 0 NULL, 1 integer, 2 real, 3 text.
        QTest::newRow("REAL column holding 21.0") << "SELECT sazba_dph AS v FROM firmy" << 2 << "21.0";
        QTest::newRow("COUNT(*)") << "SELECT COUNT(*) AS v FROM firmy" << 1 << "1";
        QTest::newRow("COALESCE over no rows")
            << "SELECT COALESCE(SUM(celkova_castka), 0) AS v FROM faktury" << 1 << "0";
        QTest::newRow("text") << "SELECT nazev AS v FROM firmy" << 3 << "Moje firma";
        QTest::newRow("NULL") << "SELECT ico AS v FROM firmy" << 0 << "NULL";
        QTest::newRow("beyond 32 bits") << "SELECT 1099511627776 AS v" << 1 << "1099511627776";
        QTest::newRow("large real in plain digits") << "SELECT 100000.0 AS v" << 2 << "100000.0";
        QTest::newRow("large real with a fraction") << "SELECT 1234567.25 AS v" << 2 << "1234567.25";
        QTest::newRow("negative real") << "SELECT -250000.5 AS v" << 2 << "-250000.5";
        QTest::newRow("small real") << "SELECT 0.0001 AS v" << 2 << "0.0001";
    }

    void readGivesEachStorageClassItsKind()
    {
        QFETCH(QString, sql);
        QFETCH(int, kind);
        QFETCH(QString, text);
        const QList<DatabaseRow> rows = repository.fetchRows(sql);
        QCOMPARE(rows.size(), 1);
        const std::optional<DatabaseValue> value = rows.first().value("v");
        QVERIFY(value);
        QCOMPARE(int(value->index()), kind);
        QCOMPARE(redadoro::databaseValueText(*value), text);
    }

    // Typed accessors never convert: real 21.0 is no integer, and text '1' is neither integer nor
    // real. An absent column also gives nothing.
    void readingAsAnotherKindGivesNothing()
    {
        const DatabaseRow row =
            repository.fetchRows(QStringLiteral("SELECT 21.0 AS r, 1 AS i, '1' AS t")).first();
        QVERIFY(!row.integer("r") && !row.text("r") && row.real("r"));
        QVERIFY(!row.real("i") && !row.text("i") && row.integer("i"));
        QVERIFY(!row.integer("t") && !row.real("t") && row.text("t"));
        QVERIFY(!row.integer("chybi"));
    }

    // 2^40 = 1099511627776 does not fit in 32 bits. Finding id 1 by that value shows it was both
    // stored and bound for the comparison at full width.
    void integersRoundTripBeyond32Bits()
    {
        const qint64 big = qint64(1) << 40;
        QVERIFY(repository.executeQuery(
            QStringLiteral("INSERT INTO ciselne_rady (prefix, format, aktualni_cislo) VALUES ('X', '%d', ?)"),
            {big}));
        const QList<DatabaseRow> rows = repository.fetchRows(
            QStringLiteral("SELECT id FROM ciselne_rady WHERE aktualni_cislo = ?"), {big});
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.first().integer("id"), std::optional<qint64>(1));
    }

    // Blob values have no kind in DatabaseValue, so the column is dropped and only n remains.
    void blobColumnIsLeftOutOfTheRow()
    {
        const QList<DatabaseRow> rows = repository.fetchRows(QStringLiteral("SELECT X'0102' AS b, 5 AS n"));
        QCOMPARE(rows.size(), 1);
        QVERIFY(!rows.first().contains("b"));
        QCOMPARE(rows.first().keys(), QStringList{"n"});
    }

    // Entries are keyed by column name, so two columns named a collapse into one holding the later
    // value, 2.
    void laterColumnOfTheSameNameWins()
    {
        const DatabaseRow row = repository.fetchRows(QStringLiteral("SELECT 1 AS a, 2 AS a")).first();
        QCOMPARE(row.integer("a"), std::optional<qint64>(2));
        QCOMPARE(row.size(), 1);
    }

    // Unlike executeQuery, fetchRows logs nothing on a failed prepare and returns an empty list,
    // which callers cannot tell apart from no rows.
    void readFromMissingTableIsEmptyAndSilent()
    {
        redadoro::LogCapture log;
        QVERIFY(repository.fetchRows(QStringLiteral("SELECT * FROM chybi")).isEmpty());
        QVERIFY(log.lines().isEmpty());
    }

    // bool binds as integer 1. QDateTime binds as UTC text: 10:00 at an offset of 7200 seconds (+2
    // h) becomes 08:00:00Z.
    void parametersBindInListOrder()
    {
        const DatabaseRow row =
            repository
                .fetchRows(QStringLiteral("SELECT ? AS t, ? AS i, ? AS r, ? AS b, ? AS n, ? AS d"),
                           {"text", 7, 2.5, true, DatabaseNull{},
                            QDateTime(QDate(2024, 5, 1), QTime(10, 0), QTimeZone(7200))})
                .first();
        QCOMPARE(row.text("t"), std::optional<QString>("text"));
        QCOMPARE(row.integer("i"), std::optional<qint64>(7));
        QCOMPARE(row.real("r"), std::optional<double>(2.5));
        QCOMPARE(row.integer("b"), std::optional<qint64>(1));
        QVERIFY(row.isNull("n"));
        QCOMPARE(row.text("d"), std::optional<QString>("2024-05-01T08:00:00Z"));
    }

    void lastInsertIdIsThatOfTheLatestInsert()
    {
        QVERIFY(insertNote({"první", DatabaseNull{}}));
        const qint64 first = repository.getLastInsertId();
        QVERIFY(insertNote({"druhá", DatabaseNull{}}));
        // Consecutive inserts into a fresh table give consecutive ids, so the second is the first
        // plus one.
        QCOMPARE(repository.getLastInsertId(), first + 1);
    }

    // Only yyyy-MM-dd with two-digit fields naming a real calendar day is accepted: 2024 is a leap
    // year, so 2024-02-29 parses, while 2023-02-29 does not.
    void dateTextIsStrict_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDate>("date");
        QTest::newRow("day") << "2024-02-29" << QDate(2024, 2, 29);
        QTest::newRow("no such day") << "2023-02-29" << QDate();
        QTest::newRow("czech form") << "29.02.2024" << QDate();
        QTest::newRow("short fields") << "2024-2-9" << QDate();
        QTest::newRow("with time") << "2024-02-29 10:00:00" << QDate();
        QTest::newRow("empty") << "" << QDate();
    }

    void dateTextIsStrict()
    {
        QFETCH(QString, text);
        QFETCH(QDate, date);
        QCOMPARE(DatabaseRepository::parseDateText(text).value_or(QDate()), date);
        // For accepted texts, dateText must give back exactly the same text, so parsing and
        // formatting round trip.
        if (date.isValid())
            QCOMPARE(DatabaseRepository::dateText(date), text);
    }
};

// The class is declared in this .cpp with Q_OBJECT, so the generated moc file must be included
// after it.
REDADORO_TEST_MAIN(TestDatabaseRepository)
#include "TestDatabaseRepository.moc"
