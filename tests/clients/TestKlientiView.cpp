/*
 * Drives the client list screen, its client editor and its CSV import sheet the way a user drives
 * them: mouse clicks, typed keys, context menus and actions made through the accessibility
 * interfaces. Before each test, init gives the shared database manager an emptied database and an
 * in-memory key store. The test fills the database through m_repository, then builds a
 * ShownScreen, which hosts KlientiView under an AppStateHost with a company set as current. While
 * a ScriptedDialogs object lives, the screen's alerts, confirmations and file panels go to it. The
 * test primes their answers and reads back what was asked. RecordingEditor exercises the editor on
 * its own, through the editor's save callback, with no database behind it.
 */
#include "TestMain.h"

#include "AppState.h"
#include "AppStateHost.h"
#include "DatabaseManager.h"
#include "DatabaseRepository.h"
#include "ImportCSVView.h"
#include "KlientEditView.h"
#include "KlientRowDelegate.h"
#include "KlientiListModel.h"
#include "KlientiView.h"
#include "KlientiViewModel.h"
#include "MemoryKeyring.h"
#include "RealMessageBoxes.h"
#include "ScriptedDialogs.h"

#include <QAccessible>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <memory>

namespace {
// Reduces clients to their names, in the order given, so a check reads as a list of names. That
// order is the one the repository or the view model returned, which is why the expected lists are
// alphabetical.
QStringList names(const QList<Klient>& klienti)
{
    QStringList result;
    for (const Klient& k : klienti)
        result.append(k.nazev);
    return result;
}

// The screen hosted under its own AppState, shown, so it has loaded the company's clients.
struct ShownScreen
{
    // host is declared first, so it exists before screen and before the constructor body hands the
    // screen to it.
    std::unique_ptr<platform::AppStateHost> host = std::make_unique<platform::AppStateHost>();
    KlientiView* screen = new KlientiView;

    // The company is made current before setContent and show. The first load that showing triggers
    // therefore reads that company's clients. The default 1 is the company the tests read back
    // with getKlienti(1).
    explicit ShownScreen(qint64 firmaId = 1)
    {
        host->appState()->setCurrentFirmaId(firmaId);
        host->setContent(screen);
        host->resize(1200, 800);
        host->show();
    }

    // Looks up a descendant of the screen by object name, not the host's. It returns null when no
    // child of that type has the name.
    template <typename T> T* find(const QString& name) const { return screen->findChild<T*>(name); }

    QListView* list() const { return find<QListView>(QStringLiteral("klientiList")); }

    // visualRect is in the viewport's coordinates, so the click goes to the viewport and not to
    // the list itself. The row is a row of the list's current, filtered model.
    void clickRow(int row) const
    {
        const QRect rect = list()->visualRect(list()->model()->index(row, 0));
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, rect.center());
    }

    // Opens the row's context menu and picks the entry with the given text (none: closes it unpicked).
    // Returns the entries the menu offered; an empty list when no menu opened.
    QStringList pickFromRowMenu(int row, const QString& entry) const
    {
        // Collects the menu's entries in order, whether or not one is picked.
        QStringList offered;
        // A timer of this scope: it cannot fire once the menu is gone and the function has returned.
        QTimer picker;
        // Started before the right click. If the view shows the menu in an event loop of its own,
        // this zero timeout fires inside that loop while the menu is up. If no menu opens, the
        // processEvents below lets it fire with no popup, and offered stays empty.
        picker.setSingleShot(true);
        QObject::connect(&picker, &QTimer::timeout, [&offered, entry] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu)
                return;
            // A separator is written as "—", so a test compares the menu's layout as a whole, for
            // example {"Upravit", "—", "Smazat"}.
            for (QAction* action : menu->actions())
                offered.append(action->isSeparator() ? QStringLiteral("—") : action->text());
            for (QAction* action : menu->actions()) {
                // An empty entry never matches, so asking for nothing only records the entries and
                // closes the menu.
                if (!entry.isEmpty() && action->text() == entry) {
                    // Picks as a keyboard user would: makes the action current, then presses
                    // Return on the menu.
                    menu->setActiveAction(action);
                    QTest::keyClick(menu, Qt::Key_Return);
                    return;
                }
            }
            // Reached when nothing matched, so the menu closes unpicked and no action runs.
            menu->close();
        });
        picker.start(0);
        const QRect rect = list()->visualRect(list()->model()->index(row, 0));
        // A right click on the row.
        QContextMenuEvent click(QContextMenuEvent::Mouse, rect.center(),
                                list()->viewport()->mapToGlobal(rect.center()));
        // sendEvent delivers the event at once, so any menu the view opens is handled before this
        // line returns.
        QCoreApplication::sendEvent(list()->viewport(), &click);
        // Runs whatever the event left queued, including the timer when no menu took over the
        // event loop.
        QCoreApplication::processEvents();
        return offered;
    }
};

// An editor for a new client whose save callback records every client it is given, and whether the
// editor was still open at that moment.
struct RecordingEditor
{
    // One entry for each call of the save callback, kept in step with openDuringSave at the same
    // index.
    QList<Klient> saved;
    QList<bool> openDuringSave;
    // Declared after the two lists, so they already exist when the callback, built in the
    // constructor, first runs.
    KlientEditView editor;

    // With no client the editor creates a new one ("Nový klient"). A given client opens it for
    // editing ("Upravit klienta").
    explicit RecordingEditor(const std::optional<Klient>& klient = std::nullopt)
        : editor(klient, [this](const Klient& k) {
              // Every call is answered with the same successful outcome. This tests the editor's
              // own behaviour on a save, whatever it passes.
              saved.append(k);
              openDuringSave.append(editor.isVisible());
              return SaveOutcome::saved(1);
          })
    {
        // Shown, so isVisible during a save tells whether the editor was still open when its
        // callback ran.
        editor.show();
    }

    // Finds one of the editor's line edits by its object name, for example "nazevField".
    QLineEdit* field(const QString& name) const { return editor.findChild<QLineEdit*>(name); }
};

using OptionalField = std::optional<QString> Klient::*;

// A header and `count` clients "Klient 0", "Klient 1", … with IČO and city, one a line.
QStringList numberedClientLines(int count)
{
    // For a count of 2 this gives three lines: the header, "Klient 0,40000000,Brno" and "Klient
    // 1,40000001,Brno". Each name and IČO differs from the others, so no line repeats an earlier
    // one.
    QStringList lines{QStringLiteral("Název,IČO,Město")};
    for (int i = 0; i < count; ++i)
        lines.append(QStringLiteral("Klient %1,%2,Brno").arg(i).arg(40000000 + i));
    return lines;
}

QString writeFile(const QTemporaryDir& dir, const QByteArray& bytes)
{
    // The file is always named klienti.csv inside dir, so each directory holds one such file.
    QFile file(dir.filePath(QStringLiteral("klienti.csv")));
    // A failed open or a short write gives an empty path, which the caller can check for.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return QString();
    return file.fileName();
}
} // namespace

// Registers the member-pointer type, so QTest::addColumn and QFETCH can carry it as test data.
Q_DECLARE_METATYPE(OptionalField)

class TestKlientiView : public QObject
{
    Q_OBJECT

    DatabaseRepository m_repository;

private slots:
    // Runs before every test. Keys go to memory instead of the desktop's keyring.
    void init()
    {
        redadoro::test::useMemoryKeyStore();
        // The database file is removed between two resets. No manager from the previous test is
        // left using it, and the next call to shared() starts without it.
        DatabaseManager::resetSharedForTesting();
        QFile::remove(DatabaseManager::shared().dbPath());
        DatabaseManager::resetSharedForTesting();
    }

    void companyWithoutClientsShowsTheEmptyStateThatOpensTheEditor()
    {
        ShownScreen shown;
        // A company with no clients shows the empty state in place of the list.
        QVERIFY(shown.find<QLabel>("emptyStateText")->isVisible());
        QTest::mouseClick(shown.find<QPushButton>("addFirstButton"), Qt::LeftButton);
        QVERIFY(shown.screen->openEditor());
        QCOMPARE(shown.screen->openEditor()->windowTitle(), QStringLiteral("Nový klient"));
        // The name is still empty, so saving is not offered yet.
        QVERIFY(!shown.screen->openEditor()->saveButton()->isEnabled());
    }

    void listShowsTheClientsAndTheSearchNarrowsThem()
    {
        m_repository.addKlient(Klient{.nazev = "Novák", .mesto = "Brno"});
        m_repository.addKlient(Klient{.nazev = "Alfa", .email = "info@alfa.cz"});
        ShownScreen shown;
        QVERIFY(!shown.find<QLabel>("emptyStateText")->isVisible());
        // Rows come sorted by name, which puts Alfa first and Novák second.
        QCOMPARE(shown.list()->model()->rowCount(), 2);
        // A screen reader hears the name and the city joined with a comma.
        QCOMPARE(shown.list()->model()->index(1, 0).data(Qt::AccessibleTextRole).toString(),
                 QStringLiteral("Novák, Brno"));

        // "brno" in lower case still finds the city "Brno". Alfa, with no city, drops out.
        QTest::keyClicks(shown.find<QLineEdit>("searchField"), "brno");
        QCOMPARE(shown.list()->model()->rowCount(), 1);
        QCOMPARE(shown.list()->model()->index(0, 0).data().toString(), QStringLiteral("Novák"));
    }

    void editorStaysOpenWithTheTypingOnADuplicate()
    {
        m_repository.addKlient(Klient{.nazev = "Alfa"});
        platform::ScriptedDialogs dialogs;
        ShownScreen shown;
        QTest::mouseClick(shown.find<QPushButton>("addButton"), Qt::LeftButton);
        KlientEditView* editor = shown.screen->openEditor();
        QVERIFY(editor);
        // " alfa" differs from the stored "Alfa" only in a leading space and in case, yet it still
        // counts as a duplicate.
        QTest::keyClicks(editor->findChild<QLineEdit*>("nazevField"), " alfa");
        QTest::keyClicks(editor->findChild<QLineEdit*>("emailField"), "a@b.cz");
        QTest::mouseClick(editor->saveButton(), Qt::LeftButton);

        QCOMPARE(dialogs.alerts().size(), 1);
        QCOMPARE(dialogs.alerts().first().title, QStringLiteral("Duplicitní záznam"));
        // The message quotes the name exactly as typed, leading space included.
        QCOMPARE(dialogs.alerts().first().message,
                 QStringLiteral("Klient s názvem \" alfa\" již existuje v této firmě."));
        // After the alert the editor is still open and keeps everything typed, so the user only
        // changes the name.
        QVERIFY(editor->isVisible());
        QCOMPARE(editor->findChild<QLineEdit*>("emailField")->text(), QStringLiteral("a@b.cz"));
        // The view model's duplicate flag is not left set once the alert has been shown.
        QVERIFY(!shown.screen->viewModel()->showDuplicateError());

        QLineEdit* nazev = editor->findChild<QLineEdit*>("nazevField");
        nazev->clear();
        QTest::keyClicks(nazev, "Beta");
        QTest::mouseClick(editor->saveButton(), Qt::LeftButton);
        // The editor closes through the event loop, so the check waits for it.
        QTRY_VERIFY(!shown.screen->openEditor());
        QCOMPARE(names(shown.screen->viewModel()->klienti()), (QStringList{"Alfa", "Beta"}));
        // The e-mail typed before the refused save is the one stored with Beta.
        QCOMPARE(m_repository.getKlienti(1).at(1).email, std::optional<QString>("a@b.cz"));
    }

    void editingARowSavesTheChangedClient()
    {
        m_repository.addKlient(Klient{.nazev = "Alfa", .ico = "111", .poznamka = "stálý"});
        ShownScreen shown;
        // A click on a row outside selection mode opens that client in the editor.
        shown.clickRow(0);
        KlientEditView* editor = shown.screen->openEditor();
        QVERIFY(editor);
        QCOMPARE(editor->windowTitle(), QStringLiteral("Upravit klienta"));
        QCOMPARE(editor->findChild<QLineEdit*>("icoField")->text(), QStringLiteral("111"));
        // Emptying IČO makes it absent, while a single space typed into the city is kept as a
        // value.
        editor->findChild<QLineEdit*>("icoField")->clear();
        QTest::keyClicks(editor->findChild<QLineEdit*>("mestoField"), " ");

        // builtKlient is read before saving, so the client the editor would hand on can be checked
        // directly.
        const Klient built = editor->builtKlient();
        // The edited client keeps its id. The note, which no step touches, comes back unchanged.
        // The creation time is not passed on.
        QCOMPARE(built.id, shown.screen->viewModel()->klienti().first().id);
        QVERIFY(!built.ico);
        QCOMPARE(built.mesto, std::optional<QString>(" "));
        QCOMPARE(built.poznamka, std::optional<QString>("stálý"));
        QVERIFY(!built.vytvoreno);

        QTest::mouseClick(editor->saveButton(), Qt::LeftButton);
        QTRY_VERIFY(!shown.screen->openEditor());
        // The store agrees: IČO is gone and the city is one space.
        const Klient stored = m_repository.getKlienti(1).first();
        QVERIFY(!stored.ico);
        QCOMPARE(stored.mesto, std::optional<QString>(" "));
    }

    void cancelledEditorStoresNothing()
    {
        ShownScreen shown;
        QTest::mouseClick(shown.find<QPushButton>("addFirstButton"), Qt::LeftButton);
        KlientEditView* editor = shown.screen->openEditor();
        QTest::keyClicks(editor->findChild<QLineEdit*>("nazevField"), "Gama");
        QTest::mouseClick(editor->cancelButton(), Qt::LeftButton);
        // Cancelling closes the editor, stores nothing and leaves no add dialog pending in the
        // view model.
        QTRY_VERIFY(!shown.screen->openEditor());
        QVERIFY(m_repository.getKlienti(1).isEmpty());
        QVERIFY(!shown.screen->viewModel()->showAddDialog());
    }

    void newClientNeedsANameAndIsSavedExactlyAsTyped()
    {
        RecordingEditor recording;
        QCOMPARE(recording.editor.windowTitle(), QStringLiteral("Nový klient"));
        // A new client's editor starts with every line edit empty.
        for (QLineEdit* field : recording.editor.findChildren<QLineEdit*>())
            QVERIFY(field->text().isEmpty());
        QVERIFY(!recording.editor.saveButton()->isEnabled());

        // Three spaces are enough to enable saving, and they are saved as the name just as typed.
        QTest::keyClicks(recording.field("nazevField"), "   ");
        QVERIFY(recording.editor.saveButton()->isEnabled());
        QTest::mouseClick(recording.editor.saveButton(), Qt::LeftButton);

        QCOMPARE(recording.saved.size(), 1);
        // The callback ran while the editor was still open, and the editor closed afterwards as
        // accepted.
        QCOMPARE(recording.openDuringSave, QList<bool>{true});
        QVERIFY(!recording.editor.isVisible());
        QCOMPARE(recording.editor.result(), int(QDialog::Accepted));
        const Klient& k = recording.saved.first();
        // A new client has no id yet, and the company comes out as 1.
        QVERIFY(!k.id);
        QCOMPARE(k.firmaId, 1);
        QCOMPARE(k.nazev, QStringLiteral("   "));
        QVERIFY(!k.ico && !k.dic && !k.adresa && !k.mesto && !k.psc && !k.email && !k.telefon && !k.poznamka);
        QVERIFY(!k.vytvoreno);
    }

    void editorFieldIsAbsentOnlyWhenEmpty_data()
    {
        QTest::addColumn<QString>("fieldName");
        QTest::addColumn<OptionalField>("member");
        QTest::addColumn<QString>("typed");
        // Six optional fields, each tried empty, as one space and as text with spaces around it,
        // which makes 18 rows. The e-mail is tested on its own below, because it is stored
        // differently.
        const QList<std::pair<const char*, OptionalField>> fields{
            {"icoField", &Klient::ico},     {"dicField", &Klient::dic}, {"adresaField", &Klient::adresa},
            {"mestoField", &Klient::mesto}, {"pscField", &Klient::psc}, {"telefonField", &Klient::telefon}};
        for (const auto& [name, member] : fields) {
            QTest::addRow("%s empty", name) << QString::fromLatin1(name) << member << QString();
            QTest::addRow("%s one space", name) << QString::fromLatin1(name) << member << " ";
            QTest::addRow("%s text", name) << QString::fromLatin1(name) << member << " Čáp ";
        }
    }
    void editorFieldIsAbsentOnlyWhenEmpty()
    {
        QFETCH(QString, fieldName);
        QFETCH(OptionalField, member);
        QFETCH(QString, typed);
        RecordingEditor recording;
        QTest::keyClicks(recording.field("nazevField"), "Alfa");
        // insert puts the whole text in at once, the empty row included. keyClicks would type it
        // key by key.
        recording.field(fieldName)->insert(typed);
        QTest::mouseClick(recording.editor.saveButton(), Qt::LeftButton);
        QCOMPARE(recording.saved.size(), 1);
        // .* reads the field the row names out of the saved client.
        const std::optional<QString> value = recording.saved.first().*member;
        // Only empty text is stored as absent. " " and " Čáp " are kept exactly, spaces at their
        // ends included.
        QCOMPARE(value, typed.isEmpty() ? std::nullopt : std::optional<QString>(typed));
    }

    // A blank pasted with an address cannot be seen; no address has one at its ends.
    void editorStoresTheEmailWithoutBlanksAtItsEnds_data()
    {
        QTest::addColumn<QString>("typed");
        // "∅": no address.
        QTest::addColumn<QString>("stored");
        QTest::newRow("space after") << "jan.novak@firma.cz "
                                     << "jan.novak@firma.cz";
        QTest::newRow("space before") << " jan.novak@firma.cz"
                                      << "jan.novak@firma.cz";
        // Tabs and no-break spaces at either end are removed as well as ordinary spaces. A space
        // inside the address stays.
        QTest::newRow("tab and no-break space") << "\tjan.novak@firma.cz\u00a0"
                                                << "jan.novak@firma.cz";
        QTest::newRow("inner space stays") << " jan novak@firma.cz "
                                           << "jan novak@firma.cz";
        QTest::newRow("blanks only") << "  "
                                     << "∅";
        QTest::newRow("empty") << ""
                               << "∅";
    }
    void editorStoresTheEmailWithoutBlanksAtItsEnds()
    {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        RecordingEditor recording;
        QTest::keyClicks(recording.field("nazevField"), "Alfa");
        recording.field("emailField")->insert(typed);
        QTest::mouseClick(recording.editor.saveButton(), Qt::LeftButton);
        QCOMPARE(recording.saved.size(), 1);
        // value_or turns an absent address into "∅", so one comparison covers both kinds of row.
        QCOMPARE(recording.saved.first().email.value_or(QStringLiteral("∅")), stored);
    }

    void editingKeepsIdentityDropsCreationTimeAndClearsEmptiedFields()
    {
        // An existing client belonging to company 3, with a creation time set.
        const Klient given{.id = 42,
                           .firmaId = 3,
                           .nazev = "Alfa",
                           .ico = "111",
                           .poznamka = "stálý",
                           .vytvoreno = QDate(2024, 5, 1)};
        RecordingEditor recording(given);
        QCOMPARE(recording.editor.windowTitle(), QStringLiteral("Upravit klienta"));
        QCOMPARE(recording.field("emailField")->text(), QString());
        recording.field("icoField")->clear();
        QTest::mouseClick(recording.editor.saveButton(), Qt::LeftButton);

        QCOMPARE(recording.saved.size(), 1);
        const Klient& k = recording.saved.first();
        // Id and company come from the client given, not from the current company.
        QCOMPARE(k.id, std::optional<qint64>(42));
        QCOMPARE(k.firmaId, 3);
        QVERIFY(!k.ico);
        // An e-mail the client never had stays absent, and is not stored as an empty string.
        QVERIFY(!k.email);
        QCOMPARE(k.poznamka, std::optional<QString>("stálý"));
        // The creation time is dropped, as it was for the edit made on the screen.
        QVERIFY(!k.vytvoreno);
    }

    void cancelAfterTypingCallsNothing()
    {
        RecordingEditor recording;
        QTest::keyClicks(recording.field("nazevField"), "Gama");
        QTest::mouseClick(recording.editor.cancelButton(), Qt::LeftButton);
        // Cancelling after typing never reaches the save callback.
        QVERIFY(recording.saved.isEmpty());
        QVERIFY(!recording.editor.isVisible());
    }

    void searchMatchingNoneShowsAnEmptyCardAndTheLastRowHasNoDivider()
    {
        for (const char* nazev : {"Alfa", "Beta"})
            m_repository.addKlient(Klient{.nazev = QString::fromUtf8(nazev)});
        ShownScreen shown;
        QAbstractItemModel* rows = shown.list()->model();
        // Only the last row says it is last, so only the rows above it draw a divider.
        QCOMPARE(rows->index(0, 0).data(KlientiListModel::LastRowRole), QVariant(false));
        QCOMPARE(rows->index(1, 0).data(KlientiListModel::LastRowRole), QVariant(true));
        // The divider is the row's last line; the last row is one line shorter.
        QCOMPARE(shown.list()->sizeHintForRow(0), shown.list()->sizeHintForRow(1) + 1);

        QTest::keyClicks(shown.find<QLineEdit>("searchField"), "nikdo");
        // A search that matches nobody empties the list but keeps it on screen.
        QCOMPARE(rows->rowCount(), 0);
        QVERIFY(shown.list()->isVisible());
        // The empty state is for a company with no clients at all, so a search matching nobody
        // does not show it.
        QVERIFY(!shown.find<QLabel>("emptyStateText")->isVisible());
    }

    void hoverFillFadesInOverTheWholeRowAndOutOnLeaving()
    {
        m_repository.addKlient(Klient{.nazev = "Alfa", .email = "alfa@example.cz"});
        ShownScreen shown;
        auto* delegate = qobject_cast<KlientRowDelegate*>(shown.list()->itemDelegate());
        QVERIFY(delegate);
        const QModelIndex row = shown.list()->model()->index(0, 0);
        // No hover has happened yet, so the fill is at zero.
        QCOMPARE(delegate->hoverLevel(row), 0.0);

        // The gap between the name on the left and the e-mail on the right belongs to the row too.
        const QRect rect = shown.list()->visualRect(row);
        QTest::mouseMove(shown.list()->viewport(), rect.center());
        // The fill grows over time, so the check waits up to a second for it to reach full
        // strength.
        QTRY_COMPARE_WITH_TIMEOUT(delegate->hoverLevel(row), 1.0, 1000);

        QEvent leave(QEvent::Leave);
        // A Leave event sent straight to the viewport stands for the pointer leaving. The fill
        // then fades back to zero.
        QCoreApplication::sendEvent(shown.list()->viewport(), &leave);
        QTRY_COMPARE_WITH_TIMEOUT(delegate->hoverLevel(row), 0.0, 1000);
    }

    void rowMenuDeletesTheNamedClientAfterConfirmation()
    {
        for (const char* nazev : {"Alfa", "Beta"})
            m_repository.addKlient(Klient{.nazev = QString::fromUtf8(nazev)});
        platform::ScriptedDialogs dialogs;
        ShownScreen shown;

        // The first confirmation is answered no.
        dialogs.nextConfirmationAnswers(false);
        // Row 1 is Beta, since rows are sorted. The menu offers editing, then a separator, then
        // deletion.
        QCOMPARE(shown.pickFromRowMenu(1, "Smazat"), (QStringList{"Upravit", "—", "Smazat"}));
        QCOMPARE(dialogs.confirmations().size(), 1);
        QCOMPARE(dialogs.confirmations().first().title, QStringLiteral("Smazat klienta?"));
        QCOMPARE(dialogs.confirmations().first().message,
                 QStringLiteral("Opravdu chcete smazat klienta \"Beta\"? Tato akce je nevratná."));
        // Answering no stores nothing and leaves no client marked for deletion in the view model.
        QVERIFY(!shown.screen->viewModel()->klientToDelete());
        QCOMPARE(m_repository.getKlienti(1).size(), 2);

        // Answered yes, only the named client is deleted, both from the store and from the list on
        // screen.
        dialogs.nextConfirmationAnswers(true);
        shown.pickFromRowMenu(1, "Smazat");
        QCOMPARE(names(m_repository.getKlienti(1)), QStringList{"Alfa"});
        QCOMPARE(names(shown.screen->viewModel()->klienti()), QStringList{"Alfa"});

        // "Upravit" from the menu opens the remaining row in the editor.
        shown.pickFromRowMenu(0, "Upravit");
        QVERIFY(shown.screen->openEditor());
        QCOMPARE(shown.screen->openEditor()->builtKlient().nazev, QStringLiteral("Alfa"));
    }

    // A name with markup is shown as typed in the real confirmation and the real duplicate alert: no
    // picture is loaded and the box keeps the size of its text.
    void nameWithMarkupIsShownAsTypedInTheBoxes()
    {
        const QString nazev = QStringLiteral("<img src=\"logo.png\" width=\"30000\" height=\"30000\">Beta");
        m_repository.addKlient(Klient{.nazev = nazev});
        ShownScreen shown;
        redadoro::test::RealMessageBoxes boxes;

        // No ScriptedDialogs object is alive here, so the confirmation goes to a real message box,
        // which RealMessageBoxes records.
        shown.pickFromRowMenu(0, "Smazat");
        QTRY_COMPARE(boxes.shown().size(), 1);
        QCOMPARE(boxes.shown().at(0).title, QStringLiteral("Smazat klienta?"));
        QCOMPARE(boxes.shown().at(0).message,
                 QStringLiteral("Opravdu chcete smazat klienta \"<img src=\"logo.png\" width=\"30000\" "
                                "height=\"30000\">Beta\"? Tato akce je nevratná."));
        // Plain text: the image tag appears as characters. Its 30000-pixel size never reaches the
        // box, which stays under 400 pixels high.
        QCOMPARE(boxes.shown().at(0).messageFormat, Qt::PlainText);
        QVERIFY(boxes.shown().at(0).size.height() < 400);
        // The client is still stored after that box.
        QCOMPARE(names(m_repository.getKlienti(1)), QStringList{nazev});

        QTest::mouseClick(shown.find<QPushButton>("addButton"), Qt::LeftButton);
        KlientEditView* editor = shown.screen->openEditor();
        QVERIFY(editor);
        // The same name typed again exactly is refused as a duplicate. The second real box shows
        // it the same plain way.
        QTest::keyClicks(editor->findChild<QLineEdit*>("nazevField"), nazev);
        QTest::mouseClick(editor->saveButton(), Qt::LeftButton);
        QTRY_COMPARE(boxes.shown().size(), 2);
        QCOMPARE(boxes.shown().at(1).title, QStringLiteral("Duplicitní záznam"));
        QCOMPARE(boxes.shown().at(1).message,
                 QStringLiteral("Klient s názvem \"<img src=\"logo.png\" width=\"30000\" "
                                "height=\"30000\">Beta\" již existuje v této firmě."));
        QCOMPARE(boxes.shown().at(1).messageFormat, Qt::PlainText);
        QVERIFY(boxes.shown().at(1).size.height() < 400);
        QCOMPARE(m_repository.getKlienti(1).size(), 1);
    }

    void rowMenuIsEmptyInTheSelectionMode()
    {
        m_repository.addKlient(Klient{.nazev = "Alfa"});
        ShownScreen shown;
        // In selection mode no row menu opens, so the picker records nothing.
        QTest::mouseClick(shown.find<QPushButton>("selectButton"), Qt::LeftButton);
        QCOMPARE(shown.pickFromRowMenu(0, QString()), QStringList{});
    }

    void actionsUseTheCompanyActiveAtTheMomentOfTheAction()
    {
        const qint64 druha = m_repository.addFirma(Firma{.nazev = "Druhá"});
        platform::ScriptedDialogs dialogs;
        ShownScreen shown;
        // The company is changed after the screen has loaded, so both the add and the import below
        // happen under the new one.
        shown.host->appState()->setCurrentFirmaId(druha);

        QTest::mouseClick(shown.find<QPushButton>("addButton"), Qt::LeftButton);
        QTest::keyClicks(shown.screen->openEditor()->findChild<QLineEdit*>("nazevField"), "Alfa");
        QTest::mouseClick(shown.screen->openEditor()->saveButton(), Qt::LeftButton);
        QTRY_VERIFY(!shown.screen->openEditor());

        QTest::mouseClick(shown.find<QPushButton>("importButton"), Qt::LeftButton);
        // The import sheet is filled directly, with a header and one client.
        shown.screen->openImportSheet()->setCsvContent("Název\nBeta\n");
        QTest::mouseClick(shown.screen->openImportSheet()->importButton(), Qt::LeftButton);
        QTRY_VERIFY(!shown.screen->openImportSheet());

        // Nothing goes to the company that was current when the screen opened. Both clients go to
        // the one current at the moment of the action.
        QVERIFY(m_repository.getKlienti(1).isEmpty());
        QCOMPARE(names(m_repository.getKlienti(druha)), (QStringList{"Alfa", "Beta"}));
        QCOMPARE(names(shown.screen->viewModel()->klienti()), (QStringList{"Alfa", "Beta"}));
    }

    void importSheetImportsPastedTextAndTellsTheCount()
    {
        m_repository.addKlient(Klient{.nazev = "Alfa"});
        platform::ScriptedDialogs dialogs;
        ShownScreen shown;
        QTest::mouseClick(shown.find<QPushButton>("importButton"), Qt::LeftButton);
        ImportCSVView* sheet = shown.screen->openImportSheet();
        QVERIFY(sheet);
        // Import stays disabled until the sheet has some text.
        QVERIFY(!sheet->importButton()->isEnabled());
        sheet->editor()->setFocus();
        // Lines end with CR LF. The quoted field keeps its comma and its line break inside. "alfa"
        // repeats the stored Alfa apart from case.
        sheet->editor()->insertPlainText(QStringLiteral("Název,IČO,DIČ,Adresa,Město\r\n"
                                                        "\"Beta, s.r.o.\",222,,\"Dlouhá 1\nPatro 2\",Brno\r\n"
                                                        "alfa\r\n"
                                                        "Gama\r\n"));
        QVERIFY(sheet->importButton()->isEnabled());
        QTest::mouseClick(sheet->importButton(), Qt::LeftButton);

        QTRY_VERIFY(!shown.screen->openImportSheet());
        // The sheet closes first, then an information alert gives the counts: two imported, one
        // skipped as a duplicate.
        QTRY_COMPARE(dialogs.alerts().size(), 1);
        QCOMPARE(dialogs.alerts().first().style, platform::AlertStyle::information);
        QCOMPARE(
            dialogs.alerts().first().message,
            QStringLiteral("Importováno 2 klientů\nPřeskočeno jako duplicitní (stejný název nebo IČO): 1"));
        QCOMPARE(names(shown.screen->viewModel()->klienti()), (QStringList{"Alfa", "Beta, s.r.o.", "Gama"}));
        // The line break inside the quotes is stored in the address as a plain "\n".
        QCOMPARE(m_repository.getKlienti(1).at(1).adresa, std::optional<QString>("Dlouhá 1\nPatro 2"));
    }

    void importSheetEnablesImportForAnyText()
    {
        ImportCSVView sheet(nullptr);
        QVERIFY(!sheet.importButton()->isEnabled());
        // Even a single space counts as text and enables import. Empty text disables it again.
        sheet.setCsvContent(" ");
        QVERIFY(sheet.importButton()->isEnabled());
        sheet.setCsvContent(QString());
        QVERIFY(!sheet.importButton()->isEnabled());
    }

    // Tab leaves the CSV text for the next control instead of typing a tab into it.
    void tabLeavesTheCsvText()
    {
        ImportCSVView sheet(nullptr);
        sheet.show();
        // The window must be exposed and active, or the key clicks below would not move the focus.
        QVERIFY(QTest::qWaitForWindowExposed(&sheet));
        QApplication::setActiveWindow(&sheet);
        auto* editor = sheet.findChild<QPlainTextEdit*>("csvEditor");
        editor->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(editor));
        QTest::keyClicks(editor, "Nazev");
        QTest::keyClick(editor, Qt::Key_Tab);
        // Tab typed nothing into the text, and the focus moved on to another control.
        QCOMPARE(sheet.csvContent(), QStringLiteral("Nazev"));
        QVERIFY(QApplication::focusWidget() != editor);
    }

    void chosenFileReplacesTheTextOrIsRefusedWithAReason_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("editorText");
        QTest::addColumn<QString>("alert");
        // For the UTF-8 row, the file's text replaces what was being typed.
        QTest::newRow("UTF-8") << QByteArray("N\xc3\xa1zev\nAlfa\n") << "Název\nAlfa\n"
                               << "";
        // Bytes that are not UTF-8 leave the text being typed as it was, and an alert explains
        // why.
        QTest::newRow("single-byte Czech") << QByteArray("N\xe1zev\n\xc8\xe1p\n") << "rozepsaný text"
                                           << "Soubor není v kódování UTF-8. Uložte ho jako CSV v kódování "
                                              "UTF-8 a zkuste to znovu.";
    }
    void chosenFileReplacesTheTextOrIsRefusedWithAReason()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, editorText);
        QFETCH(QString, alert);
        QTemporaryDir dir;
        QFile file(dir.filePath("klienti.csv"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();

        platform::ScriptedDialogs dialogs;
        bool imported = false;
        // The callback only records that an import happened. Choosing a file must never trigger
        // one.
        ImportCSVView sheet([&](const QString&) { imported = true; });
        sheet.setCsvContent("rozepsaný text");
        // The scripted open panel will return this file when the sheet asks for one.
        dialogs.nextOpenPanelReturns(file.fileName());
        QTest::mouseClick(sheet.chooseFileButton(), Qt::LeftButton);

        QCOMPARE(dialogs.openPanels().size(), 1);
        // The panel offers only CSV files.
        QCOMPARE(dialogs.openPanels().first().nameFilters, QStringList{"CSV (*.csv)"});
        QCOMPARE(sheet.csvContent(), editorText);
        QCOMPARE(dialogs.alerts().size(), alert.isEmpty() ? 0 : 1);
        if (!alert.isEmpty())
            QCOMPARE(dialogs.alerts().first().message, alert);
        QVERIFY(!imported);
    }

    // Files a user could choose: each is shown in the sheet at once (a long one as a preview), and its
    // import stores the whole file or, refused, nothing.
    void chosenFilesAreShownAtOnceAndImportedWholeOrRefused_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("editorText");
        QTest::addColumn<QString>("note");
        QTest::addColumn<QString>("alertTitle");
        QTest::addColumn<QString>("alertMessage");
        QTest::addColumn<int>("stored");

        // A header plus 10000 clients makes 10001 lines, more than the 300-line preview. Once
        // imported, the 10000 clients and the stored Alfa make 10001 clients.
        const QStringList tenThousand = numberedClientLines(10000);
        QTest::newRow("10 000 clients")
            << (tenThousand.join('\n') + '\n').toUtf8() << tenThousand.mid(0, 300).join('\n')
            << "Soubor je dlouhý, zobrazuje se jen jeho začátek (řádků: 300 / 10\u00a0001). Importuje se "
               "celý "
               "soubor, náhled nelze upravovat."
            << "Import dokončen"
            << "Importováno 10\u00a0000 klientů" << 10001;
        QTest::newRow("quote left open")
            << QByteArray("Název,IČO\nBeta,2\n\"Zlomená uvozovka,2\nGama,3\n")
            << "Název,IČO\nBeta,2\n\"Zlomená uvozovka,2\nGama,3\n"
            << ""
            << "Import nelze provést"
            << "Uvozovka otevřená na řádku 3 není uzavřena, takže by celý zbytek textu byl jediným polem. "
               "Doplňte chybějící uvozovku a zkuste to znovu. Nic nebylo importováno."
            << 1;
        QTest::newRow("semicolons")
            << QByteArray("Název;IČO;Město\nBeta;2;Brno\n") << "Název;IČO;Město\nBeta;2;Brno\n"
            << ""
            << "Import nelze provést"
            << "Text je oddělený středníky, import ale čte sloupce oddělené čárkami. Uložte soubor jako CSV "
               "oddělené čárkami a zkuste to znovu. Nic nebylo importováno."
            << 1;
        QTest::newRow("tabs")
            << QByteArray("Název\tIČO\tMěsto\nStavby Novák, s.r.o.\t2\tBrno\n")
            << "Název\tIČO\tMěsto\nStavby Novák, s.r.o.\t2\tBrno\n"
            << ""
            << "Import nelze provést"
            << "Text je oddělený tabulátory, import ale čte sloupce oddělené čárkami. Uložte "
               "soubor jako CSV oddělené čárkami a zkuste to znovu. Nic nebylo importováno."
            << 1;
        // A "sep=," first line is accepted ahead of the header. One client is imported, which
        // makes 2 with Alfa.
        QTest::newRow("sep=, then commas")
            << QByteArray("sep=,\nNázev,IČO,Město\n\"Stavby Novák, s.r.o.\",2,Brno\n")
            << "sep=,\nNázev,IČO,Město\n\"Stavby Novák, s.r.o.\",2,Brno\n"
            << ""
            << "Import dokončen"
            << "Importováno 1 klientů" << 2;
        // A single 10 MB line is previewed as its first 500 characters plus an ellipsis. Because
        // the field is longer than 1000 characters, the import is refused.
        QTest::newRow("one line of 10 MB") << QByteArray(10 * 1024 * 1024, 'x') << QString(500, 'x') + "…"
                                           << "Soubor je dlouhý, zobrazuje se jen jeho začátek, dlouhé řádky "
                                              "jsou zkrácené. Importuje se celý "
                                              "soubor, náhled nelze upravovat."
                                           << "Import nelze provést"
                                           << "Pole na řádku 1 je delší než 1000 znaků, takový údaj klienta "
                                              "nemůže být. Zkontrolujte, že text "
                                              "je seznam klientů ve formátu CSV. Nic nebylo importováno."
                                           << 1;
    }
    void chosenFilesAreShownAtOnceAndImportedWholeOrRefused()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, editorText);
        QFETCH(QString, note);
        QFETCH(QString, alertTitle);
        QFETCH(QString, alertMessage);
        QFETCH(int, stored);
        // Alfa is already stored, so every expected count includes it.
        m_repository.addKlient(Klient{.nazev = "Alfa"});
        QTemporaryDir dir;
        const QString path = writeFile(dir, bytes);
        QVERIFY(!path.isEmpty());

        platform::ScriptedDialogs dialogs;
        ShownScreen shown;
        QTest::mouseClick(shown.find<QPushButton>("importButton"), Qt::LeftButton);
        ImportCSVView* sheet = shown.screen->openImportSheet();
        dialogs.nextOpenPanelReturns(path);
        QTest::mouseClick(sheet->chooseFileButton(), Qt::LeftButton);
        // The editor shows the preview, which is the whole file when the file is short.
        QCOMPARE(sheet->editor()->toPlainText(), editorText);
        // A shortened preview is read-only and comes with a visible note. A short file is editable
        // and has no note.
        QCOMPARE(sheet->editor()->isReadOnly(), !note.isEmpty());
        QCOMPARE(sheet->statusLabel()->isVisibleTo(sheet), !note.isEmpty());
        QCOMPARE(sheet->statusLabel()->text(), note);
        // Whatever the preview shows, the content to import is the whole file.
        QCOMPARE(sheet->csvContent(), QString::fromUtf8(bytes));

        QTest::mouseClick(sheet->importButton(), Qt::LeftButton);
        // The timeout is long because large files can take a while to import before the alert
        // comes.
        QTRY_COMPARE_WITH_TIMEOUT(dialogs.alerts().size(), 1, 60000);
        QCOMPARE(dialogs.alerts().first().title, alertTitle);
        QCOMPARE(dialogs.alerts().first().message, alertMessage);
        QCOMPARE(m_repository.getKlienti(1).size(), stored);
        // Refused, the sheet stays with the text for the user to mend; imported, it has closed.
        const bool refused = alertTitle == QStringLiteral("Import nelze provést");
        // A refused file keeps the sheet open, with the whole text in it and import enabled again.
        QCOMPARE(bool(shown.screen->openImportSheet()), refused);
        if (refused) {
            QCOMPARE(sheet->csvContent(), QString::fromUtf8(bytes));
            QVERIFY(sheet->importButton()->isEnabled());
        }
    }

    void cancelInTheMiddleOfAnImportStoresNothing()
    {
        m_repository.addKlient(Klient{.nazev = "Alfa"});
        QTemporaryDir dir;
        // 100000 clients, enough that the import is still running after one turn of the event
        // loop.
        const QString path = writeFile(dir, (numberedClientLines(100000).join('\n') + '\n').toUtf8());
        platform::ScriptedDialogs dialogs;
        ShownScreen shown;
        QTest::mouseClick(shown.find<QPushButton>("importButton"), Qt::LeftButton);
        ImportCSVView* sheet = shown.screen->openImportSheet();
        dialogs.nextOpenPanelReturns(path);
        QTest::mouseClick(sheet->chooseFileButton(), Qt::LeftButton);
        QTest::mouseClick(sheet->importButton(), Qt::LeftButton);

        // The click only starts the import, which goes on while the event loop runs.
        QVERIFY(sheet->isImporting());
        QVERIFY(
            sheet->statusLabel()->text().startsWith(QStringLiteral("Probíhá import… Zpracováno záznamů: ")));
        // The total is written with a no-break space as the thousands separator.
        QVERIFY(sheet->statusLabel()->text().endsWith(QStringLiteral(" / 100\u00a0000")));
        // While importing, only cancelling is offered.
        QVERIFY(!sheet->importButton()->isEnabled());
        QVERIFY(!sheet->chooseFileButton()->isEnabled());
        QVERIFY(sheet->cancelButton()->isEnabled());
        QCOMPARE(sheet->cancelButton()->accessibleName(), QStringLiteral("Zrušit"));
        // One turn of the event loop: part of the file is written inside the import's transaction.
        QCoreApplication::processEvents();
        QVERIFY(sheet->isImporting());
        // Some clients are already written before the cancel.
        QVERIFY(m_repository.getKlienti(1).size() > 1);
        QVERIFY(
            sheet->statusLabel()->text().startsWith(QStringLiteral("Probíhá import… Zpracováno záznamů: ")));

        QTest::mouseClick(sheet->cancelButton(), Qt::LeftButton);
        // Cancelling stops the import at once and keeps the sheet open with a message.
        QVERIFY(!sheet->isImporting());
        QCOMPARE(shown.screen->openImportSheet(), sheet);
        QCOMPARE(sheet->statusLabel()->text(),
                 QStringLiteral("Import byl zrušen, žádný klient nebyl uložen."));
        // A screen reader reads the line and finds the button by its name.
        QCOMPARE(QAccessible::queryAccessibleInterface(sheet->statusLabel())->text(QAccessible::Name),
                 QStringLiteral("Import byl zrušen, žádný klient nebyl uložen."));
        QCOMPARE(QAccessible::queryAccessibleInterface(sheet->cancelButton())->role(), QAccessible::Button);
        QVERIFY(sheet->importButton()->isEnabled());
        // Everything the import had written is gone again. No alert is raised for a cancel.
        QCOMPARE(names(m_repository.getKlienti(1)), QStringList{"Alfa"});
        QVERIFY(dialogs.alerts().isEmpty());

        // Escape cancels a running import too, and closes the sheet only once none runs.
        QTest::mouseClick(sheet->importButton(), Qt::LeftButton);
        QVERIFY(sheet->isImporting());
        // The first Escape only cancels the running import.
        QTest::keyClick(sheet, Qt::Key_Escape);
        QVERIFY(!sheet->isImporting());
        QCOMPARE(shown.screen->openImportSheet(), sheet);
        // With no import running, Escape closes the sheet.
        QTest::keyClick(sheet, Qt::Key_Escape);
        QTRY_VERIFY(!shown.screen->openImportSheet());
        QCOMPARE(names(m_repository.getKlienti(1)), QStringList{"Alfa"});
    }

    // Text typed over a short file's text is what is imported; a long file's preview cannot be edited.
    void pastedTextReplacesAChosenFile()
    {
        QTemporaryDir dir;
        // 401 lines is more than the preview holds, so the file's preview is read-only.
        const QString path = writeFile(dir, (numberedClientLines(400).join('\n') + '\n').toUtf8());
        platform::ScriptedDialogs dialogs;
        ImportCSVView sheet(nullptr);
        dialogs.nextOpenPanelReturns(path);
        QTest::mouseClick(sheet.chooseFileButton(), Qt::LeftButton);
        QVERIFY(sheet.editor()->isReadOnly());
        // The content is the whole file, not the 300 lines previewed.
        QCOMPARE(sheet.csvContent().size(), (numberedClientLines(400).join('\n') + '\n').size());
        // New text replaces the file entirely. The editor becomes editable and the note
        // disappears.
        sheet.setCsvContent("Název\nBeta\n");
        QVERIFY(!sheet.editor()->isReadOnly());
        QVERIFY(!sheet.statusLabel()->isVisibleTo(&sheet));
        QCOMPARE(sheet.csvContent(), QStringLiteral("Název\nBeta\n"));
    }

    void cancelledOpenPanelKeepsTheText()
    {
        platform::ScriptedDialogs dialogs;
        ImportCSVView sheet(nullptr);
        sheet.setCsvContent("a\nb");
        // No path was primed, so the panel returns nothing. The text stays and no alert is raised.
        QTest::mouseClick(sheet.chooseFileButton(), Qt::LeftButton);
        QCOMPARE(sheet.csvContent(), QStringLiteral("a\nb"));
        QVERIFY(dialogs.alerts().isEmpty());
    }

    void selectionModeTicksRowsAndDeletesThemAfterConfirmation()
    {
        for (const char* nazev : {"Alfa", "Beta", "Gama"})
            m_repository.addKlient(Klient{.nazev = QString::fromUtf8(nazev)});
        platform::ScriptedDialogs dialogs;
        ShownScreen shown;
        QTest::mouseClick(shown.find<QPushButton>("selectButton"), Qt::LeftButton);
        auto* deleteButton = shown.find<QPushButton>("deleteSelectedButton");
        QVERIFY(deleteButton->isVisible());
        // The delete button appears in selection mode but stays disabled until a row is ticked.
        QVERIFY(!deleteButton->isEnabled());

        // In selection mode a click ticks the row instead of opening the editor.
        shown.clickRow(0);
        shown.clickRow(2);
        QVERIFY(!shown.screen->openEditor());
        // Both the count label and the button text follow the number of ticked rows.
        QCOMPARE(shown.find<QLabel>("selectedCount")->text(), QStringLiteral("Vybráno: 2"));
        QCOMPARE(deleteButton->text(), QStringLiteral("Smazat (2)"));
        QCOMPARE(shown.list()->model()->index(0, 0).data(Qt::CheckStateRole), QVariant(Qt::Checked));

        dialogs.nextConfirmationAnswers(true);
        QTest::mouseClick(deleteButton, Qt::LeftButton);
        QCOMPARE(dialogs.confirmations().size(), 1);
        QCOMPARE(dialogs.confirmations().first().title, QStringLiteral("Smazat klienta?"));
        // For several clients the confirmation gives their number in place of a name.
        QCOMPARE(dialogs.confirmations().first().message,
                 QStringLiteral("Opravdu chcete smazat 2 vybraných klientů? Tato akce je nevratná."));
        QCOMPARE(names(m_repository.getKlienti(1)), QStringList{"Beta"});
        // Deleting ends selection mode and brings the select button back.
        QVERIFY(!shown.screen->viewModel()->isSelectionMode());
        QVERIFY(shown.find<QPushButton>("selectButton")->isVisible());
    }

    void tabGoesThroughTheHeaderTheSearchAndTheList()
    {
        m_repository.addKlient(Klient{.nazev = "Alfa"});
        m_repository.addKlient(Klient{.nazev = "Beta"});
        ShownScreen shown;
        shown.host->activateWindow();
        // The window must be active before the focus and the Tab keys have any effect.
        QVERIFY(QTest::qWaitForWindowActive(shown.host.get()));
        shown.find<QPushButton>("exportButton")->setFocus(Qt::TabFocusReason);
        QStringList stops;
        // Tab is pressed from whichever widget has the focus, and each stop is recorded by its
        // object name.
        for (int step = 0; step < 6; ++step) {
            stops << QApplication::focusWidget()->objectName();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        QCOMPARE(stops.mid(0, 6), QStringList({"exportButton", "importButton", "selectButton", "addButton",
                                               "searchField", "klientiList"}));
        // Inside the list the arrows move; Tab leaves it.
        QListView* list = shown.list();
        // Reaching the list by Tab makes its first row the current one.
        QCOMPARE(list->currentIndex().row(), 0);
        QTest::keyClick(list, Qt::Key_Down);
        QCOMPARE(list->currentIndex().row(), 1);
        QTest::keyClick(list, Qt::Key_Tab);
        QVERIFY(QApplication::focusWidget() != list);
    }

    void keyboardOpensTheEditorAndTheRowMenu()
    {
        m_repository.addKlient(Klient{.nazev = "Alfa"});
        m_repository.addKlient(Klient{.nazev = "Beta"});
        ShownScreen shown;
        shown.host->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(shown.host.get()));
        QListView* list = shown.list();
        list->setFocus(Qt::TabFocusReason);
        // Row 1, Beta, becomes the current row that the menu and Return act on.
        list->setCurrentIndex(list->model()->index(1, 0));

        QStringList offered;
        // The zero timer reads the menu's entries and closes it, so the key click below returns.
        QTimer::singleShot(0, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu)
                return;
            for (QAction* action : menu->actions())
                offered << (action->isSeparator() ? QStringLiteral("—") : action->text());
            menu->close();
        });
        // Shift+F10 opens the menu for the current row.
        QTest::keyClick(list, Qt::Key_F10, Qt::ShiftModifier);
        QCOMPARE(offered, QStringList({"Upravit", "—", "Smazat"}));

        // The Menu key opens it too, on its first item.
        QString active;
        // Delayed 50 ms, so the menu is open before its active entry is read.
        QTimer::singleShot(50, [&] {
            if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
                active = menu->activeAction() ? menu->activeAction()->text() : QString();
                menu->close();
            }
        });
        // A keyboard context menu event at the list's origin stands for the Menu key.
        QContextMenuEvent menuKey(QContextMenuEvent::Keyboard, QPoint(), list->mapToGlobal(QPoint()));
        QApplication::sendEvent(list, &menuKey);
        QCOMPARE(active, QStringLiteral("Upravit"));

        // Return on the current row opens Beta in the editor.
        QTest::keyClick(list, Qt::Key_Return);
        QVERIFY(shown.screen->openEditor());
        QCOMPARE(shown.screen->openEditor()->windowTitle(), QStringLiteral("Upravit klienta"));
        QCOMPARE(shown.screen->openEditor()->findChild<QLineEdit*>("nazevField")->text(),
                 QStringLiteral("Beta"));
    }

    void selectionModeRowsAreCheckableForTheKeyboardAndScreenReaders()
    {
        m_repository.addKlient(Klient{.nazev = "Alfa"});
        m_repository.addKlient(Klient{.nazev = "Beta"});
        ShownScreen shown;
        QListView* list = shown.list();
        QAccessibleInterface* listInterface = QAccessible::queryAccessibleInterface(list);
        QVERIFY(listInterface);
        // Outside selection mode the rows are not checkable for a screen reader.
        QVERIFY(!listInterface->child(0)->state().checkable);

        QTest::mouseClick(shown.find<QPushButton>("selectButton"), Qt::LeftButton);
        QAccessibleInterface* alfa = listInterface->child(0);
        QVERIFY(alfa->state().checkable);
        QVERIFY(!alfa->state().checked);

        shown.host->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(shown.host.get()));
        list->setFocus(Qt::TabFocusReason);
        list->setCurrentIndex(list->model()->index(0, 0));
        // Space ticks the current row, and Return unticks it again without opening the editor.
        QTest::keyClick(list, Qt::Key_Space);
        QCOMPARE(shown.find<QLabel>("selectedCount")->text(), QStringLiteral("Vybráno: 1"));
        QVERIFY(listInterface->child(0)->state().checked);
        QTest::keyClick(list, Qt::Key_Return);
        QCOMPARE(shown.find<QLabel>("selectedCount")->text(), QStringLiteral("Vybráno: 0"));
        QVERIFY(!listInterface->child(0)->state().checked);
        QVERIFY(!shown.screen->openEditor());

        // A screen reader's action on a row ticks it, and again unticks it.
        QAccessibleActionInterface* beta = listInterface->child(1)->actionInterface();
        QVERIFY(beta);
        // The row's first accessibility action toggles its tick.
        beta->doAction(beta->actionNames().constFirst());
        QCOMPARE(shown.find<QLabel>("selectedCount")->text(), QStringLiteral("Vybráno: 1"));
        QVERIFY(listInterface->child(1)->state().checked);
        // The tick is kept apart from the list's selection, which ends up empty.
        QTRY_VERIFY(list->selectionModel()->selectedIndexes().isEmpty());
        beta->doAction(beta->actionNames().constFirst());
        QCOMPARE(shown.find<QLabel>("selectedCount")->text(), QStringLiteral("Vybráno: 0"));
    }

    void screenReaderActionOnARowOpensItsEditor()
    {
        m_repository.addKlient(Klient{.nazev = "Alfa"});
        ShownScreen shown;
        QAccessibleInterface* alfa = QAccessible::queryAccessibleInterface(shown.list())->child(0);
        QCOMPARE(alfa->role(), QAccessible::ListItem);
        QCOMPARE(alfa->text(QAccessible::Name), QStringLiteral("Alfa"));
        // Outside selection mode, the row's first action opens it in the editor, like a click.
        alfa->actionInterface()->doAction(alfa->actionInterface()->actionNames().constFirst());
        QVERIFY(shown.screen->openEditor());
        QCOMPARE(shown.screen->openEditor()->windowTitle(), QStringLiteral("Upravit klienta"));
    }

    void exportWritesTheChosenFileOrExplainsTheFailure()
    {
        m_repository.addKlient(Klient{.nazev = "Alfa"});
        QTemporaryDir dir;
        platform::ScriptedDialogs dialogs;
        ShownScreen shown;

        // The first export is given a path in an existing folder.
        dialogs.nextSavePanelReturns(dir.filePath("klienti.csv"));
        QTest::mouseClick(shown.find<QPushButton>("exportButton"), Qt::LeftButton);
        QCOMPARE(dialogs.savePanels().first().suggestedName, QStringLiteral("klienti.csv"));
        QVERIFY(dialogs.alerts().isEmpty());
        QFile file(dir.filePath("klienti.csv"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The header has eight columns. Alfa, with no other fields, is followed by seven empty
        // ones.
        QCOMPARE(
            file.readAll(),
            QByteArray("N\xc3\xa1zev,I\xc4\x8cO,DI\xc4\x8c,Adresa,M\xc4\x9bsto,PS\xc4\x8c,Email,Telefon\n"
                       "Alfa,,,,,,,\n"));

        // A cancelled panel writes nothing and says nothing.
        QTest::mouseClick(shown.find<QPushButton>("exportButton"), Qt::LeftButton);
        // A second panel was shown and nothing was primed for it, so it returns no path. No file
        // is written and nothing is said.
        QCOMPARE(dialogs.savePanels().size(), 2);
        QVERIFY(dialogs.alerts().isEmpty());
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"klienti.csv"});

        // A folder that does not exist makes the write fail, which raises a warning alert.
        dialogs.nextSavePanelReturns(dir.filePath("chybi/klienti.csv"));
        QTest::mouseClick(shown.find<QPushButton>("exportButton"), Qt::LeftButton);
        QCOMPARE(dialogs.alerts().size(), 1);
        QCOMPARE(dialogs.alerts().first().style, platform::AlertStyle::warning);
        QCOMPARE(dialogs.alerts().first().title, QStringLiteral("Chyba při ukládání"));
        QVERIFY(dialogs.alerts().first().message.startsWith(QStringLiteral("Soubor se nepodařilo uložit: ")));
    }
};

REDADORO_TEST_MAIN(TestKlientiView)
#include "TestKlientiView.moc"
