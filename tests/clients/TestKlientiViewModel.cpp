/*
 * Tests the client list view model against a real database file that init empties before every
 * case. Each case seeds clients through DatabaseRepository or makes the database refuse writes
 * with a SQLite trigger, then drives the model. It checks the model's lists, its signals, its
 * Czech messages and log lines, and what the repository holds afterwards. Imports are checked both
 * through importKlienti, which finishes in one call, and through startImport, whose progress the
 * case waits for on the event loop.
 */
#include "TestMain.h"

#include "DatabaseManager.h"
#include "DatabaseRepository.h"
#include "KlientiViewModel.h"
#include "Log.h"
#include "MemoryKeyring.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <sqlite3.h>

namespace {
// Keeps the model's order, so a comparison also checks the order in which the model lists clients.
QStringList names(const QList<Klient>& klienti)
{
    QStringList result;
    for (const Klient& k : klienti)
        result.append(k.nazev);
    return result;
}

// Runs raw SQL on the application's own shared connection; the cases use it to install triggers
// that make inserts or updates fail. A failing QCOMPARE here returns only from this helper, but Qt
// Test still marks the case as failed.
void execute(const char* sql)
{
    char* error = nullptr;
    QCOMPARE(sqlite3_exec(DatabaseManager::shared().db(), sql, nullptr, nullptr, &error), SQLITE_OK);
}

// Gives 0 when no loaded client has that name or the matching client has no id, so call it only
// after loadKlienti.
qint64 idOf(const KlientiViewModel& model, const QString& nazev)
{
    for (const Klient& k : model.klienti()) {
        if (k.nazev == nazev)
            return k.id.value_or(0);
    }
    return 0;
}
} // namespace

// Each case builds its own KlientiViewModel. The shared repository is used only to seed rows and
// to read back what was really stored.
class TestKlientiViewModel : public QObject
{
    Q_OBJECT

    DatabaseRepository m_repository;

    // Stops at the first client the repository does not store, because QVERIFY returns from this
    // helper.
    void addClients(const QList<Klient>& klienti)
    {
        for (const Klient& k : klienti)
            QVERIFY(m_repository.addKlient(k) > 0);
    }

private slots:
    // Runs before every case. The first reset lets shared() report the path of a fresh manager,
    // and the file there is removed. The second reset makes the case's first use of shared() open
    // a new database rather than the handle of the removed file.
    void init()
    {
        redadoro::test::useMemoryKeyStore();
        DatabaseManager::resetSharedForTesting();
        QFile::remove(DatabaseManager::shared().dbPath());
        DatabaseManager::resetSharedForTesting();
    }

    // The "empty" row shows that filtered clients come in name order, although Novák is stored
    // first. "a" finds Alfa, Beta and Jan Svoboda but not Novák, whose only a is á. " " finds only
    // the name with a space, so the search text is not trimmed.
    void searchLooksAtNameEmailAndCityWithDiacritics_data()
    {
        QTest::addColumn<QString>("search");
        QTest::addColumn<QStringList>("found");
        const QStringList all{"Alfa", "Beta", "Jan Svoboda", "Novák"};
        QTest::newRow("empty shows all") << "" << all;
        QTest::newRow("city lower case") << "brno" << QStringList{"Novák"};
        QTest::newRow("city upper case") << "BRNO" << QStringList{"Novák"};
        QTest::newRow("name upper case with accent") << "NOVÁK" << QStringList{"Novák"};
        QTest::newRow("accent is significant") << "novak" << QStringList{};
        QTest::newRow("e-mail") << "ALFA.CZ" << QStringList{"Alfa"};
        QTest::newRow("IČO is not searched") << "12345678" << QStringList{};
        QTest::newRow("address is not searched") << "Dlouhá" << QStringList{};
        QTest::newRow("one space") << " " << QStringList{"Jan Svoboda"};
        QTest::newRow("letter in several") << "a" << QStringList{"Alfa", "Beta", "Jan Svoboda"};
    }
    // The rows are seeded without a company. They are loaded as company 1, the default company of
    // a new database.
    void searchLooksAtNameEmailAndCityWithDiacritics()
    {
        QFETCH(QString, search);
        QFETCH(QStringList, found);
        addClients({Klient{.nazev = "Novák", .mesto = "Brno"},
                    Klient{.nazev = "Alfa", .email = "info@alfa.cz"},
                    Klient{.nazev = "Beta", .ico = "12345678", .adresa = "Dlouhá 1"},
                    Klient{.nazev = "Jan Svoboda"}});
        KlientiViewModel model;
        // A new model holds no clients until loadKlienti is called.
        QVERIFY(model.klienti().isEmpty());
        model.loadKlienti(1);
        model.setSearchText(search);
        QCOMPARE(names(model.filteredKlienti()), found);
    }

    // The Klient's own firmaId of 5 is ignored; the company passed to addKlient decides where the
    // client is stored.
    void addStoresInTheGivenCompanyAndReloadsIt()
    {
        const qint64 druha = m_repository.addFirma(Firma{.nazev = "Druhá"});
        KlientiViewModel model;
        QSignalSpy reloads(&model, &KlientiViewModel::klientiChanged);
        const SaveOutcome outcome = model.addKlient(Klient{.firmaId = 5, .nazev = "Gama"}, druha);
        QCOMPARE(outcome.kind, SaveOutcome::Kind::saved);
        QVERIFY(outcome.id.value_or(0) > 0);
        // A successful add reloads the list exactly once, and the list then shows the company the
        // client went to.
        QCOMPARE(reloads.count(), 1);
        QCOMPARE(names(model.klienti()), QStringList{"Gama"});
        QCOMPARE(model.klienti().first().firmaId, druha);
        QVERIFY(!model.showDuplicateError());
    }

    // The duplicate check ignores case and surrounding spaces, yet the message quotes the name
    // exactly as typed, spaces included. With a non-empty IČO the message also names the IČO.
    void duplicateAddNamesTheClientAsTyped_data()
    {
        QTest::addColumn<Klient>("klient");
        QTest::addColumn<QString>("message");
        QTest::newRow("name differing in case and spaces")
            << Klient{.nazev = " ALFA ", .ico = ""}
            << "Klient s názvem \" ALFA \" již existuje v této firmě.";
        QTest::newRow("same IČO") << Klient{.nazev = "Jiná", .ico = "111"}
                                  << "Klient s názvem \"Jiná\" nebo IČO \"111\" již existuje v této firmě.";
    }
    void duplicateAddNamesTheClientAsTyped()
    {
        QFETCH(Klient, klient);
        QFETCH(QString, message);
        addClients({Klient{.nazev = "Alfa", .ico = "111"}});
        KlientiViewModel model;
        model.loadKlienti(1);
        // The spies start after loadKlienti, so they count only what the rejected add emits.
        QSignalSpy reloads(&model, &KlientiViewModel::klientiChanged);
        QSignalSpy alerts(&model, &KlientiViewModel::showDuplicateErrorChanged);

        // A duplicate raises its own alert without reloading. The generic error stays off and the
        // repository still holds the single client.
        QCOMPARE(model.addKlient(klient, 1).kind, SaveOutcome::Kind::duplicate);
        QCOMPARE(reloads.count(), 0);
        QCOMPARE(alerts.count(), 1);
        QVERIFY(model.showDuplicateError());
        QCOMPARE(model.duplicateErrorMessage(), message);
        QVERIFY(!model.showError());
        QCOMPARE(m_repository.getKlienti(1).size(), 1);
    }

    void failedAddIsAnErrorNotADuplicate()
    {
        // RAISE(ABORT) makes every insert into klienti fail. The model must report this as a save
        // failure, not as a duplicate.
        execute("CREATE TRIGGER no_insert BEFORE INSERT ON klienti BEGIN SELECT RAISE(ABORT, 'disk'); END");
        KlientiViewModel model;
        QCOMPARE(model.addKlient(Klient{.nazev = "Alfa"}, 1).kind, SaveOutcome::Kind::failed);
        QVERIFY(!model.showDuplicateError());
        QVERIFY(model.showError());
        QCOMPARE(model.errorTitle(), QStringLiteral("Chyba při ukládání"));
        QCOMPARE(model.errorMessage(), QStringLiteral("Klienta se nepodařilo uložit do databáze."));
    }

    // Checks both update outcomes on one client, then shows that a successful retry of the same
    // edit stores it.
    void updateTellsDuplicateFromFailure()
    {
        addClients({Klient{.nazev = "Alfa", .ico = "111"}, Klient{.nazev = "Beta"}});
        KlientiViewModel model;
        model.loadKlienti(1);
        // Index 1 is Beta because the loaded list is in name order.
        Klient beta = model.klienti().at(1);

        beta.nazev = "alfa";
        QCOMPARE(model.updateKlient(beta).kind, SaveOutcome::Kind::duplicate);
        QCOMPARE(model.duplicateErrorMessage(),
                 QStringLiteral("Klient s názvem \"alfa\" již existuje v této firmě."));
        QVERIFY(!model.showError());
        // Dismisses the duplicate alert, so the later check that it is off tests the failed
        // update, not a leftover.
        model.setShowDuplicateError(false);

        execute("CREATE TRIGGER no_update BEFORE UPDATE ON klienti BEGIN SELECT RAISE(ABORT, 'disk'); END");
        beta.nazev = "Beta s.r.o.";
        QCOMPARE(model.updateKlient(beta).kind, SaveOutcome::Kind::failed);
        QVERIFY(!model.showDuplicateError());
        QVERIFY(model.showError());
        QCOMPARE(model.errorMessage(), QStringLiteral("Změny klienta se nepodařilo uložit do databáze."));
        // After the failed update the list still shows the stored names, not the edited copy.
        QCOMPARE(names(model.klienti()), (QStringList{"Alfa", "Beta"}));

        execute("DROP TRIGGER no_update");
        QCOMPARE(model.updateKlient(beta).kind, SaveOutcome::Kind::saved);
        QCOMPARE(names(model.klienti()), (QStringList{"Alfa", "Beta s.r.o."}));
    }

    // A missing id is ignored without a signal. Toggling the same id twice adds it and then
    // removes it, which emits two signals.
    void toggleSelectionAddsAndRemoves()
    {
        KlientiViewModel model;
        QSignalSpy changes(&model, &KlientiViewModel::selectionChanged);
        model.toggleSelection(std::nullopt);
        QVERIFY(model.selectedKlientIds().isEmpty());
        QCOMPARE(changes.count(), 0);
        model.toggleSelection(7);
        QCOMPARE(model.selectedKlientIds(), QSet<qint64>{7});
        model.toggleSelection(7);
        QVERIFY(model.selectedKlientIds().isEmpty());
        QCOMPARE(changes.count(), 2);
    }

    // Bulk deletion works on the selected ids, not on what the search shows. The message counts 3
    // clients while only Alfa is visible, and confirming also removes the hidden Beta and Gama.
    void bulkDeletionDeletesHiddenSelectedClientsAndEndsSelectionMode()
    {
        addClients({Klient{.nazev = "Alfa"}, Klient{.nazev = "Beta"}, Klient{.nazev = "Gama"},
                    Klient{.nazev = "Delta"}});
        KlientiViewModel model;
        model.loadKlienti(1);
        model.setIsSelectionMode(true);
        for (const char* name : {"Alfa", "Beta", "Gama"})
            model.toggleSelection(idOf(model, QString::fromUtf8(name)));
        model.setSearchText("Alfa");
        QCOMPARE(model.deleteConfirmationMessage(),
                 QStringLiteral("Opravdu chcete smazat 3 vybraných klientů? Tato akce je nevratná."));

        model.confirmDeletion(1);
        QCOMPARE(names(model.klienti()), QStringList{"Delta"});
        QVERIFY(!model.isSelectionMode());
        QVERIFY(model.selectedKlientIds().isEmpty());
    }

    // A single client marked for deletion wins over the selection. Confirming deletes only Alfa,
    // clears the mark and keeps selection mode with Beta still selected.
    void singleDeletionGoesBeforeTheSelection()
    {
        addClients({Klient{.nazev = "Alfa"}, Klient{.nazev = "Beta"}});
        KlientiViewModel model;
        model.loadKlienti(1);
        model.setIsSelectionMode(true);
        model.toggleSelection(idOf(model, "Beta"));
        model.setKlientToDelete(model.klienti().first());
        QCOMPARE(model.deleteConfirmationMessage(),
                 QStringLiteral("Opravdu chcete smazat klienta \"Alfa\"? Tato akce je nevratná."));

        model.confirmDeletion(1);
        QCOMPARE(names(model.klienti()), QStringList{"Beta"});
        QVERIFY(!model.klientToDelete());
        QVERIFY(model.isSelectionMode());
        QCOMPARE(model.selectedKlientIds().size(), 1);
    }

    // Deleting an empty selection still leaves selection mode and reloads once. Nothing is pending
    // afterwards, so the confirmation message is empty.
    void emptyBulkDeletionStillEndsSelectionMode()
    {
        KlientiViewModel model;
        model.setIsSelectionMode(true);
        QSignalSpy reloads(&model, &KlientiViewModel::klientiChanged);
        model.deleteSelectedKlienti(1);
        QVERIFY(!model.isSelectionMode());
        QCOMPARE(reloads.count(), 1);
        QCOMPARE(model.deleteConfirmationMessage(), QString());
    }

    // cancelDeletion clears only the single client, while cancelSelection clears the selected ids
    // and selection mode.
    void cancellingForgetsTheSingleClientButKeepsTheSelection()
    {
        KlientiViewModel model;
        model.toggleSelection(3);
        model.setKlientToDelete(Klient{.id = 4, .nazev = "X"});
        model.cancelDeletion();
        QVERIFY(!model.klientToDelete());
        QCOMPARE(model.selectedKlientIds(), QSet<qint64>{3});
        model.cancelSelection();
        QVERIFY(model.selectedKlientIds().isEmpty());
        QVERIFY(!model.isSelectionMode());
    }

    // The model is never loaded, so the export reads company 1 from the repository. Empty fields
    // are kept as empty columns, and the city with a comma is quoted.
    void exportWritesTheFileSilently()
    {
        addClients({Klient{.nazev = "Alfa", .mesto = "Brno, střed"}});
        QTemporaryDir dir;
        KlientiViewModel model;
        QVERIFY(model.exportKlienti(1, dir.filePath("klienti.csv")));
        QVERIFY(!model.showError());
        QFile file(dir.filePath("klienti.csv"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(
            QString::fromUtf8(file.readAll()),
            QStringLiteral("Název,IČO,DIČ,Adresa,Město,PSČ,Email,Telefon\nAlfa,,,,\"Brno, střed\",,,\n"));
    }

    // The folder chybi does not exist inside the temporary directory, so writing fails. The
    // message carries some reason text after its fixed prefix.
    void failedExportIsReported()
    {
        QTemporaryDir dir;
        KlientiViewModel model;
        QVERIFY(!model.exportKlienti(1, dir.filePath("chybi/klienti.csv")));
        QVERIFY(model.showError());
        QCOMPARE(model.errorTitle(), QStringLiteral("Chyba při ukládání"));
        QVERIFY(model.errorMessage().startsWith(QStringLiteral("Soubor se nepodařilo uložit: ")));
        QVERIFY(model.errorMessage().size() > QStringLiteral("Soubor se nepodařilo uložit: ").size());
    }

    // Alfa is already stored, so the file's Alfa row is skipped as a duplicate and only Beta is
    // counted. A header alone or a lone space imports nothing, and the message then has no skipped
    // line.
    void importCountsStoredClientsAndTellsTheUser_data()
    {
        QTest::addColumn<QString>("csv");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QStringList>("stored");
        QTest::newRow("new and duplicate")
            << "Název,IČO\nBeta,222\nAlfa\n"
            << "Importováno 1 klientů\nPřeskočeno jako duplicitní (stejný název nebo IČO): 1"
            << QStringList{"Alfa", "Beta"};
        QTest::newRow("header only") << "Název,IČO\n"
                                     << "Importováno 0 klientů" << QStringList{"Alfa"};
        QTest::newRow("one space") << " "
                                   << "Importováno 0 klientů" << QStringList{"Alfa"};
    }
    void importCountsStoredClientsAndTellsTheUser()
    {
        QFETCH(QString, csv);
        QFETCH(QString, message);
        QFETCH(QStringList, stored);
        addClients({Klient{.nazev = "Alfa"}});
        KlientiViewModel model;
        // Captures log output, which holds only the first line of the result message.
        redadoro::LogCapture log;
        model.importKlienti(1, csv);
        QCOMPARE(names(model.klienti()), stored);
        QVERIFY(model.showImportResult());
        QCOMPARE(model.importResultMessage(), message);
        QCOMPARE(log.lines(), QStringList{message.section('\n', 0, 0)});
    }

    // An import is whole or nothing: a record the database refuses takes the others back with it.
    void importThatTheDatabaseRefusesPartlyStoresNothing()
    {
        execute("CREATE TRIGGER no_gama BEFORE INSERT ON klienti WHEN NEW.nazev = 'Gama' "
                "BEGIN SELECT RAISE(ABORT, 'disk'); END");
        KlientiViewModel model;
        redadoro::LogCapture log;
        const ExportImport::ImportResult result = model.importKlienti(1, "Název\nAlfa\nGama\nBeta\n");
        QCOMPARE(result.outcome, ExportImport::ImportOutcome::failed);
        QCOMPARE(result.imported, 0);
        QVERIFY(names(model.klienti()).isEmpty());
        QVERIFY(m_repository.getKlienti(1).isEmpty());
        QVERIFY(!model.showImportResult());
        QVERIFY(model.showError());
        QCOMPARE(model.errorTitle(), QStringLiteral("Chyba při ukládání"));
        QCOMPARE(model.errorMessage(), QStringLiteral("Klienta ze záznamu na řádku 3 se nepodařilo uložit do "
                                                      "databáze (disk). Import se proto celý vrátil, žádný "
                                                      "klient z něj nebyl uložen."));
        QCOMPARE(model.importStatus(), QStringLiteral("Import se nezdařil, žádný klient nebyl uložen."));
        QVERIFY(log.lines().contains(QStringLiteral("Importováno 0 klientů")));
    }

    // Each text is refused before any row is stored. Semicolons are recognised even when fields
    // contain commas and lines end in CRLF.
    void refusedImportSaysWhyAndStoresNothing_data()
    {
        QTest::addColumn<QString>("csv");
        QTest::addColumn<QString>("message");
        QTest::newRow("quote left open")
            << "Název,IČO\nBeta,2\n\"Zlomená uvozovka,2\nGama,3\n"
            << "Uvozovka otevřená na řádku 3 není uzavřena, takže by celý zbytek textu byl jediným polem. "
               "Doplňte chybějící uvozovku a zkuste to znovu. Nic nebylo importováno.";
        QTest::newRow("semicolons")
            << "Název;IČO\nBeta;2\n"
            << "Text je oddělený středníky, import ale čte sloupce oddělené čárkami. Uložte soubor jako "
               "CSV oddělené čárkami a zkuste to znovu. Nic nebylo importováno.";
        QTest::newRow("semicolons with commas inside fields")
            << "Název;IČO;Adresa\r\nStavby Novák, s.r.o.;12345678;Nádražní 5, Praha 2\r\nBeta;87654321;\r\n"
            << "Text je oddělený středníky, import ale čte sloupce oddělené čárkami. Uložte soubor jako "
               "CSV oddělené čárkami a zkuste to znovu. Nic nebylo importováno.";
        QTest::newRow("tabs")
            << "Název\tIČO\nStavby Novák, s.r.o.\t12345678\n"
            << "Text je oddělený tabulátory, import ale čte sloupce oddělené čárkami. Uložte "
               "soubor jako CSV oddělené čárkami a zkuste to znovu. Nic nebylo importováno.";
    }
    // A refused start never begins importing and emits importStateChanged once. It keeps the
    // refused result, leaves the status empty and shows the error dialog instead.
    void refusedImportSaysWhyAndStoresNothing()
    {
        QFETCH(QString, csv);
        QFETCH(QString, message);
        addClients({Klient{.nazev = "Alfa"}});
        KlientiViewModel model;
        QSignalSpy state(&model, &KlientiViewModel::importStateChanged);
        QVERIFY(!model.startImport(1, csv));
        QVERIFY(!model.isImporting());
        QVERIFY(model.showError());
        QCOMPARE(model.errorTitle(), QStringLiteral("Import nelze provést"));
        QCOMPARE(model.errorMessage(), message);
        QCOMPARE(model.lastImportResult()->outcome, ExportImport::ImportOutcome::refused);
        QVERIFY(model.importStatus().isEmpty());
        QCOMPARE(state.size(), 1);
        QCOMPARE(names(m_repository.getKlienti(1)), QStringList{"Alfa"});
    }

    // 3000 rows are enough for the import to run in turns. "Klient 7" already exists, so 2999 rows
    // are stored and 1 is skipped, giving 3000 clients in all.
    void startedImportRunsInTurnsAndTellsItsProgress()
    {
        addClients({Klient{.nazev = "Klient 7"}});
        QString csv = QStringLiteral("Název,IČO\n");
        for (int i = 0; i < 3000; ++i)
            csv += QStringLiteral("Klient %1,%2\n").arg(i).arg(30000000 + i);
        KlientiViewModel model;
        redadoro::LogCapture log;
        QSignalSpy state(&model, &KlientiViewModel::importStateChanged);
        QVERIFY(model.startImport(1, csv));
        QVERIFY(model.isImporting());
        // Counts in the status and the result use a no-break space as the thousands separator, as
        // in 3 000, while the log line has none.
        QCOMPARE(model.importStatus(), QStringLiteral("Probíhá import… Zpracováno záznamů: 0 / 3\u00a0000"));
        // A second start while one import runs is refused.
        QVERIFY(!model.startImport(1, csv));
        // Waits up to 60 s while processing events, which lets the remaining turns run.
        QTRY_VERIFY_WITH_TIMEOUT(!model.isImporting(), 60000);
        QVERIFY(state.size() >= 2);
        QCOMPARE(model.lastImportResult()->outcome, ExportImport::ImportOutcome::imported);
        QCOMPARE(model.klienti().size(), 3000);
        QVERIFY(model.showImportResult());
        QCOMPARE(
            model.importResultMessage(),
            QStringLiteral(
                "Importováno 2\u00a0999 klientů\nPřeskočeno jako duplicitní (stejný název nebo IČO): 1"));
        QCOMPARE(log.lines(), QStringList{"Importováno 2999 klientů"});
        QVERIFY(model.importStatus().isEmpty());
    }

    // Cancels right after the start, before any turn has run on the event loop.
    void cancelledImportStoresNothing()
    {
        QString csv = QStringLiteral("Název\n");
        for (int i = 0; i < 3000; ++i)
            csv += QStringLiteral("Klient %1\n").arg(i);
        KlientiViewModel model;
        QVERIFY(model.startImport(1, csv));
        model.cancelImport();
        QVERIFY(!model.isImporting());
        QCOMPARE(model.lastImportResult()->outcome, ExportImport::ImportOutcome::cancelled);
        QCOMPARE(model.importStatus(), QStringLiteral("Import byl zrušen, žádný klient nebyl uložen."));
        QVERIFY(!model.showImportResult());
        QVERIFY(!model.showError());
        // Lets any turn still queued run, so a late write would show up in the check below.
        QTest::qWait(50);
        QVERIFY(m_repository.getKlienti(1).isEmpty());
    }
};

// Supplies main for this test class.
REDADORO_TEST_MAIN(TestKlientiViewModel)
#include "TestKlientiViewModel.moc"
