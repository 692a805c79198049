/*
 * Exercises FirmyViewModel against a fresh database in every test. It covers the static save check
 * that names the refused field, asynchronous list loading, and how the current company moves when
 * companies are deleted one by one or in bulk. It also covers the selection set and how add and
 * update report duplicates, failed writes and stored saves. Lists and alert flags are published
 * after the calls return, so each test reads the synchronous result first and then waits with
 * QTRY_ for what comes later. The helpers build companies by name and look up ids in a loaded
 * list, and loadWith stores the given names, loads the list and picks the current company.
 */
#include "TestMain.h"

#include "FirmyViewModel.h"
#include "FreshDatabase.h"

#include <QSignalSpy>

using namespace companiestest;

namespace {
// Builds a company with only a name and an optional IČO. Its id stays empty, which the tests use
// to show that deleting or updating without an id changes nothing.
Firma firmaNamed(const QString& nazev, std::optional<QString> ico = std::nullopt)
{
    Firma firma;
    firma.nazev = nazev;
    firma.ico = ico;
    return firma;
}

// Returns the id of the first company with exactly this name, or an empty optional when none
// matches; the check after a deletion relies on that empty result.
std::optional<qint64> idOf(const QList<Firma>& firmy, const QString& nazev)
{
    for (const Firma& firma : firmy)
        if (firma.nazev == nazev)
            return firma.id;
    return std::nullopt;
}
} // namespace

class TestFirmyViewModel : public QObject
{
    Q_OBJECT

    // A view model showing the given companies (beside "Moje firma"), with `current` as its company.
    void loadWith(FirmyViewModel& model, const QStringList& names, const QString& current)
    {
        for (const QString& name : names)
            storeFirma(name);
        model.loadFirmy();
        // Waits for the published list: the stored names plus the company a fresh database already
        // holds, so three names give four entries.
        QTRY_COMPARE(model.firmy().size(), names.size() + 1);
        // The current id is set only after the list is in, because the name has to be resolved to
        // an id from that list.
        model.setCurrentFirmaId(*idOf(model.firmy(), current));
    }

private slots:
    // Each test starts from a new database, so ids and the default company are the same in every
    // case.
    void init() { startWithFreshDatabase(); }

    // What a company save refuses, named by field, with the message the editor shows.
    void malformedCompanyIsRefusedNamingTheField_data()
    {
        QTest::addColumn<QString>("dic");
        QTest::addColumn<double>("sazba");
        QTest::addColumn<QString>("cUfo");
        QTest::addColumn<QString>("cPracufo");
        QTest::addColumn<QString>("cOkec");
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("message");
        // -1 marks rows the check must accept. The other rows carry the CheckedField as an int so
        // that it fits a data column.
        const int none = -1;
        const auto field = [](FirmyViewModel::CheckedField f) { return int(f); };
        // Empty texts become absent fields and 21 % is in range, so nothing is refused.
        QTest::newRow("all empty") << "" << 21.0 << ""
                                   << ""
                                   << "" << none << "";
        // Blanks around the DIČ and a rate of exactly 0 are accepted, so the lower rate bound is
        // inclusive.
        QTest::newRow("all well formed") << " CZ12345678 " << 0.0 << "451"
                                         << "2001"
                                         << "62010" << none << "";
        // The upper bound 100 passes, as do a lowercase cz prefix with ten digits and a six-digit
        // activity code.
        QTest::newRow("rate 100, DIČ in small letters") << "cz1234567890" << 100.0 << ""
                                                        << ""
                                                        << "620100" << none << "";
        QTest::newRow("rate -5") << "" << -5.0 << ""
                                 << ""
                                 << "" << field(FirmyViewModel::CheckedField::sazbaDph)
                                 << "Sazba DPH musí být od 0 do 100 %.";
        QTest::newRow("rate 150") << "" << 150.0 << ""
                                  << ""
                                  << "" << field(FirmyViewModel::CheckedField::sazbaDph)
                                  << "Sazba DPH musí být od 0 do 100 %.";
        QTest::newRow("office code abc") << "" << 21.0 << "abc"
                                         << ""
                                         << "" << field(FirmyViewModel::CheckedField::cUfo)
                                         << "Kód finančního úřadu musí mít 1 až 3 číslice.";
        QTest::newRow("office code of four digits") << "" << 21.0 << "4510"
                                                    << ""
                                                    << "" << field(FirmyViewModel::CheckedField::cUfo)
                                                    << "Kód finančního úřadu musí mít 1 až 3 číslice.";
        QTest::newRow("workplace code of five digits") << "" << 21.0 << ""
                                                       << "20011"
                                                       << "" << field(FirmyViewModel::CheckedField::cPracufo)
                                                       << "Kód územního pracoviště musí mít 1 až 4 číslice.";
        // An eight-digit DIČ without CZ passes, together with a two-digit office code and a
        // four-digit workplace code.
        QTest::newRow("specialised tax office, DIČ without CZ") << "12345678" << 21.0 << "13"
                                                                << "4000"
                                                                << "" << none << "";
        QTest::newRow("office code 1, workplace 12") << "" << 21.0 << "1"
                                                     << "12"
                                                     << "" << none << "";
        // Five or six digits pass (62010 and 620100 above), but seven digits are refused.
        QTest::newRow("activity code of seven digits")
            << "" << 21.0 << ""
            << ""
            << "6201000" << field(FirmyViewModel::CheckedField::cOkec)
            << "Kód hlavní činnosti (CZ-NACE) musí mít 5 nebo 6 číslic.";
        QTest::newRow("DIČ of letters")
            << "CZABCDEFGH" << 21.0 << ""
            << ""
            << "" << field(FirmyViewModel::CheckedField::dic)
            << "DIČ musí být prázdné, nebo 8 až 10 číslic (s CZ na začátku, nebo bez něj).";
        // Only the CZ prefix is accepted; another country's prefix fails with the same message as
        // letters do.
        QTest::newRow("DIČ of another country")
            << "SK1234567890" << 21.0 << ""
            << ""
            << "" << field(FirmyViewModel::CheckedField::dic)
            << "DIČ musí být prázdné, nebo 8 až 10 číslic (s CZ na začátku, nebo bez něj).";
    }
    void malformedCompanyIsRefusedNamingTheField()
    {
        QFETCH(QString, dic);
        QFETCH(double, sazba);
        QFETCH(QString, cUfo);
        QFETCH(QString, cPracufo);
        QFETCH(QString, cOkec);
        QFETCH(int, field);
        QFETCH(QString, message);
        Firma firma = firmaNamed(QStringLiteral("Gama"));
        // Empty strings in the table become absent optionals rather than empty strings.
        const auto optional = [](const QString& text) {
            return text.isEmpty() ? std::nullopt : std::optional<QString>(text);
        };
        firma.dic = optional(dic);
        firma.sazbaDph = sazba;
        firma.cUfo = optional(cUfo);
        firma.cPracufo = optional(cPracufo);
        firma.cOkec = optional(cOkec);
        // refusal is static, so it needs neither a database nor a loaded model.
        const std::optional<FirmyViewModel::Refusal> refusal = FirmyViewModel::refusal(firma);
        // A refusal must exist exactly when the row names a field.
        QCOMPARE(refusal.has_value(), field >= 0);
        if (!refusal)
            return;
        QCOMPARE(int(refusal->field), field);
        QCOMPARE(refusal->message, message);
    }

    void newViewModelLoadsNothingUntilAsked()
    {
        FirmyViewModel model;
        QVERIFY(model.firmy().isEmpty());
        QVERIFY(!model.aktivniFirma());
        // Before any load the current id defaults to 1, the id of the company a fresh database
        // starts with, yet aktivniFirma is empty because no list is loaded.
        QCOMPARE(model.currentFirmaId(), 1);
        // The short wait shows that the constructor schedules no load of its own.
        QTest::qWait(20);
        QVERIFY(model.firmy().isEmpty());
    }

    void listIsPublishedAfterTheCallReturnsWithTheActiveCompany()
    {
        storeFirma("Beta");
        FirmyViewModel model;
        model.setCurrentFirmaId(*idOf(DatabaseRepository().getFirmy(), "Beta"));
        model.loadFirmy();
        // loadFirmy returns before the list is published, so the list is still empty right after
        // the call.
        QVERIFY(model.firmy().isEmpty());
        // Beta plus the default company.
        QTRY_COMPARE(model.firmy().size(), 2);
        QCOMPARE(model.aktivniFirma()->nazev, QString("Beta"));

        // An id with no stored company: after the reload there is no active company at all, not a
        // fallback to another one.
        model.setCurrentFirmaId(999);
        model.loadFirmy();
        QTRY_VERIFY(!model.aktivniFirma());
    }

    void deletingACompanyMovesTheCurrentOneOnlyWhenItWasCurrent_data()
    {
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("deleted");
        QTest::addColumn<QString>("expectedCurrent");
        // Deleting the current Alfa moves to Beta, and deleting the current Gama moves to Alfa.
        // The new current company is the first one in the list that was not deleted. Deleting a
        // company that is not current leaves the current one as it was.
        QTest::newRow("first of the list is current") << "Alfa"
                                                      << "Alfa"
                                                      << "Beta";
        QTest::newRow("later one is current") << "Gama"
                                              << "Gama"
                                              << "Alfa";
        QTest::newRow("another one is deleted") << "Beta"
                                                << "Gama"
                                                << "Beta";
    }

    void deletingACompanyMovesTheCurrentOneOnlyWhenItWasCurrent()
    {
        QFETCH(QString, current);
        QFETCH(QString, deleted);
        QFETCH(QString, expectedCurrent);
        FirmyViewModel model;
        loadWith(model, {"Alfa", "Beta", "Gama"}, current);
        // The list is copied before the deletion, because the deleted company's id and the
        // expected id are looked up after the model's list has lost it.
        const QList<Firma> before = model.firmy();

        model.deleteFirma(storedFirma(*idOf(before, deleted)));

        // The current id changes as soon as deleteFirma returns, while the reloaded list arrives
        // later.
        QCOMPARE(model.currentFirmaId(), *idOf(before, expectedCurrent));
        // Three of the four companies remain.
        QTRY_COMPARE(model.firmy().size(), 3);
        QVERIFY(!idOf(model.firmy(), deleted));
        QCOMPARE(model.aktivniFirma()->nazev, expectedCurrent);
    }

    void companyWithoutIdIsNotDeleted()
    {
        FirmyViewModel model;
        loadWith(model, {"Alfa"}, "Alfa");
        // Same name as the stored Alfa but no id: nothing is deleted, so deletion goes by id and
        // not by name.
        model.deleteFirma(firmaNamed("Alfa"));
        QCOMPARE(storedNames(), QStringList({"Alfa", "Moje firma"}));
    }

    void bulkDeletionMovesToTheFirstUnselectedCompanyAndEndsSelection()
    {
        FirmyViewModel model;
        loadWith(model, {"Alfa", "Beta", "Gama"}, "Beta");
        model.setIsSelectionMode(true);
        // Both Alfa and the current Beta are selected, so the current company must move to Gama,
        // the first company in the list that is not selected.
        model.toggleSelection(idOf(model.firmy(), "Alfa"));
        model.toggleSelection(idOf(model.firmy(), "Beta"));
        const qint64 gamaId = *idOf(model.firmy(), "Gama");

        model.deleteSelectedFirmy();

        // The current id is reset at once, and the selection and selection mode are both cleared
        // by the same call.
        QCOMPARE(model.currentFirmaId(), gamaId);
        QVERIFY(model.selectedFirmaIds().isEmpty());
        QVERIFY(!model.isSelectionMode());
        QCOMPARE(storedNames(), QStringList({"Gama", "Moje firma"}));
        QTRY_COMPARE(model.firmy().size(), 2);
        QCOMPARE(model.aktivniFirma()->nazev, QString("Gama"));
    }

    void bulkDeletionOfOtherCompaniesKeepsTheCurrentOne()
    {
        FirmyViewModel model;
        loadWith(model, {"Alfa", "Beta"}, "Beta");
        const qint64 betaId = model.currentFirmaId();
        // toggleSelection works without selection mode being switched on first.
        model.toggleSelection(idOf(model.firmy(), "Alfa"));
        model.deleteSelectedFirmy();
        QCOMPARE(model.currentFirmaId(), betaId);
        QCOMPARE(storedNames(), QStringList({"Beta", "Moje firma"}));
    }

    void deletingEveryCompanyBringsBackTheDefaultCompanyAsCurrent_data()
    {
        QTest::addColumn<bool>("bulk");
        QTest::newRow("single deletion of the last company") << false;
        QTest::newRow("bulk deletion of every company") << true;
    }

    void deletingEveryCompanyBringsBackTheDefaultCompanyAsCurrent()
    {
        QFETCH(bool, bulk);
        FirmyViewModel model;
        if (bulk) {
            // Selecting the whole list, Alfa and the default company, makes the bulk path delete
            // every company.
            loadWith(model, {"Alfa"}, "Alfa");
            for (const Firma& firma : model.firmy())
                model.toggleSelection(firma.id);
            model.deleteSelectedFirmy();
        } else {
            // Only the default company exists, so deleting it removes the last company.
            loadWith(model, {}, "Moje firma");
            model.deleteFirma(model.firmy().first());
        }

        // Read straight from the store rather than from the model, to see what the deletion left
        // behind.
        const QList<Firma> stored = DatabaseRepository().getFirmy();
        QCOMPARE(stored.size(), 1);
        QCOMPARE(stored.first().nazev, FirmyViewModel::kDefaultFirmaNazev);
        QCOMPARE(stored.first().sazbaDph, 21.0);
        QVERIFY(stored.first().plavecDph && stored.first().aktivni);
        // An id above 1 shows that the default company was stored as a new row rather than keeping
        // the old id 1.
        QVERIFY(*stored.first().id > 1);
        // The current id follows the new row at once, before the list is reloaded.
        QCOMPARE(model.currentFirmaId(), *stored.first().id);
        QTRY_COMPARE(model.firmy().size(), 1);
        QCOMPARE(model.aktivniFirma()->nazev, QString("Moje firma"));
    }

    void togglingTwiceRestoresTheSelectionAndAnAbsentIdChangesNothing()
    {
        FirmyViewModel model;
        // Toggling works on bare ids, so no list has to be loaded.
        model.toggleSelection(5);
        QCOMPARE(model.selectedFirmaIds(), QSet<qint64>({5}));
        // An absent id, as a company without one would give, leaves the set as it is.
        model.toggleSelection(std::nullopt);
        QCOMPARE(model.selectedFirmaIds(), QSet<qint64>({5}));
        model.toggleSelection(7);
        model.toggleSelection(5);
        QCOMPARE(model.selectedFirmaIds(), QSet<qint64>({7}));
        // clearSelection empties the set and also turns selection mode off.
        model.clearSelection();
        QVERIFY(model.selectedFirmaIds().isEmpty());
        QVERIFY(!model.isSelectionMode());
    }

    void duplicateShowsItsMessageAfterTheCallAndDoesNotReload_data()
    {
        QTest::addColumn<bool>("update");
        QTest::addColumn<QString>("nazev");
        QTest::addColumn<QString>("ico");
        QTest::addColumn<QString>("message");
        // Each case runs twice, once through addFirma and once through updateFirma, with the row
        // name prefixed by the path.
        for (const bool update : {false, true}) {
            const char* kind = update ? "update: " : "add: ";
            // Name matching ignores case, so ALFA and alfa both hit the stored Alfa, and the
            // message quotes the name as typed.
            QTest::addRow("%sname taken, no IČO", kind)
                << update << "ALFA" << QString() << "Firma s názvem \"ALFA\" již existuje.";
            // An empty IČO counts as none, so the message speaks of the name only.
            QTest::addRow("%sname taken, empty IČO", kind) << update << "alfa"
                                                           << ""
                                                           << "Firma s názvem \"alfa\" již existuje.";
            // A new name with the stored IČO gets the message that names both.
            QTest::addRow("%sIČO taken", kind)
                << update << "Nová"
                << "12345678"
                << "Firma s názvem \"Nová\" nebo IČO \"12345678\" již existuje.";
        }
    }

    void duplicateShowsItsMessageAfterTheCallAndDoesNotReload()
    {
        QFETCH(bool, update);
        QFETCH(QString, nazev);
        QFETCH(QString, ico);
        QFETCH(QString, message);
        storeFirma("Alfa", "12345678");
        FirmyViewModel model;
        QSignalSpy reloads(&model, &FirmyViewModel::firmyChanged);
        // A null QString means no IČO, while an empty one is passed on as an empty IČO.
        Firma firma = firmaNamed(nazev, ico.isNull() ? std::nullopt : std::optional<QString>(ico));
        if (update)
            firma.id = 1; // "Moje firma" takes the other company's name or IČO

        const SaveOutcome outcome = update ? model.updateFirma(firma) : model.addFirma(firma);

        QCOMPARE(outcome.kind, SaveOutcome::Kind::duplicate);
        QVERIFY(!outcome.id);
        // The flag is not raised inside the call but published afterwards, so it is false right
        // after the call and true once the event loop has run.
        QVERIFY(!model.showDuplicateError());
        QTRY_VERIFY(model.showDuplicateError());
        QCOMPARE(model.duplicateErrorMessage(), message);
        QVERIFY(!model.showSaveError());
        // Waiting past the second reload delay shows that a refused save triggers neither reload.
        QTest::qWait(int(FirmyViewModel::kSecondReloadDelay.count()) + 50);
        QCOMPARE(reloads.count(), 0);
        // Both names are unchanged; in the update case the default company kept its own name.
        QCOMPARE(storedNames(), QStringList({"Alfa", "Moje firma"}));
    }

    void storedSaveReportsTheIdAndReloadsNowAndShortlyAfter_data()
    {
        QTest::addColumn<bool>("update");
        QTest::newRow("add") << false;
        QTest::newRow("update") << true;
    }

    void storedSaveReportsTheIdAndReloadsNowAndShortlyAfter()
    {
        QFETCH(bool, update);
        FirmyViewModel model;
        QSignalSpy reloads(&model, &FirmyViewModel::firmyChanged);
        Firma firma = firmaNamed("Delta", "87654321");
        // In the update case the default company, id 1, is renamed Delta.
        if (update)
            firma.id = 1;

        const SaveOutcome outcome = update ? model.updateFirma(firma) : model.addFirma(firma);

        QVERIFY(outcome.isSaved());
        QVERIFY(outcome.id && *outcome.id > 0);
        QCOMPARE(DatabaseRepository().getFirma(*outcome.id)->nazev, QString("Delta"));
        // The first reload comes shortly after the save.
        QTRY_COMPARE(reloads.count(), 1);
        // Halfway through the second delay no further reload has come, so the second reload waits
        // for the full delay.
        QTest::qWait(int(FirmyViewModel::kSecondReloadDelay.count()) / 2);
        QCOMPARE(reloads.count(), 1);
        QTRY_COMPARE(reloads.count(), 2);
        QVERIFY(!model.showDuplicateError());
        QVERIFY(!model.showSaveError());
    }

    void failedWriteShowsAnErrorAlertNotTheDuplicateText_data()
    {
        QTest::addColumn<bool>("update");
        QTest::addColumn<QString>("message");
        // A failed insert reads the list as a stored one does; a failed update leaves it alone.
        QTest::addColumn<int>("reloads");
        QTest::newRow("insert") << false
                                << "Firmu \"Delta\" se nepodařilo uložit do databáze. Zkuste to prosím znovu."
                                << 2;
        QTest::newRow("update")
            << true << "Změny firmy \"Delta\" se nepodařilo uložit do databáze. Zkuste to prosím znovu." << 0;
    }

    void failedWriteShowsAnErrorAlertNotTheDuplicateText()
    {
        QFETCH(bool, update);
        QFETCH(QString, message);
        QFETCH(int, reloads);
        // Company writes of this statement kind are made to fail, so the save reaches the database
        // and fails there instead of being refused as a duplicate.
        makeCompanyWritesFail(update ? "UPDATE" : "INSERT");
        FirmyViewModel model;
        QSignalSpy published(&model, &FirmyViewModel::firmyChanged);
        Firma firma = firmaNamed("Delta");
        if (update)
            firma.id = 1;

        const SaveOutcome outcome = update ? model.updateFirma(firma) : model.addFirma(firma);

        QCOMPARE(outcome.kind, SaveOutcome::Kind::failed);
        QVERIFY(!outcome.id);
        QTRY_VERIFY(model.showSaveError());
        QCOMPARE(model.saveErrorMessage(), message);
        QVERIFY(!model.showDuplicateError());
        // A failed insert leaves no row, and a failed update leaves the default company with its
        // old name.
        QCOMPARE(storedNames(), QStringList({"Moje firma"}));
        // The count is taken after the second reload delay, so both reloads of a failed insert
        // have had time to arrive.
        QTest::qWait(int(FirmyViewModel::kSecondReloadDelay.count()) + 50);
        QCOMPARE(published.count(), reloads);
    }

    void updateOfACompanyWithoutIdDoesNothing()
    {
        FirmyViewModel model;
        QSignalSpy reloads(&model, &FirmyViewModel::firmyChanged);
        // A company without an id cannot be updated. The outcome is not saved, and no alert or
        // reload follows.
        const SaveOutcome outcome = model.updateFirma(firmaNamed("Delta"));
        QVERIFY(!outcome.isSaved());
        QTest::qWait(20);
        QCOMPARE(reloads.count(), 0);
        QVERIFY(!model.showSaveError() && !model.showDuplicateError());
        QCOMPARE(storedNames(), QStringList({"Moje firma"}));
    }
};

REDADORO_TEST_MAIN(TestFirmyViewModel)
#include "TestFirmyViewModel.moc"
