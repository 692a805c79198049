/*
 * Qt Test suite that drives DatabaseRepository against a database that init() recreates before
 * every test slot, with one client added whose id every invoice built by faktura() refers to. The
 * builders produce invoices and items with fixed, matching amounts, and the two list reducers turn
 * results into ordered strings so that QCOMPARE checks order as well as content. The slots check
 * the field round trip, list order and limits, period selection, number uniqueness, and that
 * writes, updates and deletes succeed or fail as one unit. Some slots use triggers or raw SQL
 * through exec to force failures or malformed rows.
 */
#include "TestMain.h"

#include "DatabaseRepository.h"
#include "Log.h"
#include "StorageFixture.h"

#include <limits>

using namespace redadoro::test;

// Issued invoices and their items: the round trip, the list order and limit, the number rule, and the
// invoice with its items written, replaced and deleted as one unit.
class TestInvoicePersistence : public QObject
{
    Q_OBJECT

    DatabaseRepository repository;
    // Set anew by init() for every test; faktura() copies it, so invoices built before init()
    // would carry 0.
    qint64 klientId = 0;

    // Only the fields set here are filled, so the optional dates, note and related invoice read
    // back absent unless a test sets them. The due date is always 14 days after issue, so the
    // default 2024-03-01 gives 2024-03-15. 121.0 is the 100.0 net plus 21.0 VAT.
    Faktura faktura(const QString& cislo, QDate vystaveni = QDate(2024, 3, 1), qint64 firmaId = 1)
    {
        return Faktura{.firmaId = firmaId,
                       .cisloFaktury = cislo,
                       .klientId = klientId,
                       .datumVystaveni = vystaveni,
                       .datumSplatnosti = vystaveni.addDays(14),
                       .celkovaCastka = 121.0,
                       .dphCastka = 21.0,
                       .bezDphCastka = 100.0};
    }

    // Totals scale with the quantity: pocet 2 gives 200 net and 242 gross. A NaN quantity makes
    // both totals NaN, which nonFiniteItemAmountStoresNothing relies on. No unit is set, so reads
    // show the stored default.
    static PolozkaFaktury polozka(const QString& nazev, double pocet = 1.0)
    {
        return PolozkaFaktury{.nazev = nazev,
                              .pocet = pocet,
                              .cenaBezDph = 100.0,
                              .sazbaDph = 21.0,
                              .celkemBezDph = 100.0 * pocet,
                              .celkemSDph = 121.0 * pocet};
    }

    // Keeps the list order, so comparing names also checks the order the repository returned.
    static QStringList itemNames(const QList<PolozkaFaktury>& polozky)
    {
        QStringList names;
        for (const PolozkaFaktury& p : polozky)
            names << p.nazev;
        return names;
    }

    // Keeps the returned order, so tests can compare the repository's ordering directly.
    static QStringList numbers(const QList<Faktura>& faktury)
    {
        QStringList result;
        for (const Faktura& f : faktury)
            result << f.cisloFaktury;
        return result;
    }

    // Makes every item insert whose name is "vadná" fail, as a full disk or a broken row would.
    static void refuseBadItems()
    {
        // The match is on the exact name, so "dobrá", "další" and "nová" insert normally and only
        // the named item aborts. The RAISE text is the message the tests later look for in the
        // log.
        exec("CREATE TRIGGER refuse_bad_item BEFORE INSERT ON polozky_faktury WHEN NEW.nazev = 'vadná' "
             "BEGIN SELECT RAISE(ABORT, 'vadná položka'); END");
    }

private slots:
    // Runs before every test slot, so no data or trigger from an earlier test is visible. The
    // client id must be positive because every invoice refers to it.
    void init()
    {
        startWithFreshDatabase();
        klientId = repository.addKlient(Klient{.firmaId = 1, .nazev = "Odběratel"});
        QVERIFY(klientId > 0);
    }
    // Runs once, after the last test slot.
    void cleanupTestCase() { removeDatabase(); }

    void invoiceRoundTripsEveryField()
    {
        // The number contains a quote, a semicolon and a comment marker; reading it back unchanged
        // shows it is stored as a value and not spliced into SQL. 2024-02-29 checks a leap day.
        // The empty note must read back as an empty string, not as absent.
        const Faktura stored{.firmaId = 1,
                             .cisloFaktury = "2024'00001; --",
                             .typ = TypFaktury::zaloha,
                             .klientId = klientId,
                             .datumVystaveni = QDate(2024, 2, 29),
                             .datumSplatnosti = QDate(2024, 3, 14),
                             .datumZdanPlneni = QDate(2024, 2, 28),
                             .datumUhrazeni = QDate(2024, 3, 1),
                             .celkovaCastka = 1210.5,
                             .dphCastka = 210.5,
                             .bezDphCastka = 1000.0,
                             .mena = "EUR",
                             .stav = StavFaktury::odeslana,
                             .poznamka = "",
                             .souvisejiciFakturaId = 77,
                             .variabilni = "202400001",
                             .konstantni = "0308",
                             .zpusobPlatby = "převodem"};
        const qint64 id = repository.addFaktura(stored, {polozka("Práce")});
        QVERIFY(id > 0);
        const std::optional<Faktura> read = repository.getFaktura(id);
        QVERIFY(read);
        QCOMPARE(read->id, std::optional<qint64>(id));
        QCOMPARE(read->cisloFaktury, stored.cisloFaktury);
        QCOMPARE(read->typ, TypFaktury::zaloha);
        QCOMPARE(read->klientId, klientId);
        QCOMPARE(read->datumVystaveni, stored.datumVystaveni);
        QCOMPARE(read->datumSplatnosti, stored.datumSplatnosti);
        QCOMPARE(read->datumZdanPlneni, stored.datumZdanPlneni);
        QCOMPARE(read->datumUhrazeni, std::optional<QDate>()); // never written
        QCOMPARE(read->celkovaCastka, 1210.5);
        QCOMPARE(read->dphCastka, 210.5);
        QCOMPARE(read->bezDphCastka, 1000.0);
        QCOMPARE(read->mena, QStringLiteral("EUR"));
        QCOMPARE(read->stav, StavFaktury::odeslana);
        QCOMPARE(read->poznamka, std::optional<QString>(""));
        QCOMPARE(read->souvisejiciFakturaId, std::optional<qint64>(77));
        QCOMPARE(read->variabilni, stored.variabilni);
        QCOMPARE(read->konstantni, stored.konstantni);
        QCOMPARE(read->zpusobPlatby, stored.zpusobPlatby);
        // The creation time is not read back into the object, so it stays empty here.
        QVERIFY(!read->vytvoreno);

        // The item comes back tied to the new invoice id, with the unit "ks" even though polozka()
        // sets none.
        const QList<PolozkaFaktury> polozky = repository.getPolozkyFaktury(id);
        QCOMPARE(polozky.size(), 1);
        QCOMPARE(polozky.first().fakturaId, id);
        QCOMPARE(polozky.first().jednotka, QStringLiteral("ks"));
        QCOMPARE(polozky.first().celkemSDph, 121.0);
    }

    void absentOptionalsReadBackAbsent()
    {
        // An empty item list is valid and writes no item rows.
        const qint64 id = repository.addFaktura(faktura("1"), {});
        QVERIFY(id > 0);
        const Faktura read = *repository.getFaktura(id);
        QVERIFY(!read.poznamka && !read.datumZdanPlneni && !read.souvisejiciFakturaId && !read.variabilni);
        QCOMPARE(count("polozky_faktury"), 0);
    }

    // Company 1 gets four invoices. B, C and A share 2024-01-05, which is newer than D, so they
    // come first in descending number order, C B A, and D comes last. X belongs to company 2 and
    // never appears. A limit of 2 keeps C and B, 0 returns nothing, and a negative limit acts like
    // no limit.
    void listIsNewestFirstThenNumberDescending_data()
    {
        QTest::addColumn<std::optional<qint64>>("limit");
        QTest::addColumn<QStringList>("expected");
        const QStringList all{"C", "B", "A", "D"};
        QTest::newRow("no limit") << std::optional<qint64>() << all;
        QTest::newRow("limit 2") << std::optional<qint64>(2) << QStringList{"C", "B"};
        QTest::newRow("limit 0") << std::optional<qint64>(0) << QStringList{};
        QTest::newRow("negative limit") << std::optional<qint64>(-1) << all;
    }

    void listIsNewestFirstThenNumberDescending()
    {
        QFETCH(std::optional<qint64>, limit);
        QFETCH(QStringList, expected);
        QVERIFY(repository.addFaktura(faktura("D", QDate(2023, 12, 31)), {}) > 0);
        QVERIFY(repository.addFaktura(faktura("B", QDate(2024, 1, 5)), {}) > 0);
        QVERIFY(repository.addFaktura(faktura("C", QDate(2024, 1, 5)), {}) > 0);
        QVERIFY(repository.addFaktura(faktura("A", QDate(2024, 1, 5)), {}) > 0);
        QVERIFY(repository.addFaktura(faktura("X", QDate(2025, 1, 1), 2), {}) > 0);
        QCOMPARE(numbers(repository.getFaktury(1, limit)), expected);
    }

    // A VAT period takes an invoice issued in it or supplied in it, of the company asked for only; its
    // items come in invoice order, then in the order they were written.
    void periodReadTakesInvoicesIssuedOrSuppliedInThePeriod()
    {
        // The lambda wraps faktura() so each case sets only its taxable-supply date and its items.
        const auto add = [&](const QString& cislo, QDate vystaveni, std::optional<QDate> zdanPlneni,
                             const QList<PolozkaFaktury>& polozky, qint64 firmaId = 1) {
            Faktura f = faktura(cislo, vystaveni, firmaId);
            f.datumZdanPlneni = zdanPlneni;
            QVERIFY(repository.addFaktura(f, polozky) > 0);
        };
        // Traced against 2024-01-01 to 2024-03-31: A is in the period on both dates, and B is
        // issued in December but supplied on 5 January. C is issued on the last day, which counts,
        // while its supply date is outside. D is before the period on both dates, E is issued
        // after it with no supply date, and X belongs to company 2. That leaves A, B and C.
        add("A", QDate(2024, 1, 10), QDate(2024, 1, 10), {polozka("a1"), polozka("a2")});
        add("B", QDate(2023, 12, 20), QDate(2024, 1, 5), {polozka("b1")});
        add("C", QDate(2024, 3, 31), QDate(2024, 4, 2), {polozka("c1"), polozka("c2")});
        add("D", QDate(2023, 12, 1), QDate(2023, 12, 1), {polozka("d1")});
        add("E", QDate(2024, 4, 1), std::nullopt, {polozka("e1")});
        add("X", QDate(2024, 2, 1), QDate(2024, 2, 1), {polozka("x1")}, 2);

        const QDate from(2024, 1, 1);
        const QDate to(2024, 3, 31);
        // Invoices come by issue date, newest first: C (03-31), A (01-10), B (2023-12-20).
        QCOMPARE(numbers(repository.getFakturyVObdobi(1, from, to)), (QStringList{"C", "A", "B"}));
        // Items follow the order in which A, B and C were added, not the C A B listing order, and
        // keep their written order within each invoice.
        QCOMPARE(itemNames(repository.getPolozkyFakturVObdobi(1, from, to)),
                 (QStringList{"a1", "a2", "b1", "c1", "c2"}));
        // A company with no invoices gives an empty list, not an error.
        QVERIFY(repository.getFakturyVObdobi(3, from, to).isEmpty());
    }

    void invoiceOfDeletedClientIsStillListed()
    {
        QVERIFY(repository.addFaktura(faktura("1"), {}) > 0);
        // The return value of the delete is not checked; the test only asserts that the invoice
        // still shows in the company list afterwards.
        repository.deleteKlient(klientId);
        QCOMPARE(repository.getFaktury(1).size(), 1);
    }

    void numberIsUniqueWithinOneCompany()
    {
        QVERIFY(repository.addFaktura(faktura("2024001"), {polozka("a")}) > 0);
        // The same number in company 2 is accepted, because uniqueness covers the company and the
        // number together.
        QVERIFY(repository.addFaktura(faktura("2024001", QDate(2024, 3, 1), 2), {}) > 0);
        redadoro::LogCapture log;
        // The duplicate returns id 0 and logs the constraint error. The counts below show that its
        // item "b" was not written either.
        QCOMPARE(repository.addFaktura(faktura("2024001"), {polozka("b")}), 0);
        QVERIFY(log.contains(QStringLiteral(
            "Chyba při spuštění dotazu: UNIQUE constraint failed: faktury.firma_id, faktury.cislo_faktury")));
        QCOMPARE(count("faktury"), 2);
        QCOMPARE(count("polozky_faktury"), 1);

        // Renaming a second invoice to the taken number must fail. Its items stay "c" and its
        // number stays 2024002, so the item replacement is undone along with the header.
        const qint64 second = repository.addFaktura(faktura("2024002"), {polozka("c")});
        Faktura renamed = *repository.getFaktura(second);
        renamed.cisloFaktury = "2024001";
        QVERIFY(!repository.updateFaktura(renamed, {polozka("d")}));
        QCOMPARE(itemNames(repository.getPolozkyFaktury(second)), QStringList{"c"});
        QCOMPARE(repository.getFaktura(second)->cisloFaktury, QStringLiteral("2024002"));
    }

    void failingItemLeavesNothingOfANewInvoice()
    {
        // "dobrá" is inserted before "vadná" aborts. Zero rows afterwards shows that the invoice
        // and the earlier item are rolled back too.
        refuseBadItems();
        redadoro::LogCapture log;
        QCOMPARE(repository.addFaktura(faktura("1"), {polozka("dobrá"), polozka("vadná"), polozka("další")}),
                 0);
        QVERIFY(log.contains(QStringLiteral("Chyba při spuštění dotazu: vadná položka")));
        QCOMPARE(count("faktury"), 0);
        QCOMPARE(count("polozky_faktury"), 0);
        // The connection is usable again at once: nothing is left of the failed transaction.
        QVERIFY(repository.addFaktura(faktura("1"), {polozka("dobrá")}) > 0);
    }

    void failingItemLeavesAnUpdatedInvoiceAsItWas()
    {
        const qint64 id = repository.addFaktura(faktura("1"), {polozka("první"), polozka("druhá")});
        // The trigger is added after the first write, so only the update's second item fails.
        refuseBadItems();
        Faktura changed = *repository.getFaktura(id);
        changed.celkovaCastka = 999.0;
        changed.poznamka = "změněno";
        // The failed update leaves the amount at 121.0 and the note absent, and the old items stay
        // in their old order.
        QVERIFY(!repository.updateFaktura(changed, {polozka("nová"), polozka("vadná")}));
        const Faktura read = *repository.getFaktura(id);
        QCOMPARE(read.celkovaCastka, 121.0);
        QVERIFY(!read.poznamka);
        QCOMPARE(itemNames(repository.getPolozkyFaktury(id)), (QStringList{"první", "druhá"}));
    }

    // The NaN sits in the second item only, yet neither the first item nor the invoice is stored.
    // An infinite invoice amount is refused even with no items.
    void nonFiniteItemAmountStoresNothing()
    {
        redadoro::LogCapture log;
        QCOMPARE(repository.addFaktura(
                     faktura("1"), {polozka("a"), polozka("b", std::numeric_limits<double>::quiet_NaN())}),
                 0);
        QCOMPARE(count("faktury"), 0);
        QCOMPARE(count("polozky_faktury"), 0);
        Faktura infinite = faktura("2");
        infinite.celkovaCastka = std::numeric_limits<double>::infinity();
        QCOMPARE(repository.addFaktura(infinite, {}), 0);
        QCOMPARE(count("faktury"), 0);
    }

    // Each row gives the date, whether it goes into the optional taxable-supply date or the
    // required due date, and the exact text expected in the log. The year -1 is expected as
    // "-1-12-31".
    void dateOutsideTheStorableYearsRefusesTheWrite_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<bool>("optionalDate");
        QTest::addColumn<QString>("dateText");
        QTest::newRow("optional, year 10000") << QDate(10000, 1, 1) << true << "10000-01-01";
        QTest::newRow("optional, year -1") << QDate(-1, 12, 31) << true << "-1-12-31";
        QTest::newRow("required, year 10000") << QDate(10000, 6, 15) << false << "10000-06-15";
    }

    void dateOutsideTheStorableYearsRefusesTheWrite()
    {
        QFETCH(QDate, date);
        QFETCH(bool, optionalDate);
        QFETCH(QString, dateText);
        Faktura bad = faktura("1");
        if (optionalDate)
            bad.datumZdanPlneni = date;
        else
            bad.datumSplatnosti = date;
        // The expected bind position is 6 for the taxable-supply date and 5 for the due date. Both
        // parts of the message must match exactly.
        const QString line = QStringLiteral("Chyba při vázání parametru na pozici %1: datum %2 nelze uložit "
                                            "(lze jen roky 1 až 9999)")
                                 .arg(optionalDate ? 6 : 5)
                                 .arg(dateText);

        redadoro::LogCapture log;
        QCOMPARE(repository.addFaktura(bad, {polozka("a")}), 0);
        QCOMPARE(count("faktury"), 0);
        QCOMPARE(count("polozky_faktury"), 0);
        // On failure, every captured log line is printed to show what was logged instead.
        QVERIFY2(log.contains(line), qPrintable(log.lines().join(u'\n')));

        // An update of a stored invoice to that date changes nothing.
        const qint64 id = repository.addFaktura(faktura("1"), {polozka("a")});
        QVERIFY(id > 0);
        // The stored invoice and the bad one share the number "1", so the update can fail only
        // because of the date, not because of uniqueness.
        bad.id = id;
        QVERIFY(!repository.updateFaktura(bad, {polozka("b")}));
        const std::optional<Faktura> stored = repository.getFaktura(id);
        QVERIFY(stored);
        // Both dates still equal those of a freshly built faktura("1"): the taxable date absent
        // and the due date 2024-03-15.
        QCOMPARE(stored->datumZdanPlneni, faktura("1").datumZdanPlneni);
        QCOMPARE(stored->datumSplatnosti, faktura("1").datumSplatnosti);
        QCOMPARE(itemNames(repository.getPolozkyFaktury(id)), QStringList{"a"});
    }

    // Shows that an update replaces items: the new set comes back in the given order z, a, m, not
    // sorted by name.
    void updateReplacesItemsInTheGivenOrder()
    {
        const qint64 id = repository.addFaktura(faktura("1"), {polozka("a"), polozka("b")});
        const QList<PolozkaFaktury> before = repository.getPolozkyFaktury(id);
        Faktura changed = *repository.getFaktura(id);
        changed.stav = StavFaktury::uhrazena;
        // The company cannot be moved by an update; the read below still shows company 1.
        changed.firmaId = 2; // never written
        QVERIFY(repository.updateFaktura(changed, {polozka("z"), polozka("a"), polozka("m")}));
        const QList<PolozkaFaktury> after = repository.getPolozkyFaktury(id);
        QCOMPARE(itemNames(after), (QStringList{"z", "a", "m"}));
        // New item ids are higher than the old ones, so the items were deleted and inserted again,
        // not edited in place.
        QVERIFY(*after.first().id > *before.last().id);
        QCOMPARE(repository.getFaktura(id)->stav, StavFaktury::uhrazena);
        QCOMPARE(repository.getFaktura(id)->firmaId, 1);
    }

    void updateLeavesPaymentDateAndCreationTime()
    {
        const qint64 id = repository.addFaktura(faktura("1"), {});
        // The payment date and creation time are written with raw SQL, because these tests show
        // neither being set through the repository.
        exec(QStringLiteral(
                 "UPDATE faktury SET datum_uhrazeni = '2024-04-01', vytvoreno = 'tehdy' WHERE id = %1")
                 .arg(id));
        // Updating with the invoice exactly as read must keep both columns. The creation time is
        // checked straight from the table with scalar.
        QVERIFY(repository.updateFaktura(*repository.getFaktura(id), {}));
        QCOMPARE(repository.getFaktura(id)->datumUhrazeni, std::optional<QDate>(QDate(2024, 4, 1)));
        QCOMPARE(scalar(QStringLiteral("SELECT vytvoreno FROM faktury WHERE id = %1").arg(id)),
                 QVariant(QStringLiteral("tehdy")));
    }

    // Without an id, the update returns false and logs nothing. With the unknown id 4242 it
    // returns true, yet it adds neither an invoice nor items.
    void updateWithoutOrUnknownIdWritesNoItem()
    {
        redadoro::LogCapture log;
        QVERIFY(!repository.updateFaktura(faktura("1"), {polozka("a")}));
        QVERIFY(log.lines().isEmpty());
        Faktura unknown = faktura("1");
        unknown.id = 4242;
        QVERIFY(repository.updateFaktura(unknown, {polozka("a")}));
        QCOMPARE(count("faktury"), 0);
        QCOMPARE(count("polozky_faktury"), 0);
    }

    // Only the deleted invoice's items go; the other invoice keeps "a". Deleting the missing id
    // 9999 still reports success.
    void deleteRemovesTheInvoiceWithItsItems()
    {
        const qint64 kept = repository.addFaktura(faktura("1"), {polozka("a")});
        const qint64 id = repository.addFaktura(faktura("2"), {polozka("b"), polozka("c")});
        QVERIFY(repository.deleteFaktura(id));
        QVERIFY(!repository.getFaktura(id));
        QVERIFY(repository.getPolozkyFaktury(id).isEmpty());
        QCOMPARE(itemNames(repository.getPolozkyFaktury(kept)), QStringList{"a"});
        QVERIFY(repository.deleteFaktura(9999));
    }

    void failingItemDeleteKeepsTheInvoiceWithItsItems()
    {
        const qint64 id = repository.addFaktura(faktura("1"), {polozka("a"), polozka("b")});
        // The trigger makes every item delete abort, so the invoice delete fails partway. The
        // checks below show that the invoice row and both items remain.
        exec("CREATE TRIGGER keep_items BEFORE DELETE ON polozky_faktury "
             "BEGIN SELECT RAISE(ABORT, 'položky nelze smazat'); END");
        redadoro::LogCapture log;
        QVERIFY(!repository.deleteFaktura(id));
        QVERIFY(log.contains(QStringLiteral("Chyba při spuštění dotazu: položky nelze smazat")));
        QVERIFY(repository.getFaktura(id));
        QCOMPARE(itemNames(repository.getPolozkyFaktury(id)), (QStringList{"a", "b"}));
    }

    // The enum text is compared exactly: 'Uhrazena' and 'FAKTURA' are not stored values, so they
    // read as vystavena and faktura. A NULL currency reads as CZK.
    void storedTextsThatAreNoRawValueReadAsDefaults()
    {
        const qint64 id = repository.addFaktura(faktura("1"), {});
        exec(
            QStringLiteral("UPDATE faktury SET stav = 'Uhrazena', typ = 'FAKTURA', mena = NULL WHERE id = %1")
                .arg(id));
        const Faktura read = *repository.getFaktura(id);
        QCOMPARE(read.stav, StavFaktury::vystavena);
        QCOMPARE(read.typ, TypFaktury::faktura);
        QCOMPARE(read.mena, QStringLiteral("CZK"));
    }

    // A bad required date or amount hides the whole row from both the list and getFaktura. An
    // unreadable taxable-supply date keeps the row but drops that date. '2024-02-30' is well
    // formed but is not a real day.
    void rowsWithUnreadableDatesAreSkippedOrLoseTheOptionalDate_data()
    {
        QTest::addColumn<QString>("assignment");
        QTest::addColumn<bool>("listed");
        QTest::newRow("due date in czech form") << "datum_splatnosti = '15.03.2024'" << false;
        QTest::newRow("issue date not a day") << "datum_vystaveni = '2024-02-30'" << false;
        QTest::newRow("amount as text") << "celkova_castka = 'sto'" << false;
        QTest::newRow("taxable date unreadable") << "datum_zdan_plneni = 'brzy'" << true;
    }

    void rowsWithUnreadableDatesAreSkippedOrLoseTheOptionalDate()
    {
        QFETCH(QString, assignment);
        QFETCH(bool, listed);
        // The first invoice stays valid, so a count of 1 shows that a skipped row does not stop
        // the rest of the list from being read.
        repository.addFaktura(faktura("1"), {});
        const qint64 id = repository.addFaktura(faktura("2"), {});
        exec(QStringLiteral("UPDATE faktury SET %1 WHERE id = %2").arg(assignment).arg(id));
        const QList<Faktura> faktury = repository.getFaktury(1);
        QCOMPARE(faktury.size(), listed ? 2 : 1);
        if (listed)
            QVERIFY(!repository.getFaktura(id)->datumZdanPlneni);
        else
            QVERIFY(!repository.getFaktura(id));
    }

    void itemWithMissingUnitReadsPieces()
    {
        const qint64 id = repository.addFaktura(faktura("1"), {polozka("a")});
        // Sets every item's unit to NULL, which reads back as "ks" just like an unset unit.
        exec("UPDATE polozky_faktury SET jednotka = NULL");
        QCOMPARE(repository.getPolozkyFaktury(id).first().jednotka, QStringLiteral("ks"));
    }
};

REDADORO_TEST_MAIN(TestInvoicePersistence)
#include "TestInvoicePersistence.moc"
