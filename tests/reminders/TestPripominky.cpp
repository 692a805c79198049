/*
 * Tests the overdue-invoice reminders of PripominkyViewModel in two layers. The static overdue()
 * gets hand-built invoices and a fixed today, so its filtering, day counts, ordering and fresh ids
 * are checked without a database. faktura() builds those invoices, and numbers() flattens a result
 * into "number:days" strings so that one comparison covers both order and counts. The last test
 * goes through the repository instead: it starts a fresh database file on the in-memory key store,
 * stores invoices dated from the real current date, and checks that loadPripominky and
 * checkSplatneFaktury each read one company's invoices and emit pripominkyChanged once.
 */
#include "TestMain.h"

#include "DatabaseManager.h"
#include "DatabaseRepository.h"
#include "MemoryKeyring.h"
#include "PripominkyViewModel.h"

#include <QFile>
#include <QSignalSpy>

namespace {
// A fixed day keeps the expected day counts exact; every test except the database one passes it to
// overdue() as today.
const QDate kToday(2025, 3, 15);

// Builds an unsaved invoice with klientId 1 whose total is split at 21 %: 1210 gives a base of
// 1210 / 1.21 = 1000 and VAT of 210. The company id keeps its default, and the database test
// expects that default to be company 1, since it finds these invoices with loadPripominky(1).
Faktura faktura(const QString& cislo, const QDate& splatnost, StavFaktury stav = StavFaktury::vystavena,
                TypFaktury typ = TypFaktury::faktura, double celkem = 1210.0,
                const QDate& vystaveni = QDate(2025, 1, 1))
{
    Faktura f;
    f.cisloFaktury = cislo;
    f.datumVystaveni = vystaveni;
    f.datumSplatnosti = splatnost;
    f.stav = stav;
    f.typ = typ;
    f.celkovaCastka = celkem;
    f.bezDphCastka = celkem / 1.21;
    f.dphCastka = celkem - f.bezDphCastka;
    f.klientId = 1;
    return f;
}

// Renders each reminder as number:daysOverdue, e.g. "2025-0001:43", so a single QStringList
// comparison checks order, membership and count at once.
QStringList numbers(const QList<Pripominka>& pripominky)
{
    QStringList result;
    for (const Pripominka& p : pripominky)
        result << p.faktura.cisloFaktury + QLatin1Char(':') + QString::number(p.daysOverdue);
    return result;
}
} // namespace

class TestPripominky : public QObject
{
    Q_OBJECT

private slots:
    // Calendar-day counts against 15 March 2025. From 13 February there are 15 days to the end of
    // February (28 days in 2025) plus 15 in March, which gives 30. From 15 March 2024 the count is
    // 365, because that year's 29 February falls before the span. A count of 0 marks a row that is
    // expected not to be listed at all.
    void daysOverdueCountCalendarDays_data()
    {
        QTest::addColumn<QDate>("splatnost");
        QTest::addColumn<int>("days");
        QTest::newRow("due today is not listed") << kToday << 0;
        QTest::newRow("due yesterday") << kToday.addDays(-1) << 1;
        QTest::newRow("due in the future") << kToday.addDays(3) << 0;
        QTest::newRow("across a month and the clock change") << QDate(2025, 2, 13) << 30;
        QTest::newRow("a year") << QDate(2024, 3, 15) << 365;
    }

    void daysOverdueCountCalendarDays()
    {
        QFETCH(QDate, splatnost);
        QFETCH(int, days);
        const QList<Pripominka> result = PripominkyViewModel::overdue({faktura("F1", splatnost)}, kToday);
        // Not overdue means no reminder at all, not a reminder with zero days, so a due date of
        // today must drop out of the result.
        if (days == 0) {
            QVERIFY(result.isEmpty());
        } else {
            QCOMPARE(result.size(), 1);
            QCOMPARE(result.first().daysOverdue, qint64(days));
        }
    }

    // An invoice counts as owed when it is issued or sent, has any positive total down to 0.01,
    // and is of any type but a credit note. The credit note row with a positive total shows that
    // this exclusion follows the type, not the sign of the amount. Zero and negative totals drop
    // out for ordinary invoices too.
    void onlyWhatIsOwedIsListed_data()
    {
        QTest::addColumn<int>("stav");
        QTest::addColumn<int>("typ");
        QTest::addColumn<double>("celkem");
        QTest::addColumn<bool>("listed");
        // This local shadows the helper faktura() for the rest of the function; the helper is not
        // called here.
        const int faktura = int(TypFaktury::faktura);
        QTest::newRow("issued") << int(StavFaktury::vystavena) << faktura << 100.0 << true;
        QTest::newRow("sent") << int(StavFaktury::odeslana) << faktura << 100.0 << true;
        QTest::newRow("paid") << int(StavFaktury::uhrazena) << faktura << 100.0 << false;
        QTest::newRow("cancelled") << int(StavFaktury::zrusena) << faktura << 100.0 << false;
        QTest::newRow("credit note") << int(StavFaktury::vystavena) << int(TypFaktury::dobropis) << -100.0
                                     << false;
        QTest::newRow("credit note with a positive total")
            << int(StavFaktury::vystavena) << int(TypFaktury::dobropis) << 100.0 << false;
        QTest::newRow("proforma") << int(StavFaktury::vystavena) << int(TypFaktury::proforma) << 100.0
                                  << true;
        QTest::newRow("advance") << int(StavFaktury::odeslana) << int(TypFaktury::zaloha) << 100.0 << true;
        QTest::newRow("zero total") << int(StavFaktury::vystavena) << faktura << 0.0 << false;
        QTest::newRow("negative total") << int(StavFaktury::vystavena) << faktura << -5.0 << false;
        QTest::newRow("a halér") << int(StavFaktury::vystavena) << faktura << 0.01 << true;
    }

    void onlyWhatIsOwedIsListed()
    {
        QFETCH(int, stav);
        QFETCH(int, typ);
        QFETCH(double, celkem);
        QFETCH(bool, listed);
        // Due ten days before today, so only state, type and total decide whether it is listed.
        const Faktura f = faktura("F1", kToday.addDays(-10), StavFaktury(stav), TypFaktury(typ), celkem);
        QCOMPARE(PripominkyViewModel::overdue({f}, kToday).size(), listed ? 1 : 0);
    }

    // Expected order is by days overdue, largest first, and stable among equals. 0001 is 43 days
    // (31 January to 15 March). 0003 and 0002 are both 14 and keep their input order. 0004 is 5.
    void mostOverdueFirstAndTiesKeepTheirOrder()
    {
        // In the repository's order: newest issue first, then the higher number.
        const QList<Faktura> faktury{
            faktura("2025-0004", QDate(2025, 3, 10), StavFaktury::vystavena, TypFaktury::faktura, 10,
                    QDate(2025, 2, 20)),
            faktura("2025-0003", QDate(2025, 3, 1), StavFaktury::odeslana, TypFaktury::faktura, 10,
                    QDate(2025, 2, 10)),
            faktura("2025-0002", QDate(2025, 3, 1), StavFaktury::vystavena, TypFaktury::faktura, 10,
                    QDate(2025, 2, 10)),
            faktura("2025-0001", QDate(2025, 1, 31), StavFaktury::vystavena, TypFaktury::faktura, 10,
                    QDate(2025, 1, 1)),
        };
        QCOMPARE(numbers(PripominkyViewModel::overdue(faktury, kToday)),
                 (QStringList{"2025-0001:43", "2025-0003:14", "2025-0002:14", "2025-0004:5"}));
    }

    // Two calls on the same list give different ids, so a reminder's id never identifies its
    // invoice across loads.
    void everyReminderIsNew()
    {
        const QList<Faktura> faktury{faktura("A", kToday.addDays(-2))};
        QVERIFY(PripominkyViewModel::overdue(faktury, kToday).first().id !=
                PripominkyViewModel::overdue(faktury, kToday).first().id);
    }

    // The key store must be swapped before the database opens. The first reset lets shared() open
    // again just to report its path, then the file is deleted. The second reset makes the next
    // shared() create an empty database. The final reset leaves no open connection for later
    // tests.
    void loadReadsTheCompanysInvoices()
    {
        redadoro::test::useMemoryKeyStore();
        DatabaseManager::resetSharedForTesting();
        QFile::remove(DatabaseManager::shared().dbPath());
        DatabaseManager::resetSharedForTesting();
        DatabaseRepository repository;
        // Dates come from the real clock here because the loading methods take no today; STARA is
        // 20 days overdue and NOVA 1 day.
        const QDate today = QDate::currentDate();
        QVERIFY(repository.addFaktura(faktura("STARA", today.addDays(-20)), {}) > 0);
        QVERIFY(repository.addFaktura(faktura("NOVA", today.addDays(-1)), {}) > 0);
        QVERIFY(repository.addFaktura(faktura("ZAPLACENA", today.addDays(-5), StavFaktury::uhrazena), {}) >
                0);
        Faktura jinaFirma = faktura("JINA", today.addDays(-3));
        jinaFirma.firmaId = 2;
        QVERIFY(repository.addFaktura(jinaFirma, {}) > 0);

        PripominkyViewModel model;
        QSignalSpy changed(&model, &PripominkyViewModel::pripominkyChanged);
        // A new model holds nothing until a load.
        QVERIFY(model.pripominky().isEmpty());
        // For company 1, the paid ZAPLACENA and company 2's JINA stay out, and the older STARA
        // comes first.
        model.loadPripominky(1);
        QCOMPARE(changed.size(), 1);
        QCOMPARE(numbers(model.pripominky()), (QStringList{"STARA:20", "NOVA:1"}));
        // Loading another company replaces the list instead of adding to it, and emits the signal
        // once more.
        model.checkSplatneFaktury(2);
        QCOMPARE(changed.size(), 2);
        QCOMPARE(numbers(model.pripominky()), QStringList{"JINA:3"});
        DatabaseManager::resetSharedForTesting();
    }
};

REDADORO_TEST_MAIN(TestPripominky)
#include "TestPripominky.moc"
