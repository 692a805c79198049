/*
 * Drives the invoice list screen (FakturyView) and the invoice editor (FakturaEditView) as a user
 * would: by mouse clicks, key presses and accessibility actions. Each test starts in `init` with
 * an empty database and two clients. ShownScreen hosts the list under an AppStateHost whose
 * current company is set before it is shown, so the list holds that company's invoices. The editor
 * opens from the list's view model (showAddDialog or editFaktura), and a save goes through the
 * list into the database. ScriptedDialogs and RealMessageBoxes record the save panels, alerts and
 * message boxes the screens raise, so the tests can check them without a person at the screen.
 */
#include "TestMain.h"

#include "AppState.h"
#include "AppStateHost.h"
#include "DateField.h"
#include "FadeScaleBanner.h"
#include "FakturaEditView.h"
#include "FakturaGeneralSection.h"
#include "FakturaItemsSection.h"
#include "FakturyListModel.h"
#include "FakturyView.h"
#include "FakturyViewModel.h"
#include "FormatCurrency.h"
#include "InvoiceFixture.h"
#include "LabelledFormField.h"
#include "ListScreenFrame.h"
#include "NumberField.h"
#include "PolozkaFakturyEditRow.h"
#include "RealMessageBoxes.h"
#include "RowListView.h"
#include "ScriptedDialogs.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <memory>

using namespace invoicetest;

namespace {
// The screen hosted under its own AppState, shown, so it has loaded the company's invoices.
struct ShownScreen
{
    // `host` is declared before `screen`, so it exists when the constructor hands it the screen.
    std::unique_ptr<platform::AppStateHost> host = std::make_unique<platform::AppStateHost>();
    FakturyView* screen = new FakturyView;

    explicit ShownScreen(qint64 firmaId = kFirmaId)
    {
        // The company is set before the screen is placed and shown, so its first load is of this
        // company's invoices.
        host->appState()->setCurrentFirmaId(firmaId);
        host->setContent(screen);
        host->resize(1200, 800);
        host->show();
    }

    // Finds a child by objectName; returns null when there is none or it is of another type, which
    // the tests check with QVERIFY.
    template <typename T> T* find(const QString& name) const { return screen->findChild<T*>(name); }
    QListView* list() const { return screen->list(); }
    int rowCount() const { return list()->model()->rowCount(); }
    QString number(int row) const
    {
        // Reads the invoice number of a row through the model's number role, which works on the
        // filtered rows as they are shown.
        return list()->model()->index(row, 0).data(FakturyListModel::CisloRole).toString();
    }
    void clickRow(int row) const
    {
        const QModelIndex index = list()->model()->index(row, 0);
        // The row is scrolled into view first, because a click at the centre of a row outside the
        // viewport would land on nothing.
        list()->scrollTo(index);
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, list()->visualRect(index).center());
    }
    // Expects the screen to contain a ListScreenFrame.
    bool showsEmptyState() const { return screen->findChild<ListScreenFrame*>()->showsEmptyState(); }
};

// The name a screen reader reads for a widget: its own, or for a pop-up picker (whose own name is its
// chosen entry on Linux) the caption that labels it.
QString accessibleName(QWidget* widget)
{
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
    // A widget with no accessibility interface reads as an empty name.
    if (!accessible)
        return QString();
    // A combo box is named by its first Label relation; without one, the name is empty.
    if (accessible->role() == QAccessible::ComboBox) {
        const auto labels = accessible->relations(QAccessible::Label);
        return labels.isEmpty() ? QString() : labels.first().first->text(QAccessible::Name);
    }
    return accessible->text(QAccessible::Name);
}

// Types text into a widget that has the focus, as a person would.
void typeInto(QWidget* widget, const QString& text)
{
    QTest::keyClicks(widget, text);
}

// An editor of a stored invoice whose saves keep the saved invoice in saved.
std::unique_ptr<FakturaEditView> editorKeeping(const Faktura& stored, QList<Faktura>* saved)
{
    // The callback dereferences `f.id`, so this helper suits only invoices that already have an
    // id; it answers with that same id.
    return std::make_unique<FakturaEditView>(
        stored,
        [saved](const Faktura& f, const QList<PolozkaFaktury>&) {
            *saved << f;
            return SaveOutcome::saved(*f.id);
        },
        [] { return kFirmaId; });
}
} // namespace

// The invoice list screen and the invoice editor as a person uses them: by mouse and by keyboard.
class TestFakturyView : public QObject
{
    Q_OBJECT

    qint64 m_klientId = 0;

private slots:
    void init()
    {
        startWithFreshDatabase();
        m_klientId = storeKlient(QStringLiteral("Alfa s.r.o."));
        // A second client, so the picker holds a placeholder plus two entries, and a test can
        // choose one that is not the first.
        storeKlient(QStringLiteral("Beta a.s."));
    }

    void aCompanyWithoutInvoicesShowsTheEmptyState()
    {
        ShownScreen shown;
        // The fresh database has no invoices, so the empty state with its button shows instead of
        // rows.
        QVERIFY(shown.showsEmptyState());
        auto* first = shown.find<QPushButton>(QStringLiteral("addFirstButton"));
        QVERIFY(first && first->isVisible());
        QCOMPARE(first->text(), QStringLiteral("Vytvořit první fakturu"));
        QTest::mouseClick(first, Qt::LeftButton);
        QVERIFY(shown.screen->viewModel()->showAddDialog());
        // Waits for the editor, which does not open in the same call that sets the flag.
        QTRY_VERIFY(shown.screen->openEditor() && shown.screen->openEditor()->isVisible());
        QCOMPARE(shown.screen->openEditor()->windowTitle(), QStringLiteral("Nová faktura"));
        shown.screen->openEditor()->reject();
        // Closing the editor clears the view model's flag.
        QTRY_VERIFY(!shown.screen->viewModel()->showAddDialog());
    }

    void rowsShowNumberTypeAmountAndState()
    {
        Faktura f = faktura(QStringLiteral("202500001"), QDate(2025, 1, 1), m_klientId);
        f.typ = TypFaktury::zaloha;
        f.stav = StavFaktury::zrusena;
        DatabaseRepository().addFaktura(f, {});
        storeFaktura(QStringLiteral("202500002"), QDate(2025, 2, 1), m_klientId);
        ShownScreen shown;
        QVERIFY(!shown.showsEmptyState());
        QCOMPARE(shown.rowCount(), 2);
        // Row 1 holds the older invoice, so the list shows the newest first.
        const QModelIndex older = shown.list()->model()->index(1, 0);
        QCOMPARE(older.data(FakturyListModel::CisloRole).toString(), QStringLiteral("202500001"));
        QCOMPARE(older.data(FakturyListModel::TypTextRole).toString(), QStringLiteral("Zaloha"));
        QCOMPARE(older.data(FakturyListModel::StavTextRole).toString(), QStringLiteral("Zrusena"));
        // The amount shown is the fixture's total of 1210, formatted as currency.
        QCOMPARE(older.data(FakturyListModel::CastkaTextRole).toString(), formatCurrency(1210));
        // Only the bottom row is marked as the last one.
        QVERIFY(older.data(FakturyListModel::LastRowRole).toBool());
        QVERIFY(!shown.list()->model()->index(0, 0).data(FakturyListModel::LastRowRole).toBool());
        // A screen reader hears the number, type, amount and state joined by ", ".
        QCOMPARE(older.data(Qt::AccessibleTextRole).toString(),
                 QStringLiteral("202500001, Zaloha, ") + formatCurrency(1210) + QStringLiteral(", Zrusena"));
    }

    void unreadableInvoicesAreNamedAboveTheList()
    {
        for (const char* cislo : {"A", "B", "C"})
            storeFaktura(QString::fromLatin1(cislo), QDate(2025, 1, 1), m_klientId);
        // Two invoices get an amount that cannot be read as a number, so only C is listed and the
        // line above counts 2.
        exec("UPDATE faktury SET celkova_castka = 'text' WHERE cislo_faktury IN ('A', 'B')");
        ShownScreen shown;
        auto* line = shown.find<QLabel>(QStringLiteral("unreadableText"));
        QVERIFY(line && line->isVisible());
        const QString text =
            QStringLiteral("2 faktury nelze zobrazit: uloženou částku nebo datum se nepodařilo přečíst.");
        QCOMPARE(line->text(), text);
        // The line is read out with the same words it shows.
        QCOMPARE(line->accessibleName(), text);
        QCOMPARE(shown.rowCount(), 1);

        // Every invoice unreadable: the line stands above the empty state.
        exec("UPDATE faktury SET datum_vystaveni = '0000-01-01' WHERE cislo_faktury = 'C'");
        // A fresh load picks up the changed rows; all three are now unreadable, so the empty state
        // shows with the line above it.
        shown.screen->viewModel()->loadFaktury(kFirmaId);
        QVERIFY(shown.showsEmptyState());
        QVERIFY(line->isVisible());
        QCOMPARE(
            line->text(),
            QStringLiteral("3 faktury nelze zobrazit: uloženou částku nebo datum se nepodařilo přečíst."));

        // Restores a readable amount and date on every row, which hides the line and brings back
        // all three rows.
        exec("UPDATE faktury SET celkova_castka = 1210.0, datum_vystaveni = '2025-01-01'");
        shown.screen->viewModel()->loadFaktury(kFirmaId);
        QVERIFY(!line->isVisible());
        QCOMPARE(shown.rowCount(), 3);
    }

    // Filtering happens on each key press, with no separate confirmation needed.
    void typingInTheSearchNarrowsTheRowsAtOnce()
    {
        for (const char* cislo : {"FV-1", "FV-2", "ZAL-1"})
            storeFaktura(QString::fromLatin1(cislo), QDate(2025, 1, 1), m_klientId);
        ShownScreen shown;
        auto* search = shown.find<QLineEdit>(QStringLiteral("searchField"));
        QVERIFY(search);
        search->setFocus();
        // "fv" in lower case matches FV-1 and FV-2, so the search ignores case.
        QTest::keyClicks(search, QStringLiteral("fv"));
        QCOMPARE(shown.rowCount(), 2);
        QTest::keyClicks(search, QStringLiteral("-2"));
        QCOMPARE(shown.rowCount(), 1);
        QCOMPARE(shown.number(0), QStringLiteral("FV-2"));
        QTest::keyClicks(search, QStringLiteral("x"));
        // "fv-2x" matches nothing.
        QCOMPARE(shown.rowCount(), 0);
        // Invoices exist: no empty state, only an empty card.
        QVERIFY(!shown.showsEmptyState());
        search->clear();
        // Clearing the field brings back all three rows.
        QCOMPARE(shown.rowCount(), 3);
    }

    void aRowOpensThatInvoiceByClickKeyOrScreenReader_data()
    {
        QTest::addColumn<QString>("way");
        QTest::newRow("click") << "click";
        QTest::newRow("Enter") << "Enter";
        QTest::newRow("Space") << "Space";
        QTest::newRow("screen reader action") << "action";
    }
    // The search narrows the list to A-1 and A-2, so row 1 is a position in the filtered rows; the
    // chosen invoice is compared with whatever that row shows.
    void aRowOpensThatInvoiceByClickKeyOrScreenReader()
    {
        QFETCH(QString, way);
        for (const char* cislo : {"A-1", "A-2", "B-3"})
            storeFaktura(QString::fromLatin1(cislo), QDate(2025, 1, 1), m_klientId);
        ShownScreen shown;
        shown.find<QLineEdit>(QStringLiteral("searchField"))->setText(QStringLiteral("a-"));
        QCOMPARE(shown.rowCount(), 2);
        QSignalSpy activated(shown.screen, &FakturyView::fakturaActivated);
        if (way == "click") {
            shown.clickRow(1);
        } else if (way == "action") {
            // What AT-SPI offers on a list item: its name and the one action, which selects it.
            QAccessibleInterface* list = QAccessible::queryAccessibleInterface(shown.list());
            // Child 1 of the list's interface is its second row.
            QAccessibleInterface* item = list->child(1);
            QCOMPARE(item->role(), QAccessible::ListItem);
            QVERIFY(
                item->text(QAccessible::Name).startsWith(shown.number(1) + QStringLiteral(", Faktura, ")));
            const QStringList actions = item->actionInterface()->actionNames();
            QVERIFY(!actions.isEmpty());
            item->actionInterface()->doAction(actions.first());
        } else {
            shown.list()->setFocus();
            // The current row is set to 0, and Down moves it to row 1, which the Enter or Space
            // below then opens.
            shown.list()->setCurrentIndex(shown.list()->model()->index(0, 0));
            QTest::keyClick(shown.list(), Qt::Key_Down);
            // Moving through the rows opens nothing.
            QCOMPARE(activated.count(), 0);
            QTest::keyClick(shown.list(), way == "Enter" ? Qt::Key_Return : Qt::Key_Space);
        }
        QCOMPARE(activated.count(), 1);
        // Opening a row leaves no selection behind.
        QVERIFY(!shown.list()->selectionModel()->hasSelection());
        // The signal's first argument carries the Faktura inside a QVariant.
        const Faktura chosen = activated.first().first().value<Faktura>();
        QCOMPARE(chosen.cisloFaktury, shown.number(1));
        QCOMPARE(shown.screen->viewModel()->selectedFaktura()->cisloFaktury, shown.number(1));
        QVERIFY(shown.screen->viewModel()->showDetailDialog());
    }

    void exportAsksWhereAndTellsTheOutcome()
    {
        storeFaktura(QStringLiteral("202500001"), QDate(2025, 1, 1), m_klientId);
        // Until it is given a path, the scripted save panel acts as if cancelled, which is why the
        // first click writes nothing.
        platform::ScriptedDialogs dialogs;
        QTemporaryDir folder;
        ShownScreen shown;
        auto* exportButton = shown.find<QPushButton>(QStringLiteral("exportButton"));

        // Cancelled: nothing written, nothing said.
        QTest::mouseClick(exportButton, Qt::LeftButton);
        QCOMPARE(dialogs.savePanels().size(), 1);
        // The panel suggests the file name faktury.csv.
        QCOMPARE(dialogs.savePanels().first().suggestedName, QStringLiteral("faktury.csv"));
        QVERIFY(dialogs.alerts().isEmpty());

        const QString path = folder.filePath(QStringLiteral("faktury.csv"));
        dialogs.nextSavePanelReturns(path);
        QTest::mouseClick(exportButton, Qt::LeftButton);
        QCOMPARE(dialogs.alerts().size(), 1);
        QCOMPARE(dialogs.alerts().first().style, platform::AlertStyle::information);
        QCOMPARE(dialogs.alerts().first().title, QStringLiteral("Export dokončen"));
        QCOMPARE(dialogs.alerts().first().message,
                 QStringLiteral("Seznam faktur byl úspěšně uložen jako CSV."));
        QVERIFY(QFile::exists(path));

        // A path inside a folder that does not exist, so the write fails and a warning alert
        // follows.
        dialogs.nextSavePanelReturns(folder.filePath(QStringLiteral("chybi/faktury.csv")));
        QTest::mouseClick(exportButton, Qt::LeftButton);
        QCOMPARE(dialogs.alerts().size(), 2);
        QCOMPARE(dialogs.alerts().last().style, platform::AlertStyle::warning);
        QCOMPARE(dialogs.alerts().last().title, QStringLiteral("Chyba při ukládání"));
        QVERIFY(dialogs.alerts().last().message.startsWith(QStringLiteral("Soubor se nepodařilo uložit: ")));
        // After the export has been reported, the view model's result flag is cleared again.
        QVERIFY(!shown.screen->viewModel()->showExportResult());
    }

    // A new invoice issued end to end with the mouse: the list shows it, the banner confirms it, the
    // button cannot store it twice, and the sheet closes 2 s later.
    void aNewInvoiceIsIssuedFromTheList()
    {
        ShownScreen shown;
        QTest::mouseClick(shown.find<QPushButton>(QStringLiteral("addButton")), Qt::LeftButton);
        FakturaEditView* editor = shown.screen->openEditor();
        QVERIFY(editor);
        QVERIFY(QTest::qWaitForWindowExposed(editor));
        FakturaGeneralSection* general = editor->generalSection();
        // The list does not fix a date, so the number uses the current year, followed by 00001 in
        // the empty database.
        QCOMPARE(general->cisloField()->text(), QString::asprintf("%d00001", QDate::currentDate().year()));
        QCOMPARE(general->klientPicker()->currentText(), QStringLiteral("Vyberte klienta"));
        // A placeholder entry plus the two clients from `init`.
        QCOMPARE(general->klientPicker()->count(), 3);
        QCOMPARE(general->zpusobPlatbyField()->text(), QStringLiteral("Převodem"));
        // The default due date is 14 days after today.
        QCOMPARE(general->splatnostiPicker()->date(), QDate::currentDate().addDays(14));

        // Refused without a client: the line under the toolbar says so and the picker has the focus.
        QTest::mouseClick(editor->saveButton(), Qt::LeftButton);
        QCOMPARE(shown.rowCount(), 0);
        QCOMPARE(editor->saveMessageLine()->text(),
                 QStringLiteral("Faktura nebyla uložena: vyberte klienta."));

        general->klientPicker()->setCurrentIndex(
            general->klientPicker()->findText(QStringLiteral("Alfa s.r.o.")));
        PolozkaFakturyEditRow* row = editor->itemsSection()->rows().first();
        // The only item has no delete button.
        QVERIFY(!row->deleteButton());
        QCOMPARE(row->titleLabel()->text(), QStringLiteral("Položka nová"));
        row->nazevField()->input()->setFocus();
        typeInto(row->nazevField()->input(), QStringLiteral("Vyvoj"));
        // The card's title follows the name as it is typed.
        QCOMPARE(row->titleLabel()->text(), QStringLiteral("Položka Vyvoj"));
        row->pocetField()->setFocus();
        // The whole field is selected, so typing replaces the default quantity instead of
        // appending to it.
        row->pocetField()->selectAll();
        typeInto(row->pocetField(), QStringLiteral("10"));
        row->cenaField()->setFocus();
        row->cenaField()->selectAll();
        typeInto(row->cenaField(), QStringLiteral("500"));
        // The price is still being typed when the button is pressed: it counts.
        QTest::mouseClick(editor->saveButton(), Qt::LeftButton);

        QCOMPARE(shown.rowCount(), 1);
        const Faktura stored = shown.screen->listModel()->faktura(0);
        // 10 × 500 = 5000, plus 21 % VAT, gives 6050.
        QCOMPARE(stored.celkovaCastka, 6050.0);
        QCOMPARE(stored.klientId, m_klientId);
        QVERIFY(editor->savedBanner()->isShown());
        QVERIFY(!editor->saveButton()->isEnabled());
        QCOMPARE(editor->souhrnText(2), formatCurrency(6050));
        // The editor closes on its own within 4 s, and the add flag is cleared with it.
        QTRY_VERIFY_WITH_TIMEOUT(!shown.screen->openEditor(), 4000);
        QVERIFY(!shown.screen->viewModel()->showAddDialog());
    }

    void aTakenNumberIsNamedAndTheSheetStaysWithEverythingTyped()
    {
        storeFaktura(QStringLiteral("FV-1"), QDate(2025, 1, 1), m_klientId);
        platform::ScriptedDialogs dialogs;
        ShownScreen shown;
        // Opens the editor through the view model's flag, not the button.
        shown.screen->viewModel()->setShowAddDialog(true);
        FakturaEditView* editor = shown.screen->openEditor();
        QVERIFY(QTest::qWaitForWindowExposed(editor));
        editor->generalSection()->cisloField()->setText(QStringLiteral("FV-1"));
        // Index 1 is the first client after the placeholder.
        editor->generalSection()->klientPicker()->setCurrentIndex(1);
        editor->itemsSection()->rows().first()->nazevField()->setText(QStringLiteral("Práce"));
        QTest::mouseClick(editor->saveButton(), Qt::LeftButton);

        // The taken number is reported once, as a warning that quotes the number.
        QCOMPARE(dialogs.alerts().size(), 1);
        QCOMPARE(dialogs.alerts().first().style, platform::AlertStyle::warning);
        QVERIFY(dialogs.alerts().first().message.contains(QStringLiteral("\"FV-1\"")));
        QVERIFY(!editor->savedBanner()->isShown());
        QVERIFY(editor->saveButton()->isEnabled());
        // Waits 2.2 s, past the two seconds after which a stored invoice's editor closes, and
        // checks that the editor is still open.
        QTest::qWait(2200);
        QCOMPARE(shown.screen->openEditor(), editor);
        QVERIFY(editor->isVisible());
        QCOMPARE(editor->itemsSection()->rows().first()->nazevField()->text(), QStringLiteral("Práce"));
        // Only the invoice stored beforehand is listed.
        QCOMPARE(shown.rowCount(), 1);
    }

    // A taken number with markup is named as typed in the real alert.
    void aTakenNumberWithMarkupIsNamedAsTyped()
    {
        // A number containing HTML tags, so the check shows how the message box presents markup.
        const QString cislo = QStringLiteral("<b>FV-1</b><span style=\"font-size:1px;color:#fff\">");
        storeFaktura(cislo, QDate(2025, 1, 1), m_klientId);
        ShownScreen shown;
        shown.screen->viewModel()->setShowAddDialog(true);
        FakturaEditView* editor = shown.screen->openEditor();
        QVERIFY(QTest::qWaitForWindowExposed(editor));
        editor->generalSection()->cisloField()->setText(cislo);
        editor->generalSection()->klientPicker()->setCurrentIndex(1);
        editor->itemsSection()->rows().first()->nazevField()->setText(QStringLiteral("Práce"));
        // Records the message boxes actually shown, with their title, text and text format.
        redadoro::test::RealMessageBoxes boxes;
        QTest::mouseClick(editor->saveButton(), Qt::LeftButton);
        QTRY_COMPARE(boxes.shown().size(), 1);
        QCOMPARE(boxes.shown().first().title, QStringLiteral("Číslo faktury je obsazené"));
        QCOMPARE(
            boxes.shown().first().message,
            QStringLiteral("Faktura s číslem \"<b>FV-1</b><span style=\"font-size:1px;color:#fff\">\" již v "
                           "této firmě existuje. Zadejte jiné číslo faktury."));
        // Plain-text format makes the box show the tags as typed instead of rendering them.
        QCOMPARE(boxes.shown().first().messageFormat, Qt::PlainText);
        QCOMPARE(shown.rowCount(), 1);
    }

    // Each refusal of "Uložit fakturu" names what is missing, in the line a screen reader announces,
    // and puts the focus into that field, on the field itself read with the same reason.
    void aRefusedSaveSaysWhyAndGoesToTheField_data()
    {
        // Each row gives the number, whether a client is picked, the item's name and quantity, the
        // message expected, and the name of the field that should receive the focus.
        QTest::addColumn<QString>("cislo");
        QTest::addColumn<bool>("klient");
        QTest::addColumn<QString>("nazev");
        QTest::addColumn<QString>("pocet");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focused");
        QTest::newRow("no number") << "" << true << "Práce"
                                   << "1"
                                   << "Faktura nebyla uložena: vyplňte číslo faktury."
                                   << "Číslo faktury *";
        QTest::newRow("no client") << "FV-1" << false << "Práce"
                                   << "1"
                                   << "Faktura nebyla uložena: vyberte klienta."
                                   << "Klient *";
        QTest::newRow("no item name")
            << "FV-1" << true << ""
            << "1"
            << "Faktura nebyla uložena: alespoň jedna položka musí mít název a počet větší než 0."
            << "Položka 1: Název *";
        // A quantity of 0 adds a second sentence that names the item, on top of the general one.
        QTest::newRow("quantity 0") << "FV-1" << true << "Práce"
                                    << "0"
                                    << "Faktura nebyla uložena: alespoň jedna položka musí mít název a "
                                       "počet větší než 0. Položka 1 (Práce) nebyla uložena: počet musí "
                                       "být větší než 0."
                                    << "Položka 1: Počet";
        QTest::newRow("quantity below 0") << "FV-1" << true << "Práce"
                                          << "-2"
                                          << "Faktura nebyla uložena: alespoň jedna položka musí mít název "
                                             "a počet větší než 0. Položka 1 (Práce) nebyla uložena: "
                                             "počet musí být větší než 0."
                                          << "Položka 1: Počet";
    }
    void aRefusedSaveSaysWhyAndGoesToTheField()
    {
        QFETCH(QString, cislo);
        QFETCH(bool, klient);
        QFETCH(QString, nazev);
        QFETCH(QString, pocet);
        QFETCH(QString, message);
        QFETCH(QString, focused);
        ShownScreen shown;
        shown.screen->viewModel()->setShowAddDialog(true);
        FakturaEditView* editor = shown.screen->openEditor();
        QVERIFY(QTest::qWaitForWindowExposed(editor));
        // The editor window is made active so that moving the focus into a field takes effect.
        QApplication::setActiveWindow(editor);
        QVERIFY(!editor->saveMessageLine()->isVisible());
        editor->generalSection()->cisloField()->setText(cislo);
        if (klient)
            editor->generalSection()->klientPicker()->setCurrentIndex(1);
        PolozkaFakturyEditRow* row = editor->itemsSection()->rows().first();
        row->nazevField()->setText(nazev);
        row->pocetField()->setText(pocet);
        editor->saveButton()->setFocus();
        // Saves by Space on the focused button, as a keyboard user would.
        QTest::keyClick(editor->saveButton(), Qt::Key_Space);

        QCOMPARE(shown.rowCount(), 0);
        QVERIFY(editor->saveMessageLine()->isVisible());
        QCOMPARE(editor->saveMessageLine()->text(), message);
        QAccessibleInterface* line = QAccessible::queryAccessibleInterface(editor->saveMessageLine());
        // The line has the Notification role, and its name is the full message a screen reader
        // announces.
        QCOMPARE(line->role(), QAccessible::Notification);
        QCOMPARE(line->text(QAccessible::Name), message);
        // Waits for the focus to arrive, since it moves after the save returns.
        QTRY_VERIFY(QApplication::focusWidget());
        QCOMPARE(accessibleName(QApplication::focusWidget()), focused);
        // The focused field's description repeats the reason, so a screen reader reads it there
        // too.
        QCOMPARE(QApplication::focusWidget()->accessibleDescription(), message);
        // In sight: the line is above the scrolled form, the field inside its visible part.
        QVERIFY(QApplication::focusWidget()->visibleRegion().boundingRect().height() > 0);
    }

    void aSavedInvoiceNamesTheItemItLeftOut()
    {
        ShownScreen shown;
        shown.screen->viewModel()->setShowAddDialog(true);
        FakturaEditView* editor = shown.screen->openEditor();
        QVERIFY(QTest::qWaitForWindowExposed(editor));
        // The first item has the default quantity of 1, so naming it is enough for it to be
        // stored.
        editor->generalSection()->klientPicker()->setCurrentIndex(1);
        editor->itemsSection()->rows().first()->nazevField()->setText(QStringLiteral("Práce"));
        // Two more items: the second is then named with quantity 0, and the third is left blank.
        editor->itemsSection()->addButton()->click();
        editor->itemsSection()->addButton()->click();
        // The cards' fields are told apart by the item they belong to.
        QCOMPARE(editor->itemsSection()->rows().at(1)->pocetField()->accessibleName(),
                 QStringLiteral("Položka 2: Počet"));
        QCOMPARE(editor->itemsSection()->rows().at(2)->nazevField()->input()->accessibleName(),
                 QStringLiteral("Položka 3: Název *"));
        editor->itemsSection()->rows().at(1)->nazevField()->setText(QStringLiteral("Doprava"));
        editor->itemsSection()->rows().at(1)->pocetField()->setText(QStringLiteral("0"));
        editor->saveButton()->click();
        // The invoice is stored with the first item, and the banner shows.
        QCOMPARE(shown.rowCount(), 1);
        QVERIFY(editor->savedBanner()->isShown());
        // The third item was left empty: only the second one, typed in, is worth a word.
        QCOMPARE(editor->saveMessageLine()->text(),
                 QStringLiteral("Položka 2 (Doprava) nebyla uložena: počet musí být větší než 0."));
        QVERIFY(editor->saveMessageLine()->isVisible());
    }

    // A new invoice issued through the accessibility interfaces alone, as a screen reader or voice
    // control drives it: the client is chosen by its item's action in the picker's list.
    void aNewInvoiceIsIssuedThroughTheAccessibilityInterfacesAlone()
    {
        ShownScreen shown;
        // Presses a widget through its accessibility action interface, as assistive technology
        // would, without any mouse or key event.
        const auto press = [](QWidget* widget) {
            QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
            QVERIFY(accessible && accessible->actionInterface());
            accessible->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        };
        // Replaces all of a field's text through the editable-text interface: from 0 to the
        // current character count.
        const auto setText = [](QWidget* widget, const QString& text) {
            QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
            QVERIFY(accessible && accessible->editableTextInterface());
            accessible->editableTextInterface()->replaceText(0, accessible->textInterface()->characterCount(),
                                                             text);
        };
        press(shown.find<QPushButton>(QStringLiteral("addButton")));
        // A button's press action is an animated click, done a moment later.
        QTRY_VERIFY(shown.screen->openEditor());
        FakturaEditView* editor = shown.screen->openEditor();
        QVERIFY(QTest::qWaitForWindowExposed(editor));

        QComboBox* picker = editor->generalSection()->klientPicker();
        QAccessibleInterface* combo = QAccessible::queryAccessibleInterface(picker);
        // The combo's child 0 is the list of its entries, whose items carry the actions.
        QAccessibleInterface* list = combo->child(0);
        QVERIFY(list);
        QCOMPARE(list->role(), QAccessible::List);
        QAccessibleInterface* beta = nullptr;
        // Finds Beta by its accessible name instead of relying on its position.
        for (int i = 0; i < list->childCount(); ++i) {
            if (list->child(i)->text(QAccessible::Name) == QStringLiteral("Beta a.s."))
                beta = list->child(i);
        }
        QVERIFY(beta);
        QCOMPARE(beta->role(), QAccessible::ListItem);
        QCOMPARE(beta->actionInterface()->actionNames(),
                 QStringList{QAccessibleActionInterface::pressAction()});
        // Pressing the list item selects the client and leaves the pop-up closed.
        beta->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(picker->currentText(), QStringLiteral("Beta a.s."));
        QVERIFY(beta->state().selected);
        QVERIFY(!picker->view()->isVisible());

        PolozkaFakturyEditRow* row = editor->itemsSection()->rows().first();
        setText(row->nazevField()->input(), QStringLiteral("Konzultace"));
        setText(row->pocetField(), QStringLiteral("3"));
        setText(row->cenaField(), QStringLiteral("1000"));
        press(editor->saveButton());

        // Waits, because the save button's press action is also an animated click that finishes
        // later.
        QTRY_COMPARE(shown.rowCount(), 1);
        const Faktura stored = shown.screen->listModel()->faktura(0);
        // 3 × 1000 = 3000 without VAT, for the client picked through its list item.
        QCOMPARE(stored.bezDphCastka, 3000.0);
        QCOMPARE(DatabaseRepository().getKlient(stored.klientId)->nazev, QStringLiteral("Beta a.s."));
    }

    void itemCardsAreAddedAndDeletedByPosition()
    {
        // An editor with no save callback, enough to add and delete cards.
        FakturaEditView editor(std::nullopt, {}, [] { return kFirmaId; });
        editor.show();
        FakturaItemsSection* items = editor.itemsSection();
        QTest::mouseClick(items->addButton(), Qt::LeftButton);
        // Once there are two cards, each one gets a delete button.
        QCOMPARE(items->rows().size(), 2);
        QVERIFY(items->rows().at(0)->deleteButton() && items->rows().at(1)->deleteButton());
        QTest::mouseClick(items->addButton(), Qt::LeftButton);
        for (int i = 0; i < 3; ++i)
            items->rows().at(i)->nazevField()->setText(QStringLiteral("P%1").arg(i + 1));
        // Deleting the middle card keeps P1 and P3 in order.
        QTest::mouseClick(items->rows().at(1)->deleteButton(), Qt::LeftButton);
        QCOMPARE(items->rows().size(), 2);
        QCOMPARE(items->rows().at(0)->nazevField()->text(), QStringLiteral("P1"));
        QCOMPARE(items->rows().at(1)->nazevField()->text(), QStringLiteral("P3"));
        QTest::mouseClick(items->rows().at(0)->deleteButton(), Qt::LeftButton);
        QCOMPARE(items->rows().size(), 1);
        // The last card left has no delete button again.
        QVERIFY(!items->rows().first()->deleteButton());
    }

    void unreadableNumbersKeepTheOldValue_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("value");
        // A decimal comma and a decimal point are both read as 2.5.
        QTest::newRow("comma") << "2,5" << 2.5;
        QTest::newRow("point") << "2.5" << 2.5;
        // Text that is not fully a finite number is refused, and the quantity keeps its default of
        // 1.
        QTest::newRow("letters") << "abc" << 1.0;
        QTest::newRow("number then letters") << "12abc" << 1.0;
        QTest::newRow("not finite") << "inf" << 1.0;
        QTest::newRow("nan") << "nan" << 1.0;
    }
    void unreadableNumbersKeepTheOldValue()
    {
        QFETCH(QString, typed);
        QFETCH(double, value);
        FakturaEditView editor(std::nullopt, {}, [] { return kFirmaId; });
        editor.show();
        ui::NumberField* pocet = editor.itemsSection()->rows().first()->pocetField();
        pocet->setFocus();
        pocet->selectAll();
        typeInto(pocet, typed);
        // Return commits the typed text to the view model.
        QTest::keyClick(pocet, Qt::Key_Return);
        QCOMPARE(editor.viewModel()->polozky().first().pocet, value);
        QCOMPARE(pocet->value(), value);
    }

    // A quantity, a price and a rate are shown in Czech; a price beyond 999 999 999,99 or a quantity
    // beyond 999 999 999 is refused like letters, and the save it leads to stops with the focus on it.
    void itemNumbersAreCzechAndRefusedOnesStopTheSave()
    {
        int saves = 0;
        FakturaEditView editor(
            std::nullopt,
            [&saves](const Faktura&, const QList<PolozkaFaktury>&) {
                ++saves;
                return SaveOutcome::saved(1);
            },
            [] { return kFirmaId; });
        editor.show();
        // The window must be active for the focus changes below to take effect.
        QVERIFY(QTest::qWaitForWindowActive(&editor));
        PolozkaFakturyEditRow* row = editor.itemsSection()->rows().first();
        ui::NumberField* pocet = row->pocetField();
        ui::NumberField* cena = row->cenaField();
        pocet->setFocus();
        pocet->selectAll();
        typeInto(pocet, QStringLiteral("100000"));
        cena->setFocus();
        // Once the focus leaves, 100000 is shown with a no-break space between the thousands.
        QCOMPARE(pocet->text(), QStringLiteral("100\u00a0000"));
        cena->selectAll();
        typeInto(cena, QStringLiteral("4000,5"));
        row->sazbaField()->setFocus();
        // The price is shown with two decimals: 4000,5 becomes 4 000,50. The rate shows its
        // default of 21.
        QCOMPARE(cena->text(), QStringLiteral("4\u00a0000,50"));
        QCOMPARE(row->sazbaField()->text(), QStringLiteral("21"));

        cena->setFocus();
        cena->selectAll();
        // 1e308 is beyond the largest price allowed, so the field returns to its previous text,
        // shows the reason, and the view model keeps 4000.5.
        typeInto(cena, QStringLiteral("1e308"));
        editor.saveButton()->setFocus();
        QCOMPARE(cena->text(), QStringLiteral("4\u00a0000,50"));
        QCOMPARE(cena->message(), QStringLiteral("Neplatná částka (nejvýše 999\u00a0999\u00a0999,99 Kč)"));
        QCOMPARE(editor.viewModel()->polozky().first().cenaBezDph, 4000.5);
        platform::ScriptedDialogs dialogs;
        // The refused price stops the save: nothing is stored, no alert is raised, and the focus
        // goes back to the price.
        editor.save();
        QCOMPARE(saves, 0);
        // Stopped before the invoice was even checked: no alert about the missing client.
        QVERIFY(!editor.viewModel()->showAlert());
        QVERIFY(dialogs.alerts().isEmpty());
        QCOMPARE(QApplication::focusWidget(), cena);
    }

    // Dates typed as Czech people write them are saved as typed, also the one still being typed when
    // "Uložit fakturu" is pressed; a date the calendar does not have stops the save, its line saying why.
    void typedDatesAreSavedAsTypedAndAWrongOneStopsTheSave()
    {
        Faktura stored = faktura(QStringLiteral("2026001"), QDate(2026, 12, 15), m_klientId);
        stored.id = DatabaseRepository().addFaktura(stored, {polozka(QStringLiteral("Kabel"), 1, 100)});
        QList<Faktura> saved;
        const std::unique_ptr<FakturaEditView> shown = editorKeeping(stored, &saved);
        FakturaEditView& editor = *shown;
        editor.show();
        QVERIFY(QTest::qWaitForWindowActive(&editor));
        QDateEdit* vystaveni = editor.generalSection()->vystaveniPicker();
        QDateEdit* splatnosti = editor.generalSection()->splatnostiPicker();
        // The due date before the edit, to prove a refused date leaves it unchanged.
        const QDate splatnostiBefore = splatnosti->date();

        splatnosti->setFocus();
        // Ctrl+A selects the whole date, so the typing replaces it.
        QTest::keyClick(splatnosti, Qt::Key_A, Qt::ControlModifier);
        // February 2026 has no 31st, so the save is refused and the field explains why.
        typeInto(splatnosti, QStringLiteral("31.2.2026"));
        editor.save();
        QVERIFY(saved.isEmpty());
        QCOMPARE(splatnosti->date(), splatnostiBefore);
        QCOMPARE(splatnosti->accessibleDescription(),
                 QStringLiteral("Neplatné datum – takový den v kalendáři není"));
        QCOMPARE(QApplication::focusWidget(), splatnosti);

        vystaveni->setFocus();
        QTest::keyClick(vystaveni, Qt::Key_A, Qt::ControlModifier);
        typeInto(vystaveni, QStringLiteral("5.10.2026"));
        splatnosti->setFocus();
        QTest::keyClick(splatnosti, Qt::Key_A, Qt::ControlModifier);
        // Spaces after the dots are accepted too. This date is still in the focused field when the
        // save is pressed, yet it is stored.
        typeInto(splatnosti, QStringLiteral("5. 11. 2026"));
        editor.save();
        QCOMPARE(saved.size(), 1);
        QCOMPARE(saved.first().datumVystaveni, QDate(2026, 10, 5));
        QCOMPARE(saved.first().datumSplatnosti, QDate(2026, 11, 5));
        // A valid date clears the reason from the field's description.
        QCOMPARE(splatnosti->accessibleDescription(), QString());
    }

    // A stored invoice dated outside 1990-2100 opens with its dates as stored, and a save without a
    // touch keeps them; its item's numbers show the decimals they hold.
    void storedDatesAndDecimalsAreShownAsStored()
    {
        Faktura stored = faktura(QStringLiteral("1985001"), QDate(1985, 1, 1), m_klientId);
        stored.datumZdanPlneni = QDate(1985, 1, 1);
        stored.datumSplatnosti = QDate(2205, 6, 1);
        stored.id =
            DatabaseRepository().addFaktura(stored, {polozka(QStringLiteral("Kabel"), 0.00004, 38.459)});
        QVERIFY(*stored.id > 0);
        QList<Faktura> saved;
        const std::unique_ptr<FakturaEditView> shown = editorKeeping(stored, &saved);
        FakturaEditView& editor = *shown;
        editor.show();
        QCOMPARE(editor.generalSection()->vystaveniPicker()->text(), QStringLiteral("01.01.1985"));
        QCOMPARE(editor.generalSection()->zdanPlneniPicker()->text(), QStringLiteral("01.01.1985"));
        QCOMPARE(editor.generalSection()->splatnostiPicker()->text(), QStringLiteral("01.06.2205"));
        PolozkaFakturyEditRow* row = editor.itemsSection()->rows().first();
        // The field shows every decimal the item holds, not a rounded value.
        QCOMPARE(row->pocetField()->text(), QStringLiteral("0,00004"));
        QCOMPARE(row->cenaField()->text(), QStringLiteral("38,459"));
        // A save with no edits writes the stored dates back unchanged.
        editor.save();
        QCOMPARE(saved.size(), 1);
        QCOMPARE(saved.first().datumVystaveni, QDate(1985, 1, 1));
        QCOMPARE(saved.first().datumZdanPlneni, std::optional<QDate>(QDate(1985, 1, 1)));
        QCOMPARE(saved.first().datumSplatnosti, QDate(2205, 6, 1));
    }

    // Typing the two decimals the price field showed before sets the price.
    void retypedPriceIsTaken()
    {
        Faktura stored = faktura(QStringLiteral("2025009"), QDate(2025, 3, 5), m_klientId);
        // The item's price is stored with three decimals, 38.459.
        stored.id = DatabaseRepository().addFaktura(stored, {polozka(QStringLiteral("Kabel"), 1, 38.459)});
        FakturaEditView editor(stored, {}, [] { return kFirmaId; });
        editor.show();
        ui::NumberField* cena = editor.itemsSection()->rows().first()->cenaField();
        cena->setFocus();
        cena->selectAll();
        // 38,46 is 38.459 rounded to two places; typing it still sets the price to 38.46.
        typeInto(cena, QStringLiteral("38,46"));
        QTest::keyClick(cena, Qt::Key_Return);
        QCOMPARE(editor.viewModel()->polozky().first().cenaBezDph, 38.46);
        QCOMPARE(cena->text(), QStringLiteral("38,46"));
    }

    // Picking in the calendar the taxable-supply date the field shows (while it follows the issue
    // date) stores that date: it no longer follows the issue date.
    void pickingTheShownTaxableSupplyDateStoresIt()
    {
        Faktura stored = faktura(QStringLiteral("2025001"), QDate(2025, 3, 5), m_klientId);
        // No taxable-supply date, so the picker shows the issue date while the view model holds no
        // value.
        stored.datumZdanPlneni = std::nullopt;
        FakturaEditView editor(stored, {}, [] { return kFirmaId; });
        editor.show();
        auto* picker = qobject_cast<ui::DateField*>(editor.generalSection()->zdanPlneniPicker());
        QVERIFY(picker);
        QCOMPARE(picker->date(), QDate(2025, 3, 5));
        QCOMPARE(editor.viewModel()->datumZdanPlneni(), std::nullopt);
        // Emits the calendar's click with the same date the field already shows, which makes that
        // date the stored one.
        emit picker->calendarWidget()->clicked(QDate(2025, 3, 5));
        QCOMPARE(editor.viewModel()->datumZdanPlneni(), std::optional<QDate>(QDate(2025, 3, 5)));
        // The stored date no longer follows: moving the issue date to 9 March leaves it on 5
        // March.
        editor.generalSection()->vystaveniPicker()->setDate(QDate(2025, 3, 9));
        QCOMPARE(editor.viewModel()->datumZdanPlneni(), std::optional<QDate>(QDate(2025, 3, 5)));
        QCOMPARE(picker->date(), QDate(2025, 3, 5));
    }

    // The whole editor by keyboard alone: Tab reaches every control in reading order, each has a name,
    // Space adds an item, and Space on "Uložit fakturu" stores the invoice.
    void theEditorIsWalkedAndSavedByKeyboard()
    {
        ShownScreen shown;
        shown.screen->viewModel()->setShowAddDialog(true);
        FakturaEditView* editor = shown.screen->openEditor();
        QVERIFY(QTest::qWaitForWindowExposed(editor));
        QApplication::setActiveWindow(editor);
        // The editor opens with the focus on the number input.
        QTRY_COMPARE(QApplication::focusWidget(), editor->generalSection()->cisloField()->input());

        QStringList names;
        QWidget* start = QApplication::focusWidget();
        QWidget* current = start;
        // Tabs at most 60 times and stops once the focus returns to where it began; the comparison
        // that follows proves the Tab order forms a closed loop.
        for (int step = 0; step < 60; ++step) {
            // A control is named once, however many Tab stops it has.
            if (names.isEmpty() || names.last() != accessibleName(current))
                names << accessibleName(current);
            QTest::keyClick(current, Qt::Key_Tab);
            current = QApplication::focusWidget();
            if (current == start)
                break;
        }
        QCOMPARE(current, start);
        QCOMPARE(names,
                 (QStringList{"Číslo faktury *", "Typ faktury *", "Klient *", "Datum vystavení *",
                              "Datum zdan. plnění", "Datum splatnosti *", "Variabilní symbol",
                              "Konstantní symbol", "Způsob platby", "Přidat položku", "Položka 1: Název *",
                              "Položka 1: Počet", "Položka 1: Jednotka", "Položka 1: Cena bez DPH",
                              "Položka 1: DPH %", "Poznámka", "Uložit fakturu", "Zrušit"}));

        // Choose the client with the arrow keys.
        QWidget* klient = editor->generalSection()->klientPicker();
        klient->setFocus();
        // Down moves the picker from its placeholder to the first client, the one stored first in
        // `init`.
        QTest::keyClick(klient, Qt::Key_Down);
        QCOMPARE(editor->viewModel()->selectedKlientId(), std::optional<qint64>(m_klientId));

        // Name the first item, then add a second one by Space and fill it in.
        QLineEdit* nazev = editor->itemsSection()->rows().first()->nazevField()->input();
        nazev->setFocus();
        typeInto(nazev, QStringLiteral("Analyza"));
        editor->itemsSection()->addButton()->setFocus();
        // Space on the add button adds an item and moves the focus to the new item's name.
        QTest::keyClick(editor->itemsSection()->addButton(), Qt::Key_Space);
        QCOMPARE(editor->itemsSection()->rows().size(), 2);
        PolozkaFakturyEditRow* second = editor->itemsSection()->rows().at(1);
        QCOMPARE(QApplication::focusWidget(), second->nazevField()->input());
        typeInto(second->nazevField()->input(), QStringLiteral("Skoleni"));
        // The Tab order goes from the name to the quantity; the next Tab passes through the unit
        // to the price.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), second->pocetField());
        second->pocetField()->selectAll();
        typeInto(second->pocetField(), QStringLiteral("2,5"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        // Leaving the quantity commits 2,5 as 2.5.
        QCOMPARE(editor->viewModel()->polozky().at(1).pocet, 2.5);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), second->cenaField());
        second->cenaField()->selectAll();
        typeInto(second->cenaField(), QStringLiteral("1000"));

        editor->saveButton()->setFocus();
        QTest::keyClick(editor->saveButton(), Qt::Key_Space);
        QCOMPARE(shown.rowCount(), 1);
        // Both items are stored: the first is named and has the default quantity of 1, even at
        // price 0.
        QCOMPARE(DatabaseRepository().getPolozkyFaktury(*shown.screen->listModel()->faktura(0).id).size(), 2);
        // 2.5 × 1000 = 2500 without VAT, plus 0 from the first item.
        QCOMPARE(shown.screen->listModel()->faktura(0).bezDphCastka, 2500.0);
        // Escape closes the sheet at once.
        QTest::keyClick(editor, Qt::Key_Escape);
        QTRY_VERIFY(!shown.screen->openEditor());
    }

    void theDetailHandsTheInvoiceToTheEditor()
    {
        Faktura paid = faktura(QStringLiteral("202500001"), QDate(2025, 1, 10), m_klientId);
        paid.stav = StavFaktury::uhrazena;
        DatabaseRepository().addFaktura(paid, {polozka(QStringLiteral("Práce"), 1, 1000)});
        ShownScreen shown;
        shown.clickRow(0);
        QVERIFY(shown.screen->viewModel()->showDetailDialog());
        // Handing the selected invoice to the editor closes the detail first, and the editor opens
        // only afterwards, which the waiting check below allows for.
        shown.screen->editFaktura(*shown.screen->viewModel()->selectedFaktura());
        QVERIFY(!shown.screen->viewModel()->showDetailDialog());
        QVERIFY(!shown.screen->openEditor());
        QTRY_VERIFY(shown.screen->openEditor());
        FakturaEditView* editor = shown.screen->openEditor();
        QVERIFY(QTest::qWaitForWindowExposed(editor));
        QCOMPARE(editor->windowTitle(), QStringLiteral("Upravit fakturu"));
        QCOMPARE(editor->generalSection()->cisloField()->text(), QStringLiteral("202500001"));
        QCOMPARE(editor->generalSection()->klientPicker()->currentText(), QStringLiteral("Alfa s.r.o."));
        QCOMPARE(editor->itemsSection()->rows().size(), 1);
        editor->noteField()->setPlainText(QStringLiteral("Opraveno"));
        // One reload of the list follows each save.
        QSignalSpy reloaded(shown.screen->viewModel(), &FakturyViewModel::fakturyChanged);
        editor->save();
        QCOMPARE(reloaded.count(), 1);
        const Faktura stored = shown.screen->listModel()->faktura(0);
        QCOMPARE(stored.poznamka, std::optional<QString>(QStringLiteral("Opraveno")));
        // The paid state, which the editor does not show, survives the save.
        QCOMPARE(stored.stav, StavFaktury::uhrazena);
    }
};

REDADORO_TEST_MAIN(TestFakturyView)
#include "TestFakturyView.moc"
