/*
 * Exercises FakturaEditViewModel on its own, with no widgets: the number it proposes, how it loads
 * a stored invoice, its item arithmetic and summary, and every outcome of a save. Each test begins
 * in `init` with an empty database holding one client of kFirmaId. It then builds an editor from
 * an optional stored Faktura, a save callback that returns a SaveOutcome, and a fixed today.
 * `initialize(firmaId)` must run before the number and the client list are filled in.
 * `save(firmaId)` answers with a SaveResult and calls the callback only when the form passes its
 * checks. The last two tests route that callback into a FakturyViewModel, so the invoice goes all
 * the way into the database.
 */
#include "TestMain.h"

#include "FakturaEditViewModel.h"
#include "FakturyViewModel.h"
#include "InvoiceFixture.h"

#include <QSignalSpy>

#include <cmath>
#include <memory>

using namespace invoicetest;

// Registers SaveResult with Qt's metatype system, so values of this enum can be held in a
// QVariant.
Q_DECLARE_METATYPE(FakturaEditViewModel::SaveResult)

namespace {
// A fixed date handed to every editor, so the proposed numbers (year 2026) and the default due
// date do not depend on the clock. For example, the due date is 10 March + 14 days = 24 March
// 2026.
const QDate kToday(2026, 3, 10);

// One invoice to insert before a number is proposed. The issue date is kept apart from the number
// because the proposal counts invoices by issue year, not by the number's prefix.
struct Stored
{
    QString cislo;
    QDate vystaveno;
};
} // namespace
// Registers the row type so QTest::addColumn and QFETCH can carry a list of Stored through the
// data table.
Q_DECLARE_METATYPE(QList<Stored>)

// The invoice editor's state: the proposed number, loading an invoice, the items and their
// arithmetic, the summary, and the save with each outcome.
class TestFakturaEditViewModel : public QObject
{
    Q_OBJECT

    qint64 m_klientId = 0;

    // A new-invoice editor whose form passes the save checks.
    static void fillIn(FakturaEditViewModel& editor, qint64 klientId)
    {
        editor.setSelectedKlientId(klientId);
        editor.setPolozkaNazev(0, QStringLiteral("Konzultace"));
        // With the default rate of 21 %, 2 × 1500 gives 3000 without VAT and 3630 with it, the
        // total checked after a stored save.
        editor.setPolozkaPocet(0, 2);
        editor.setPolozkaCenaBezDph(0, 1500);
    }

    // A new-invoice editor whose store takes every invoice handed to it and counts them in `calls`.
    static std::unique_ptr<FakturaEditViewModel> storingEditor(int& calls)
    {
        // The lambda captures `calls` by reference, so the caller's counter must outlive the
        // returned editor. The store answers with the fixed id 1.
        auto editor = std::make_unique<FakturaEditViewModel>(
            std::nullopt,
            [&calls](const Faktura&, const QList<PolozkaFaktury>&) {
                ++calls;
                return SaveOutcome::saved(1);
            },
            kToday);
        // Initialized here so the number is already proposed; otherwise every save would be
        // refused for a missing number.
        editor->initialize(kFirmaId);
        return editor;
    }

private slots:
    void init()
    {
        // Each test starts on an empty database, so invoices stored by earlier tests neither shift
        // the proposed numbers nor the row counts.
        startWithFreshDatabase();
        // The id is kept because most tests select this client before saving.
        m_klientId = storeKlient(QStringLiteral("Alfa s.r.o."));
    }

    // Each row lists stored invoices and the number expected next: the year followed by a counter
    // of five digits, starting from the count of this company's invoices issued in that year, plus
    // one.
    void proposedNumber_data()
    {
        QTest::addColumn<QList<Stored>>("stored");
        QTest::addColumn<QString>("expected");
        // Only a 2025 invoice exists, so the 2026 count is 0 and the proposal is 202600001.
        QTest::newRow("first of the year")
            << QList<Stored>{{"202500007", QDate(2025, 12, 31)}} << QStringLiteral("202600001");
        // Two invoices issued in 2026: 2 + 1 gives 202600003.
        QTest::newRow("count plus one")
            << QList<Stored>{{"202600001", QDate(2026, 1, 2)}, {"202600002", QDate(2026, 2, 2)}}
            << QStringLiteral("202600003");
        // Only 202500099 is issued in 2026, so the count is 1 and the result is 202600002;
        // 202600050, issued in 2025, is not counted.
        QTest::newRow("counted by issue date, not by prefix")
            << QList<Stored>{{"202500099", QDate(2026, 1, 3)}, {"202600050", QDate(2025, 6, 1)}}
            << QStringLiteral("202600002");
        // 202600002 was deleted: the count gives 202600003, which exists.
        QTest::newRow("after a deletion")
            << QList<Stored>{{"202600001", QDate(2026, 1, 2)}, {"202600003", QDate(2026, 1, 4)}}
            << QStringLiteral("202600004");
        // One 2026 invoice makes 202600002, which is taken, as are 003 and 004 even though they
        // are dated in earlier years; the proposal steps past all three to 202600005.
        QTest::newRow("hand-typed numbers in the way") << QList<Stored>{{"202600002", QDate(2026, 1, 2)},
                                                                        {"202600003", QDate(2025, 1, 4)},
                                                                        {"202600004", QDate(2024, 1, 4)}}
                                                       << QStringLiteral("202600005");
        // Numbers of another shape are counted (2 + 1 = 3) but never collide, so 202600003 stands.
        QTest::newRow("hand-typed numbers aside")
            << QList<Stored>{{"FV-1", QDate(2026, 1, 2)}, {"FV-2", QDate(2026, 1, 3)}}
            << QStringLiteral("202600003");
    }
    // Stores the rows, then gives a second company an invoice carrying exactly the expected
    // number. If the proposal were not scoped to one company, it would either count that invoice
    // or skip past it.
    void proposedNumber()
    {
        QFETCH(QList<Stored>, stored);
        QFETCH(QString, expected);
        for (const Stored& s : stored)
            QVERIFY(storeFaktura(s.cislo, s.vystaveno, m_klientId) > 0);
        // Another company's invoices neither count nor block.
        Firma jina;
        jina.nazev = QStringLiteral("Jiná");
        const qint64 jinaId = DatabaseRepository().addFirma(jina);
        // The other company's invoice needs a client of that same company, created here under
        // jinaId.
        storeFaktura(expected, kToday, storeKlient("Beta", jinaId), jinaId);

        FakturaEditViewModel editor(std::nullopt, {}, kToday);
        // The number is empty until `initialize`: the proposal is made there, not in the
        // constructor.
        QCOMPARE(editor.cisloFaktury(), QString());
        editor.initialize(kFirmaId);
        QCOMPARE(editor.cisloFaktury(), expected);
    }

    // `proposeInvoiceNumber` is static and takes the list and the year, so the counter logic can
    // be checked without a database.
    void aLongSequenceIsWrittenInFull()
    {
        // 99 999 invoices issued in 2025, all with the number "x", so none collides with a
        // proposal. The count plus one is 100 000, which is written out in full as six digits
        // after the year.
        QList<Faktura> faktury(99999, faktura(QStringLiteral("x"), QDate(2025, 5, 5), 1));
        QCOMPARE(FakturaEditViewModel::proposeInvoiceNumber(faktury, 2025), QStringLiteral("2025100000"));
        // An empty list gives the first number of the year, padded to five digits.
        QCOMPARE(FakturaEditViewModel::proposeInvoiceNumber({}, 2026), QStringLiteral("202600001"));
    }

    void aNewInvoiceStartsWithTheDefaults()
    {
        FakturaEditViewModel editor(std::nullopt, {}, kToday);
        editor.initialize(kFirmaId);
        QVERIFY(editor.isNew());
        QCOMPARE(editor.title(), QStringLiteral("Nová faktura"));
        QCOMPARE(editor.typ(), TypFaktury::faktura);
        QCOMPARE(editor.selectedKlientId(), std::optional<qint64>());
        // Only the client stored in `init` belongs to kFirmaId.
        QCOMPARE(editor.klienti().size(), 1);
        QCOMPARE(editor.datumVystaveni(), kToday);
        QCOMPARE(editor.datumZdanPlneni(), std::optional<QDate>(kToday));
        QCOMPARE(editor.datumSplatnosti(), QDate(2026, 3, 24));
        QCOMPARE(editor.zpusobPlatby(), QStringLiteral("Převodem"));
        QCOMPARE(editor.variabilni(), QString());
        QCOMPARE(editor.polozky().size(), 1);
        // With a single item, removal is not offered, so the form keeps at least one item.
        QVERIFY(!editor.canRemovePolozky());
        const PolozkaFakturyEdit& p = editor.polozky().first();
        QCOMPARE(p.nazev, QString());
        QCOMPARE(p.pocet, 1.0);
        QCOMPARE(p.jednotka, QStringLiteral("ks"));
        QCOMPARE(p.cenaBezDph, 0.0);
        QCOMPARE(p.sazbaDph, 21.0);
        QCOMPARE(p.celkemBezDph(), 0.0);
        QCOMPARE(p.celkemSDph(), 0.0);
        QCOMPARE(FakturaEditViewModel::polozkaTitle(p), QStringLiteral("Položka nová"));
        // A new invoice keeps its taxable-supply date when the issue date moves.
        editor.setDatumVystaveni(QDate(2026, 3, 1));
        // A new invoice holds an explicit taxable-supply date (today), so moving the issue date to
        // 1 March leaves the shown date at 10 March.
        QCOMPARE(editor.shownDatumZdanPlneni(), kToday);
    }

    void anExistingInvoiceIsLoadedWithItsItems()
    {
        Faktura stored = faktura(QStringLiteral("FV-7"), QDate(2025, 4, 1), m_klientId);
        stored.typ = TypFaktury::zaloha;
        stored.variabilni = QStringLiteral("77");
        stored.poznamka = QStringLiteral("Díky");
        stored.datumZdanPlneni = std::nullopt;
        stored.zpusobPlatby = std::nullopt;
        // Stored totals that disagree with the fields: the editor shows what the fields give.
        PolozkaFaktury odd = polozka(QStringLiteral("Práce"), 3, 100);
        // Stored totals of 1 and 2 instead of 300 and 363, so the later checks show that totals
        // are recomputed from quantity and price.
        odd.celkemBezDph = 1;
        odd.celkemSDph = 2;
        stored.id =
            DatabaseRepository().addFaktura(stored, {odd, polozka(QStringLiteral("Cesta"), 1, 50, 0)});

        FakturaEditViewModel editor(stored, {}, kToday);
        // The spy is connected before `initialize`, so the single reset that loading the items
        // causes is counted.
        QSignalSpy reset(&editor, &FakturaEditViewModel::polozkyReset);
        editor.initialize(kFirmaId);
        QCOMPARE(reset.count(), 1);
        QCOMPARE(editor.title(), QStringLiteral("Upravit fakturu"));
        QCOMPARE(editor.cisloFaktury(), QStringLiteral("FV-7"));
        QCOMPARE(editor.typ(), TypFaktury::zaloha);
        QCOMPARE(editor.selectedKlientId(), std::optional<qint64>(m_klientId));
        QCOMPARE(editor.variabilni(), QStringLiteral("77"));
        QCOMPARE(editor.poznamka(), QStringLiteral("Díky"));
        // No payment method is stored, and the editor shows its default instead.
        QCOMPARE(editor.zpusobPlatby(), QStringLiteral("Převodem"));
        QCOMPARE(editor.polozky().size(), 2);
        // 3 × 100 = 300, taken from the fields rather than the stored 1.
        QCOMPARE(editor.polozky().at(0).celkemBezDph(), 300.0);
        // The second item is stored at rate 0, so its total with VAT equals 1 × 50.
        QCOMPARE(editor.polozky().at(1).celkemSDph(), 50.0);
        // No taxable-supply date: the picker shows the issue date and follows it until one is picked.
        QCOMPARE(editor.datumZdanPlneni(), std::optional<QDate>());
        QCOMPARE(editor.shownDatumZdanPlneni(), QDate(2025, 4, 1));
        editor.setDatumVystaveni(QDate(2025, 4, 3));
        QCOMPARE(editor.shownDatumZdanPlneni(), QDate(2025, 4, 3));
        QCOMPARE(editor.datumSplatnosti(), QDate(2025, 4, 15));
        // Picking a date ends the following: after this, moving the issue date to 5 April leaves
        // the shown date at 2 April.
        editor.setDatumZdanPlneni(QDate(2025, 4, 2));
        editor.setDatumVystaveni(QDate(2025, 4, 5));
        QCOMPARE(editor.shownDatumZdanPlneni(), QDate(2025, 4, 2));

        // A second appearance keeps the edits.
        editor.setCisloFaktury(QStringLiteral("FV-8"));
        // A second `initialize` keeps the typed number and does not reload the items: the reset
        // count is still 1.
        editor.initialize(kFirmaId);
        QCOMPARE(editor.cisloFaktury(), QStringLiteral("FV-8"));
        QCOMPARE(reset.count(), 1);
    }

    // An invoice stored without items opens with none, rather than with the blank item a new
    // invoice gets.
    void anInvoiceWithoutStoredItemsShowsNone()
    {
        Faktura stored = faktura(QStringLiteral("P"), QDate(2025, 4, 1), m_klientId);
        stored.id = DatabaseRepository().addFaktura(stored, {});
        FakturaEditViewModel editor(stored, {}, kToday);
        editor.initialize(kFirmaId);
        QVERIFY(editor.polozky().isEmpty());
        const auto souhrn = editor.calculateSouhrn();
        QCOMPARE(souhrn.sDph, 0.0);
        // Nothing is filled in, so the save is refused.
        QCOMPARE(editor.save(kFirmaId), FakturaEditViewModel::SaveResult::refused);
        editor.addPolozka();
        QCOMPARE(editor.polozky().size(), 1);
    }

    // Each row gives quantity, price and rate, then the expected totals without and with VAT.
    void itemArithmetic_data()
    {
        QTest::addColumn<double>("pocet");
        QTest::addColumn<double>("cena");
        QTest::addColumn<double>("sazba");
        QTest::addColumn<double>("bezDph");
        QTest::addColumn<double>("sDph");
        QTest::newRow("two at 1500") << 2.0 << 1500.0 << 21.0 << 3000.0 << 3630.0;
        // In double arithmetic, 3 × 0.1 is not exactly 0.3, so an exact comparison with this
        // product shows no rounding happens.
        QTest::newRow("unrounded product") << 3.0 << 0.1 << 21.0 << 3 * 0.1 << 3 * 0.1 * 1.21;
        QTest::newRow("rate 0") << 4.0 << 25.0 << 0.0 << 100.0 << 100.0;
        QTest::newRow("reduced rate") << 1.0 << 100.0 << 12.0 << 100.0 << 112.0;
        // A negative price gives negative totals, and VAT is added to them in the same way.
        QTest::newRow("negative price") << 1.0 << -100.0 << 21.0 << -100.0 << -121.0;
    }
    void itemArithmetic()
    {
        QFETCH(double, pocet);
        QFETCH(double, cena);
        QFETCH(double, sazba);
        QFETCH(double, bezDph);
        QFETCH(double, sDph);
        PolozkaFakturyEdit p;
        p.nazev = QStringLiteral("X");
        p.pocet = pocet;
        p.cenaBezDph = cena;
        p.sazbaDph = sazba;
        // Exact: no rounding step anywhere.
        QVERIFY(p.celkemBezDph() == bezDph);
        // The expected total with VAT is a product formed in its own order, so it is compared
        // within 1e-9 rather than exactly.
        QVERIFY(std::abs(p.celkemSDph() - sDph) < 1e-9);
        // Turns the edit row into a record for storage: it has no id and fakturaId 0 until it is
        // stored. Its totals equal the edit row's exactly, and reading it back gives the same
        // total with VAT.
        const PolozkaFaktury stored = p.toPolozkaFaktury(0);
        QCOMPARE(stored.id, std::optional<qint64>());
        QCOMPARE(stored.fakturaId, qint64(0));
        QVERIFY(stored.celkemBezDph == p.celkemBezDph());
        QVERIFY(stored.celkemSDph == p.celkemSDph());
        QVERIFY(PolozkaFakturyEdit::fromPolozka(stored).celkemSDph() == p.celkemSDph());
    }

    // Four items, of which only the first is named and has a quantity above 0. Worked through: 10
    // × 500 = 5000, plus 21 % VAT of 1050, gives 6050. The unnamed 100, the 0 × 999 and the NaN
    // quantity add nothing.
    void theSummaryCountsOnlyTheItemsThatAreStored()
    {
        FakturaEditViewModel editor(std::nullopt, {}, kToday);
        editor.initialize(kFirmaId);
        editor.setSelectedKlientId(m_klientId);
        editor.setPolozkaNazev(0, QStringLiteral("Vývoj"));
        editor.setPolozkaPocet(0, 10);
        editor.setPolozkaCenaBezDph(0, 500);
        editor.addPolozka(); // unnamed, 1 × 100
        editor.setPolozkaCenaBezDph(1, 100);
        editor.addPolozka(); // named, quantity 0
        editor.setPolozkaNazev(2, QStringLiteral("Nic"));
        editor.setPolozkaPocet(2, 0);
        editor.setPolozkaCenaBezDph(2, 999);
        editor.addPolozka(); // named, quantity not a number
        editor.setPolozkaNazev(3, QStringLiteral("NaN"));
        editor.setPolozkaPocet(3, std::nan(""));

        const FakturaEditViewModel::Souhrn souhrn = editor.calculateSouhrn();
        QCOMPARE(souhrn.bezDph, 5000.0);
        QCOMPARE(souhrn.dph, 1050.0);
        QCOMPARE(souhrn.sDph, 6050.0);

        // The invoice built for storage carries the same header totals as the summary.
        const std::optional<Faktura> built = editor.builtFaktura(kFirmaId);
        QVERIFY(built);
        QCOMPARE(built->bezDphCastka, 5000.0);
        QCOMPARE(built->dphCastka, 1050.0);
        QCOMPARE(built->celkovaCastka, 6050.0);
        // Only the filled-in item is passed on for storage, so the stored items and the header
        // agree.
        const QList<PolozkaFaktury> polozky = editor.builtPolozky();
        QCOMPARE(polozky.size(), 1);
        QCOMPARE(polozky.first().nazev, QStringLiteral("Vývoj"));
        QCOMPARE(polozky.first().celkemBezDph, 5000.0);
        QCOMPARE(polozky.first().celkemSDph, 6050.0);
        // The header agrees with the sum of the stored items.
        double sum = 0;
        for (const PolozkaFaktury& p : polozky)
            sum += p.celkemSDph;
        QCOMPARE(built->celkovaCastka, sum);
    }

    // The editor is not initialized here; item editing works without a company. The loop names the
    // blank starting item "A" and adds a new item only once the last one has a name, which leaves
    // items A, B and C.
    void itemsAreAddedAndRemovedByPosition()
    {
        FakturaEditViewModel editor(std::nullopt, {}, kToday);
        for (const char* nazev : {"A", "B", "C"}) {
            if (editor.polozky().last().nazev.size())
                editor.addPolozka();
            editor.setPolozkaNazev(int(editor.polozky().size()) - 1, QString::fromLatin1(nazev));
        }
        QVERIFY(editor.canRemovePolozky());
        QSignalSpy souhrn(&editor, &FakturaEditViewModel::souhrnChanged);
        // Removing index 1 drops B. The out-of-range index 7 is ignored without a signal, which is
        // why souhrnChanged fires once.
        editor.removePolozka(1);
        editor.removePolozka(7);
        QCOMPARE(souhrn.count(), 1);
        QCOMPARE(editor.polozky().size(), 2);
        QCOMPARE(editor.polozky().at(0).nazev, QStringLiteral("A"));
        QCOMPARE(editor.polozky().at(1).nazev, QStringLiteral("C"));
        // The title is "Položka" followed by the item's name.
        QCOMPARE(FakturaEditViewModel::polozkaTitle(editor.polozky().at(1)), QStringLiteral("Položka C"));
        PolozkaFakturyEdit blanks;
        blanks.nazev = QStringLiteral("  ");
        // A name of spaces is used untrimmed in the title and counts as filled in.
        QCOMPARE(FakturaEditViewModel::polozkaTitle(blanks), QStringLiteral("Položka   "));
        QVERIFY(blanks.isFilledIn());
    }

    // Items as the fields can hold them (a quantity up to 999 999 999, a price up to 999 999 999,99),
    // whose totals no record, PDF or filing can carry: the save says so under the form, stores nothing
    // and sends the user to the item.
    void amountsBeyondWhatAnInvoiceHoldsAreRefused_data()
    {
        // The list is flattened: every three values describe one item.
        QTest::addColumn<QList<double>>("items"); // quantity, price and rate of each item, in turn
        QTest::addColumn<QString>("message");     // empty: saved
        QTest::addColumn<int>("polozka");
        // `%1` is the item's position counted from 1. The bound, 999 999 999 999,99 Kč, is written
        // with no-break spaces, as the editor formats it.
        const QString item = QStringLiteral("Faktura nebyla uložena: položka %1 (Konzultace) přesahuje "
                                            "999\u00A0999\u00A0999\u00A0999,99\u00A0Kč. Tak velkou částku "
                                            "nelze uložit ani uvést v podání DPH.");
        // 1 000 000 × 1 000 000 000 = 10^15 at rate 0, above the bound; the first item is named
        // and its index is 0.
        QTest::newRow("an item of 10^15 Kč")
            << QList<double>{1'000'000, 1'000'000'000, 0} << item.arg(1) << 0;
        // The second item is 1000 × 900 000 000 = 9 × 10^11, within the bound, but 21 % VAT brings
        // it to 1.089 × 10^12, beyond it. The bound therefore applies to the total with VAT.
        QTest::newRow("an item above it with its VAT")
            << QList<double>{1, 10, 21, 1'000, 900'000'000, 21} << item.arg(2) << 1;
        // −10^15 plus VAT lies below minus the bound, so negative amounts are checked as well.
        QTest::newRow("a credit note below minus the bound")
            << QList<double>{1'000'000, -1'000'000'000, 21} << item.arg(1) << 0;
        // Each item is 6 × 10^11, within the bound, but together they make 1.2 × 10^12. The
        // message names the total and no item, hence index −1.
        QTest::newRow("items within, their total above")
            << QList<double>{1'000, 600'000'000, 0, 1'000, 600'000'000, 0}
            << QStringLiteral("Faktura nebyla uložena: celková částka přesahuje "
                              "999\u00A0999\u00A0999\u00A0999,99\u00A0Kč. Tak velkou částku nelze uložit ani "
                              "uvést v podání DPH.")
            << -1;
        // 1000 × 999 999 999,99 = 999 999 999 990, plus 0,01 makes 999 999 999 990,01, which is
        // still within the bound, so this row saves.
        QTest::newRow("a total just within is saved")
            << QList<double>{1'000, 999'999'999.99, 0, 0.01, 1, 0} << QString() << -1;
    }
    void amountsBeyondWhatAnInvoiceHoldsAreRefused()
    {
        QFETCH(QList<double>, items);
        QFETCH(QString, message);
        QFETCH(int, polozka);
        int calls = 0;
        const std::unique_ptr<FakturaEditViewModel> created = storingEditor(calls);
        FakturaEditViewModel& editor = *created;
        editor.setSelectedKlientId(m_klientId);
        // The editor starts with one item, so new ones are added only from the second triple on.
        for (int i = 0; i < items.size() / 3; ++i) {
            if (i > 0)
                editor.addPolozka();
            editor.setPolozkaNazev(i, QStringLiteral("Konzultace"));
            editor.setPolozkaPocet(i, items.at(3 * i));
            editor.setPolozkaCenaBezDph(i, items.at(3 * i + 1));
            editor.setPolozkaSazbaDph(i, items.at(3 * i + 2));
        }
        // This refusal is reported in saveMessage and never as an alert, which the spy confirms.
        QSignalSpy alert(&editor, &FakturaEditViewModel::showAlertChanged);
        const auto result = editor.save(kFirmaId);
        QCOMPARE(editor.saveMessage(), message);
        if (message.isEmpty()) {
            QCOMPARE(result, FakturaEditViewModel::SaveResult::saved);
            QCOMPARE(calls, 1);
            return;
        }
        QCOMPARE(result, FakturaEditViewModel::SaveResult::refused);
        QCOMPARE(calls, 0);
        QCOMPARE(alert.count(), 0);
        QVERIFY(editor.saveEnabled());
        QCOMPARE(editor.saveMessagePolozka(), polozka);
        // A refused item points at its quantity field; a refused total points at no field.
        QCOMPARE(editor.saveMessageField(), polozka < 0 ? FakturaEditViewModel::MissingField::none
                                                        : FakturaEditViewModel::MissingField::polozkaPocet);
    }

    // Each row names the one thing removed from an otherwise complete form.
    void anIncompleteFormIsRefusedSilently_data()
    {
        QTest::addColumn<QString>("missing");
        QTest::newRow("number") << "number";
        QTest::newRow("client") << "client";
        QTest::newRow("named item") << "name";
        QTest::newRow("quantity above 0") << "quantity";
    }
    void anIncompleteFormIsRefusedSilently()
    {
        QFETCH(QString, missing);
        int calls = 0;
        const std::unique_ptr<FakturaEditViewModel> created = storingEditor(calls);
        FakturaEditViewModel& editor = *created;
        // Fills in a complete form first, so that each row breaks exactly one check.
        fillIn(editor, m_klientId);
        if (missing == "number")
            editor.setCisloFaktury(QString());
        else if (missing == "client")
            editor.setSelectedKlientId(std::nullopt);
        else if (missing == "name")
            editor.setPolozkaNazev(0, QString());
        else
            editor.setPolozkaPocet(0, -1);
        // A refusal for a missing field raises neither the alert nor the banner, calls no store,
        // and leaves the button usable.
        QSignalSpy alert(&editor, &FakturaEditViewModel::showAlertChanged);
        QSignalSpy banner(&editor, &FakturaEditViewModel::showSavedMessageChanged);
        QCOMPARE(editor.save(kFirmaId), FakturaEditViewModel::SaveResult::refused);
        QCOMPARE(calls, 0);
        QCOMPARE(alert.count(), 0);
        QCOMPARE(banner.count(), 0);
        QVERIFY(editor.saveEnabled());
    }

    void aStoredInvoiceShowsTheBannerAndClosesAfterTwoSeconds()
    {
        QList<Faktura> passed;
        QList<QList<PolozkaFaktury>> passedItems;
        // Records each invoice and item list handed over, and reports id 5 as stored.
        FakturaEditViewModel editor(
            std::nullopt,
            [&](const Faktura& f, const QList<PolozkaFaktury>& p) {
                passed << f;
                passedItems << p;
                return SaveOutcome::saved(5);
            },
            kToday);
        editor.initialize(kFirmaId);
        fillIn(editor, m_klientId);
        // An empty payment method is handed over as no value, which the check on zpusobPlatby
        // below confirms.
        editor.setZpusobPlatby(QString());
        QSignalSpy close(&editor, &FakturaEditViewModel::closeRequested);
        // The save button's state changes exactly once, to disabled, while the banner shows.
        QSignalSpy enabled(&editor, &FakturaEditViewModel::saveEnabledChanged);
        // The company id given to `save` (3) is the one written into the invoice, not the kFirmaId
        // used by `initialize`.
        QCOMPARE(editor.save(3), FakturaEditViewModel::SaveResult::saved);
        QVERIFY(editor.showSavedMessage());
        QVERIFY(!editor.saveEnabled());
        QCOMPARE(enabled.count(), 1);
        // A second press while the banner shows stores nothing more.
        QCOMPARE(editor.save(3), FakturaEditViewModel::SaveResult::refused);
        QCOMPARE(passed.size(), 1);

        const Faktura& f = passed.first();
        QCOMPARE(f.id, std::optional<qint64>());
        QCOMPARE(f.firmaId, qint64(3));
        // The database holds no invoice of 2026, so the proposed number is the first of the year.
        QCOMPARE(f.cisloFaktury, QStringLiteral("202600001"));
        QCOMPARE(f.klientId, m_klientId);
        QCOMPARE(f.stav, StavFaktury::vystavena);
        QCOMPARE(f.mena, QStringLiteral("CZK"));
        QCOMPARE(f.datumUhrazeni, std::optional<QDate>());
        QCOMPARE(f.variabilni, std::optional<QString>());
        QCOMPARE(f.poznamka, std::optional<QString>());
        QCOMPARE(f.zpusobPlatby, std::optional<QString>());
        // 2 × 1500 × 1.21 = 3630.
        QCOMPARE(f.celkovaCastka, 3630.0);
        // Items go out with fakturaId 0; the store supplies the real id.
        QCOMPARE(passedItems.first().first().fakturaId, qint64(0));

        // Waits up to 3 s for the close, which comes after the banner's two seconds, and checks
        // that it comes only once.
        QVERIFY(close.wait(3000));
        QVERIFY(!editor.showSavedMessage());
        QCOMPARE(close.count(), 1);
    }

    void aDuplicateNumberIsNamedAndTheFormStays()
    {
        FakturaEditViewModel editor(
            std::nullopt,
            [](const Faktura&, const QList<PolozkaFaktury>&) { return SaveOutcome::duplicate(); }, kToday);
        editor.initialize(kFirmaId);
        fillIn(editor, m_klientId);
        editor.setCisloFaktury(QStringLiteral("FV-1"));
        QSignalSpy close(&editor, &FakturaEditViewModel::closeRequested);
        QCOMPARE(editor.save(kFirmaId), FakturaEditViewModel::SaveResult::duplicate);
        QVERIFY(editor.showAlert());
        // The alert quotes the number as typed, in double quotes.
        QVERIFY(editor.alertMessage().contains(QStringLiteral("\"FV-1\"")));
        QVERIFY(!editor.showSavedMessage());
        QVERIFY(editor.saveEnabled());
        QCOMPARE(editor.cisloFaktury(), QStringLiteral("FV-1"));
        QCOMPARE(editor.polozky().first().nazev, QStringLiteral("Konzultace"));
        // 2.5 s passes the two-second close of a stored save without a close, so the form stays
        // open.
        QVERIFY(!close.wait(2500));
    }

    void aFailedSaveSaysSoAndTheFormStays()
    {
        FakturaEditViewModel editor(
            std::nullopt, [](const Faktura&, const QList<PolozkaFaktury>&) { return SaveOutcome::failed(); },
            kToday);
        editor.initialize(kFirmaId);
        fillIn(editor, m_klientId);
        QCOMPARE(editor.save(kFirmaId), FakturaEditViewModel::SaveResult::failed);
        QVERIFY(editor.showAlert());
        QCOMPARE(editor.alertTitle(), QStringLiteral("Chyba při ukládání"));
        QVERIFY(!editor.showSavedMessage());
        QVERIFY(editor.saveEnabled());
        // Trying again raises the alert again.
        editor.setShowAlert(false);
        QCOMPARE(editor.save(kFirmaId), FakturaEditViewModel::SaveResult::failed);
        QVERIFY(editor.showAlert());
    }

    // The whole road: the list stores what the editor built, through the save callback.
    void editingAPaidInvoiceKeepsWhatTheEditorDoesNotShow()
    {
        Faktura paid = faktura(QStringLiteral("202500001"), QDate(2025, 1, 10), m_klientId);
        paid.stav = StavFaktury::uhrazena;
        paid.mena = QStringLiteral("EUR");
        paid.datumUhrazeni = QDate(2025, 1, 20);
        const qint64 related = storeFaktura(QStringLiteral("Z-1"), QDate(2025, 1, 1), m_klientId);
        paid.souvisejiciFakturaId = related;
        paid.id = DatabaseRepository().addFaktura(paid, {polozka(QStringLiteral("Práce"), 1, 1000)});
        QVERIFY(*paid.id > 0);
        // The payment date is written by the payment, not by an invoice insert.
        exec("UPDATE faktury SET datum_uhrazeni = '2025-01-20' WHERE cislo_faktury = '202500001'");

        // The editor gets the list's copy of the invoice as loaded from the database, including
        // the payment date written by the UPDATE.
        FakturyViewModel list;
        list.loadFaktury(kFirmaId);
        const auto edited = std::find_if(list.faktury().cbegin(), list.faktury().cend(),
                                         [&](const Faktura& f) { return f.id == paid.id; });
        QVERIFY(edited != list.faktury().cend());
        FakturaEditViewModel editor(
            *edited,
            [&](const Faktura& f, const QList<PolozkaFaktury>& p) {
                // The callback hands back the list's own outcome, so the editor's result reflects
                // the real database update.
                return list.updateFaktura(f, p, kFirmaId);
            },
            kToday);
        editor.initialize(kFirmaId);
        editor.setPoznamka(QStringLiteral("Doplněná poznámka"));
        // The quantity of 2 makes 2 × 1000 × 1.21 = 2420, the new total checked below.
        editor.setPolozkaPocet(0, 2);
        QCOMPARE(editor.save(kFirmaId), FakturaEditViewModel::SaveResult::saved);

        const Faktura stored = *DatabaseRepository().getFaktura(*paid.id);
        // State, currency, payment date and related invoice are not edited, yet all of them
        // survive the update.
        QCOMPARE(stored.stav, StavFaktury::uhrazena);
        QCOMPARE(stored.mena, QStringLiteral("EUR"));
        QCOMPARE(stored.datumUhrazeni, std::optional<QDate>(QDate(2025, 1, 20)));
        QCOMPARE(stored.souvisejiciFakturaId, std::optional<qint64>(related));
        QCOMPARE(stored.poznamka, std::optional<QString>(QStringLiteral("Doplněná poznámka")));
        QCOMPARE(stored.celkovaCastka, 2420.0);
        const QList<PolozkaFaktury> items = DatabaseRepository().getPolozkyFaktury(*paid.id);
        QCOMPARE(items.size(), 1);
        // The stored item carries the real invoice id, not the 0 the editor sent.
        QCOMPARE(items.first().fakturaId, *paid.id);
        QCOMPARE(items.first().celkemSDph, 2420.0);
    }

    void aNewInvoiceReachesTheListThroughTheCallback()
    {
        // One 2026 invoice already exists, so the editor proposes 202600002.
        storeFaktura(QStringLiteral("202600001"), QDate(2026, 1, 1), m_klientId);
        FakturyViewModel list;
        list.loadFaktury(kFirmaId);
        FakturaEditViewModel editor(
            std::nullopt,
            [&](const Faktura& f, const QList<PolozkaFaktury>& p) { return list.addFaktura(f, p, kFirmaId); },
            kToday);
        editor.initialize(kFirmaId);
        fillIn(editor, m_klientId);
        QCOMPARE(editor.cisloFaktury(), QStringLiteral("202600002"));
        QCOMPARE(editor.save(kFirmaId), FakturaEditViewModel::SaveResult::saved);
        // The list holds the new invoice first, ahead of the older one.
        QCOMPARE(numbers(list.faktury()), (QStringList{"202600002", "202600001"}));

        // A second editor typed onto the same number hears that it is taken.
        FakturaEditViewModel second(
            std::nullopt,
            [&](const Faktura& f, const QList<PolozkaFaktury>& p) { return list.addFaktura(f, p, kFirmaId); },
            kToday);
        second.initialize(kFirmaId);
        // With two 2026 invoices stored, the second editor proposes 202600003.
        QCOMPARE(second.cisloFaktury(), QStringLiteral("202600003"));
        fillIn(second, m_klientId);
        second.setCisloFaktury(QStringLiteral("202600002"));
        // The number is typed onto one already stored, and the list's add reports it as a
        // duplicate.
        QCOMPARE(second.save(kFirmaId), FakturaEditViewModel::SaveResult::duplicate);
        QVERIFY(second.alertMessage().contains(QStringLiteral("202600002")));
    }
};

REDADORO_TEST_MAIN(TestFakturaEditViewModel)
#include "TestFakturaEditViewModel.moc"
