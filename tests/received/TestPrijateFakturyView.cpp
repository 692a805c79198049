/*
 * Drives the received-invoice screen, PrijateFakturyView, and its two editors through real
 * widgets. Each test starts from a fresh database in init, stores records with the ReceivedFixture
 * helpers and then builds a ShownScreen, whose AppStateHost points at the test company and shows
 * the screen, which then lists that company's invoices and VAT deductions in two QListViews.
 * Widgets are found by object name, and input goes through QTest mouse and key events,
 * accessibility interfaces or the editors' buttons, so the same handlers run as for a user.
 * Editors built directly take a save callback returning a SaveOutcome, letting tests count or
 * capture what would be stored, and ScriptedDialogs records warnings without showing any.
 */
#include "TestMain.h"

#include "AppState.h"
#include "AppStateHost.h"
#include "DphOdpocetEditView.h"
#include "DphOdpocetRowDelegate.h"
#include "DphOdpoctyListModel.h"
#include "FormatCurrency.h"
#include "NumberField.h"
#include "PrijataFakturaEditView.h"
#include "PrijateFakturyListModel.h"
#include "PrijateFakturyView.h"
#include "PrijateFakturyViewModel.h"
#include "ReceivedFixture.h"
#include "ScriptedDialogs.h"
#include "SwitchToggle.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>

#include <memory>

using namespace receivedtest;

namespace {
// The screen hosted under its own AppState and shown, so it has loaded the company's records.
struct ShownScreen
{
    // Members are initialised in declaration order before the constructor body runs, so both the
    // host and the screen exist when the body uses them.
    std::unique_ptr<platform::AppStateHost> host = std::make_unique<platform::AppStateHost>();
    // Not deleted here: setContent hands the screen to the host, and the host outlives it only as
    // long as this struct does.
    PrijateFakturyView* screen = new PrijateFakturyView;

    // The company is set before the screen is placed and shown, so the records it lists are those
    // of firmaId; the default is the second company the fixture makes active.
    explicit ShownScreen(qint64 firmaId = kFirmaId)
    {
        host->appState()->setCurrentFirmaId(firmaId);
        host->setContent(screen);
        host->resize(1200, 900);
        host->show();
    }

    // Returns nullptr when no child has that name; tests dereference it directly, so a renamed
    // widget ends the test with a crash.
    template <typename T> T* find(const QString& name) const { return screen->findChild<T*>(name); }
    QListView* fakturyList() const { return find<QListView>(QStringLiteral("fakturyList")); }
    QListView* odpoctyList() const { return find<QListView>(QStringLiteral("odpoctyList")); }

    // Reads each row's accessible text, the text a screen reader would get, so the result has one
    // entry per model row.
    QStringList rows(QListView* list) const
    {
        QStringList result;
        for (int row = 0; row < list->model()->rowCount(); ++row)
            result.append(list->model()->index(row, 0).data(Qt::AccessibleTextRole).toString());
        return result;
    }

    // With no offset the click goes to the row's centre; an offset is a point in viewport
    // coordinates, so (0,0) cannot be asked for, as a null point means the centre.
    static void click(QListView* list, int row, const QPoint& offset = {})
    {
        const QRect rect = list->visualRect(list->model()->index(row, 0));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, offset.isNull() ? rect.center() : offset);
    }
};

// Looks a line edit up by object name anywhere below editor and returns nullptr if there is none.
QLineEdit* field(QWidget* editor, const char* name)
{
    return editor->findChild<QLineEdit*>(QString::fromLatin1(name));
}

// Types into a field as a user does, so the field's edit handlers run.
void type(QLineEdit* field, const QString& text)
{
    // Focus and select all first, so the typed text replaces whatever was there instead of being
    // added to it.
    field->setFocus();
    field->selectAll();
    // An empty text is typed as Backspace on the selection, so clearing a field also goes through
    // a key event and its handlers.
    if (text.isEmpty())
        QTest::keyClick(field, Qt::Key_Backspace);
    else
        QTest::keyClicks(field, text);
}
} // namespace

// The received-invoice screen with its widgets: what the two lists show, how rows open by mouse,
// keyboard and the accessibility bus, the deduction's delete, and the editors' fields, saving and the
// warning after a failed save.
class TestPrijateFakturyView : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls init before every test function and before every data row, so no test sees
    // another's records.
    void init() { startWithFreshDatabase(); }

    // With no invoices at all the empty-state text stays even while the search field holds text,
    // and its add button opens a new-invoice editor.
    void companyWithoutInvoicesShowsTheEmptyStateAlsoWhileSearching()
    {
        ShownScreen shown;
        QVERIFY(shown.find<QLabel>("emptyStateText")->isVisible());
        QCOMPARE(shown.find<QLabel>("emptyStateText")->text(), QStringLiteral("Žádné přijaté faktury"));
        shown.find<QLineEdit>("searchField")->setText(QStringLiteral("abc"));
        QVERIFY(shown.find<QLabel>("emptyStateText")->isVisible());
        QTest::mouseClick(shown.find<QPushButton>("addFirstButton"), Qt::LeftButton);
        QVERIFY(shown.screen->openFakturaEditor());
        QCOMPARE(shown.screen->openFakturaEditor()->windowTitle(), QStringLiteral("Nová přijatá faktura"));
        shown.screen->openFakturaEditor()->reject();
        // Rejecting the editor clears the view model's flag for the add dialog, so the screen does
        // not reopen it.
        QVERIFY(!shown.screen->viewModel()->showAddDialog());
        // The header buttons work beside the empty state too.
        QTest::mouseClick(shown.find<QPushButton>("addOdpocetButton"), Qt::LeftButton);
        QVERIFY(shown.screen->openOdpocetEditor());
        QCOMPARE(shown.screen->openOdpocetEditor()->windowTitle(), QStringLiteral("Položka odpočtu DPH"));
    }

    // Once the company has an invoice, a search without matches shows an empty list rather than
    // the empty-state text.
    void searchWithoutMatchesShowsAnEmptyListNotTheEmptyState()
    {
        store(prijata(QStringLiteral("Alfa"), QStringLiteral("FV-1"), QDate(2025, 3, 5)));
        ShownScreen shown;
        shown.find<QLineEdit>("searchField")->setText(QStringLiteral("zzz"));
        QVERIFY(!shown.find<QLabel>("emptyStateText")->isVisible());
        QVERIFY(shown.fakturyList()->isVisible());
        QCOMPARE(shown.fakturyList()->model()->rowCount(), 0);
        // "alf" matches the supplier "Alfa", so the search ignores letter case and matches part of
        // a name.
        shown.find<QLineEdit>("searchField")->setText(QStringLiteral("alf"));
        QCOMPARE(shown.fakturyList()->model()->rowCount(), 1);
    }

    void invoiceRowShowsSupplierNumberTotalAndDate()
    {
        PrijataFaktura faktura =
            prijata(QStringLiteral("Papírna Novák"), QStringLiteral("FV-7"), QDate(2025, 3, 5));
        // prijata() gives a total of 1000 × 1,21 = 1210; it is set to 1210.5 here so the formatted
        // total shows a fraction.
        faktura.celkovaCastka = 1210.5;
        store(faktura);
        ShownScreen shown;
        const QModelIndex row = shown.fakturyList()->model()->index(0, 0);
        QCOMPARE(row.data(PrijateFakturyListModel::DodavatelRole).toString(),
                 QStringLiteral("Papírna Novák"));
        QCOMPARE(row.data(PrijateFakturyListModel::CisloDokladuRole).toString(), QStringLiteral("FV-7"));
        QCOMPARE(row.data(PrijateFakturyListModel::CastkaRole).toString(), formatCurrency(1210.5));
        QCOMPARE(row.data(PrijateFakturyListModel::DatumRole).toString(), QStringLiteral("05.03.2025"));
        // The accessible text joins supplier, number, formatted total and date with ", " in that
        // order.
        QCOMPARE(row.data(Qt::AccessibleTextRole).toString(), QStringLiteral("Papírna Novák, FV-7, ") +
                                                                  formatCurrency(1210.5) +
                                                                  QStringLiteral(", 05.03.2025"));
    }

    // A note is shown as stored, an empty one shows "Položka odpočtu DPH" instead, and a note of
    // spaces is not trimmed into the empty case.
    void deductionRowShowsDateNoteTotalAndParts_data()
    {
        QTest::addColumn<QString>("poznamka");
        QTest::addColumn<QString>("noteLine");
        QTest::newRow("note") << "toner"
                              << "toner";
        QTest::newRow("no note") << ""
                                 << "Položka odpočtu DPH";
        QTest::newRow("note of spaces is shown as it is") << "   "
                                                          << "   ";
    }
    void deductionRowShowsDateNoteTotalAndParts()
    {
        QFETCH(QString, poznamka);
        QFETCH(QString, noteLine);
        DphOdpocetPolozka polozka = odpocet(QDate(2025, 1, 7), 1000, poznamka);
        // With a base of 1000 and VAT of 210, the row's total is their sum, 1210, and the detail
        // line shows both parts.
        polozka.dphCastka = 210;
        store(polozka);
        ShownScreen shown;
        const QModelIndex row = shown.odpoctyList()->model()->index(0, 0);
        QCOMPARE(row.data(DphOdpoctyListModel::DatumRole).toString(), QStringLiteral("07.01.2025"));
        QCOMPARE(row.data(DphOdpoctyListModel::PoznamkaRole).toString(), noteLine);
        QCOMPARE(row.data(DphOdpoctyListModel::CelkemRole).toString(), formatCurrency(1210));
        QCOMPARE(row.data(DphOdpoctyListModel::DetailRole).toString(),
                 QStringLiteral("Základ: ") + formatCurrency(1000) + QStringLiteral(" · DPH: ") +
                     formatCurrency(210));
    }

    // Row 0 holds Alfa, stored first and dated 5 March, and row 1 Beta, dated 4 March; an edit
    // editor is titled "Upravit přijatou fakturu" and is filled from the clicked record.
    void clickingAnInvoiceOpensItsEditorAndTheNextClickTheNextOne()
    {
        store(prijata(QStringLiteral("Alfa"), QStringLiteral("FV-1"), QDate(2025, 3, 5)));
        store(prijata(QStringLiteral("Beta"), QStringLiteral("FV-2"), QDate(2025, 3, 4)));
        ShownScreen shown;
        ShownScreen::click(shown.fakturyList(), 0);
        QVERIFY(shown.screen->openFakturaEditor());
        QCOMPARE(shown.screen->openFakturaEditor()->windowTitle(),
                 QStringLiteral("Upravit přijatou fakturu"));
        QCOMPARE(field(shown.screen->openFakturaEditor(), "dodavatelField")->text(), QStringLiteral("Alfa"));
        shown.screen->openFakturaEditor()->closeButton()->click();
        // The editor pointer is cleared only after events are processed, hence QTRY_VERIFY rather
        // than an immediate check.
        QTRY_VERIFY(!shown.screen->openFakturaEditor());
        ShownScreen::click(shown.fakturyList(), 1);
        QVERIFY(shown.screen->openFakturaEditor());
        QCOMPARE(field(shown.screen->openFakturaEditor(), "dodavatelField")->text(), QStringLiteral("Beta"));
    }

    void rowsOpenByKeyboard_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("Return") << int(Qt::Key_Return);
        QTest::newRow("Enter") << int(Qt::Key_Enter);
        QTest::newRow("Space") << int(Qt::Key_Space);
    }
    // Return, Enter and Space each open the current row: Down moves from row 0 to row 1, so the
    // editor shows Beta, and in the deductions list the same key opens row 0's edit editor.
    void rowsOpenByKeyboard()
    {
        QFETCH(int, key);
        store(prijata(QStringLiteral("Alfa"), QStringLiteral("FV-1"), QDate(2025, 3, 5)));
        store(prijata(QStringLiteral("Beta"), QStringLiteral("FV-2"), QDate(2025, 3, 4)));
        store(odpocet(QDate(2025, 1, 7), 100, QStringLiteral("toner")));
        ShownScreen shown;
        QListView* list = shown.fakturyList();
        list->setFocus();
        list->setCurrentIndex(list->model()->index(0, 0));
        QTest::keyClick(list, Qt::Key_Down);
        QTest::keyClick(list, Qt::Key(key));
        QVERIFY(shown.screen->openFakturaEditor());
        QCOMPARE(field(shown.screen->openFakturaEditor(), "dodavatelField")->text(), QStringLiteral("Beta"));
        shown.screen->openFakturaEditor()->reject();

        QListView* odpocty = shown.odpoctyList();
        odpocty->setFocus();
        odpocty->setCurrentIndex(odpocty->model()->index(0, 0));
        QTest::keyClick(odpocty, Qt::Key(key));
        QVERIFY(shown.screen->openOdpocetEditor());
        QCOMPARE(shown.screen->openOdpocetEditor()->windowTitle(), QStringLiteral("Upravit položku odpočtu"));
    }

    // Tab must visit exactly these five widgets in this order, then the deductions list, then wrap
    // back to the first button.
    void tabReachesButtonsSearchAndBothLists()
    {
        store(prijata(QStringLiteral("Alfa"), QStringLiteral("FV-1"), QDate(2025, 3, 5)));
        store(odpocet(QDate(2025, 1, 7), 100));
        ShownScreen shown;
        // Keyboard focus only moves in an active window, so the test waits for activation before
        // setting focus.
        QVERIFY(QTest::qWaitForWindowActive(shown.host.get()));
        shown.find<QPushButton>("addFakturaButton")->setFocus();
        QStringList reached;
        for (int step = 0; step < 5; ++step) {
            reached.append(QApplication::focusWidget()->objectName());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        QCOMPARE(reached, (QStringList{"addFakturaButton", "addOdpocetButton", "searchField", "fakturyList",
                                       "addPolozkaButton"}));
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("odpoctyList"));
        // Nothing else takes a Tab stop: the next one is the first button again.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("addFakturaButton"));
    }

    // A screen reader sees each row with its text and opens it with the row's action.
    void rowsAreNamedAndOpenThroughTheAccessibilityBus()
    {
        store(prijata(QStringLiteral("Alfa"), QStringLiteral("FV-1"), QDate(2025, 3, 5)));
        ShownScreen shown;
        QAccessibleInterface* list = QAccessible::queryAccessibleInterface(shown.fakturyList());
        QVERIFY(list);
        QCOMPARE(list->text(QAccessible::Name), QStringLiteral("Přijaté faktury"));
        QAccessibleInterface* row = list->child(0);
        QVERIFY(row);
        QVERIFY(row->text(QAccessible::Name).startsWith(QStringLiteral("Alfa, FV-1")));
        QAccessibleActionInterface* actions = row->actionInterface();
        QVERIFY(actions);
        QVERIFY(!actions->actionNames().isEmpty());
        actions->doAction(actions->actionNames().first());
        QVERIFY(shown.screen->openFakturaEditor());
        QCOMPARE(field(shown.screen->openFakturaEditor(), "dodavatelField")->text(), QStringLiteral("Alfa"));
    }

    // Clicking the trash area of a row deletes that deduction at once: no editor, no confirmation,
    // no alert.
    void trashDeletesAtOnceWithoutOpeningTheItem()
    {
        store(odpocet(QDate(2025, 1, 7), 100, QStringLiteral("první")));
        store(odpocet(QDate(2025, 1, 8), 200, QStringLiteral("druhá")));
        platform::ScriptedDialogs dialogs;
        ShownScreen shown;
        QListView* list = shown.odpoctyList();
        const QRect first = list->visualRect(list->model()->index(0, 0));
        // DphOdpocetRowDelegate::trashArea maps a row rectangle to the trash icon's rectangle, so
        // the click hits the icon wherever the delegate draws it.
        ShownScreen::click(list, 0, DphOdpocetRowDelegate::trashArea(first).center());
        QVERIFY(!shown.screen->openOdpocetEditor());
        QVERIFY(dialogs.alerts().isEmpty());
        QVERIFY(dialogs.confirmations().isEmpty());
        // Row 0 held the one dated 8 January, so one record remains and it is the 7 January one
        // with note "první".
        QCOMPARE(DatabaseRepository().getDphOdpocty(kFirmaId).size(), 1);
        QCOMPARE(list->model()->index(0, 0).data(DphOdpoctyListModel::PoznamkaRole).toString(),
                 QStringLiteral("první"));

        // The last one by keyboard: the empty text comes back.
        list->setFocus();
        list->setCurrentIndex(list->model()->index(0, 0));
        // Delete on the last remaining row leaves the list empty; the list then hides and the
        // empty text shows in its place.
        QTest::keyClick(list, Qt::Key_Delete);
        QVERIFY(DatabaseRepository().getDphOdpocty(kFirmaId).isEmpty());
        QVERIFY(shown.find<QLabel>("odpoctyEmptyText")->isVisible());
        QCOMPARE(shown.find<QLabel>("odpoctyEmptyText")->text(),
                 QStringLiteral("Zatím žádné položky odpočtu."));
        QVERIFY(!list->isVisible());
    }

    // Three deductions dated 7, 8 and 9 January are listed with the 9 January one in row 0, so
    // current row 1 is "druhá", last holds "první" and first holds "třetí".
    void deleteKeepsTheFocusInTheDeductionsAndBackspaceDeletesNothing()
    {
        store(odpocet(QDate(2025, 1, 7), 100, QStringLiteral("první")));
        store(odpocet(QDate(2025, 1, 8), 200, QStringLiteral("druhá")));
        store(odpocet(QDate(2025, 1, 9), 300, QStringLiteral("třetí")));
        ShownScreen shown;
        shown.host->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(shown.host.get()));
        QListView* list = shown.odpoctyList();
        const auto noteAt = [list](int row) {
            return list->model()->index(row, 0).data(DphOdpoctyListModel::PoznamkaRole).toString();
        };
        list->setFocus();
        list->setCurrentIndex(list->model()->index(1, 0));
        const QString last = noteAt(2);
        const QString first = noteAt(0);

        // Backspace is not a delete key here; all three records stay.
        QTest::keyClick(list, Qt::Key_Backspace);
        QCOMPARE(DatabaseRepository().getDphOdpocty(kFirmaId).size(), 3);

        // The next row takes the deleted one's place.
        QTest::keyClick(list, Qt::Key_Delete);
        QCOMPARE(DatabaseRepository().getDphOdpocty(kFirmaId).size(), 2);
        QCOMPARE(QApplication::focusWidget(), list);
        QCOMPARE(list->currentIndex().row(), 1);
        QCOMPARE(noteAt(1), last);
        // The last row deleted: the one above it.
        QTest::keyClick(list, Qt::Key_Delete);
        QCOMPARE(QApplication::focusWidget(), list);
        QCOMPARE(list->currentIndex().row(), 0);
        QCOMPARE(noteAt(0), first);
        // None left: the list goes, the section's "Přidat položku" has the focus.
        QTest::keyClick(list, Qt::Key_Delete);
        QVERIFY(DatabaseRepository().getDphOdpocty(kFirmaId).isEmpty());
        QCOMPARE(QApplication::focusWidget(), shown.find<QPushButton>("addPolozkaButton"));
    }

    // Saving the first deduction swaps the empty text for the list and leaves the invoices alone:
    // fakturyChanged must not fire.
    void firstSavedDeductionReplacesTheEmptyTextWithoutReadingInvoices()
    {
        ShownScreen shown;
        QVERIFY(shown.find<QLabel>("odpoctyEmptyText")->isVisible());
        QSignalSpy faktury(shown.screen->viewModel(), &PrijateFakturyViewModel::fakturyChanged);
        QTest::mouseClick(shown.find<QPushButton>("addPolozkaButton"), Qt::LeftButton);
        DphOdpocetEditView* editor = shown.screen->openOdpocetEditor();
        QVERIFY(editor);
        type(field(editor, "bezDphField"), QStringLiteral("25000"));
        editor->saveButton()->click();
        QTRY_VERIFY(!shown.screen->openOdpocetEditor());
        QVERIFY(!shown.find<QLabel>("odpoctyEmptyText")->isVisible());
        QCOMPARE(shown.odpoctyList()->model()->rowCount(), 1);
        QCOMPARE(faktury.size(), 0);
        const DphOdpocetPolozka stored = DatabaseRepository().getDphOdpocty(kFirmaId).first();
        QCOMPARE(stored.zakladCastka, 25000.0);
        // 25000 × 0,21 = 5250, computed from the typed base alone.
        QCOMPARE(stored.dphCastka, 5250.0);
    }

    // A new invoice editor keeps "Uložit" disabled until supplier, number and base are given; VAT
    // and total are computed, read-only fields.
    void typedBaseGivesVatAndTotalAndSavesWhatIsShown()
    {
        ShownScreen shown;
        QTest::mouseClick(shown.find<QPushButton>("addFakturaButton"), Qt::LeftButton);
        PrijataFakturaEditView* editor = shown.screen->openFakturaEditor();
        QVERIFY(editor);
        QVERIFY(!editor->saveButton()->isEnabled());
        QCOMPARE(field(editor, "bezDphField")->placeholderText(), QStringLiteral("0,00"));
        QVERIFY(field(editor, "dphField")->isReadOnly());
        QVERIFY(field(editor, "celkemField")->isReadOnly());
        type(field(editor, "dodavatelField"), QStringLiteral("  Alfa Trading "));
        type(field(editor, "cisloDokladuField"), QStringLiteral("FV-1"));
        type(field(editor, "bezDphField"), QStringLiteral("1,50"));
        // 1,50 × 21 % = 0,315, shown rounded to 0,32, and the total 1,50 + 0,32 = 1,82.
        QCOMPARE(field(editor, "dphField")->text(), QStringLiteral("0,32"));
        QCOMPARE(field(editor, "celkemField")->text(), QStringLiteral("1,82"));
        // Leaving the field keeps the text as typed.
        QTest::keyClick(field(editor, "bezDphField"), Qt::Key_Tab);
        // Leaving the field does not reformat it to "1,50" or anything else; the text stays
        // exactly as typed.
        QCOMPARE(field(editor, "bezDphField")->text(), QStringLiteral("1,50"));
        QVERIFY(editor->saveButton()->isEnabled());
        editor->saveButton()->click();
        QTRY_VERIFY(!shown.screen->openFakturaEditor());

        const PrijataFaktura stored = DatabaseRepository().getPrijateFaktury(kFirmaId).first();
        // Surrounding spaces are dropped from the supplier on save.
        QCOMPARE(stored.dodavatelNazev, QStringLiteral("Alfa Trading"));
        QCOMPARE(stored.bezDphCastka, 1.5);
        // The saved VAT and total are the rounded values shown, 0.32 and 1.82, not 0.315 and
        // 1.815.
        QCOMPARE(stored.dphCastka, 0.32);
        QCOMPARE(stored.celkovaCastka, 1.82);
        // With no date of taxable supply entered, it is saved equal to the issue date.
        QCOMPARE(stored.datumZdanPlneni, std::optional<QDate>(stored.datumVystaveni));
        QCOMPARE(shown.fakturyList()->model()->rowCount(), 1);
    }

    void manualVatSwitchUnlocksTheVatField()
    {
        // Built directly without a record, the editor opens in its new-item state; the callback
        // stands for the database write and always reports success.
        DphOdpocetEditView editor(std::nullopt,
                                  [](const DphOdpocetPolozka&) { return SaveOutcome::saved(1); });
        editor.show();
        QCOMPARE(field(&editor, "dphField")->text(), QStringLiteral("0,00"));
        QCOMPARE(field(&editor, "celkemField")->text(), QStringLiteral("0,00"));
        QVERIFY(!editor.saveButton()->isEnabled());
        type(field(&editor, "bezDphField"), QStringLiteral("100"));
        auto* toggle = editor.findChild<SwitchToggle*>(QStringLiteral("customDphSwitch"));
        QVERIFY(toggle);
        // Switching to manual VAT makes the field editable and starts it at the computed 21,00 for
        // a base of 100.
        toggle->click();
        QVERIFY(!field(&editor, "dphField")->isReadOnly());
        QCOMPARE(field(&editor, "dphField")->text(), QStringLiteral("21,00"));
        type(field(&editor, "dphField"), QStringLiteral("15"));
        // The total follows the typed VAT: 100 + 15 = 115,00.
        QCOMPARE(field(&editor, "celkemField")->text(), QStringLiteral("115,00"));
        // Switching manual VAT off locks the field again but keeps the typed 15, unformatted, as
        // the record's VAT.
        toggle->click();
        QVERIFY(field(&editor, "dphField")->isReadOnly());
        QCOMPARE(field(&editor, "dphField")->text(), QStringLiteral("15"));
        QCOMPARE(editor.form().record().dphCastka, 15.0);
    }

    // A screen reader or a voice control that sets a field's text gets the same arithmetic as typing.
    void amountSetThroughTheAccessibilityBusRecomputes()
    {
        PrijataFakturaEditView editor(std::nullopt,
                                      [](const PrijataFaktura&) { return SaveOutcome::saved(1); });
        editor.show();
        QAccessibleInterface* base = QAccessible::queryAccessibleInterface(field(&editor, "bezDphField"));
        QVERIFY(base);
        // The accessible name is the field's label, with "*" marking a required field.
        QCOMPARE(base->text(QAccessible::Name), QStringLiteral("Základ DPH 21 % *"));
        base->setText(QAccessible::Value, QStringLiteral("1000"));
        QCOMPARE(field(&editor, "dphField")->text(), QStringLiteral("210,00"));
        // 1000 + 210 = 1210, grouped with a no-break space as the thousands separator.
        QCOMPARE(field(&editor, "celkemField")->text(), QStringLiteral("1\u00a0210,00"));
        QAccessible::queryAccessibleInterface(field(&editor, "dodavatelField"))
            ->setText(QAccessible::Value, QStringLiteral("Alfa"));
        QAccessible::queryAccessibleInterface(field(&editor, "cisloDokladuField"))
            ->setText(QAccessible::Value, QStringLiteral("FV-1"));
        // Setting supplier and number through the bus enables saving too.
        QVERIFY(editor.saveButton()->isEnabled());
    }

    // The VAT field is locked while "Zadat DPH ručně" is off, also to a value set through the
    // accessibility bus: the field goes back to the 21 % VAT and that is what is saved.
    void vatSetThroughTheAccessibilityBusWhileLockedIsIgnored_data()
    {
        // true runs the received-invoice editor, false the deduction editor.
        QTest::addColumn<bool>("faktura");
        QTest::newRow("received invoice") << true;
        QTest::newRow("deduction") << false;
    }
    void vatSetThroughTheAccessibilityBusWhileLockedIsIgnored()
    {
        QFETCH(bool, faktura);
        std::optional<PrijataFaktura> savedFaktura;
        std::optional<DphOdpocetPolozka> savedPolozka;
        // The editor is held through its QDialog base so both kinds share the code below;
        // saveButton needs the concrete type, hence the static_cast later.
        std::unique_ptr<QDialog> editor;
        if (faktura)
            editor = std::make_unique<PrijataFakturaEditView>(std::nullopt, [&](const PrijataFaktura& f) {
                savedFaktura = f;
                return SaveOutcome::saved(1);
            });
        else
            editor = std::make_unique<DphOdpocetEditView>(std::nullopt, [&](const DphOdpocetPolozka& p) {
                savedPolozka = p;
                return SaveOutcome::saved(1);
            });
        editor->show();
        // An invoice needs a supplier and a number before it can be saved; a deduction does not.
        if (faktura) {
            type(field(editor.get(), "dodavatelField"), QStringLiteral("Alfa"));
            type(field(editor.get(), "cisloDokladuField"), QStringLiteral("FV-1"));
        }
        type(field(editor.get(), "bezDphField"), QStringLiteral("1000"));
        QAccessibleInterface* dph = QAccessible::queryAccessibleInterface(field(editor.get(), "dphField"));
        QVERIFY(dph);
        // The VAT field is locked, so 999 from the bus is replaced by the computed 210,00 and the
        // total stays 1 210,00.
        dph->setText(QAccessible::Value, QStringLiteral("999"));
        QCOMPARE(field(editor.get(), "dphField")->text(), QStringLiteral("210,00"));
        QCOMPARE(field(editor.get(), "celkemField")->text(), QStringLiteral("1\u00a0210,00"));
        if (faktura) {
            static_cast<PrijataFakturaEditView*>(editor.get())->saveButton()->click();
            QVERIFY(savedFaktura);
            QCOMPARE(savedFaktura->dphCastka, 210.0);
            QCOMPARE(savedFaktura->celkovaCastka, 1210.0);
        } else {
            static_cast<DphOdpocetEditView*>(editor.get())->saveButton()->click();
            QVERIFY(savedPolozka);
            QCOMPARE(savedPolozka->dphCastka, 210.0);
        }
    }

    // An amount that does not read leaves "Uložit" enabled and in the Tab order; pressing it saves
    // nothing, says why under the field (also to a screen reader) and puts the focus there.
    void unreadableAmountIsToldAtSave_data()
    {
        QTest::addColumn<bool>("faktura");
        QTest::addColumn<QString>("fieldName");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::newRow("invoice, letters") << true << "bezDphField"
                                          << "abc"
                                          << "Neplatná částka";
        // 1e309 is beyond the largest double, so it does not read as a number at all.
        QTest::newRow("invoice, beyond a double") << true << "bezDphField"
                                                  << "1e309"
                                                  << "Neplatná částka";
        QTest::newRow("invoice, manual VAT") << true << "dphField"
                                             << "12abc"
                                             << "Neplatná částka";
        // 1e308 still reads as a double but exceeds the deduction's upper limit, so the message
        // includes the limit.
        QTest::newRow("deduction, 1e308") << false << "bezDphField"
                                          << "1e308"
                                          << "Neplatná částka (nejvýše 999\u00a0999\u00a0999,99 Kč)";
        QTest::newRow("deduction, letters") << false << "bezDphField"
                                            << "abc"
                                            << "Neplatná částka";
    }
    // For each row an editor is opened, the faulty amount is typed into the named field, and focus
    // is left elsewhere, so the check can see that saving moves it to the field.
    void unreadableAmountIsToldAtSave()
    {
        QFETCH(bool, faktura);
        QFETCH(QString, fieldName);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        int saves = 0;
        std::unique_ptr<QDialog> editor;
        QPushButton* save = nullptr;
        if (faktura) {
            auto* view = new PrijataFakturaEditView(std::nullopt, [&saves](const PrijataFaktura&) {
                ++saves;
                return SaveOutcome::saved(1);
            });
            editor.reset(view);
            save = view->saveButton();
        } else {
            auto* view = new DphOdpocetEditView(std::nullopt, [&saves](const DphOdpocetPolozka&) {
                ++saves;
                return SaveOutcome::saved(1);
            });
            editor.reset(view);
            save = view->saveButton();
        }
        editor->show();
        QVERIFY(QTest::qWaitForWindowActive(editor.get()));
        if (faktura) {
            type(field(editor.get(), "dodavatelField"), QStringLiteral("Alfa"));
            type(field(editor.get(), "cisloDokladuField"), QStringLiteral("FV-1"));
        }
        // Latin-1 bytes of the field name, which field() needs as a C string.
        const QByteArray name = fieldName.toLatin1();
        // For the VAT row a valid base is typed first and manual VAT switched on, since the VAT
        // field accepts typing only then.
        if (fieldName == QStringLiteral("dphField")) {
            type(field(editor.get(), "bezDphField"), QStringLiteral("100"));
            editor->findChild<SwitchToggle*>(QStringLiteral("customDphSwitch"))->click();
        } else {
            // Something else has the focus, so the save has to move it.
            type(field(editor.get(), "bezDphField"), typed);
            // For an invoice focus goes to the supplier field, for a deduction to the read-only
            // VAT field, which can still hold focus.
            field(editor.get(), faktura ? "dodavatelField" : "dphField")->setFocus();
        }
        // The faulty VAT is typed after manual VAT is on, and focus then goes to the base field.
        if (fieldName == QStringLiteral("dphField")) {
            type(field(editor.get(), "dphField"), typed);
            field(editor.get(), "bezDphField")->setFocus();
        }
        // The amount fields are ui::NumberField line edits, which carry the message and its label.
        auto* amount = qobject_cast<ui::NumberField*>(field(editor.get(), name.constData()));
        QVERIFY(amount);
        QVERIFY(save->isEnabled());
        // Saving stays reachable by keyboard so pressing it is what reveals the problem.
        QVERIFY(save->focusPolicy() & Qt::TabFocus);
        save->click();
        QCOMPARE(saves, 0);
        QVERIFY(editor->isVisible());
        // The faulty text is kept as typed for the user to correct.
        QCOMPARE(amount->text(), typed);
        QCOMPARE(amount->message(), message);
        // The same message is the field's accessible description, so a screen reader hears why the
        // save did not go through.
        QCOMPARE(amount->accessibleDescription(), message);
        QVERIFY(amount->messageLabel()->isVisible());
        QCOMPARE(QApplication::focusWidget(), amount);

        // Mended, the line goes and the save goes through.
        type(amount, QStringLiteral("10"));
        QVERIFY(amount->message().isEmpty());
        QVERIFY(!amount->messageLabel()->isVisible());
        save->click();
        QCOMPARE(saves, 1);
    }

    // Return in a field presses "Uložit" once it can be pressed; Escape closes without saving.
    void editorKeys()
    {
        QList<DphOdpocetPolozka> saved;
        DphOdpocetEditView editor(std::nullopt, [&saved](const DphOdpocetPolozka& p) {
            saved.append(p);
            return SaveOutcome::saved(1);
        });
        editor.show();
        QVERIFY(QTest::qWaitForWindowActive(&editor));
        QLineEdit* base = field(&editor, "bezDphField");
        // The base field has focus as soon as the editor is active.
        QCOMPARE(QApplication::focusWidget(), base);
        // The base is empty, so "Uložit" is disabled and Return neither saves nor closes.
        QTest::keyClick(base, Qt::Key_Return);
        QVERIFY(saved.isEmpty());
        QVERIFY(editor.isVisible());
        QTest::keyClicks(base, QStringLiteral("100"));
        QTest::keyClick(base, Qt::Key_Return);
        QCOMPARE(saved.size(), 1);
        // A base of 100 gives VAT 21, saved and then the editor closes.
        QCOMPARE(saved.first().dphCastka, 21.0);
        QVERIFY(!editor.isVisible());

        DphOdpocetEditView other(std::nullopt, [&saved](const DphOdpocetPolozka& p) {
            saved.append(p);
            return SaveOutcome::saved(2);
        });
        other.show();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        QTest::keyClicks(field(&other, "bezDphField"), QStringLiteral("100"));
        // Escape closes the second editor; its callback is never called, so saved still holds only
        // the first record.
        QTest::keyClick(field(&other, "bezDphField"), Qt::Key_Escape);
        QVERIFY(!other.isVisible());
        QCOMPARE(saved.size(), 1);
    }

    // The close button rejects the dialog even with every required field filled, and the save
    // callback is never called.
    void closeNeverSaves()
    {
        int saves = 0;
        PrijataFakturaEditView editor(std::nullopt, [&saves](const PrijataFaktura&) {
            ++saves;
            return SaveOutcome::saved(1);
        });
        editor.show();
        type(field(&editor, "dodavatelField"), QStringLiteral("Alfa"));
        type(field(&editor, "cisloDokladuField"), QStringLiteral("FV-1"));
        type(field(&editor, "bezDphField"), QStringLiteral("100"));
        editor.closeButton()->click();
        QCOMPARE(saves, 0);
        QCOMPARE(editor.result(), int(QDialog::Rejected));
    }

    // A received invoice or deduction dated outside 1990-2100 opens with its dates as stored; a save
    // without a touch keeps them, and a step of the day starts from the stored date.
    void storedDateOutsideTheYearsIsShownAndKept_data()
    {
        // invoice picks the received-invoice editor, which has issue and taxable supply dates;
        // otherwise the deduction editor with one date; shown is the expected text, step the day
        // step, stepped the date after it.
        QTest::addColumn<bool>("invoice");
        QTest::addColumn<QDate>("stored");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("step");
        QTest::addColumn<QDate>("stepped");
        // The range ends at the stored date: a step goes back towards 1990-2100.
        QTest::newRow("invoice of 1985")
            << true << QDate(1985, 1, 1) << "01.01.1985" << 1 << QDate(1985, 1, 2);
        QTest::newRow("invoice of 2205")
            << true << QDate(2205, 12, 30) << "30.12.2205" << -1 << QDate(2205, 12, 29);
        QTest::newRow("deduction of 1985")
            << false << QDate(1985, 1, 1) << "01.01.1985" << 1 << QDate(1985, 1, 2);
        QTest::newRow("deduction of 2205")
            << false << QDate(2205, 12, 30) << "30.12.2205" << -1 << QDate(2205, 12, 29);
    }
    // Each row runs twice, once saving untouched and once after stepping the day in every date
    // field, with a new editor each time.
    void storedDateOutsideTheYearsIsShownAndKept()
    {
        QFETCH(bool, invoice);
        QFETCH(QDate, stored);
        QFETCH(QString, shown);
        QFETCH(int, step);
        QFETCH(QDate, stepped);
        for (const bool stepping : {false, true}) {
            QList<QDate> saved;
            std::unique_ptr<PrijataFakturaEditView> fakturaEditor;
            std::unique_ptr<DphOdpocetEditView> odpocetEditor;
            QList<QDateEdit*> fields;
            if (invoice) {
                PrijataFaktura faktura = prijata(QStringLiteral("Alfa"), QStringLiteral("FV-1"), stored);
                faktura.id = 7;
                // Both invoice dates are set to the stored one, so both fields must show and keep
                // it.
                faktura.datumZdanPlneni = stored;
                fakturaEditor =
                    std::make_unique<PrijataFakturaEditView>(faktura, [&saved](const PrijataFaktura& f) {
                        // A missing date of taxable supply would be saved as a null QDate, which
                        // would fail the comparison below.
                        saved << f.datumVystaveni << f.datumZdanPlneni.value_or(QDate());
                        return SaveOutcome::saved(7);
                    });
                fields << fakturaEditor->findChild<QDateEdit*>(QStringLiteral("datumVystaveniField"))
                       << fakturaEditor->findChild<QDateEdit*>(QStringLiteral("datumZdanPlneniField"));
            } else {
                DphOdpocetPolozka polozka = odpocet(stored, 100);
                polozka.id = 7;
                odpocetEditor =
                    std::make_unique<DphOdpocetEditView>(polozka, [&saved](const DphOdpocetPolozka& p) {
                        saved << p.datumPlneni;
                        return SaveOutcome::saved(7);
                    });
                fields << odpocetEditor->findChild<QDateEdit*>(QStringLiteral("datumPlneniField"));
            }
            for (QDateEdit* date : fields) {
                QVERIFY(date);
                QCOMPARE(date->text(), shown);
                if (stepping) {
                    date->setCurrentSection(QDateTimeEdit::DaySection);
                    // A step of +1 from 1 January 1985 gives 2 January 1985, and -1 from 30
                    // December 2205 gives 29 December 2205.
                    date->stepBy(step);
                }
            }
            // save() is called directly, with no click, so the dates are saved as the fields hold
            // them.
            if (fakturaEditor)
                fakturaEditor->save();
            else
                odpocetEditor->save();
            // One saved date per field: two for an invoice, one for a deduction, each either
            // stored or stepped.
            QCOMPARE(saved, QList<QDate>(fields.size(), stepping ? stepped : stored));
        }
    }

    // A write the database refuses keeps the editor open with everything typed and says so in Czech.
    void failedSaveWarnsAndKeepsTheEditorOpen_data()
    {
        // editorKind picks a new or an existing invoice or deduction; table and operation name the
        // write the trigger refuses; title is the expected warning title.
        QTest::addColumn<QString>("editorKind");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("title");
        QTest::newRow("new invoice") << "newFaktura"
                                     << "prijate_faktury"
                                     << "INSERT"
                                     << "Faktura nebyla uložena";
        QTest::newRow("edited invoice") << "editFaktura"
                                        << "prijate_faktury"
                                        << "UPDATE"
                                        << "Faktura nebyla uložena";
        QTest::newRow("new deduction") << "newOdpocet"
                                       << "dph_odpocty"
                                       << "INSERT"
                                       << "Položka nebyla uložena";
        QTest::newRow("edited deduction") << "editOdpocet"
                                          << "dph_odpocty"
                                          << "UPDATE"
                                          << "Položka nebyla uložena";
    }
    void failedSaveWarnsAndKeepsTheEditorOpen()
    {
        QFETCH(QString, editorKind);
        QFETCH(QString, table);
        QFETCH(QString, operation);
        QFETCH(QString, title);
        // Both records are stored before the trigger exists, so these writes succeed and there is
        // something to edit.
        store(prijata(QStringLiteral("Alfa"), QStringLiteral("FV-1"), QDate(2025, 3, 5)));
        store(odpocet(QDate(2025, 1, 7), 100, QStringLiteral("toner")));
        // From here on the chosen write on that table fails with a disk error, as a broken
        // database would.
        makeWritesFail(table.toLatin1().constData(), operation.toLatin1().constData());
        platform::ScriptedDialogs dialogs;
        ShownScreen shown;

        QDialog* editor = nullptr;
        QPushButton* save = nullptr;
        if (editorKind.endsWith(QStringLiteral("Faktura"))) {
            if (editorKind == QStringLiteral("newFaktura"))
                QTest::mouseClick(shown.find<QPushButton>("addFakturaButton"), Qt::LeftButton);
            else
                ShownScreen::click(shown.fakturyList(), 0);
            PrijataFakturaEditView* fakturaEditor = shown.screen->openFakturaEditor();
            QVERIFY(fakturaEditor);
            type(field(fakturaEditor, "dodavatelField"), QStringLiteral("Beta"));
            type(field(fakturaEditor, "cisloDokladuField"), QStringLiteral("FV-9"));
            editor = fakturaEditor;
            save = fakturaEditor->saveButton();
        } else {
            if (editorKind == QStringLiteral("newOdpocet"))
                QTest::mouseClick(shown.find<QPushButton>("addPolozkaButton"), Qt::LeftButton);
            else
                ShownScreen::click(shown.odpoctyList(), 0, {40, 20});
            DphOdpocetEditView* odpocetEditor = shown.screen->openOdpocetEditor();
            QVERIFY(odpocetEditor);
            editor = odpocetEditor;
            save = odpocetEditor->saveButton();
        }
        // 1234,5 × 21 % = 259,245, which the VAT field must still show as 259,25 after the failed
        // save.
        type(field(editor, "bezDphField"), QStringLiteral("1234,5"));
        QVERIFY(save->isEnabled());
        save->click();

        // Exactly one warning is raised, with the editor kind's title and a message saying the
        // save did not succeed.
        QCOMPARE(dialogs.alerts().size(), 1);
        QCOMPARE(dialogs.alerts().first().style, platform::AlertStyle::warning);
        QCOMPARE(dialogs.alerts().first().title, title);
        QVERIFY(dialogs.alerts().first().message.contains(QStringLiteral("nepodařilo uložit")));
        // The editor stays open with everything typed, so the user can try again.
        QVERIFY(editor->isVisible());
        QCOMPARE(field(editor, "bezDphField")->text(), QStringLiteral("1234,5"));
        QCOMPARE(field(editor, "dphField")->text(), QStringLiteral("259,25"));
        if (editorKind.endsWith(QStringLiteral("Faktura")))
            QCOMPARE(field(editor, "dodavatelField")->text(), QStringLiteral("Beta"));
        // Nothing changed on the screen.
        QCOMPARE(shown.rows(shown.fakturyList()).size(), 1);
        QCOMPARE(shown.rows(shown.odpoctyList()).size(), 1);
    }
};

REDADORO_TEST_MAIN(TestPrijateFakturyView)
#include "TestPrijateFakturyView.moc"
