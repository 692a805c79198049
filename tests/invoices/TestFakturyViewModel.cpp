/*
 * Tests the invoice list view model against a fresh database in every test. Each test seeds
 * invoices through the fixture helpers, then calls loadFaktury, setSearchText, addFaktura,
 * updateFaktura, deleteFaktura or exportFaktury, and counts the change signals with QSignalSpy. A
 * write returns a SaveOutcome; in these tests only a saved write emits fakturyChanged and reloads
 * the list, while a duplicate or failed one emits nothing. The store is then read back through
 * DatabaseRepository to show that a refused write left no row or item behind. Each data-driven
 * test pairs a _data slot, which defines columns and rows, with a slot of the same name that
 * fetches them.
 */
#include "TestMain.h"

#include "FakturyViewModel.h"
#include "InvoiceFixture.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

using namespace invoicetest;

// The invoice list's state: loading, the search by number, the writes with their outcomes and the
// reload after each, and the CSV export with its alerts.
class TestFakturyViewModel : public QObject
{
    Q_OBJECT

    qint64 m_klientId = 0;

private slots:
    // QTest runs this before every test slot, so each test starts from an empty store with one
    // client. The QVERIFY stops the test here if the client was not stored, because every invoice
    // the test stores later refers to m_klientId.
    void init()
    {
        startWithFreshDatabase();
        m_klientId = storeKlient(QStringLiteral("Alfa s.r.o."));
        QVERIFY(m_klientId > 0);
    }

    // Two of the invoices share 2025-03-01, and the expected list settles that tie with 202500003
    // (stored first) ahead of 202500002, so any change to the store's secondary ordering shows up
    // here.
    void loadListsTheCompanysInvoicesNewestFirst()
    {
        storeFaktura(QStringLiteral("202500001"), QDate(2025, 1, 5), m_klientId);
        storeFaktura(QStringLiteral("202500003"), QDate(2025, 3, 1), m_klientId);
        storeFaktura(QStringLiteral("202500002"), QDate(2025, 3, 1), m_klientId);
        Firma jina;
        jina.nazev = QStringLiteral("Jiná firma");
        const qint64 jinaId = DatabaseRepository().addFirma(jina);
        // This invoice belongs to the other company and carries the newest date, so it would head
        // the list if loading ignored the company id.
        storeFaktura(QStringLiteral("202500009"), QDate(2025, 4, 1), storeKlient("Beta", jinaId), jinaId);

        FakturyViewModel model;
        QSignalSpy changed(&model, &FakturyViewModel::fakturyChanged);
        model.loadFaktury(kFirmaId);
        // One load emits exactly one fakturyChanged.
        QCOMPARE(changed.count(), 1);
        QCOMPARE(numbers(model.faktury()), (QStringList{"202500003", "202500002", "202500001"}));
        // With no search text the filtered list is the full list.
        QCOMPARE(numbers(model.filteredFaktury()), numbers(model.faktury()));
    }

    // Taken together, the rows show a case-insensitive substring match on the number that still
    // counts diacritics and separators. For example, "fv-" finds "FV-2025-0004", "fa" misses
    // "FÁ2025" because Á is not A, and "fv2" misses "fv 2025 0003" because a space sits between
    // the v and the 2.
    void searchLooksAtTheNumberOnly_data()
    {
        QTest::addColumn<QString>("search");
        QTest::addColumn<QStringList>("found");
        // Listed newest first: the order of the dates below.
        const QStringList all{"FV-2025-0004", "fv 2025 0003", "FÁ2025", "2025/0001"};
        QTest::newRow("empty lists all") << "" << all;
        QTest::newRow("lower case finds upper case") << "fv-" << QStringList{"FV-2025-0004"};
        QTest::newRow("upper case finds lower case") << "FV" << QStringList{"FV-2025-0004", "fv 2025 0003"};
        QTest::newRow("diacritics count") << "fa" << QStringList{};
        QTest::newRow("diacritics found as typed") << "fá" << QStringList{"FÁ2025"};
        QTest::newRow("letters split by another character") << "fv2" << QStringList{};
        QTest::newRow("one space") << " " << QStringList{"fv 2025 0003"};
        QTest::newRow("digits in all") << "2025" << all;
        // The client stored in init is named Alfa, so a search that also looked at client names
        // would return all four invoices here.
        QTest::newRow("client name is not searched") << "Alfa" << QStringList{};
        QTest::newRow("nothing matches") << "xyz" << QStringList{};
    }
    void searchLooksAtTheNumberOnly()
    {
        QFETCH(QString, search);
        QFETCH(QStringList, found);
        // The dates rise in storing order, so the newest-first list is the reverse of that order
        // and matches `all` above.
        storeFaktura(QStringLiteral("2025/0001"), QDate(2025, 1, 1), m_klientId);
        storeFaktura(QStringLiteral("FÁ2025"), QDate(2025, 2, 1), m_klientId);
        storeFaktura(QStringLiteral("fv 2025 0003"), QDate(2025, 3, 1), m_klientId);
        storeFaktura(QStringLiteral("FV-2025-0004"), QDate(2025, 4, 1), m_klientId);
        FakturyViewModel model;
        model.loadFaktury(kFirmaId);
        QSignalSpy changed(&model, &FakturyViewModel::searchTextChanged);
        model.setSearchText(search);
        // Setting empty text on a new model emits nothing, so searchTextChanged fires only when
        // the text really changes.
        QCOMPARE(changed.count(), search.isEmpty() ? 0 : 1);
        QCOMPARE(numbers(model.filteredFaktury()), found);
        // Filtering narrows only filteredFaktury; faktury() keeps all four invoices.
        QCOMPARE(model.faktury().size(), 4);
        // Clearing the search lists every invoice again, in the store's order.
        model.setSearchText(QString());
        QCOMPARE(numbers(model.filteredFaktury()), numbers(model.faktury()));
    }

    // The search text survives the reload that addFaktura triggers. "b" finds nothing before the
    // add and finds "B-2" afterwards, because the filter runs again over the reloaded list.
    void searchFollowsAReload()
    {
        storeFaktura(QStringLiteral("A-1"), QDate(2025, 1, 1), m_klientId);
        FakturyViewModel model;
        model.loadFaktury(kFirmaId);
        model.setSearchText(QStringLiteral("b"));
        QVERIFY(model.filteredFaktury().isEmpty());
        Faktura nova = faktura(QStringLiteral("B-2"), QDate(2025, 2, 1), m_klientId);
        // An empty item list is still a valid invoice to add.
        QVERIFY(model.addFaktura(nova, {}, kFirmaId).isSaved());
        QCOMPARE(numbers(model.filteredFaktury()), QStringList{"B-2"});
    }

    // The invoice is written to the company passed to addFaktura, so it must show up under tretiId
    // and nowhere else.
    void addStoresInTheActiveCompanyAndReloads()
    {
        Firma treti;
        treti.nazev = QStringLiteral("Třetí");
        const qint64 tretiId = DatabaseRepository().addFirma(treti);
        FakturyViewModel model;
        model.loadFaktury(tretiId);
        // The spy starts after loadFaktury, so the single signal it expects comes from the reload
        // that follows the add.
        QSignalSpy changed(&model, &FakturyViewModel::fakturyChanged);
        // The editor names company 1; the active company decides.
        const SaveOutcome outcome =
            model.addFaktura(faktura(QStringLiteral("X1"), QDate(2025, 5, 1), m_klientId, 1),
                             {polozka(QStringLiteral("Práce"), 2, 500)}, tretiId);
        QVERIFY(outcome.isSaved());
        QVERIFY(outcome.id && *outcome.id > 0);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(numbers(model.faktury()), QStringList{"X1"});
        QCOMPARE(model.faktury().first().firmaId, tretiId);
        // Neither company 1, named by the editor, nor the fixture's company receives the invoice.
        QVERIFY(DatabaseRepository().getFaktury(1).isEmpty());
        QVERIFY(DatabaseRepository().getFaktury(kFirmaId).isEmpty());
        // The item is stored under the id that the outcome returns.
        QCOMPARE(DatabaseRepository().getPolozkyFaktury(*outcome.id).size(), 1);
    }

    void aNumberTheCompanyUsesIsADuplicateAndStoresNothing_data()
    {
        QTest::addColumn<bool>("update");
        QTest::newRow("add") << false;
        QTest::newRow("update") << true;
    }
    // The second invoice's date is newer than both stored ones. An add would therefore head the
    // list, and an update would rename 202500002. Neither happens: the stored numbers stay in date
    // order, and the second invoice keeps its item "Druhá", so a duplicate replaces no items
    // either.
    void aNumberTheCompanyUsesIsADuplicateAndStoresNothing()
    {
        QFETCH(bool, update);
        storeFaktura(QStringLiteral("202500001"), QDate(2025, 1, 1), m_klientId, kFirmaId,
                     {polozka(QStringLiteral("Původní"), 1, 100)});
        const qint64 secondId = storeFaktura(QStringLiteral("202500002"), QDate(2025, 1, 2), m_klientId,
                                             kFirmaId, {polozka(QStringLiteral("Druhá"), 1, 100)});
        FakturyViewModel model;
        model.loadFaktury(kFirmaId);
        QSignalSpy changed(&model, &FakturyViewModel::fakturyChanged);
        Faktura f = faktura(QStringLiteral("202500001"), QDate(2025, 2, 1), m_klientId);
        if (update)
            f.id = secondId;
        const QList<PolozkaFaktury> polozky{polozka(QStringLiteral("Nová"), 1, 1)};
        const SaveOutcome outcome =
            update ? model.updateFaktura(f, polozky, kFirmaId) : model.addFaktura(f, polozky, kFirmaId);
        QCOMPARE(outcome.kind, SaveOutcome::Kind::duplicate);
        QCOMPARE(changed.count(), 0);
        QCOMPARE(numbers(DatabaseRepository().getFaktury(kFirmaId)), (QStringList{"202500002", "202500001"}));
        QCOMPARE(DatabaseRepository().getPolozkyFaktury(secondId).first().nazev, QStringLiteral("Druhá"));
    }

    // An update that keeps the invoice's own number is not treated as a duplicate of itself. The
    // model was never loaded, yet afterwards it lists one invoice, so a saved update reloads the
    // company passed to it.
    void keepingItsOwnNumberIsNoDuplicate()
    {
        const qint64 id = storeFaktura(QStringLiteral("202500001"), QDate(2025, 1, 1), m_klientId);
        FakturyViewModel model;
        Faktura f = faktura(QStringLiteral("202500001"), QDate(2025, 1, 3), m_klientId);
        f.id = id;
        f.poznamka = QStringLiteral("Opraveno");
        QVERIFY(model.updateFaktura(f, {polozka(QStringLiteral("A"), 1, 1)}, kFirmaId).isSaved());
        QCOMPARE(DatabaseRepository().getFaktura(id)->poznamka,
                 std::optional<QString>(QStringLiteral("Opraveno")));
        QCOMPARE(model.faktury().size(), 1);
    }

    void aDatabaseFailureIsAFailure_data()
    {
        QTest::addColumn<bool>("update");
        QTest::newRow("add") << false;
        QTest::newRow("update") << true;
    }
    // The two triggers abort every insert and update on faktury. They are created after invoice
    // "1" is stored, so the seed succeeds and only the model's own write fails. The outcome is
    // failed, no signal is sent and the list still holds only "1".
    void aDatabaseFailureIsAFailure()
    {
        QFETCH(bool, update);
        const qint64 id = storeFaktura(QStringLiteral("1"), QDate(2025, 1, 1), m_klientId);
        exec("CREATE TRIGGER refuse_insert BEFORE INSERT ON faktury BEGIN SELECT RAISE(ABORT, 'disk'); END");
        exec("CREATE TRIGGER refuse_update BEFORE UPDATE ON faktury BEGIN SELECT RAISE(ABORT, 'disk'); END");
        FakturyViewModel model;
        model.loadFaktury(kFirmaId);
        QSignalSpy changed(&model, &FakturyViewModel::fakturyChanged);
        Faktura f = faktura(QStringLiteral("2"), QDate(2025, 1, 2), m_klientId);
        if (update)
            f.id = id;
        const SaveOutcome outcome =
            update ? model.updateFaktura(f, {}, kFirmaId) : model.addFaktura(f, {}, kFirmaId);
        QCOMPARE(outcome.kind, SaveOutcome::Kind::failed);
        QCOMPARE(changed.count(), 0);
        QCOMPARE(numbers(model.faktury()), QStringList{"1"});
    }

    void updatingAnInvoiceThatIsNotStoredFails_data()
    {
        QTest::addColumn<std::optional<qint64>>("id");
        QTest::newRow("no id") << std::optional<qint64>();
        QTest::newRow("deleted meanwhile") << std::optional<qint64>(4242);
    }
    // A missing id, or an id under which nothing is stored in this fresh database, makes the
    // update fail. The empty store afterwards shows that the update does not fall back to an
    // insert.
    void updatingAnInvoiceThatIsNotStoredFails()
    {
        QFETCH(std::optional<qint64>, id);
        FakturyViewModel model;
        Faktura f = faktura(QStringLiteral("1"), QDate(2025, 1, 2), m_klientId);
        f.id = id;
        QCOMPARE(model.updateFaktura(f, {polozka(QStringLiteral("A"), 1, 1)}, kFirmaId).kind,
                 SaveOutcome::Kind::failed);
        QVERIFY(DatabaseRepository().getFaktury(kFirmaId).isEmpty());
    }

    // Newest first, so faktury().first() is invoice "2", the one stored with two items. Deleting
    // it also removes those items from the store.
    void deleteRemovesTheInvoiceWithItsItemsAndReloads()
    {
        const qint64 keep = storeFaktura(QStringLiteral("1"), QDate(2025, 1, 1), m_klientId);
        const qint64 gone =
            storeFaktura(QStringLiteral("2"), QDate(2025, 1, 2), m_klientId, kFirmaId,
                         {polozka(QStringLiteral("A"), 1, 1), polozka(QStringLiteral("B"), 1, 1)});
        FakturyViewModel model;
        model.loadFaktury(kFirmaId);
        QVERIFY(model.deleteFaktura(model.faktury().first(), kFirmaId));
        QCOMPARE(numbers(model.faktury()), QStringList{"1"});
        QVERIFY(DatabaseRepository().getPolozkyFaktury(gone).isEmpty());
        // Deleting the same invoice again, or one without an id, changes nothing and still reloads.
        QSignalSpy changed(&model, &FakturyViewModel::fakturyChanged);
        Faktura f;
        f.id = gone;
        // Both calls return true and each one reloads, which gives the two signals counted below,
        // while invoice "1" remains.
        QVERIFY(model.deleteFaktura(f, kFirmaId));
        QVERIFY(model.deleteFaktura(Faktura{}, kFirmaId));
        QCOMPARE(changed.count(), 2);
        QCOMPARE(model.faktury().first().id, std::optional<qint64>(keep));
    }

    // The sequence true, true, false changes the flag twice, so the repeated true emits nothing.
    void flagsAnnounceOnlyChanges()
    {
        FakturyViewModel model;
        QSignalSpy add(&model, &FakturyViewModel::showAddDialogChanged);
        model.setShowAddDialog(true);
        model.setShowAddDialog(true);
        model.setShowAddDialog(false);
        QCOMPARE(add.count(), 2);
        model.setSelectedFaktura(faktura(QStringLiteral("S"), QDate(2025, 1, 1), m_klientId));
        model.setShowDetailDialog(true);
        model.setShowDetailDialog(false);
        // The selection outlives its sheet.
        QCOMPARE(model.selectedFaktura()->cisloFaktury, QStringLiteral("S"));
    }

    // The search "0001" is set before exporting, yet the file holds both invoices, so the export
    // ignores the filter. The invoice stored inside the path callback is left out.
    void exportWritesEveryInvoiceAndTellsSo()
    {
        storeFaktura(QStringLiteral("202500001"), QDate(2025, 1, 1), m_klientId);
        storeFaktura(QStringLiteral("202500002"), QDate(2025, 2, 1), m_klientId);
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("faktury.csv"));
        FakturyViewModel model;
        model.loadFaktury(kFirmaId);
        model.setSearchText(QStringLiteral("0001"));
        QSignalSpy alert(&model, &FakturyViewModel::showExportResultChanged);
        model.exportFaktury(kFirmaId, [&] {
            // What is stored while the panel is open is not in this export.
            storeFaktura(QStringLiteral("202500003"), QDate(2025, 3, 1), m_klientId);
            return path;
        });
        QCOMPARE(alert.count(), 1);
        QVERIFY(model.showExportResult());
        QVERIFY(!model.exportFailed());
        QCOMPARE(model.exportResultTitle(), QStringLiteral("Export dokončen"));
        QCOMPARE(model.exportResultMessage(), QStringLiteral("Seznam faktur byl úspěšně uložen jako CSV."));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QStringList lines =
            QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // A header and two rows; the invoice stored during the callback is absent.
        QCOMPARE(lines.size(), 3);
        QCOMPARE(
            lines.at(0),
            QStringLiteral("Číslo faktury,Typ,Datum vystavení,Datum splatnosti,Částka,DPH,Bez DPH,Stav"));
        // Rows are newest first, with the raw type value, ISO dates and amounts to one decimal
        // place. The fixture's invoice is due 14 days after issue, and 1000.0 base plus 210.0 VAT
        // (21 %) gives 1210.0. The state column ends the line and is not checked.
        QVERIFY(lines.at(1).startsWith(
            QStringLiteral("202500002,faktura,2025-02-01,2025-02-15,1210.0,210.0,1000.0,")));
        QVERIFY(lines.at(2).startsWith(QStringLiteral("202500001,")));
    }

    // The noun follows the count: 1 takes "fakturu", 2 to 4 take "faktury", and 5 or more take
    // "faktur". Twenty-two also takes "faktur", so the middle form depends on the whole count, not
    // its last digit. With zero the list line is empty and the export says only the saved
    // sentence.
    void unreadableInvoicesAreCountedOnTheListAndInTheExport_data()
    {
        QTest::addColumn<int>("unreadable");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("exportMessage");
        const QString reason = QStringLiteral("uloženou částku nebo datum se nepodařilo přečíst.");
        const QString saved = QStringLiteral("Seznam faktur byl úspěšně uložen jako CSV.");
        QTest::newRow("none") << 0 << "" << saved;
        QTest::newRow("one") << 1 << "1 fakturu nelze zobrazit: " + reason
                             << saved + " 1 fakturu nebylo možné exportovat: " + reason;
        QTest::newRow("two") << 2 << "2 faktury nelze zobrazit: " + reason
                             << saved + " 2 faktury nebylo možné exportovat: " + reason;
        QTest::newRow("four") << 4 << "4 faktury nelze zobrazit: " + reason
                              << saved + " 4 faktury nebylo možné exportovat: " + reason;
        QTest::newRow("five") << 5 << "5 faktur nelze zobrazit: " + reason
                              << saved + " 5 faktur nebylo možné exportovat: " + reason;
        QTest::newRow("twenty-two") << 22 << "22 faktur nelze zobrazit: " + reason
                                    << saved + " 22 faktur nebylo možné exportovat: " + reason;
    }
    void unreadableInvoicesAreCountedOnTheListAndInTheExport()
    {
        QFETCH(int, unreadable);
        QFETCH(QString, line);
        QFETCH(QString, exportMessage);
        // Text in an amount column, a year 0 and a year 10000, as only an imported file can hold them.
        const QList<QByteArray> spoilers{"celkova_castka = 'tisíc'", "datum_vystaveni = '0000-01-01'",
                                         "datum_splatnosti = '10000-01-01'"};
        // N1 to N(unreadable+2) are stored on 1 to 24 January, and the first `unreadable` of them
        // are spoiled. The spoiler is picked by i % 3, so N1 gets the year-0 issue date, N2 the
        // year-10000 due date and N3 the text amount, then the cycle repeats. The last two always
        // stay readable, which is why the list holds two invoices.
        for (int i = 1; i <= unreadable + 2; ++i) {
            storeFaktura(QStringLiteral("N%1").arg(i), QDate(2025, 1, i), m_klientId);
            if (i <= unreadable) {
                const QByteArray sql = "UPDATE faktury SET " + spoilers.at(i % spoilers.size()) +
                                       " WHERE cislo_faktury = 'N" + QByteArray::number(i) + "'";
                exec(sql.constData());
            }
        }
        // Another company's unreadable invoice is not this one's concern.
        storeFaktura(QStringLiteral("JINA"), QDate(2025, 1, 1), storeKlient("Beta", 1), 1);
        // The other company's spoiled invoice does not raise this company's count, so the count is
        // kept per company.
        exec("UPDATE faktury SET celkova_castka = 'tisíc' WHERE cislo_faktury = 'JINA'");

        FakturyViewModel model;
        model.loadFaktury(kFirmaId);
        QCOMPARE(model.faktury().size(), 2);
        QCOMPARE(model.unreadableCount(), unreadable);
        QCOMPARE(model.unreadableText(), line);

        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("faktury.csv"));
        model.exportFaktury(kFirmaId, [&] { return path; });
        QVERIFY(!model.exportFailed());
        QCOMPARE(model.exportResultMessage(), exportMessage);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Header plus the two readable rows; unreadable invoices are not written.
        QCOMPARE(file.readAll().count('\n'), 3);
    }

    // An amount no invoice can hold (beyond 999 999 999 999,99 Kč either way, or not finite), which only a
    // file from outside can bring, makes the invoice unreadable as a text amount does: never shown as 0.
    void amountsNoInvoiceHoldsMakeItUnreadable_data()
    {
        // Each spoiler is written straight into the VELKA row with SQL, getting past whatever
        // checks a normal save would apply.
        QTest::addColumn<QByteArray>("spoiler");
        QTest::addColumn<bool>("readable");
        QTest::newRow("1,21 × 10^15 Kč")
            << QByteArray("celkova_castka = 1.21e15, dph_castka = 2.1e14, bez_dph_castka = 1e15") << false;
        // 9e999 is beyond double range, so SQLite reads it as infinity.
        QTest::newRow("infinity") << QByteArray("celkova_castka = 9e999") << false;
        QTest::newRow("VAT of minus infinity") << QByteArray("dph_castka = -9e999") << false;
        // -1e12 lies just past -999 999 999 999,99.
        QTest::newRow("base of a billion crowns more") << QByteArray("bez_dph_castka = -1e12") << false;
        // The bound itself still reads, so the limit is inclusive.
        QTest::newRow("the largest amount") << QByteArray("celkova_castka = 999999999999.99") << true;
    }
    void amountsNoInvoiceHoldsMakeItUnreadable()
    {
        QFETCH(QByteArray, spoiler);
        QFETCH(bool, readable);
        storeFaktura(QStringLiteral("A"), QDate(2025, 1, 1), m_klientId);
        storeFaktura(QStringLiteral("VELKA"), QDate(2025, 1, 2), m_klientId);
        storeFaktura(QStringLiteral("B"), QDate(2025, 1, 3), m_klientId);
        exec(QByteArray("UPDATE faktury SET " + spoiler + " WHERE cislo_faktury = 'VELKA'").constData());

        FakturyViewModel model;
        model.loadFaktury(kFirmaId);
        // A readable VELKA keeps its place by date, between B and A.
        QCOMPARE(numbers(model.faktury()),
                 readable ? QStringList({"B", "VELKA", "A"}) : QStringList({"B", "A"}));
        QCOMPARE(model.unreadableText(),
                 readable
                     ? QString()
                     : QStringLiteral("1 fakturu nelze zobrazit: uloženou částku nebo datum se nepodařilo "
                                      "přečíst."));
    }

    // A model that was never loaded still writes the UTF-8 header, ending in a newline, to the
    // chosen file.
    void exportOfACompanyWithoutInvoicesWritesTheHeader()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("faktury.csv"));
        FakturyViewModel model;
        model.exportFaktury(kFirmaId, [&] { return path; });
        QVERIFY(!model.exportFailed());
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(
            file.readAll(),
            QStringLiteral("Číslo faktury,Typ,Datum vystavení,Datum splatnosti,Částka,DPH,Bez DPH,Stav\n")
                .toUtf8());
    }

    void cancellingTheExportWritesNothingAndSaysNothing()
    {
        FakturyViewModel model;
        QSignalSpy alert(&model, &FakturyViewModel::showExportResultChanged);
        // An empty path from the callback means the user cancelled: no result alert, no file.
        model.exportFaktury(kFirmaId, [] { return QString(); });
        QCOMPARE(alert.count(), 0);
    }

    void aFailedExportWriteSaysWhy()
    {
        QTemporaryDir folder;
        // The subfolder "neni" does not exist, so writing fails. The message then carries a
        // non-empty reason after its prefix, and no file is left at the path.
        const QString path = folder.filePath(QStringLiteral("neni/faktury.csv"));
        FakturyViewModel model;
        model.exportFaktury(kFirmaId, [&] { return path; });
        QVERIFY(model.showExportResult());
        QVERIFY(model.exportFailed());
        QCOMPARE(model.exportResultTitle(), QStringLiteral("Chyba při ukládání"));
        QVERIFY(model.exportResultMessage().startsWith(QStringLiteral("Soubor se nepodařilo uložit: ")));
        QVERIFY(model.exportResultMessage().size() > QStringLiteral("Soubor se nepodařilo uložit: ").size());
        QVERIFY(!QFile::exists(path));
    }
};

REDADORO_TEST_MAIN(TestFakturyViewModel)
#include "TestFakturyViewModel.moc"
