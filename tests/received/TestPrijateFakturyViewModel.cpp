/*
 * Checks the received-invoice view model against a database rebuilt before each test. Each test
 * stores invoices and deductions through the fixture helpers, loads them with loadFaktury, and
 * then runs a search or a write. It then compares the model's lists, the change signals it
 * emitted, and what a new DatabaseRepository reads back. Data-driven tests pair a _data method,
 * which declares columns and rows, with a test method that fetches those columns by name.
 */
#include "TestMain.h"

#include "PrijateFakturyViewModel.h"
#include "ReceivedFixture.h"

#include <QSignalSpy>

using namespace receivedtest;

namespace {
// Keeps list order, so a comparison checks both which invoices are present and the order they come
// in.
QStringList suppliers(const QList<PrijataFaktura>& faktury)
{
    QStringList result;
    for (const PrijataFaktura& f : faktury)
        result.append(f.dodavatelNazev);
    return result;
}

// A missing note becomes an empty QString, so a deduction without a note still takes its place in
// the list.
QStringList notes(const QList<DphOdpocetPolozka>& polozky)
{
    QStringList result;
    for (const DphOdpocetPolozka& p : polozky)
        result.append(p.poznamka.value_or(QString()));
    return result;
}
} // namespace

// The received-invoice screen's state: search, list orders, the writes and which lists they read
// again, and what a failed write leaves.
class TestPrijateFakturyViewModel : public QObject
{
    Q_OBJECT

private slots:
    // QtTest calls init before every test function and every data row, so no row sees records
    // stored by an earlier one.
    void init() { startWithFreshDatabase(); }

    void searchLooksAtSupplierAndDocumentNumber_data()
    {
        QTest::addColumn<QString>("search");
        QTest::addColumn<QStringList>("found");
        // The expected order is newest first, since the invoices below are dated 4, 3, 2 and 1
        // March in this order.
        const QStringList all{"ABC Trading", "Papírna Novák", "Jan Dvořák", "Elektro s.r.o."};
        QTest::newRow("empty shows all in list order") << "" << all;
        // "abc" matches the first supplier by name and the third by its document number FV-abc-1;
        // each is expected once, and the deduction noted "abc" never appears among invoices.
        QTest::newRow("supplier and document number, each once")
            << "abc" << QStringList{"ABC Trading", "Jan Dvořák"};
        QTest::newRow("upper case finds accented name") << "NOVÁK" << QStringList{"Papírna Novák"};
        // Matching ignores case but not accents, so the unaccented spelling finds nothing.
        QTest::newRow("diacritics are significant") << "novak" << QStringList{};
        QTest::newRow("decomposed accent finds the composed name")
            << QString::fromUtf8("nova\xcc\x81k") << QStringList{"Papírna Novák"};
        QTest::newRow("document number") << "fv-2025" << QStringList{"Papírna Novák", "Elektro s.r.o."};
        // Every one of the four supplier names contains a single space, so all four match; none
        // contains two spaces in a row, so the next row finds nothing.
        QTest::newRow("one space is a real search")
            << " " << QStringList{"ABC Trading", "Papírna Novák", "Jan Dvořák", "Elektro s.r.o."};
        QTest::newRow("spaces are not trimmed") << "  " << QStringList{};
        // The VAT id set on the first invoice is not part of the search.
        QTest::newRow("VAT id is not searched") << "CZ999" << QStringList{};
        QTest::newRow("note is not searched") << "kancelář" << QStringList{};
        QTest::newRow("nothing matches") << "zzz" << QStringList{};
    }
    void searchLooksAtSupplierAndDocumentNumber()
    {
        QFETCH(QString, search);
        QFETCH(QStringList, found);
        // The document number X1 keeps this supplier's "abc" match coming only from its name.
        PrijataFaktura abc = prijata("ABC Trading", "X1", QDate(2025, 3, 4));
        abc.dodavatelDic = QStringLiteral("CZ999");
        store(abc);
        PrijataFaktura papirna = prijata("Papírna Novák", "FV-2025-1", QDate(2025, 3, 3));
        papirna.poznamka = QStringLiteral("kancelář");
        store(papirna);
        store(prijata("Jan Dvořák", "FV-abc-1", QDate(2025, 3, 2)));
        store(prijata("Elektro s.r.o.", "FV-2025-2", QDate(2025, 3, 1)));
        // A deduction noted "abc" shows that the search filters invoices only and leaves the
        // deduction list at one entry.
        store(odpocet(QDate(2025, 3, 1), 100, "abc"));

        PrijateFakturyViewModel model;
        model.loadFaktury(kFirmaId);
        model.setSearchText(search);
        QCOMPARE(suppliers(model.filteredFaktury()), found);
        // The search leaves the lists themselves alone.
        QCOMPARE(model.faktury().size(), 4);
        QCOMPARE(model.dphOdpocty().size(), 1);
    }

    void listsAreNewestFirstWithTheirTieBreaks()
    {
        store(prijata("Starší", "B", QDate(2025, 1, 10)));
        store(prijata("Novější A", "A", QDate(2025, 2, 1)));
        store(prijata("Novější C", "C", QDate(2025, 2, 1)));
        // The last argument is the company id. This invoice is stored under company 1 and the
        // expected list leaves it out, so loadFaktury reads only kFirmaId's invoices.
        store(prijata("Jiná firma", "Z", QDate(2025, 3, 1), 100, 1));
        store(odpocet(QDate(2025, 1, 5), 10, "první"));
        store(odpocet(QDate(2025, 2, 5), 10, "druhá"));
        store(odpocet(QDate(2025, 1, 5), 10, "třetí"));

        PrijateFakturyViewModel model;
        model.loadFaktury(kFirmaId);
        // Both 1 Feb invoices share a date, and "C" is expected first; it is both the later-stored
        // one and the higher document number.
        QCOMPARE(suppliers(model.faktury()), (QStringList{"Novější C", "Novější A", "Starší"}));
        // Among equal dates the later-stored deduction comes first: on 5 Jan "třetí" precedes
        // "první".
        QCOMPARE(notes(model.dphOdpocty()), (QStringList{"druhá", "třetí", "první"}));
    }

    void loadReadsInvoicesThenDeductions()
    {
        PrijateFakturyViewModel model;
        QStringList order;
        connect(&model, &PrijateFakturyViewModel::fakturyChanged, this, [&order] { order << "faktury"; });
        connect(&model, &PrijateFakturyViewModel::dphOdpoctyChanged, this, [&order] { order << "odpocty"; });
        model.loadFaktury(kFirmaId);
        // One load emits the invoice signal before the deduction signal, one each.
        QCOMPARE(order, (QStringList{"faktury", "odpocty"}));
    }

    void invoiceWritesStoreInTheGivenCompanyAndReadBothLists()
    {
        PrijateFakturyViewModel model;
        QSignalSpy faktury(&model, &PrijateFakturyViewModel::fakturyChanged);
        QSignalSpy odpocty(&model, &PrijateFakturyViewModel::dphOdpoctyChanged);
        const PrijataFaktura passed = prijata("Alfa", "FV-1", QDate(2025, 3, 1), 1000, 7);
        // addFaktura files the invoice under the company passed to it, not under the firmaId of 7
        // inside the value, and the caller's value keeps its 7.
        QVERIFY(model.addFaktura(passed, kFirmaId).isSaved());
        QCOMPARE(passed.firmaId, 7);
        QCOMPARE(faktury.size(), 1);
        // An invoice write emits both change signals once, since both lists are read again.
        QCOMPARE(odpocty.size(), 1);
        QCOMPARE(suppliers(model.faktury()), QStringList{"Alfa"});
        QCOMPARE(DatabaseRepository().getPrijateFaktury(kFirmaId).size(), 1);
        QVERIFY(DatabaseRepository().getPrijateFaktury(7).isEmpty());

        // Taking the invoice back from the model gives it the id the store assigned, which the
        // update needs.
        PrijataFaktura changed = model.faktury().first();
        changed.dodavatelNazev = QStringLiteral("Alfa 2");
        QVERIFY(model.updateFaktura(changed, kFirmaId).isSaved());
        QCOMPARE(faktury.size(), 2);
        QCOMPARE(odpocty.size(), 2);
        QCOMPARE(suppliers(model.faktury()), QStringList{"Alfa 2"});
    }

    void deductionWritesReadTheDeductionsOnly()
    {
        PrijateFakturyViewModel model;
        model.loadFaktury(kFirmaId);
        QSignalSpy faktury(&model, &PrijateFakturyViewModel::fakturyChanged);
        QSignalSpy odpocty(&model, &PrijateFakturyViewModel::dphOdpoctyChanged);

        // The deduction carries company 7 but is stored under kFirmaId, as the next check
        // confirms.
        QVERIFY(model.addOdpocet(odpocet(QDate(2025, 3, 1), 100, "papír", 7), kFirmaId).isSaved());
        QCOMPARE(notes(model.dphOdpocty()), QStringList{"papír"});
        QCOMPARE(model.dphOdpocty().first().firmaId, kFirmaId);

        DphOdpocetPolozka changed = model.dphOdpocty().first();
        changed.poznamka = QStringLiteral("toner");
        QVERIFY(model.updateOdpocet(changed, kFirmaId).isSaved());
        QCOMPARE(notes(model.dphOdpocty()), QStringList{"toner"});

        QVERIFY(model.deleteOdpocet(model.dphOdpocty().first(), kFirmaId));
        QVERIFY(model.dphOdpocty().isEmpty());
        QVERIFY(DatabaseRepository().getDphOdpocty(kFirmaId).isEmpty());

        // The add, update and delete each emit the deduction signal once, and none touches the
        // invoice list.
        QCOMPARE(odpocty.size(), 3);
        QCOMPARE(faktury.size(), 0);
    }

    void deletingOneDeductionKeepsTheOthers()
    {
        store(odpocet(QDate(2025, 3, 1), 100, "první"));
        store(odpocet(QDate(2025, 3, 2), 200, "druhá"));
        PrijateFakturyViewModel model;
        model.loadFaktury(kFirmaId);
        // The newest deduction, "druhá" dated 2 Mar, is first in the list, so only "první" should
        // remain.
        QVERIFY(model.deleteOdpocet(model.dphOdpocty().first(), kFirmaId));
        QCOMPARE(notes(model.dphOdpocty()), QStringList{"první"});
    }

    void deductionWithoutIdIsNotDeleted()
    {
        store(odpocet(QDate(2025, 3, 1), 100, "první"));
        PrijateFakturyViewModel model;
        model.loadFaktury(kFirmaId);
        QSignalSpy odpocty(&model, &PrijateFakturyViewModel::dphOdpoctyChanged);
        DphOdpocetPolozka withoutId = model.dphOdpocty().first();
        // Without an id, deleteOdpocet returns false, emits no signal and leaves the stored row in
        // place.
        withoutId.id = std::nullopt;
        QVERIFY(!model.deleteOdpocet(withoutId, kFirmaId));
        QCOMPARE(odpocty.size(), 0);
        QCOMPARE(DatabaseRepository().getDphOdpocty(kFirmaId).size(), 1);
    }

    void failedWritesChangeNothing_data()
    {
        QTest::addColumn<QString>("write");
        QTest::newRow("add invoice") << "addFaktura";
        QTest::newRow("update invoice") << "updateFaktura";
        QTest::newRow("update invoice without id") << "updateFakturaWithoutId";
        QTest::newRow("add deduction") << "addOdpocet";
        QTest::newRow("update deduction") << "updateOdpocet";
        QTest::newRow("delete deduction") << "deleteOdpocet";
    }
    void failedWritesChangeNothing()
    {
        QFETCH(QString, write);
        store(prijata("Alfa", "FV-1", QDate(2025, 3, 1)));
        store(odpocet(QDate(2025, 3, 1), 100, "papír"));
        PrijateFakturyViewModel model;
        model.loadFaktury(kFirmaId);
        // Inserts, updates and deletes on both tables are all made to fail, so each write path
        // hits a failing statement.
        for (const char* operation : {"INSERT", "UPDATE", "DELETE"}) {
            makeWritesFail("prijate_faktury", operation);
            makeWritesFail("dph_odpocty", operation);
        }
        // The spies start after the load, so only signals from the failed write are counted.
        QSignalSpy faktury(&model, &PrijateFakturyViewModel::fakturyChanged);
        QSignalSpy odpocty(&model, &PrijateFakturyViewModel::dphOdpoctyChanged);

        // These copies come from the loaded lists and still carry their stored ids.
        PrijataFaktura faktura = model.faktury().first();
        DphOdpocetPolozka polozka = model.dphOdpocty().first();
        bool stored = true;
        if (write == "addFaktura")
            stored = model.addFaktura(prijata("Beta", "FV-2", QDate(2025, 3, 2)), kFirmaId).isSaved();
        else if (write == "updateFaktura")
            stored = model.updateFaktura(faktura, kFirmaId).isSaved();
        else if (write == "updateFakturaWithoutId") {
            // With its id cleared, the update is expected to fail as well, without a signal.
            faktura.id = std::nullopt;
            stored = model.updateFaktura(faktura, kFirmaId).isSaved();
        } else if (write == "addOdpocet")
            stored = model.addOdpocet(odpocet(QDate(2025, 3, 2), 5), kFirmaId).isSaved();
        else if (write == "updateOdpocet")
            stored = model.updateOdpocet(polozka, kFirmaId).isSaved();
        else
            stored = model.deleteOdpocet(polozka, kFirmaId);

        // Each failed write leaves both lists as loaded and emits nothing.
        QVERIFY(!stored);
        QCOMPARE(faktury.size(), 0);
        QCOMPARE(odpocty.size(), 0);
        QCOMPARE(suppliers(model.faktury()), QStringList{"Alfa"});
        QCOMPARE(notes(model.dphOdpocty()), QStringList{"papír"});
    }

    void selectionsAndFlagsStayUntilChanged()
    {
        PrijateFakturyViewModel model;
        QSignalSpy add(&model, &PrijateFakturyViewModel::showAddDialogChanged);
        model.setShowAddDialog(true);
        // Setting the same value again emits no second signal.
        model.setShowAddDialog(true);
        QCOMPARE(add.size(), 1);
        const PrijataFaktura first = prijata("Alfa", "FV-1", QDate(2025, 3, 1));
        model.setSelectedFaktura(first);
        // Opening and closing the edit dialog leaves the selected invoice in place.
        model.setShowEditDialog(true);
        model.setShowEditDialog(false);
        QCOMPARE(model.selectedFaktura()->dodavatelNazev, QStringLiteral("Alfa"));
    }
};

REDADORO_TEST_MAIN(TestPrijateFakturyViewModel)
#include "TestPrijateFakturyViewModel.moc"
