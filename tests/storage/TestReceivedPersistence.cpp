/*
 * Exercises how DatabaseRepository stores PrijataFaktura and DphOdpocetPolozka records, each test
 * starting from a fresh database. prijata and odpocet build valid records for company 1, which the
 * tests then vary. exec, scalar and count from StorageFixture reach past the repository to plant
 * bad rows or inspect columns directly. Reads must return fields unchanged and in a fixed order,
 * and add must return 0 and update false for values the database cannot hold.
 */
#include "TestMain.h"

#include "DatabaseRepository.h"
#include "Log.h"
#include "StorageFixture.h"

#include <limits>

using namespace redadoro::test;

// Received invoices and VAT deductions: order, empty versus absent texts, unreadable dates, and
// updates that never move a record to another company.
class TestReceivedPersistence : public QObject
{
    Q_OBJECT

    DatabaseRepository repository;

    // The amounts satisfy total = VAT + base (1210 = 210 + 1000), and the optional DIČ, tax date
    // and note are left unset.
    static PrijataFaktura prijata(const QString& cislo, QDate vystaveni = QDate(2024, 5, 10))
    {
        return PrijataFaktura{.firmaId = 1,
                              .dodavatelNazev = "Dodavatel",
                              .cisloDokladu = cislo,
                              .datumVystaveni = vystaveni,
                              .celkovaCastka = 1210.0,
                              .dphCastka = 210.0,
                              .bezDphCastka = 1000.0};
    }

    static DphOdpocetPolozka odpocet(QDate datum, const QString& poznamka)
    {
        return DphOdpocetPolozka{.firmaId = 1,
                                 .datumPlneni = datum,
                                 .zakladCastka = 100.0,
                                 .dphCastka = 21.0,
                                 .poznamka = poznamka};
    }

private slots:
    // Each test gets an empty database, so counts start at zero.
    void init() { startWithFreshDatabase(); }
    void cleanupTestCase() { removeDatabase(); }

    void receivedInvoiceRoundTrips()
    {
        PrijataFaktura stored = prijata("FV-1");
        stored.dodavatelDic = "CZ12345678";
        stored.datumZdanPlneni = QDate(2024, 5, 9);
        // The separator and quotes in the note check that such text comes back unchanged.
        stored.poznamka = "kancelář; \"papír\"";
        const qint64 id = repository.addPrijataFaktura(stored);
        QVERIFY(id > 0);
        const PrijataFaktura read = repository.getPrijateFaktury(1).first();
        QCOMPARE(read.id, std::optional<qint64>(id));
        QCOMPARE(read.dodavatelNazev, stored.dodavatelNazev);
        QCOMPARE(read.dodavatelDic, stored.dodavatelDic);
        QCOMPARE(read.cisloDokladu, stored.cisloDokladu);
        QCOMPARE(read.datumVystaveni, stored.datumVystaveni);
        QCOMPARE(read.datumZdanPlneni, stored.datumZdanPlneni);
        QCOMPARE(read.celkovaCastka, 1210.0);
        QCOMPARE(read.dphCastka, 210.0);
        QCOMPARE(read.bezDphCastka, 1000.0);
        QCOMPARE(read.poznamka, stored.poznamka);
    }

    void emptyTextStaysEmptyAndAbsentStaysAbsent()
    {
        PrijataFaktura empty = prijata("1");
        empty.dodavatelDic = "";
        repository.addPrijataFaktura(empty);
        repository.addPrijataFaktura(prijata("2"));
        // Both invoices share a date, so the number text decides the order.
        const QList<PrijataFaktura> list = repository.getPrijateFaktury(1);
        QCOMPARE(list.at(0).dodavatelDic, std::optional<QString>()); // "2" comes first
        QCOMPARE(list.at(1).dodavatelDic, std::optional<QString>(""));
        QVERIFY(!list.at(0).datumZdanPlneni);
        // The absent tax date must be stored as SQL NULL, not as an empty string.
        QVERIFY(scalar("SELECT datum_zdan_plneni FROM prijate_faktury WHERE cislo_dokladu = '2'").isNull());
    }

    void receivedInvoicesSortByDateThenNumberText()
    {
        repository.addPrijataFaktura(prijata("10"));
        repository.addPrijataFaktura(prijata("9"));
        repository.addPrijataFaktura(prijata("11", QDate(2024, 4, 1)));
        repository.addPrijataFaktura(prijata("1", QDate(2024, 6, 1)));
        QStringList numbers;
        for (const PrijataFaktura& p : repository.getPrijateFaktury(1))
            numbers << p.cisloDokladu;
        // The newest date comes first ("1", 1 June), then 10 May, then "11" (1 April). Within 10
        // May, "9" precedes "10", which is descending text order.
        QCOMPARE(numbers, (QStringList{"1", "9", "10", "11"}));
        QVERIFY(repository.getPrijateFaktury(2).isEmpty());
    }

    void deductionsOfOneDayComeNewestStoredFirst()
    {
        repository.addDphOdpocet(odpocet(QDate(2024, 5, 1), "první"));
        repository.addDphOdpocet(odpocet(QDate(2024, 5, 1), "druhý"));
        repository.addDphOdpocet(odpocet(QDate(2024, 4, 1), "starší"));
        repository.addDphOdpocet(odpocet(QDate(2024, 6, 1), "novější"));
        QStringList notes;
        for (const DphOdpocetPolozka& d : repository.getDphOdpocty(1))
            notes << d.poznamka.value_or(QString());
        // Within one day the later-stored item leads, "druhý" before "první"; across days the
        // newest date leads.
        QCOMPARE(notes, (QStringList{"novější", "druhý", "první", "starší"}));
    }

    void updatesKeepTheStoredCompany()
    {
        const qint64 prijataId = repository.addPrijataFaktura(prijata("1"));
        PrijataFaktura changed = repository.getPrijateFaktury(1).first();
        // firmaId is changed on purpose. The update must ignore it, so the record stays under
        // company 1 and company 2 stays empty.
        changed.firmaId = 2;
        changed.cisloDokladu = "1a";
        changed.dodavatelDic = std::nullopt;
        QVERIFY(repository.updatePrijataFaktura(changed));
        QCOMPARE(repository.getPrijateFaktury(1).first().cisloDokladu, QStringLiteral("1a"));
        // The id is unchanged, so the update rewrote the row instead of adding one.
        QCOMPARE(repository.getPrijateFaktury(1).first().id, std::optional<qint64>(prijataId));

        repository.addDphOdpocet(odpocet(QDate(2024, 5, 1), "a"));
        DphOdpocetPolozka d = repository.getDphOdpocty(1).first();
        d.firmaId = 2;
        d.zakladCastka = 200.0;
        d.poznamka = std::nullopt;
        QVERIFY(repository.updateDphOdpocet(d));
        QCOMPARE(repository.getDphOdpocty(1).first().zakladCastka, 200.0);
        QVERIFY(!repository.getDphOdpocty(1).first().poznamka);
        QVERIFY(repository.getDphOdpocty(2).isEmpty());
    }

    void updateWithoutIdIsRefusedSilently()
    {
        redadoro::LogCapture log;
        // Without an id there is nothing to update: false is returned, and the capture shows that
        // nothing is logged.
        QVERIFY(!repository.updatePrijataFaktura(prijata("1")));
        QVERIFY(!repository.updateDphOdpocet(odpocet(QDate(2024, 1, 1), "x")));
        QVERIFY(log.lines().isEmpty());
    }

    void unknownIdsUpdateAndDeleteAsSuccess()
    {
        PrijataFaktura p = prijata("1");
        p.id = 99;
        // An id that no row has still counts as success, and no row is created.
        QVERIFY(repository.updatePrijataFaktura(p));
        QVERIFY(repository.deletePrijataFaktura(99));
        DphOdpocetPolozka d = odpocet(QDate(2024, 1, 1), "x");
        d.id = 99;
        QVERIFY(repository.updateDphOdpocet(d));
        QVERIFY(repository.deleteDphOdpocet(99));
        QCOMPARE(count("prijate_faktury") + count("dph_odpocty"), 0);
    }

    void deleteRemovesOnlyThatRow()
    {
        const qint64 a = repository.addPrijataFaktura(prijata("1"));
        repository.addPrijataFaktura(prijata("1"));
        // Two rows share the number "1"; deleting by id must remove only the first.
        QVERIFY(repository.deletePrijataFaktura(a));
        QCOMPARE(repository.getPrijateFaktury(1).size(), 1);
        const qint64 d = repository.addDphOdpocet(odpocet(QDate(2024, 1, 1), "x"));
        QVERIFY(repository.deleteDphOdpocet(d));
        QVERIFY(repository.getDphOdpocty(1).isEmpty());
    }

    void unreadableDates()
    {
        repository.addDphOdpocet(odpocet(QDate(2024, 1, 1), "dobrý"));
        const qint64 bad = repository.addDphOdpocet(odpocet(QDate(2024, 1, 2), "špatný"));
        // A deduction date that cannot be read hides the whole row, leaving only the good one.
        exec(QStringLiteral("UPDATE dph_odpocty SET datum_plneni = '2. 1. 2024' WHERE id = %1").arg(bad));
        QCOMPARE(repository.getDphOdpocty(1).size(), 1);

        repository.addPrijataFaktura(prijata("1"));
        // For an invoice, an unreadable tax date only empties that field; the row is still listed.
        exec("UPDATE prijate_faktury SET datum_zdan_plneni = 'neznámé'");
        QCOMPARE(repository.getPrijateFaktury(1).size(), 1);
        QVERIFY(!repository.getPrijateFaktury(1).first().datumZdanPlneni);
    }

    void datesOutsideTheStorableYearsAreNotStored()
    {
        PrijataFaktura p = prijata("1");
        p.datumZdanPlneni = QDate(10000, 1, 1);
        // Year 10000 cannot be stored, so add returns 0 and writes no row.
        QCOMPARE(repository.addPrijataFaktura(p), 0);
        const qint64 id = repository.addPrijataFaktura(prijata("2"));
        QVERIFY(id > 0);
        p = prijata("2");
        p.id = id;
        p.datumZdanPlneni = QDate(-1, 1, 1);
        // A refused update leaves the stored row as it was, still without a tax date.
        QVERIFY(!repository.updatePrijataFaktura(p));
        QVERIFY(!repository.getPrijateFaktury(1).first().datumZdanPlneni);
        QCOMPARE(repository.addDphOdpocet(odpocet(QDate(10000, 1, 1), "x")), 0);
        QCOMPARE(count("prijate_faktury"), 1);
        QCOMPARE(count("dph_odpocty"), 0);
    }

    void nonFiniteAmountsAreNotStored()
    {
        PrijataFaktura p = prijata("1");
        p.dphCastka = std::numeric_limits<double>::quiet_NaN();
        // A NaN VAT amount is refused, and add returns 0.
        QCOMPARE(repository.addPrijataFaktura(p), 0);
        DphOdpocetPolozka d = odpocet(QDate(2024, 1, 1), "x");
        d.zakladCastka = -std::numeric_limits<double>::infinity();
        QCOMPARE(repository.addDphOdpocet(d), 0);
        const qint64 id = repository.addDphOdpocet(odpocet(QDate(2024, 1, 1), "x"));
        d.id = id;
        // d still carries minus infinity as its base, so the update with a valid id is refused and
        // the stored 100 stays.
        QVERIFY(!repository.updateDphOdpocet(d));
        QCOMPARE(repository.getDphOdpocty(1).first().zakladCastka, 100.0);
        QCOMPARE(count("prijate_faktury"), 0);
    }
};

REDADORO_TEST_MAIN(TestReceivedPersistence)
#include "TestReceivedPersistence.moc"
