/*
 * Tests the CSV export of clients and invoices and the import of clients. It covers the quoting of
 * fields, the guarding of text a spreadsheet would read as a formula, the rounding of amounts, the
 * reading of records, and the checks that refuse a whole text before anything is stored. The pure
 * functions of ExportImport are called directly, while the cases that store clients start from a
 * new database and go through DatabaseRepository. The KlientiImport cases show that an import
 * writes inside one transaction, which a cancel, destruction, a failed row or a killed process all
 * take back. The last cases cover reading files and the cut preview of a text.
 */
#include "TestMain.h"

#include "DatabaseManager.h"
#include "DatabaseRepository.h"
#include "ExportImport.h"
#include "KlientiImport.h"
#include "MemoryKeyring.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <csignal>

using Records = QList<QStringList>;

namespace {
// The refusals for texts separated by semicolons or tabs, shared by the import check cases and the
// file import cases.
const QString kSemicolonsRefused = QStringLiteral(
    "Text je oddělený středníky, import ale čte sloupce oddělené čárkami. Uložte soubor jako CSV "
    "oddělené čárkami a zkuste to znovu. Nic nebylo importováno.");
const QString kTabsRefused = QStringLiteral(
    "Text je oddělený tabulátory, import ale čte sloupce oddělené čárkami. Uložte soubor jako CSV "
    "oddělené čárkami a zkuste to znovu. Nic nebylo importováno.");

// The eight exported fields of a client, an absent value shown as "∅" so that absent and empty differ.
QStringList exportedFields(const Klient& k)
{
    const auto text = [](const std::optional<QString>& v) { return v ? *v : QStringLiteral("∅"); };
    // Only these eight are compared; poznamka, id and firmaId are left out, as the export writes
    // none of them.
    return {k.nazev,       text(k.ico), text(k.dic),   text(k.adresa),
            text(k.mesto), text(k.psc), text(k.email), text(k.telefon)};
}

QList<Klient> trickyKlienti()
{
    // The names, addresses and contact fields hold commas, quotes, LF and CR LF line ends, blanks
    // at the ends, and a quote pair as an e-mail. Some fields start with characters the export
    // guards as formulas. All of them must survive export and import unchanged.
    return {
        Klient{.nazev = "Alfa, s.r.o.", .ico = "12345678", .adresa = "Dlouhá 5, vchod B", .mesto = "Brno"},
        Klient{.nazev = "Pivnice \"U Čápa\"", .dic = "CZ87654321", .email = "capa@example.cz"},
        Klient{.nazev = "Řádky", .adresa = "První řádek\nDruhý řádek", .psc = "602 00"},
        Klient{.nazev = "Windows", .adresa = "Řádek\r\nDalší", .telefon = "+420 777 123 456"},
        Klient{.nazev = "  Mezery  ", .mesto = " ", .email = "\"\""},
        Klient{.nazev = "Jen název"},
        Klient{.nazev = "=cmd|' /C calc'!A0", .ico = "=1+1", .telefon = "-5"},
        Klient{.nazev = "'@SUM(1+1)", .dic = "\tCZ1", .adresa = "\rDlouhá"},
    };
}

// A new, empty database for the cases that go through the store.
void startWithFreshDatabase()
{
    // The in-memory key store is chosen before the shared manager is reset, so the manager opened
    // next uses it.
    redadoro::test::useMemoryKeyStore();
    DatabaseManager::resetSharedForTesting();
    // dbPath is read from a freshly reset manager and the file is removed. The manager is then
    // reset again, so the next shared() opens a new, empty file instead of keeping the old
    // connection.
    QFile::remove(DatabaseManager::shared().dbPath());
    DatabaseManager::resetSharedForTesting();
}

QStringList names(const QList<Klient>& klienti)
{
    QStringList result;
    for (const Klient& k : klienti)
        result.append(k.nazev);
    return result;
}

// A header and `count` clients "Klient 0", "Klient 1", … with IČO and city.
QString numberedClients(int count)
{
    // For example, count 3 gives Klient 0 to Klient 2 with IČO 20000000 to 20000002. Names and
    // IČOs all differ, so no record is a duplicate.
    QString csv = QStringLiteral("Název,IČO,Město\n");
    for (int i = 0; i < count; ++i)
        csv += QStringLiteral("Klient %1,%2,Brno\n").arg(i).arg(20000000 + i);
    return csv;
}

void execute(const char* sql)
{
    // Raw SQL on the same connection the repository uses, for setup the repository cannot do, such
    // as creating a trigger.
    QCOMPARE(sqlite3_exec(DatabaseManager::shared().db(), sql, nullptr, nullptr, nullptr), SQLITE_OK);
}
} // namespace

class TestExportImport : public QObject
{
    Q_OBJECT

private slots:
    void escapeQuotesOnlyFieldsThatNeedIt_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("written");
        // Only a comma, a quote, LF or CR makes a field quoted, and quotes inside it are doubled.
        // Blanks and semicolons are written as they are.
        QTest::newRow("plain") << "Novák"
                               << "Novák";
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("spaces kept") << "  a b  "
                                     << "  a b  ";
        QTest::newRow("comma") << "Brno, Lesná"
                               << "\"Brno, Lesná\"";
        QTest::newRow("quote doubled") << "Firma \"X\""
                                       << "\"Firma \"\"X\"\"\"";
        QTest::newRow("line feed") << "a\nb"
                                   << "\"a\nb\"";
        QTest::newRow("carriage return") << "a\rb"
                                         << "\"a\rb\"";
        QTest::newRow("semicolon is plain") << "a;b"
                                            << "a;b";
    }
    void escapeQuotesOnlyFieldsThatNeedIt()
    {
        QFETCH(QString, field);
        QFETCH(QString, written);
        QCOMPARE(ExportImport::escapeCSV(field), written);
    }

    void clientExportWritesHeaderAndOneRecordPerClient()
    {
        const QList<Klient> klienti{
            Klient{.nazev = "Alfa",
                   .ico = "123",
                   .dic = "CZ123",
                   .adresa = "Hlavní 1, Praha",
                   .mesto = "Praha",
                   .psc = "11000",
                   .email = "a@b.cz",
                   .telefon = "123456789",
                   .poznamka = "nepíše se"},
            Klient{.nazev = "Beta \"B\"", .email = QString()},
        };
        // poznamka is not exported. An absent field and an empty e-mail both come out as empty
        // fields, and the name with quotes is wrapped with its quotes doubled.
        QCOMPARE(ExportImport::klientiToCSV(klienti),
                 QStringLiteral("Název,IČO,DIČ,Adresa,Město,PSČ,Email,Telefon\n"
                                "Alfa,123,CZ123,\"Hlavní 1, Praha\",Praha,11000,a@b.cz,123456789\n"
                                "\"Beta \"\"B\"\"\",,,,,,,\n"));
    }

    void exportWithoutRecordsIsTheHeaderAlone()
    {
        // Even with no records, both exports write their header line.
        QCOMPARE(ExportImport::klientiToCSV({}),
                 QStringLiteral("Název,IČO,DIČ,Adresa,Město,PSČ,Email,Telefon\n"));
        QCOMPARE(
            ExportImport::fakturyToCSV({}),
            QStringLiteral("Číslo faktury,Typ,Datum vystavení,Datum splatnosti,Částka,DPH,Bez DPH,Stav\n"));
    }

    void invoiceExportWritesRawNamesDatesAndAmounts()
    {
        const QList<Faktura> faktury{
            Faktura{.cisloFaktury = "202500002",
                    .typ = TypFaktury::zaloha,
                    .datumVystaveni = QDate(2025, 3, 1),
                    .datumSplatnosti = QDate(2025, 3, 15),
                    .celkovaCastka = 605,
                    .dphCastka = 105,
                    .bezDphCastka = 500,
                    .stav = StavFaktury::uhrazena},
            Faktura{.cisloFaktury = "2025,1",
                    .typ = TypFaktury::dobropis,
                    .datumVystaveni = QDate(2025, 1, 9),
                    .datumSplatnosti = QDate(2025, 1, 23),
                    .celkovaCastka = 0.1,
                    .dphCastka = 2.5,
                    .bezDphCastka = 1210,
                    .stav = StavFaktury::zrusena},
        };
        // Types and states are written as raw names, dates as yyyy-MM-dd, and amounts with a point
        // and at least one decimal. The invoice number that holds a comma is quoted.
        QCOMPARE(ExportImport::fakturyToCSV(faktury),
                 QStringLiteral("Číslo faktury,Typ,Datum vystavení,Datum splatnosti,Částka,DPH,Bez DPH,Stav\n"
                                "202500002,zaloha,2025-03-01,2025-03-15,605.0,105.0,500.0,uhrazena\n"
                                "\"2025,1\",dobropis,2025-01-09,2025-01-23,0.1,2.5,1210.0,zrusena\n"));
    }

    void invoiceExportWritesAmountsAsTheScreensRoundThem()
    {
        // 3 × 99,90 at 21 %: the VAT is stored as 62.937, the sums of such items carry binary noise.
        const Faktura faktura{.cisloFaktury = "2025003",
                              .typ = TypFaktury::faktura,
                              .datumVystaveni = QDate(2025, 4, 1),
                              .datumSplatnosti = QDate(2025, 4, 15),
                              .celkovaCastka = 3880.1000000000004,
                              .dphCastka = 62.937,
                              .bezDphCastka = 517.3500000000004};
        // The amounts go through the same rounding to hellers as amountText, so 62.937 is written
        // 62.94 and the sums lose their binary noise. stav, left unset, comes out as vystavena.
        QCOMPARE(ExportImport::fakturyToCSV({faktura}),
                 QStringLiteral("Číslo faktury,Typ,Datum vystavení,Datum splatnosti,Částka,DPH,Bez DPH,Stav\n"
                                "2025003,faktura,2025-04-01,2025-04-15,3880.1,62.94,517.35,vystavena\n"));
    }

    void formulaTextIsWrittenAsTextAndReadBack_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("cell");
        // A field that starts with =, @, +, -, tab or CR gets an apostrophe in front. A CR or a
        // comma also forces quoting.
        QTest::newRow("command") << "=cmd|' /C calc'!A0"
                                 << "'=cmd|' /C calc'!A0";
        QTest::newRow("at sign") << "@SUM(1+1)"
                                 << "'@SUM(1+1)";
        QTest::newRow("IČO as formula") << "=1+1"
                                        << "'=1+1";
        QTest::newRow("plus") << "+420 777 123 456"
                              << "'+420 777 123 456";
        QTest::newRow("minus") << "-5"
                               << "'-5";
        QTest::newRow("tab") << "\t=1"
                             << "'\t=1";
        QTest::newRow("carriage return, quoted") << "\r=1"
                                                 << "\"'\r=1\"";
        QTest::newRow("comma, quoted") << "=A1,B1"
                                       << "\"'=A1,B1\"";
        // An apostrophe already standing before a formula character gets a second one, so reading
        // back, which drops one apostrophe, returns the original. An apostrophe before other text,
        // or on its own, is left as is.
        QTest::newRow("apostrophe before a formula gets one more") << "'=1"
                                                                   << "''=1";
        QTest::newRow("apostrophe before text stays") << "'Alfa"
                                                      << "'Alfa";
        // Only the first character counts, so = later in the text or after a leading space is not
        // guarded.
        QTest::newRow("equals inside") << "a=b"
                                       << "a=b";
        QTest::newRow("space first") << " =1"
                                     << " =1";
        QTest::newRow("apostrophe alone") << "'"
                                          << "'";
    }
    void formulaTextIsWrittenAsTextAndReadBack()
    {
        QFETCH(QString, text);
        QFETCH(QString, cell);
        const Klient klient{.nazev = text, .ico = text, .email = text};
        const QString csv = ExportImport::klientiToCSV({klient});
        // The guarded cell stands as name, IČO and e-mail. The five commas between IČO and e-mail
        // leave DIČ, Adresa, Město and PSČ empty, and the trailing comma leaves Telefon empty.
        QCOMPARE(csv, QStringLiteral("Název,IČO,DIČ,Adresa,Město,PSČ,Email,Telefon\n") + cell +
                          QLatin1Char(',') + cell + QStringLiteral(",,,,,") + cell + QStringLiteral(",\n"));
        // Reading back must strip exactly the apostrophe that the export added.
        const QList<Klient> read = ExportImport::klientiFromCSV(csv, 1);
        QCOMPARE(read.size(), 1);
        // Only the e-mail address loses the blanks at its ends, as every imported address does.
        Klient expected = klient;
        expected.email = text.trimmed();
        QCOMPARE(exportedFields(read.first()), exportedFields(expected));
    }

    void invoiceExportGuardsTextButNotAmounts()
    {
        const Faktura dobropis{.cisloFaktury = "-2025-1",
                               .typ = TypFaktury::dobropis,
                               .datumVystaveni = QDate(2025, 1, 9),
                               .datumSplatnosti = QDate(2025, 1, 23),
                               .celkovaCastka = -1210,
                               .dphCastka = -210,
                               .bezDphCastka = -1000};
        Faktura vzorec = dobropis;
        vzorec.cisloFaktury = "=HYPERLINK(\"http://x\",\"y\")";
        // The invoice number starting with - is guarded like client text, while the negative
        // amounts are written bare. The formula number is also quoted because it holds quotes and
        // a comma.
        QCOMPARE(ExportImport::fakturyToCSV({dobropis, vzorec}),
                 QStringLiteral("Číslo faktury,Typ,Datum vystavení,Datum splatnosti,Částka,DPH,Bez DPH,Stav\n"
                                "'-2025-1,dobropis,2025-01-09,2025-01-23,-1210.0,-210.0,-1000.0,vystavena\n"
                                "\"'=HYPERLINK(\"\"http://x\"\",\"\"y\"\")\",dobropis,2025-01-09,2025-01-23,"
                                "-1210.0,-210.0,-1000.0,vystavena\n"));
    }

    void amountsAreRoundedToHellersWithAPoint_data()
    {
        QTest::addColumn<double>("amount");
        QTest::addColumn<QString>("text");
        // Amounts are rounded to two decimals, half away from zero, and written with a point and
        // no grouping or exponent. Trailing zeros are dropped, but one decimal is always kept.
        QTest::newRow("whole") << 500.0 << "500.0";
        QTest::newRow("zero") << 0.0 << "0.0";
        QTest::newRow("tenth") << 0.1 << "0.1";
        QTest::newRow("sum of tenths") << 0.1 + 0.2 << "0.3";
        QTest::newRow("halves") << 2.5 << "2.5";
        QTest::newRow("negative") << -1210.0 << "-1210.0";
        QTest::newRow("millions, no grouping") << 12345678.9 << "12345678.9";
        QTest::newRow("large stays plain") << 1e16 << "10000000000000000.0";
        QTest::newRow("VAT of 3 × 99,90 at 21 %") << 62.937 << "62.94";
        QTest::newRow("noise of a sum") << 517.3500000000004 << "517.35";
        QTest::newRow("noise of a total") << 3880.1000000000004 << "3880.1";
        QTest::newRow("noise below") << 2.9999999999999996 << "3.0";
        QTest::newRow("half a heller up") << 0.125 << "0.13";
        QTest::newRow("half a heller away from zero") << -0.125 << "-0.13";
        // 0.285 is held in binary just below 0.285 yet rounds up, so the rounding goes by the
        // decimal value as typed and not by the binary one.
        QTest::newRow("typed half held below it") << 0.285 << "0.29";
        QTest::newRow("below half a heller") << 1.2349 << "1.23";
        // 9.995 carries into the whole part and -999.999 into a new digit, giving 10.0 and
        // -1000.0.
        QTest::newRow("carry into the crowns") << 9.995 << "10.0";
        QTest::newRow("carry into a new digit") << -999.999 << "-1000.0";
        // A result of zero is written without a minus, both for -0.004 and for -0.0.
        QTest::newRow("rounds to nothing") << -0.004 << "0.0";
        QTest::newRow("minus zero") << -0.0 << "0.0";
    }
    void amountsAreRoundedToHellersWithAPoint()
    {
        QFETCH(double, amount);
        QFETCH(QString, text);
        QCOMPARE(ExportImport::amountText(amount), text);
    }

    void readerFollowsRfc4180_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<Records>("records");
        // Each record is a list of fields. The final line end is optional, and both LF and CR LF
        // end a record.
        QTest::newRow("plain") << "a,b\nc,d\n" << Records{{"a", "b"}, {"c", "d"}};
        QTest::newRow("no final line end") << "a,b\nc,d" << Records{{"a", "b"}, {"c", "d"}};
        QTest::newRow("crlf") << "a,b\r\nc,d\r\n" << Records{{"a", "b"}, {"c", "d"}};
        // Empty lines give no record, whatever their line end.
        QTest::newRow("empty lines skipped") << "\n\na,b\n\r\n\nc\n\n" << Records{{"a", "b"}, {"c"}};
        QTest::newRow("quoted comma") << "\"a,b\",c\n" << Records{{"a,b", "c"}};
        QTest::newRow("doubled quote") << "\"say \"\"hi\"\"\",x\n" << Records{{"say \"hi\"", "x"}};
        QTest::newRow("quoted line feed") << "\"a\nb\",c\nd\n" << Records{{"a\nb", "c"}, {"d"}};
        // A line end inside quotes stays in the field exactly as written, CR LF included.
        QTest::newRow("quoted crlf kept") << "\"a\r\nb\"\r\nc\r\n" << Records{{"a\r\nb"}, {"c"}};
        QTest::newRow("empty fields") << "a,,\n" << Records{{"a", "", ""}};
        // A record whose fields are all empty is skipped, including a lone empty quoted field. A
        // line of only blanks is kept as one field.
        QTest::newRow("record of empty fields skipped") << "a\n,,,,\n\"\"\nb\n" << Records{{"a"}, {"b"}};
        QTest::newRow("spaces kept") << " a , b \n   \n" << Records{{" a ", " b "}, {"   "}};
        // A quote in the middle of an unquoted field is kept as a character and does not start
        // quoting.
        QTest::newRow("quote inside plain text kept") << "Pivnice U \"Čápa\",1\n"
                                                      << Records{{"Pivnice U \"Čápa\"", "1"}};
        // An unclosed quote makes the rest of the text one field; checkImport refuses such text
        // before any import.
        QTest::newRow("unterminated quote runs to the end") << "a\n\"b,c\nd" << Records{{"a"}, {"b,c\nd"}};
        QTest::newRow("nothing") << "" << Records{};
    }
    void readerFollowsRfc4180()
    {
        QFETCH(QString, text);
        QFETCH(Records, records);
        QCOMPARE(ExportImport::parseCSV(text), records);
    }

    void importReadsClientsAfterTheHeader_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<Records>("clients");
        // The first line is taken as the header and dropped whatever it holds, so a single line
        // yields no client.
        QTest::newRow("header only") << "Název,IČO\n" << Records{};
        QTest::newRow("one line only") << "Alfa,123\n" << Records{};
        QTest::newRow("first line skipped whatever it is")
            << "Alfa,1\nBeta,2\n"
            << Records{{"Beta", "2", "∅", "∅", "∅", "∅", "∅", "∅"}};
        // Fields are taken by position in the order Název, IČO, DIČ, Adresa, Město, PSČ, Email,
        // Telefon. Missing fields are absent, and fields past the eighth are dropped.
        QTest::newRow("short row") << "h\nAlfa,123\n"
                                   << Records{{"Alfa", "123", "∅", "∅", "∅", "∅", "∅", "∅"}};
        QTest::newRow("extra fields ignored") << "h\nA,1,2,3,4,5,6,7,8,9\n"
                                              << Records{{"A", "1", "2", "3", "4", "5", "6", "7"}};
        // Empty fields become absent, and the empty line after the header gives no record.
        QTest::newRow("empty fields are absent") << "h\r\n\r\nA,,CZ1,,,,e@x.cz,\r\n"
                                                 << Records{{"A", "∅", "CZ1", "∅", "∅", "∅", "e@x.cz", "∅"}};
        // A name of blanks is kept as it is, not trimmed away.
        QTest::newRow("line of spaces is a name") << "h\n   \n"
                                                  << Records{{"   ", "∅", "∅", "∅", "∅", "∅", "∅", "∅"}};
        // A leading sep=, line is not taken as the header; the line after it is.
        QTest::newRow("sep=, line before the header") << "sep=,\nNázev,IČO\nAlfa,1\n"
                                                      << Records{{"Alfa", "1", "∅", "∅", "∅", "∅", "∅", "∅"}};
        // The e-mail is trimmed of blanks, including tab and no-break space, and becomes absent
        // when nothing is left.
        QTest::newRow("e-mail without blanks at its ends")
            << "h\nA,,,,,,\" e@x.cz\t\",\nB,,,,,,\u00a0 ,\n"
            << Records{{"A", "∅", "∅", "∅", "∅", "∅", "e@x.cz", "∅"},
                       {"B", "∅", "∅", "∅", "∅", "∅", "∅", "∅"}};
    }
    void importReadsClientsAfterTheHeader()
    {
        QFETCH(QString, text);
        QFETCH(Records, clients);
        Records read;
        // Every client gets the given company id 7 and no id, note or creation time.
        for (const Klient& k : ExportImport::klientiFromCSV(text, 7)) {
            QCOMPARE(k.firmaId, 7);
            QVERIFY(!k.id && !k.poznamka && !k.vytvoreno);
            read.append(exportedFields(k));
        }
        QCOMPARE(read, clients);
    }

    void exportedClientsReadBackUnchanged()
    {
        const QList<Klient> klienti = trickyKlienti();
        // The tricky clients come back in the same order with all eight fields equal.
        const QList<Klient> read = ExportImport::klientiFromCSV(ExportImport::klientiToCSV(klienti), 1);
        QCOMPARE(read.size(), klienti.size());
        for (qsizetype i = 0; i < klienti.size(); ++i)
            QCOMPARE(exportedFields(read.at(i)), exportedFields(klienti.at(i)));
    }

    void importCountsOnlyStoredClients()
    {
        startWithFreshDatabase();
        ExportImport exportImport;
        // " alfa " duplicates Alfa by name, ignoring case and blanks, and Gama duplicates Alfa's
        // IČO 111. Two clients are stored and two are counted as duplicates.
        const QString csv = QStringLiteral("Název,IČO\nAlfa,111\nBeta,222\n alfa ,\nGama,111\n");
        const ExportImport::ImportResult first = exportImport.importKlientiFromCSVWithDetails(csv, 1);
        QCOMPARE(first.imported, 2);
        QCOMPARE(first.duplicates, 2);
        QCOMPARE(first.outcome, ExportImport::ImportOutcome::imported);
        // A second import of the same text stores nothing, because all four records now duplicate
        // stored clients.
        QCOMPARE(exportImport.importKlientiFromCSV(csv, 1), 0);
        QCOMPARE(DatabaseRepository().getKlienti(1).size(), 2);
    }

    void exportImportRoundTripThroughTheStore()
    {
        startWithFreshDatabase();
        DatabaseRepository repository;
        const Firma druha{.nazev = "Druhá firma"};
        // A second company to import into, so the copies do not clash with the originals as
        // duplicates.
        const qint64 druhaId = repository.addFirma(druha);
        QVERIFY(druhaId > 1);
        for (const Klient& k : trickyKlienti())
            QVERIFY(repository.addKlient(k) > 0);

        ExportImport exportImport;
        const QString csv = exportImport.exportKlientiToCSV(1);
        QCOMPARE(exportImport.importKlientiFromCSV(csv, druhaId), trickyKlienti().size());

        const QList<Klient> original = repository.getKlienti(1);
        const QList<Klient> copied = repository.getKlienti(druhaId);
        QCOMPARE(copied.size(), original.size());
        for (qsizetype i = 0; i < original.size(); ++i)
            QCOMPARE(exportedFields(copied.at(i)), exportedFields(original.at(i)));
        // Exporting the copies gives the same text, so nothing changed on the way through the
        // store.
        QCOMPARE(exportImport.exportKlientiToCSV(druhaId), csv);
    }

    void savedFileHoldsTheTextAndReplacesAnOldOne()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("klienti.csv");
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        // The old content is longer than the new, so any tail left over after the write would
        // show.
        old.write("stary obsah, ktery je delsi nez novy\n");
        old.close();

        QVERIFY(ExportImport::saveCSVFile(path, QStringLiteral("Název\nČáp\n")));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QStringLiteral("Název\nČáp\n").toUtf8());
        // No other file is left in the folder beside the saved one.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"klienti.csv"});
    }

    void failedSaveGivesTheReason()
    {
        QTemporaryDir dir;
        QString reason;
        // The folder chybi does not exist, so the save fails and fills in the reason.
        QVERIFY(!ExportImport::saveCSVFile(dir.filePath("chybi/klienti.csv"), "x\n", &reason));
        QVERIFY(!reason.isEmpty());
    }

    void readFileRefusesWhatCannotBeImported_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<qint64>("size");
        QTest::addColumn<QString>("message");
        // Bytes that are not valid UTF-8 are refused with the encoding message.
        QTest::newRow("single-byte Czech") << QByteArray("N\xe1zev\nP\xf8\xedklad\n") << qint64(0)
                                           << "Soubor není v kódování UTF-8. Uložte ho jako CSV v kódování "
                                              "UTF-8 a zkuste to znovu.";
        // The explicit length keeps the NUL byte and the bytes after it, which the literal alone
        // would cut off.
        QTest::newRow("zero character") << QByteArray("N\xc3\xa1zev\nAB\0CD\nBeta\n", 18) << qint64(0)
                                        << "Soubor obsahuje nulové znaky (NUL), takže to není textový soubor "
                                           "CSV. Uložte ho jako CSV v kódování UTF-8 a zkuste to znovu.";
        // A UTF-16 file gets the NUL message rather than the encoding message, because its text
        // holds zero bytes.
        QTest::newRow("UTF-16") << QByteArray("\xff\xfeN\0a\0\n\0", 8) << qint64(0)
                                << "Soubor obsahuje nulové znaky (NUL), takže to není textový soubor "
                                   "CSV. Uložte ho jako CSV v kódování UTF-8 a zkuste to znovu.";
        // An empty file is grown to one byte over the limit. Its new bytes are zeros, yet the size
        // message comes, so size is checked before content.
        QTest::newRow("over 10 MB") << QByteArray() << ExportImport::kMaxImportFileSize + 1
                                    << "Soubor je větší než 10 MB a nelze ho importovat.";
    }
    void readFileRefusesWhatCannotBeImported()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(qint64, size);
        QFETCH(QString, message);
        QTemporaryDir dir;
        QFile file(dir.filePath("in.csv"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        if (size > 0)
            QVERIFY(file.resize(size));
        file.close();

        const ExportImport::FileText read = ExportImport::readCSVFile(file.fileName());
        QVERIFY(!read.text);
        QCOMPARE(read.errorMessage, message);
    }

    void readFileDropsTheByteOrderMark()
    {
        QTemporaryDir dir;
        QFile file(dir.filePath("in.csv"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The UTF-8 byte-order mark before the text is dropped, while the CR LF stays.
        file.write("\xef\xbb\xbfN\xc3\xa1zev\r\n");
        file.close();
        const ExportImport::FileText read = ExportImport::readCSVFile(file.fileName());
        QCOMPARE(read.text, QStringLiteral("Název\r\n"));
    }

    void missingFileIsExplained()
    {
        const ExportImport::FileText read = ExportImport::readCSVFile("/neexistuje/klienti.csv");
        QVERIFY(!read.text);
        // The reason for the failure follows this fixed prefix.
        QVERIFY(read.errorMessage.startsWith("Soubor se nepodařilo otevřít: "));
    }

    void importRefusesTextItCannotRead_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<int>("records");
        const QString semicolons = kSemicolonsRefused;
        const QString tabs = kTabsRefused;
        const auto quote = [](int line) {
            return QStringLiteral(
                       "Uvozovka otevřená na řádku %1 není uzavřena, takže by celý zbytek textu byl "
                       "jediným polem. Doplňte chybějící uvozovku a zkuste to znovu. Nic nebylo "
                       "importováno.")
                .arg(line);
        };
        const auto tooLong = [](int line) {
            return QStringLiteral("Pole na řádku %1 je delší než 1000 znaků, takový údaj klienta nemůže být. "
                                  "Zkontrolujte, že text je seznam klientů ve formátu CSV. Nic nebylo "
                                  "importováno.")
                .arg(line);
        };
        // records counts the records after the header that would be imported, and an empty refusal
        // means the text is accepted.
        QTest::newRow("commas") << "Název,IČO\nAlfa,1\nBeta,2\n"
                                << "" << 2;
        QTest::newRow("nothing after the header") << "Název,IČO\n\n"
                                                  << "" << 0;
        QTest::newRow("one column, no separator") << "Název\nAlfa\nBeta\n"
                                                  << "" << 2;
        // Semicolons or tabs as separators refuse the whole text, even when some fields hold
        // commas, quoted or not.
        QTest::newRow("semicolons") << "Název;IČO;Město\r\nAlfa;1;Brno\r\nBeta;2;Praha\r\n"
                                    << semicolons << 0;
        QTest::newRow("semicolons, blank lines between") << "Název;IČO\n\n   \nAlfa;1\n" << semicolons << 0;
        QTest::newRow("semicolons in the header only") << "Název;IČO\nAlfa\n" << semicolons << 0;
        QTest::newRow("semicolons and one comma") << "Název;IČO\n\"Alfa, s.r.o.\";1\n" << semicolons << 0;
        QTest::newRow("semicolons, commas inside fields, BOM, CR LF")
            << "\uFEFFNázev;IČO;DIČ;Adresa\r\n\"Stavby Novák, s.r.o.\";12345678;CZ12345678;\"Nádražní 5, "
               "Praha 2\"\r\nBeta;87654321;;\r\n"
            << semicolons << 0;
        QTest::newRow("semicolons, unquoted commas inside fields")
            << "Název;IČO;Adresa\nStavby Novák, s.r.o.;12345678;Nádražní 5, Praha 2\n"
            << semicolons << 0;
        QTest::newRow("tabs")
            << "Název\tIČO\tAdresa\r\nStavby Novák, s.r.o.\t12345678\tNádražní 5, Praha 2\r\n"
            << tabs << 0;
        // A sep= first line names the separator directly, and a sep=, line is dropped and not
        // counted as a record.
        QTest::newRow("sep=; names semicolons") << "sep=;\nNázev;IČO\nAlfa;1\n" << semicolons << 0;
        QTest::newRow("sep=tab names tabs") << "sep=\t\r\nNázev\tIČO\r\nAlfa\t1\r\n" << tabs << 0;
        QTest::newRow("sep=, is not a record") << "sep=,\nNázev,IČO\nAlfa,1\nBeta,2\n"
                                               << "" << 2;
        QTest::newRow("sep=, after a BOM, CR LF") << "\uFEFFsep=,\r\nNázev,IČO\r\n\r\nAlfa,1\r\n"
                                                  << "" << 1;
        // A semicolon in a data field or inside a quoted header field does not count, and more
        // commas than semicolons in the header keep it a comma file.
        QTest::newRow("semicolon inside a name") << "Název,IČO\nAlfa; Beta,1\n"
                                                 << "" << 1;
        QTest::newRow("semicolons inside a quoted header field")
            << "\"Název;firma\",\"IČO;DIČ\",Město\nAlfa,1\n"
            << "" << 1;
        QTest::newRow("more commas than semicolons in the header")
            << "Název,IČO,Poznámka; interní\nAlfa;Beta,1,x;y;z\n"
            << "" << 1;
        // The line number is the physical line where the open quote begins. A quoted field of two
        // lines moves the next line to 4, and CR alone, LF alone and CR LF each end a line.
        QTest::newRow("quote left open") << "Název,IČO\nAlfa,1\n\"Zlomená uvozovka,2\nBeta,3\nGama,4\n"
                                         << quote(3) << 0;
        QTest::newRow("quote left open after a field of two lines")
            << "Název,Adresa\n\"Alfa\",\"Dlouhá 1\nPatro 2\"\nBeta,\"Krátká 3\n"
            << quote(4) << 0;
        QTest::newRow("quote left open, CR LF") << "Název\r\nAlfa\r\n\r\n\"Beta\r\n" << quote(4) << 0;
        QTest::newRow("quote left open, CR") << "Název\rAlfa\r\"Beta" << quote(3) << 0;
        // A quote inside unquoted text opens nothing, so it is no reason to refuse.
        QTest::newRow("quote inside plain text") << "Název\nPivnice U \"Čápa\n"
                                                 << "" << 1;
        // A field may have up to 1000 characters; 1001 refuses the text, naming the line of that
        // field.
        QTest::newRow("field of 1000 characters") << "Název,Adresa\nAlfa," + QString(1000, 'x') + "\n"
                                                  << "" << 1;
        QTest::newRow("field of 1001 characters") << "Název,Adresa\nAlfa,1\nBeta," + QString(1001, 'x') + "\n"
                                                  << tooLong(3) << 0;
        QTest::newRow("long field that begins on an earlier line")
            << "Název,Adresa\nAlfa,\"" + QString(600, 'x') + "\n" + QString(600, 'y') + "\"\n"
            << tooLong(2) << 0;
        // The limit holds only for the columns the import reads, so the 5000-character ninth
        // column passes.
        QTest::newRow("long note in a column the import does not read")
            << "Název,IČO,DIČ,Adresa,Město,PSČ,Email,Telefon,Poznámka\nAlfa,,,,,,,," + QString(5000, 'x') +
                   "\n"
            << "" << 1;
        QTest::newRow("one line of 10 MB") << QString(10 * 1024 * 1024, 'x') << tooLong(1) << 0;
    }
    void importRefusesTextItCannotRead()
    {
        QFETCH(QString, text);
        QFETCH(QString, refusal);
        QFETCH(int, records);
        // checkImport is static and touches no database.
        const ExportImport::ImportCheck check = ExportImport::checkImport(text);
        QCOMPARE(check.refusal, refusal);
        QCOMPARE(check.records, records);
    }

    void refusedTextStoresNothing()
    {
        startWithFreshDatabase();
        ExportImport exportImport;
        const ExportImport::ImportResult result = exportImport.importKlientiFromCSVWithDetails(
            "Název,IČO\nAlfa,1\n\"Zlomená uvozovka,2\nBeta,3\n", 1);
        // The refusal comes before any write, with the line where the open quote starts.
        QCOMPARE(result.outcome, ExportImport::ImportOutcome::refused);
        QCOMPARE(result.imported, 0);
        QVERIFY(result.message.startsWith("Uvozovka otevřená na řádku 3 není uzavřena"));
        QVERIFY(DatabaseRepository().getKlienti(1).isEmpty());
    }

    // What spreadsheets write: a file separated otherwise than by commas is refused whole, one that names
    // its comma separator on a first line "sep=," is imported without that line.
    void spreadsheetFilesAreImportedOrRefusedWhole_data()
    {
        // The file's text, written as UTF-8 after a byte-order mark when the text begins with one.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QStringList>("stored");
        QTest::newRow("semicolons, commas inside fields, BOM, CR LF")
            << "\uFEFFNázev;IČO;DIČ;Adresa\r\n\"Stavby Novák, s.r.o.\";12345678;CZ12345678;\"Nádražní 5, "
               "Praha 2\"\r\nBeta;87654321;;\r\n"
            << kSemicolonsRefused << QStringList{};
        QTest::newRow("tabs") << "Název\tIČO\nStavby Novák, s.r.o.\t12345678\n"
                              << kTabsRefused << QStringList{};
        QTest::newRow("sep=;") << "sep=;\r\nNázev;IČO\r\nAlfa;1\r\n" << kSemicolonsRefused << QStringList{};
        // The stored clients are written as name|IČO, in the order getKlienti returns them.
        QTest::newRow("sep=, then commas") << "sep=,\r\nNázev,IČO\r\nAlfa,1\r\n\"Stavby Novák, s.r.o.\",2\r\n"
                                           << QString() << QStringList{"Alfa|1", "Stavby Novák, s.r.o.|2"};
        QTest::newRow("quoted commas, semicolon in a field, BOM, CR LF, empty lines")
            << "\uFEFFNázev,IČO\r\n\r\n\"Stavby Novák, s.r.o.\",1\r\n\r\nAlfa; Beta,2\r\n\n"
            << QString() << QStringList{"Alfa; Beta|2", "Stavby Novák, s.r.o.|1"};
    }
    void spreadsheetFilesAreImportedOrRefusedWhole()
    {
        QFETCH(QString, text);
        QFETCH(QString, message);
        QFETCH(QStringList, stored);
        startWithFreshDatabase();
        QTemporaryDir dir;
        QFile file(dir.filePath("klienti.csv"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The BOM character is written as UTF-8, so readCSVFile must drop it before the import
        // check sees the text.
        file.write(text.toUtf8());
        file.close();
        const ExportImport::FileText read = ExportImport::readCSVFile(file.fileName());
        QVERIFY(read.text);
        ExportImport exportImport;
        const ExportImport::ImportResult result = exportImport.importKlientiFromCSVWithDetails(*read.text, 1);
        QCOMPARE(result.message, message);
        QCOMPARE(result.outcome, message.isEmpty() ? ExportImport::ImportOutcome::imported
                                                   : ExportImport::ImportOutcome::refused);
        QCOMPARE(result.imported, int(stored.size()));
        QStringList klienti;
        for (const Klient& k : DatabaseRepository().getKlienti(1))
            klienti.append(k.nazev + QLatin1Char('|') + k.ico.value_or(QString()));
        QCOMPARE(klienti, stored);
    }

    void failedWriteLeavesNoneOfTheImport()
    {
        startWithFreshDatabase();
        DatabaseRepository repository;
        QVERIFY(repository.addKlient(Klient{.firmaId = 1, .nazev = "Stálý"}) > 0);
        // The trigger aborts the insert of Gama with the error text disk, so exactly one row of
        // the import fails.
        execute("CREATE TRIGGER no_gama BEFORE INSERT ON klienti WHEN NEW.nazev = 'Gama' "
                "BEGIN SELECT RAISE(ABORT, 'disk'); END");
        ExportImport exportImport;
        const ExportImport::ImportResult result =
            exportImport.importKlientiFromCSVWithDetails("Název\nAlfa\nBeta\n\nGama\nDelta\n", 1);
        QCOMPARE(result.outcome, ExportImport::ImportOutcome::failed);
        QCOMPARE(result.imported, 0);
        QCOMPARE(result.message,
                 QStringLiteral("Klienta ze záznamu na řádku 5 se nepodařilo uložit do databáze "
                                "(disk). Import se proto celý vrátil, žádný klient z něj nebyl "
                                "uložen."));
        // Alfa and Beta, written before Gama, were taken back as well.
        QCOMPARE(names(repository.getKlienti(1)), QStringList{"Stálý"});
        // The connection is out of the import's transaction: the next write commits on its own.
        QVERIFY(repository.addKlient(Klient{.firmaId = 1, .nazev = "Další"}) > 0);
        // Reopening the connection shows that both committed rows are in the file and not only in
        // the connection.
        DatabaseManager::resetSharedForTesting();
        QCOMPARE(names(DatabaseRepository().getKlienti(1)), (QStringList{"Další", "Stálý"}));
    }

    // The duplicate rule of the import is the one addKlient keeps, checked in memory.
    void importLeavesOutWhatAddKlientRefuses_data()
    {
        QTest::addColumn<QString>("record");
        QTest::addColumn<bool>("duplicate");
        // Names match ignoring case and blanks around them, and IČOs match ignoring blanks around
        // them. A blank IČO matches the stored blank one, while a missing IČO or an inner space
        // does not match.
        QTest::newRow("same name") << "Alfa" << true;
        QTest::newRow("name in other case, spaces around") << "  aLFA " << true;
        QTest::newRow("same IČO") << "Beta,111" << true;
        QTest::newRow("IČO with spaces around") << "Beta, 111 " << true;
        QTest::newRow("IČO of spaces against one of spaces") << "Beta,   " << true;
        QTest::newRow("other IČO") << "Beta,112" << false;
        QTest::newRow("no IČO") << "Beta" << false;
        QTest::newRow("name with inner space") << "Al fa" << false;
    }
    void importLeavesOutWhatAddKlientRefuses()
    {
        QFETCH(QString, record);
        QFETCH(bool, duplicate);
        startWithFreshDatabase();
        DatabaseRepository repository;
        QVERIFY(repository.addKlient(Klient{.firmaId = 1, .nazev = "Alfa", .ico = "111"}) > 0);
        QVERIFY(repository.addKlient(Klient{.firmaId = 1, .nazev = "Mezery", .ico = " "}) > 0);
        // The record is read as the import would read it and then stored through addKlient, to see
        // whether addKlient refuses it with -1.
        const Klient klient = ExportImport::klientiFromCSV("h\n" + record + "\n", 1).first();
        const qint64 id = repository.addKlient(klient);
        QCOMPARE(id == -1, duplicate);
        // A stored record is removed again, so the import below starts from the same two clients.
        if (id > 0)
            repository.deleteKlient(id);

        // The record appears twice. When it is new, the first copy is stored and the second counts
        // as its duplicate, so the import checks its own rows too.
        const QString csv = "Název,IČO\n" + record + "\n" + record + "\n";
        const ExportImport::ImportResult result = ExportImport().importKlientiFromCSVWithDetails(csv, 1);
        QCOMPARE(result.imported, duplicate ? 0 : 1);
        QCOMPARE(result.duplicates, duplicate ? 2 : 1);
        // Two stored clients, plus one when the record was new.
        QCOMPARE(repository.getKlienti(1).size(), duplicate ? 2 : 3);
    }

    void importStoresNothingUntilItEndsAndCancelLeavesNone()
    {
        startWithFreshDatabase();
        DatabaseRepository repository;
        QVERIFY(repository.addKlient(Klient{.firmaId = 1, .nazev = "Stálý"}) > 0);
        {
            KlientiImport import(numberedClients(1000), 1);
            QVERIFY(import.start());
            // recordCount is known after start, before any record is stored.
            QCOMPARE(import.recordCount(), 1000);
            // A zero time slice still handles some records, and proceed returns true while records
            // remain.
            QVERIFY(import.proceed(std::chrono::milliseconds(0)));
            QVERIFY(import.isRunning());
            QVERIFY(import.recordsRead() > 0);
            QVERIFY(import.recordsRead() < 1000);
            // Written inside the open transaction: the connection sees them, the file holds none yet.
            QCOMPARE(repository.getKlienti(1).size(), import.recordsRead() + 1);
            import.cancel();
            QCOMPARE(import.result().outcome, ExportImport::ImportOutcome::cancelled);
            QCOMPARE(import.result().imported, 0);
            // cancel rolled back every row written so far, leaving only the client stored before
            // the import.
            QCOMPARE(names(repository.getKlienti(1)), QStringList{"Stálý"});
        }
        {
            // Dropped while it runs, as when the screen goes: rolled back as well.
            KlientiImport import(numberedClients(1000), 1);
            QVERIFY(import.start());
            QVERIFY(import.proceed(std::chrono::milliseconds(0)));
        }
        // Destruction while running rolled back the second import too.
        QCOMPARE(names(repository.getKlienti(1)), QStringList{"Stálý"});

        KlientiImport import(numberedClients(1000), 1);
        QVERIFY(import.start());
        // The loop runs until proceed returns false, which ends the import.
        while (import.proceed(std::chrono::milliseconds(0))) {
        }
        QCOMPARE(import.result().outcome, ExportImport::ImportOutcome::imported);
        QCOMPARE(import.result().imported, 1000);
        QCOMPARE(import.recordsRead(), 1000);
        // Reopening the connection shows that all 1000 rows were committed to the file.
        DatabaseManager::resetSharedForTesting();
        QCOMPARE(repository.getKlienti(1).size(), 1001);
    }

    // Outside its transaction each row would commit on its own: a cancel could not take them back.
    void importInsertOutsideItsTransactionStoresNothing()
    {
        startWithFreshDatabase();
        DatabaseRepository repository;
        QString error;
        // insertKlienti, called with no import transaction open, stores nothing and returns 0 with
        // this reason.
        QCOMPARE(repository.insertKlienti({Klient{.firmaId = 1, .nazev = "Alfa"}}, &error), 0);
        QCOMPARE(error, QStringLiteral("transakce importu už není otevřená"));
        QVERIFY(repository.getKlienti(1).isEmpty());
    }

    void killedImportLeavesNoneOfItsClients()
    {
        startWithFreshDatabase();
        const QString path = QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
                                 .filePath("Zeravoze/zeravoze.db");
        // The fresh start removed this file, so whatever is there afterwards comes from the child.
        QVERIFY(!QFile::exists(path));

        // The child opens the database of the same data folder (the environment is inherited). It is
        // killed once the import has written more than SQLite keeps in its page cache, so the rows are
        // in the database file itself and only the journal can take them back.
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // 150000 records held at 120000: the child stops with its transaction open after 120000
        // records, so the kill always lands in the middle of the import.
        child.start(QStringLiteral(IMPORT_KILL_HELPER), {"150000", "120000"});
        QVERIFY(child.waitForStarted());
        bool stored = false;
        qint64 importing = 0;
        // Lines are read until the child reports at least 60000 records or no output comes for 60
        // seconds.
        while (importing < 60000 && child.waitForReadyRead(60000)) {
            while (child.canReadLine()) {
                const QByteArray line = child.readLine().trimmed();
                // stored must be seen, because the child's own client is committed before its
                // import begins.
                stored = stored || line == "stored";
                if (line.startsWith("importing "))
                    importing = line.mid(10).toLongLong();
            }
        }
        QVERIFY(stored);
        QVERIFY(importing >= 60000);
        ::kill(pid_t(child.processId()), SIGKILL);
        QVERIFY(child.waitForFinished());
        // SIGKILL ends the child as a crash, so no rollback ran inside it.
        QCOMPARE(child.exitStatus(), QProcess::CrashExit);
        // A journal whose header carries SQLite's mark: the transaction had begun writing its pages
        // into the database file when the kill came.
        QFile journal(path + "-journal");
        QVERIFY(journal.open(QIODevice::ReadOnly));
        QCOMPARE(journal.read(8), QByteArray("\xd9\xd5\x05\xf9\x20\xa1\x63\xd7", 8));
        journal.close();

        // The next start: the child's own client, none of the import's.
        DatabaseRepository repository;
        // Opening the database takes the interrupted transaction back from its journal, leaving
        // only the committed client and removing the journal.
        QCOMPARE(names(repository.getKlienti(1)), QStringList{"Stálý klient"});
        QVERIFY(!QFile::exists(path + "-journal"));
        // A name the import used can be added again, so no imported row is left to count as a
        // duplicate.
        QVERIFY(repository.addKlient(Klient{.firmaId = 1, .nazev = "Importovaný klient 0"}) > 0);
    }

    void previewShowsLongTextsCut_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("preview");
        QTest::addColumn<bool>("cut");
        QTest::addColumn<bool>("shortened");
        QTest::addColumn<int>("lines");
        QTest::addColumn<int>("shownLines");
        // importPreview(text, 3, 5) shows at most 3 lines of at most 5 characters. lines counts
        // every line of the text, and shownLines counts those shown.
        QTest::newRow("short text whole") << "a,b\r\nc\r\n"
                                          << "a,b\r\nc\r\n"
                                          << false << false << 2 << 2;
        // A final line end adds no line, but the empty line before it counts, giving 3.
        QTest::newRow("three lines of at most five") << "12345\n1234\n\n"
                                                     << "12345\n1234\n\n"
                                                     << false << false << 3 << 3;
        // Once cut, lines are joined with LF whatever their ending was, while an uncut text is
        // returned unchanged with its CR LF.
        QTest::newRow("too many lines") << "a\r\nb\rc\nd\ne"
                                        << "a\nb\nc" << true << false << 5 << 3;
        // A line over 5 characters keeps 5 and gets an ellipsis, and that alone marks the preview
        // as cut.
        QTest::newRow("long line") << "Název\n123456789\nx"
                                   << "Název\n12345…\nx" << true << true << 3 << 3;
        // Even a single 10 MB line is cut to 5 characters.
        QTest::newRow("one long line")
            << QString(10 * 1024 * 1024, 'x') << "xxxxx…" << true << true << 1 << 1;
        QTest::newRow("nothing") << ""
                                 << "" << false << false << 0 << 0;
    }
    void previewShowsLongTextsCut()
    {
        QFETCH(QString, text);
        QFETCH(QString, preview);
        QFETCH(bool, cut);
        QFETCH(bool, shortened);
        QFETCH(int, lines);
        QFETCH(int, shownLines);
        const ExportImport::Preview result = ExportImport::importPreview(text, 3, 5);
        QCOMPARE(result.text, preview);
        QCOMPARE(result.cut, cut);
        QCOMPARE(result.linesShortened, shortened);
        QCOMPARE(result.lines, lines);
        QCOMPARE(result.shownLines, shownLines);
    }
};

REDADORO_TEST_MAIN(TestExportImport)
#include "TestExportImport.moc"
