/*
 * Exercises the companies screen and its company editor: rows and the active-company banner,
 * context menus, keyboard and screen-reader routes, selection mode with bulk deletion, and the
 * editor's checks, trimming and saved banner. Screen tests place a FirmyView in an AppStateHost of
 * 1000×800 on a fresh database and wait until it shows one row per stored company. Editor tests
 * build a FirmaEditView alone, with a save callback that records what it is handed and returns a
 * chosen SaveOutcome. Confirmations and alerts go to ScriptedDialogs, which answers them as told
 * and records them, except where RealMessageBoxes puts the real boxes in place for one test.
 */
#include "TestMain.h"

#include "AppState.h"
#include "AppStateHost.h"
#include "ElidedLabel.h"
#include "FadeScaleBanner.h"
#include "FadeScaleEffect.h"
#include "FirmaEditView.h"

#include "FirmaRow.h"
#include "FirmyView.h"
#include "FirmyViewModel.h"
#include "FreshDatabase.h"
#include "NumberField.h"
#include "RealMessageBoxes.h"
#include "ScriptedDialogs.h"
#include <QComboBox>

#include <QAccessible>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QElapsedTimer>
#include <QEnterEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>

#include <memory>

using namespace companiestest;

class TestFirmyView : public QObject
{
    Q_OBJECT

    std::unique_ptr<platform::ScriptedDialogs> m_dialogs;
    // m_screen is handed to m_host by setContent and never deleted by the test; cleanup resets
    // m_host before m_dialogs, so the window goes while the scripted dialogs are still in place.
    std::unique_ptr<platform::AppStateHost> m_host;
    FirmyView* m_screen = nullptr;

    // Dereferences m_host, so only tests that called showScreen may use it.
    AppState& appState() { return *m_host->appState(); }

    // The companies screen on a window of the application's minimum size, loaded.
    void showScreen()
    {
        m_host = std::make_unique<platform::AppStateHost>();
        m_screen = new FirmyView;
        m_host->setContent(m_screen);
        m_host->resize(1000, 800);
        m_host->show();
        // Read after the screen is built, so QTRY waits until the screen's rows match the
        // database; a table emptied straight in SQL gives zero and the wait is for no rows.
        const qsizetype count = DatabaseRepository().getFirmy().size();
        QTRY_COMPARE(m_screen->rows().size(), count);
    }

    // Exact name match; null when no row has that name, which several tests check before using the
    // row because a reload can replace the rows.
    FirmaRow* row(const QString& nazev) const
    {
        for (FirmaRow* row : m_screen->rows())
            if (row->firma().nazev == nazev)
                return row;
        return nullptr;
    }

    // An empty string stands for a hidden banner, so tests compare with QString() both when the
    // active id names no stored company and when the table is empty.
    QString bannerText() const
    {
        auto* banner = m_screen->findChild<QWidget*>("activeBanner");
        if (!banner->isVisible())
            return {};
        return m_screen->findChild<QLabel*>("activeBannerText")->text();
    }

    // Finds any named child of the screen, so labels such as selectionCount are read through it as
    // well as buttons.
    template <typename T> T* button(const char* name) const { return m_screen->findChild<T*>(name); }

    // Delivers a mouse context-menu event at (10, 10) inside the row synchronously, then returns
    // the menu the screen holds; a null result means no menu was opened, which is what selection
    // mode gives.
    QMenu* openContextMenu(const QString& nazev)
    {
        FirmaRow* target = row(nazev);
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(10, 10),
                                target->mapToGlobal(QPoint(10, 10)));
        QApplication::sendEvent(target, &event);
        return m_screen->contextMenu();
    }

    // Compares the item text exactly; null when the menu has no such item.
    static QAction* action(QMenu* menu, const QString& text)
    {
        for (QAction* action : menu->actions())
            if (action->text() == text)
                return action;
        return nullptr;
    }

    // Clicks the add button and returns the editor the screen opened for a new company.
    FirmaEditView* openAddDialog()
    {
        QTest::mouseClick(button<QPushButton>("addButton"), Qt::LeftButton);
        // QTRY_VERIFY returns from the enclosing function on failure and that function must return
        // void, so it runs in a lambda; a failed wait marks the test failed and this helper still
        // returns the editor pointer, which may be null.
        [&] { QTRY_VERIFY(m_screen->editor() && m_screen->editor()->isVisible()); }();
        return m_screen->editor();
    }

    // As if typed: the text lands whole, also where it holds letters the test keyboard lacks.
    static void typeInto(QLineEdit* field, const QString& text)
    {
        // QLineEdit::setText emits textChanged but not textEdited, so textEdited is emitted by
        // hand to reach whatever listens only for user edits.
        field->setText(text);
        emit field->textEdited(text);
    }

    // The dividers of the card, once the rows of earlier loads are gone.
    QList<QFrame*> dividers() const
    {
        // isHidden, not isVisible, so a divider counts by whether its row was hidden, whatever the
        // state of the window around it.
        QList<QFrame*> shown;
        for (QFrame* divider : m_screen->findChildren<QFrame*>("divider"))
            if (!divider->parentWidget()->isHidden())
                shown << divider;
        return shown;
    }

private slots:
    // A new database for each test, so the default company is id 1 again, and a new
    // ScriptedDialogs whose recorded confirmations and alerts start empty.
    void init()
    {
        startWithFreshDatabase();
        m_dialogs = std::make_unique<platform::ScriptedDialogs>();
    }

    void cleanup()
    {
        // The window, and with it the screen, goes first; the dialogs it may still use are reset
        // after.
        m_host.reset();
        m_dialogs.reset();
    }

    void clickOnARowMakesItActiveAndTheBannerNamesIt()
    {
        storeFirma("Alfa", "12345678", "Praha");
        const qint64 betaId = storeFirma("Beta");
        showScreen();
        // Before any choice the default company is active.
        QTRY_COMPARE(bannerText(), QString("Aktivní firma: Moje firma"));

        // (5, 5) is inside the row but away from its pencil, so the click lands on the row itself.
        QTest::mouseClick(row("Beta"), Qt::LeftButton, {}, QPoint(5, 5));

        QCOMPARE(appState().currentFirmaId(), betaId);
        QTRY_COMPARE(bannerText(), QString("Aktivní firma: Beta"));
        QTRY_VERIFY(row("Beta") && row("Beta")->isSelected());
        QVERIFY(!row("Alfa")->isSelected() && !row("Moje firma")->isSelected());
        // The active row carries an activeMark label.
        QVERIFY(row("Beta")->findChild<QLabel*>("activeMark"));
        QCOMPARE(row("Alfa")->findChild<QLabel*>("ico")->text(), QString("IČO: 12345678"));
        QCOMPARE(row("Alfa")->findChild<QLabel*>("mesto")->text(), QString("Praha"));
        // A company stored without IČO gets no ico label at all rather than an empty one.
        QVERIFY(!row("Beta")->findChild<QLabel*>("ico"));
    }

    void contextMenuSetsTheActiveCompany()
    {
        const qint64 alfaId = storeFirma("Alfa");
        showScreen();

        QMenu* menu = openContextMenu("Alfa");
        QVERIFY(menu);
        QStringList texts;
        for (QAction* item : menu->actions())
            texts << (item->isSeparator() ? QString("—") : item->text());
        // Separators are written as a dash so the order of the items and the place of the
        // separator are checked in one comparison.
        QCOMPARE(texts, QStringList({"Upravit", "Nastavit jako aktivní", "—", "Smazat"}));
        action(menu, "Nastavit jako aktivní")->trigger();

        QCOMPARE(appState().currentFirmaId(), alfaId);
        QTRY_COMPARE(bannerText(), QString("Aktivní firma: Alfa"));
    }

    void keyboardReachesEveryRowActionOfACompany()
    {
        const qint64 alfaId = storeFirma("Alfa");
        showScreen();
        // Key events reach the focused row only in an active window, so the window is activated
        // and awaited first.
        m_host->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_host.get()));
        FirmaRow* alfa = row("Alfa");
        // Without Tab focus the row could not be reached by the keyboard at all.
        QVERIFY(alfa->focusPolicy() & Qt::TabFocus);
        alfa->setFocus(Qt::TabFocusReason);
        QVERIFY(alfa->hasFocus());

        // Shift+F10 opens the row's own menu, placed at the row rather than at the pointer.
        QTest::keyClick(alfa, Qt::Key_F10, Qt::ShiftModifier);
        QMenu* menu = m_screen->contextMenu();
        QVERIFY(menu);
        QTRY_VERIFY(menu->isVisible());
        // menu->pos() is the menu's top-left in global coordinates; mapped into the row it must
        // fall inside the row's rectangle.
        QVERIFY(alfa->rect().contains(alfa->mapFromGlobal(menu->pos())));
        // Opened from the keyboard, the menu starts on its first item, which a screen reader announces.
        QVERIFY(menu->activeAction());
        QCOMPARE(menu->activeAction()->text(), QString("Upravit"));
        QAccessibleInterface* menuInterface = QAccessible::queryAccessibleInterface(menu);
        QVERIFY(menuInterface);
        QCOMPARE(menuInterface->role(), QAccessible::PopupMenu);
        // Four children: the three commands and the separator, so the second child is the second
        // command.
        QCOMPARE(menuInterface->childCount(), 4);
        QCOMPARE(menuInterface->child(1)->text(QAccessible::Name), QString("Nastavit jako aktivní"));
        // Closed so that the next isVisible proves a fresh opening by the Menu key.
        menu->close();

        // The Menu key sends the same request as a keyboard context-menu event.
        QContextMenuEvent menuKey(QContextMenuEvent::Keyboard, QPoint(), alfa->mapToGlobal(QPoint()));
        // Positioned at the row's top-left; the test only requires that a menu opens.
        QApplication::sendEvent(alfa, &menuKey);
        QTRY_VERIFY(m_screen->contextMenu() && m_screen->contextMenu()->isVisible());
        m_screen->contextMenu()->close();

        // Enter does what a click does: Alfa becomes the active company.
        QTest::keyClick(alfa, Qt::Key_Return);
        // Return makes Alfa active synchronously, as with a click.
        QCOMPARE(appState().currentFirmaId(), alfaId);
        QTRY_COMPARE(bannerText(), QString("Aktivní firma: Alfa"));
    }

    void companyRowsAreListItemsWithPressAndShowMenu()
    {
        const qint64 alfaId = storeFirma("Alfa");
        showScreen();
        QAccessibleInterface* alfa = QAccessible::queryAccessibleInterface(row("Alfa"));
        QVERIFY(alfa);
        QCOMPARE(alfa->role(), QAccessible::ListItem);
        QCOMPARE(alfa->text(QAccessible::Name), QString("Alfa"));
        QVERIFY(alfa->state().focusable);
        QVERIFY(!alfa->state().selected);
        // In a fresh database the default company is active, so its row reports selected and
        // Alfa's does not.
        QVERIFY(QAccessible::queryAccessibleInterface(row("Moje firma"))->state().selected);
        QAccessibleActionInterface* actions = alfa->actionInterface();
        QVERIFY(actions);
        QCOMPARE(actions->actionNames().first(), QAccessibleActionInterface::pressAction());
        QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::showMenuAction()));

        // The show-menu action opens the same context menu as a right click.
        actions->doAction(QAccessibleActionInterface::showMenuAction());
        QTRY_VERIFY(m_screen->contextMenu() && m_screen->contextMenu()->isVisible());
        m_screen->contextMenu()->close();
        // Press does what a click does: Alfa becomes the active company.
        actions->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(appState().currentFirmaId(), alfaId);
        // Each row's pencil is told apart by the company it edits.
        QCOMPARE(row("Alfa")->editButton()->accessibleName(), QString("Upravit firmu Alfa"));
        QCOMPARE(row("Moje firma")->editButton()->accessibleName(), QString("Upravit firmu Moje firma"));
    }

    void screenReaderTogglesTheSelectionBoxes()
    {
        const qint64 alfaId = storeFirma("Alfa");
        showScreen();
        QTest::mouseClick(button<QPushButton>("selectButton"), Qt::LeftButton);
        QToolButton* box = nullptr;
        // Each selection box carries its company id in a firmaId property, so Alfa's box is picked
        // by id rather than by its place on screen.
        for (QToolButton* candidate : m_screen->findChildren<QToolButton*>("selectionBox"))
            if (candidate->property("firmaId").toLongLong() == alfaId)
                box = candidate;
        QVERIFY(box);
        QAccessibleInterface* boxInterface = QAccessible::queryAccessibleInterface(box);
        QCOMPARE(boxInterface->role(), QAccessible::CheckBox);
        QVERIFY(!boxInterface->state().checked);
        // The toggle action must change the view model's selection, not only the box's checked
        // state.
        boxInterface->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
        QCOMPARE(m_screen->viewModel()->selectedFirmaIds(), QSet<qint64>{alfaId});
        QVERIFY(boxInterface->state().checked);
        // A second toggle removes Alfa again, leaving an empty set.
        boxInterface->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
        QVERIFY(m_screen->viewModel()->selectedFirmaIds().isEmpty());
    }

    void longNameIsCutAndTheBannerWraps()
    {
        // Twenty repeats of the 25-character phrase give a 500-character name, which ends in a
        // space and is far wider than the 1000-pixel window.
        const QString longName = QString("Velmi dlouhý název firmy ").repeated(20);
        const qint64 id = storeFirma(longName);
        showScreen();
        appState().setCurrentFirmaId(id);
        // The banner gets the whole name, trailing space included.
        QTRY_COMPARE(bannerText(), "Aktivní firma: " + longName);
        FirmaRow* target = row(longName);
        QVERIFY(target);
        // Every row keeps its pencil within the card, whatever the longest name.
        for (FirmaRow* shown : m_screen->rows()) {
            QVERIFY(shown->width() < m_host->width());
            const QRect pencil = shown->editButton()->geometry();
            QVERIFY(shown->rect().contains(pencil));
            // Maps the pencil's right edge into the window and requires it to lie left of the
            // window's right edge.
            QVERIFY(shown->editButton()->mapTo(m_host.get(), QPoint(pencil.width(), 0)).x() <
                    m_host->width());
        }
        auto* name = target->findChild<ui::ElidedLabel*>("name");
        QVERIFY(name);
        // The label only draws the name shortened; its text and the row's accessible name keep it
        // whole.
        QVERIFY(name->isElided());
        QCOMPARE(name->text(), longName);
        QCOMPARE(QAccessible::queryAccessibleInterface(target)->text(QAccessible::Name), longName);
        auto* banner = m_screen->findChild<QLabel*>("activeBannerText");
        QVERIFY(banner->width() < m_host->width());
        // At least two lines of the banner's font tall, which shows the banner wraps rather than
        // widening past the window.
        QVERIFY(banner->height() >= 2 * banner->fontMetrics().height());
    }

    void selectionModeTogglesRowsInsteadOfActivatingAndOpensNoMenu()
    {
        storeFirma("Alfa");
        showScreen();
        QTest::mouseClick(button<QPushButton>("selectButton"), Qt::LeftButton);
        // Two boxes: Alfa and the default company each get one.
        QTRY_COMPARE(m_screen->findChildren<QToolButton*>("selectionBox").size(), 2);
        QCOMPARE(button<QLabel>("selectionCount")->text(), QString("Vybráno: 0"));
        QVERIFY(!button<QPushButton>("deleteSelectedButton")->isEnabled());
        QCOMPARE(button<QPushButton>("deleteSelectedButton")->text(), QString("Smazat (0)"));

        QTest::mouseClick(row("Alfa"), Qt::LeftButton, {}, QPoint(5, 5));
        QTest::mouseClick(row("Moje firma"), Qt::LeftButton, {}, QPoint(5, 5));

        // Clicks in selection mode only toggle rows; the default company, id 1, stays active.
        QCOMPARE(appState().currentFirmaId(), 1);
        QCOMPARE(button<QLabel>("selectionCount")->text(), QString("Vybráno: 2"));
        QCOMPARE(button<QPushButton>("deleteSelectedButton")->text(), QString("Smazat (2)"));
        QVERIFY(button<QPushButton>("deleteSelectedButton")->isEnabled());
        // In selection mode no context menu opens, so the helper returns null.
        QVERIFY(!openContextMenu("Alfa"));

        QTest::mouseClick(button<QPushButton>("cancelSelectionButton"), Qt::LeftButton);
        // Cancelling clears the selection and leaves selection mode.
        QVERIFY(m_screen->viewModel()->selectedFirmaIds().isEmpty());
        QVERIFY(!m_screen->viewModel()->isSelectionMode());
    }

    void bulkDeletionAsksWithTheCountAndMovesTheActiveCompany()
    {
        storeFirma("Alfa");
        const qint64 betaId = storeFirma("Beta");
        showScreen();
        QTest::mouseClick(button<QPushButton>("selectButton"), Qt::LeftButton);
        // Three rows: Moje firma, Alfa and Beta.
        QTRY_COMPARE(m_screen->rows().size(), 3);
        QTest::mouseClick(row("Alfa"), Qt::LeftButton, {}, QPoint(5, 5));
        QTest::mouseClick(row("Moje firma"), Qt::LeftButton, {}, QPoint(5, 5));
        // The next confirmation is answered yes; the scripted dialogs record what was asked.
        m_dialogs->nextConfirmationAnswers(true);

        QTest::mouseClick(button<QPushButton>("deleteSelectedButton"), Qt::LeftButton);

        QTRY_COMPARE(m_dialogs->confirmations().size(), 1);
        const platform::Confirmation asked = m_dialogs->confirmations().first();
        QCOMPARE(asked.title, QString("Smazat firmu?"));
        QCOMPARE(asked.message, QString("Opravdu chcete smazat 2 vybraných firem? Tato akce je nevratná."));
        QCOMPARE(asked.cancelText, QString("Zrušit"));
        QCOMPARE(asked.actionText, QString("Smazat"));
        QVERIFY(asked.destructive);
        QCOMPARE(storedNames(), QStringList({"Beta"}));
        // The active default company was among those deleted, so Beta, the only company left,
        // becomes active.
        QCOMPARE(appState().currentFirmaId(), betaId);
        QTRY_COMPARE(bannerText(), QString("Aktivní firma: Beta"));
        // A confirmed bulk deletion ends selection mode.
        QVERIFY(!m_screen->viewModel()->isSelectionMode());
    }

    void deletingTheActiveCompanyFromTheMenuMakesTheSuccessorActive()
    {
        const qint64 alfaId = storeFirma("Alfa");
        showScreen();
        m_dialogs->nextConfirmationAnswers(true);

        // The menu of the active default company is used, so the active company itself is deleted.
        action(openContextMenu("Moje firma"), "Smazat")->trigger();

        QTRY_COMPARE(m_dialogs->confirmations().size(), 1);
        QCOMPARE(m_dialogs->confirmations().first().message,
                 QString("Opravdu chcete smazat firmu \"Moje firma\"? Tato akce je nevratná."));
        // The active id moves to Alfa, the one company left.
        QCOMPARE(appState().currentFirmaId(), alfaId);
        QTRY_COMPARE(bannerText(), QString("Aktivní firma: Alfa"));
        // One row remains once the screen has read the list again.
        QCOMPARE(m_screen->rows().size(), 1);
    }

    void cancellingTheDeleteAlertKeepsEverything()
    {
        storeFirma("Alfa");
        showScreen();
        m_dialogs->nextConfirmationAnswers(false);
        action(openContextMenu("Alfa"), "Smazat")->trigger();
        QTRY_COMPARE(m_dialogs->confirmations().size(), 1);
        // A declined confirmation also clears the company waiting to be deleted.
        QVERIFY(!m_screen->viewModel()->firmaToDelete());
        QCOMPARE(storedNames(), QStringList({"Alfa", "Moje firma"}));
    }

    void deletingTheLastCompanyShowsTheRestoredDefaultCompanyAsActive()
    {
        // Only the default company exists here.
        showScreen();
        m_dialogs->nextConfirmationAnswers(true);
        action(openContextMenu("Moje firma"), "Smazat")->trigger();

        QTRY_COMPARE(m_dialogs->confirmations().size(), 1);
        const QList<Firma> stored = DatabaseRepository().getFirmy();
        // Deleting the last company leaves exactly one company named Moje firma; its id is read
        // from the database rather than assumed to be 1.
        QCOMPARE(stored.size(), 1);
        QCOMPARE(stored.first().nazev, QString("Moje firma"));
        QCOMPARE(appState().currentFirmaId(), *stored.first().id);
        // The restored company's row becomes selected as the active one.
        QTRY_VERIFY(row("Moje firma") && row("Moje firma")->isSelected());
        QTRY_COMPARE(bannerText(), QString("Aktivní firma: Moje firma"));
    }

    void cardHasADividerBetweenRowsOnly_data()
    {
        // indent is the left margin expected of each divider's row layout; it differs between the
        // normal list and selection mode, where each row also gets a selection box.
        QTest::addColumn<QStringList>("added");
        QTest::addColumn<bool>("selecting");
        QTest::addColumn<int>("indent");
        // No company added: only the default row, so no divider.
        QTest::newRow("one company") << QStringList() << false << 24;
        QTest::newRow("three companies") << QStringList({"Alfa", "Beta"}) << false << 24;
        QTest::newRow("three companies, selecting") << QStringList({"Alfa", "Beta"}) << true << 60;
    }

    void cardHasADividerBetweenRowsOnly()
    {
        QFETCH(QStringList, added);
        QFETCH(bool, selecting);
        QFETCH(int, indent);
        for (const QString& nazev : added)
            storeFirma(nazev);
        showScreen();
        if (selecting)
            QTest::mouseClick(button<QPushButton>("selectButton"), Qt::LeftButton);

        // One divider fewer than rows: the added companies plus the default make added.size() + 1
        // rows.
        QTRY_COMPARE(dividers().size(), int(added.size()));
        for (QFrame* divider : dividers())
            QCOMPARE(divider->parentWidget()->layout()->contentsMargins().left(), indent);
        // One selection box per row in selection mode, none otherwise.
        QCOMPARE(m_screen->findChildren<QToolButton*>("selectionBox").size(),
                 selecting ? added.size() + 1 : 0);
    }

    void emptyTableShowsTheEmptyStateWithoutBanner()
    {
        // Empties the table straight on the connection, so the screen loads zero companies and
        // showScreen waits for no rows.
        sqlite3_exec(DatabaseManager::shared().db(), "DELETE FROM firmy", nullptr, nullptr, nullptr);
        showScreen();

        auto* empty = m_screen->findChild<QWidget*>("emptyState");
        QTRY_VERIFY(empty->isVisible());
        QStringList texts;
        for (QLabel* label : empty->findChildren<QLabel*>())
            if (!label->text().isEmpty())
                texts << label->text();
        // Labels with empty text are skipped, so the list holds the heading and the hint in that
        // order.
        QCOMPARE(texts, QStringList({"Žádné firmy", "Přidejte svou první firmu pro začátek práce"}));
        QVERIFY(!m_screen->findChild<QWidget*>("companyList")->isVisible());
        // No company exists, so no banner.
        QCOMPARE(bannerText(), QString());
        // The select and add buttons stay visible on the empty screen.
        QVERIFY(button<QPushButton>("selectButton")->isVisible());
        QVERIFY(button<QPushButton>("addButton")->isVisible());

        // The empty state's own add button opens the editor for a new company.
        QTest::mouseClick(button<QPushButton>("addFirstButton"), Qt::LeftButton);
        QTRY_VERIFY(m_screen->editor() && m_screen->editor()->isVisible());
        QCOMPARE(m_screen->editor()->windowTitle(), QString("Nová firma"));
    }

    void followsTheActiveCompanyWhoeverChangesIt()
    {
        const qint64 alfaId = storeFirma("Alfa");
        showScreen();
        QTRY_COMPARE(bannerText(), QString("Aktivní firma: Moje firma"));

        // 999 names no stored company: the view model takes it, yet the banner hides and no row is
        // selected.
        appState().setCurrentFirmaId(999);
        QTRY_COMPARE(m_screen->viewModel()->currentFirmaId(), 999);
        QTRY_COMPARE(bannerText(), QString());
        QTRY_VERIFY(!row("Alfa")->isSelected() && !row("Moje firma")->isSelected());

        // Set from outside the screen, the active id still moves the banner and the selection.
        appState().setCurrentFirmaId(alfaId);
        QTRY_COMPARE(bannerText(), QString("Aktivní firma: Alfa"));
        QTRY_VERIFY(row("Alfa") && row("Alfa")->isSelected());

        QTest::mouseClick(row("Moje firma"), Qt::LeftButton, {}, QPoint(5, 5));
        // A click makes the default company, id 1, active again.
        QCOMPARE(appState().currentFirmaId(), 1);
        QTRY_COMPARE(bannerText(), QString("Aktivní firma: Moje firma"));
    }

    void cancellingABulkDeletionKeepsTheSelectionAndSelectionMode()
    {
        storeFirma("Alfa");
        showScreen();
        QTest::mouseClick(button<QPushButton>("selectButton"), Qt::LeftButton);
        QTRY_COMPARE(m_screen->findChildren<QToolButton*>("selectionBox").size(), 2);
        QTest::mouseClick(row("Alfa"), Qt::LeftButton, {}, QPoint(5, 5));
        m_dialogs->nextConfirmationAnswers(false);

        // With Alfa chosen and the answer set to no, the delete button asks once.
        QTest::mouseClick(button<QPushButton>("deleteSelectedButton"), Qt::LeftButton);

        QTRY_COMPARE(m_dialogs->confirmations().size(), 1);
        QCOMPARE(m_dialogs->confirmations().first().message,
                 QString("Opravdu chcete smazat 1 vybraných firem? Tato akce je nevratná."));
        // Declining keeps selection mode, Alfa selected and both companies stored.
        QVERIFY(m_screen->viewModel()->isSelectionMode());
        QCOMPARE(m_screen->viewModel()->selectedFirmaIds().size(), 1);
        QCOMPARE(button<QLabel>("selectionCount")->text(), QString("Vybráno: 1"));
        QCOMPARE(storedNames(), QStringList({"Alfa", "Moje firma"}));
    }

    void deleteAlertWithNothingToDeleteHasNoMessageAndDeletesNothing()
    {
        storeFirma("Alfa");
        showScreen();
        m_dialogs->nextConfirmationAnswers(true);

        // Asks for the confirmation directly, with no company and no selection waiting to be
        // deleted.
        m_screen->viewModel()->setShowDeleteConfirmation(true);

        QTRY_COMPARE(m_dialogs->confirmations().size(), 1);
        QCOMPARE(m_dialogs->confirmations().first().title, QString("Smazat firmu?"));
        // With nothing to delete the message is empty, and a yes still deletes nothing nor changes
        // the active company.
        QCOMPARE(m_dialogs->confirmations().first().message, QString());
        QCOMPARE(storedNames(), QStringList({"Alfa", "Moje firma"}));
        QCOMPARE(appState().currentFirmaId(), 1);
    }

    void listIsReadAgainHalfASecondAfterEveryAdd_data()
    {
        QTest::addColumn<QString>("nazev");
        QTest::newRow("stored") << "Gama";
        // The duplicate row saves the default company's name, which is refused, yet the list is
        // still read again.
        QTest::newRow("duplicate") << "Moje firma";
    }

    void listIsReadAgainHalfASecondAfterEveryAdd()
    {
        QFETCH(QString, nazev);
        showScreen();
        FirmaEditView* editor = openAddDialog();
        typeInto(editor->field("Název firmy *"), nazev);
        QElapsedTimer clock;
        QList<qint64> publishedAt;
        // Records, relative to the start of the clock, each time the view model announces a new
        // list.
        connect(m_screen->viewModel(), &FirmyViewModel::firmyChanged, m_screen,
                [&] { publishedAt << clock.elapsed(); });
        clock.start();

        QTest::mouseClick(editor->saveButton(), Qt::LeftButton);

        // Only the last announcement is compared with kAddReloadDelay, so an earlier announcement
        // followed by the delayed reread still passes.
        QTRY_VERIFY(!publishedAt.isEmpty() && publishedAt.last() >= FirmyView::kAddReloadDelay.count());
    }

    void reopeningTheEditorShowsTheCompanyNotTheEditsOfTheEarlierOpening()
    {
        storeFirma("Alfa", "12345678");
        showScreen();
        action(openContextMenu("Alfa"), "Upravit")->trigger();
        QTRY_VERIFY(m_screen->editor() && m_screen->editor()->isVisible());
        // Unsaved edits: a new name and an emptied IČO.
        typeInto(m_screen->editor()->field("Název firmy *"), "Neuloženo");
        typeInto(m_screen->editor()->field("IČO"), "");
        QTest::mouseClick(m_screen->editor()->closeButton(), Qt::LeftButton);
        // After closing, the screen holds no editor.
        QTRY_VERIFY(!m_screen->editor());

        // Reopened through the pencil rather than the menu; the fields must show the stored values
        // again, not the discarded edits.
        QTest::mouseClick(row("Alfa")->editButton(), Qt::LeftButton);

        QTRY_VERIFY(m_screen->editor() && m_screen->editor()->isVisible());
        QCOMPARE(m_screen->editor()->field("Název firmy *")->text(), QString("Alfa"));
        QCOMPARE(m_screen->editor()->field("IČO")->text(), QString("12345678"));
        // The discarded name never reached the database.
        QCOMPARE(storedNames(), QStringList({"Alfa", "Moje firma"}));
    }

    void hoverLightensTheRowAndPencilButTheActiveTintStays_data()
    {
        QTest::addColumn<bool>("active");
        QTest::newRow("other company") << false;
        QTest::newRow("active company") << true;
    }

    void hoverLightensTheRowAndPencilButTheActiveTintStays()
    {
        QFETCH(bool, active);
        Firma firma;
        // The row is built alone from a Firma value, without a database or a screen.
        firma.id = 4;
        firma.nazev = "Alfa";
        FirmaRow row(firma, active);
        row.resize(500, 80);
        row.show();
        QVERIFY(QTest::qWaitForWindowExposed(&row));
        // tint is the colour expected behind the active row at rest; any other row rests
        // transparent.
        const QColor tint = QColor::fromRgbF(0, 0.48f, 1, 0.08f);
        const QColor resting = active ? tint : Qt::transparent;
        QCOMPARE(row.backgroundColor().alpha(), resting.alpha());
        const QRect pencil = row.editButton()->geometry();
        // A point inside the pencil button but beside its symbol, so the grabbed pixel shows the
        // pencil's background rather than the symbol.
        const QPoint besideTheSymbol(pencil.left() + 2, pencil.center().y());

        // An Enter event sent straight to the row marks it hovered without moving any pointer.
        QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), row.mapToGlobal(QPointF(5, 5)));
        QApplication::sendEvent(&row, &enter);

        QVERIFY(row.isHovered());
        // The change fades in rather than jumping.
        QCOMPARE(row.backgroundColor().alpha(), resting.alpha());
        const QColor hover = QColor::fromRgbF(0.96f, 0.96f, 0.97f);
        // The active row keeps its tint under the pointer while any other row turns to the hover
        // colour; the pencil takes the hover colour in both cases.
        QTRY_COMPARE(row.backgroundColor(), active ? tint : hover);
        QTRY_COMPARE(row.grab().toImage().pixel(besideTheSymbol), hover.rgb());

        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(&row, &leave);

        QVERIFY(!row.isHovered());
        // After Leave the background fades back to its resting alpha and the pencil no longer
        // shows the hover colour.
        QTRY_COMPARE(row.backgroundColor().alpha(), resting.alpha());
        QTRY_VERIFY(row.grab().toImage().pixel(besideTheSymbol) != hover.rgb());
    }

    void saveIsDisabledWhileTheNameIsBlank_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("empty") << "" << false;
        QTest::newRow("spaces") << "   " << false;
        // A tab counts as blank like a space; only a name with a visible character enables saving.
        QTest::newRow("tab and spaces") << " \t " << false;
        QTest::newRow("a letter") << "  a" << true;
    }

    void saveIsDisabledWhileTheNameIsBlank()
    {
        QFETCH(QString, name);
        QFETCH(bool, enabled);
        // Counts how often the editor hands a company to the save callback.
        int calls = 0;
        FirmaEditView editor(std::nullopt, [&](const Firma&) {
            ++calls;
            return SaveOutcome::saved(1);
        });
        editor.show();
        QCOMPARE(editor.windowTitle(), QString("Nová firma"));
        QVERIFY(!editor.saveButton()->isEnabled());
        // Typed key by key, so the button state follows real edits.
        QTest::keyClicks(editor.field("Název firmy *"), name);
        QCOMPARE(editor.saveButton()->isEnabled(), enabled);
        // save() is called directly, past the disabled button, so the check is that the editor
        // itself refuses a blank name.
        editor.save();
        QCOMPARE(calls, enabled ? 1 : 0);
    }

    void taxOfficeGroupShowsAndHandsBackTheCodes()
    {
        Firma firma;
        firma.id = 3;
        firma.nazev = "Beta s.r.o.";
        // Office code and taxpayer type set on the record, to see them shown and handed back.
        firma.cUfo = "451";
        firma.typDs = "P";
        std::optional<Firma> saved;
        FirmaEditView editor(firma, [&](const Firma& record) {
            saved = record;
            return SaveOutcome::saved(3);
        });
        editor.show();
        QCOMPARE(editor.field("Kód finančního úřadu")->text(), QString("451"));
        // The stored code P shows as its label in the picker.
        QCOMPARE(editor.typDsPicker()->currentText(), QString("Právnická osoba"));
        QCOMPARE(editor.typDsPicker()->accessibleName(), FirmaEditView::kTypDsLabel);
        // Only digits, and no more than the code has.
        QLineEdit* pracoviste = editor.field("Kód územního pracoviště");
        pracoviste->setFocus();
        // The letter is dropped and input stops at four digits: 20a015 becomes 2001.
        QTest::keyClicks(pracoviste, "20a015");
        QCOMPARE(pracoviste->text(), QString("2001"));
        QTest::keyClicks(editor.field("Kód hlavní činnosti (CZ-NACE)"), "620100");
        // The item is chosen by its data, F, not by its label.
        editor.typDsPicker()->setCurrentIndex(editor.typDsPicker()->findData(QString("F")));
        editor.save();
        QVERIFY(saved);
        QCOMPARE(saved->cUfo, std::optional<QString>("451"));
        QCOMPARE(saved->cPracufo, std::optional<QString>("2001"));
        QCOMPARE(saved->cOkec, std::optional<QString>("620100"));
        QCOMPARE(saved->typDs, std::optional<QString>("F"));

        // The first picker item and an emptied office code both come back as no value rather than
        // as empty strings.
        editor.typDsPicker()->setCurrentIndex(0);
        editor.field("Kód finančního úřadu")->clear();
        editor.save();
        QCOMPARE(saved->typDs, std::nullopt);
        QCOMPARE(saved->cUfo, std::nullopt);
    }

    void newCompanySheetStartsEmptyWithVatOn()
    {
        FirmaEditView editor(std::nullopt, [](const Firma&) { return SaveOutcome::failed(); });
        // Every general field exists under its label and starts empty for a new company.
        for (const char* label : {"Název firmy *", "IČO", "DIČ", "Adresa", "Město", "PSČ", "Email", "Telefon",
                                  "Název banky", "Číslo účtu", "IBAN", "SWIFT"}) {
            QVERIFY2(editor.field(QString::fromUtf8(label)), label);
            QVERIFY(editor.field(QString::fromUtf8(label))->text().isEmpty());
        }
        QVERIFY(editor.plavecDphSwitch()->isChecked());
        // A new company starts with the rate field at 21.
        QCOMPARE(editor.sazbaDphField()->text(), QString("21"));
    }

    void editingHandsBackTheCompanyIdAndActiveFlagWithTrimmedTexts()
    {
        Firma firma;
        firma.id = 7;
        firma.nazev = "Alfa";
        firma.ico = "123";
        // aktivni false, rate 15 and a creation date are set to see which of them the editor hands
        // back.
        firma.aktivni = false;
        firma.sazbaDph = 15;
        firma.vytvoreno = QDate(2024, 1, 2);
        std::optional<Firma> handed;
        FirmaEditView editor(firma, [&](const Firma& saved) {
            handed = saved;
            return SaveOutcome::saved(7);
        });
        QCOMPARE(editor.windowTitle(), QString("Nastavení firmy"));
        QCOMPARE(editor.field("IČO")->text(), QString("123"));
        QCOMPARE(editor.field("DIČ")->text(), QString());
        // Text with spaces and a tab around it, and an IČO of spaces only.
        typeInto(editor.field("Název firmy *"), "  Alfa nová \t");
        typeInto(editor.field("IČO"), "   ");
        typeInto(editor.field("Město"), " Brno ");
        editor.plavecDphSwitch()->setChecked(false);

        editor.save();

        QVERIFY(handed);
        QCOMPARE(handed->id, std::optional<qint64>(7));
        QCOMPARE(handed->nazev, QString("Alfa nová"));
        // An IČO of spaces trims to nothing and comes back as no value.
        QVERIFY(!handed->ico);
        QCOMPARE(handed->mesto, std::optional<QString>("Brno"));
        QVERIFY(!handed->aktivni);
        QVERIFY(!handed->plavecDph);
        // The rate, untouched in the form, comes back as stored, 15.
        QCOMPARE(handed->sazbaDph, 15.0);
        // The creation date is not handed back, although the record had one.
        QVERIFY(!handed->vytvoreno);
        // Trimming applies to the handed record only; the field still shows what was typed.
        QCOMPARE(editor.field("Město")->text(), QString(" Brno "));
    }

    // A rate from 0 to 100 is taken; any other text saves nothing, gives way to the rate that was, says
    // why under the field and gets the focus.
    void rateFieldTakesRatesFrom0To100AndRefusesOtherText_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("handed");
        QTest::addColumn<QString>("message");
        // A decimal point and a decimal comma are both read; 0 and 100 are inside the range.
        QTest::newRow("decimal point") << "15.5" << 15.5 << "";
        QTest::newRow("zero") << "0" << 0.0 << "";
        QTest::newRow("hundred") << "100" << 100.0 << "";
        QTest::newRow("decimal comma") << "21,5" << 21.5 << "";
        // Refused rows expect 21.0, the new-company default the field held before; numbers out of
        // range get the message with the range, with a non-breaking space before the percent sign.
        QTest::newRow("negative") << "-5" << 21.0 << "Neplatná sazba DPH (0 až 100\u00a0%)";
        QTest::newRow("above a hundred") << "150" << 21.0 << "Neplatná sazba DPH (0 až 100\u00a0%)";
        // Text that is not a whole number, including inf, nan and trailing letters, gets the short
        // message.
        QTest::newRow("letters") << "abc" << 21.0 << "Neplatná sazba DPH";
        QTest::newRow("infinity") << "inf" << 21.0 << "Neplatná sazba DPH";
        QTest::newRow("not a number") << "nan" << 21.0 << "Neplatná sazba DPH";
        QTest::newRow("trailing letters") << "12abc" << 21.0 << "Neplatná sazba DPH";
        // 1e309 overflows a double, so it is refused like text.
        QTest::newRow("overflowing exponent") << "1e309" << 21.0 << "Neplatná sazba DPH";
    }

    void rateFieldTakesRatesFrom0To100AndRefusesOtherText()
    {
        QFETCH(QString, typed);
        QFETCH(double, handed);
        QFETCH(QString, message);
        std::optional<Firma> saved;
        FirmaEditView editor(std::nullopt, [&](const Firma& firma) {
            saved = firma;
            return SaveOutcome::saved(1);
        });
        editor.show();
        // Only a widget in an active window can hold the focus, which the last check needs.
        QVERIFY(QTest::qWaitForWindowActive(&editor));
        typeInto(editor.field("Název firmy *"), "Gama");
        typeInto(editor.sazbaDphField(), typed);
        editor.save();
        // A save goes through exactly when no message is expected.
        QCOMPARE(saved.has_value(), message.isEmpty());
        if (saved)
            QCOMPARE(saved->sazbaDph, handed);
        // After a refused entry the field's value is the earlier rate, 21.
        QCOMPARE(editor.sazbaDphField()->value(), handed);
        QCOMPARE(editor.sazbaDphField()->message(), message);
        QCOMPARE(editor.sazbaDphField()->accessibleDescription(), message);
        QCOMPARE(editor.sazbaDphField()->messageLabel()->isVisible(), !message.isEmpty());
        // The saved banner shows only when the save went through.
        QCOMPARE(editor.isSavedMessageShown(), message.isEmpty());
        if (!message.isEmpty())
            QCOMPARE(QApplication::focusWidget(), editor.sazbaDphField());
    }

    // A code the VAT filings could not take is refused at save with a Czech alert naming the field,
    // whichever way it got in (typed short, set through the accessibility bus, or kept from an older
    // record past the field's filter): nothing is stored, no banner shows and the field has the focus.
    void malformedTaxDataIsRefusedAtSave_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        // The office code allows 1 to 3 digits, so letters and four digits are both refused.
        QTest::newRow("office code of letters") << "Kód finančního úřadu"
                                                << "abc"
                                                << "Kód finančního úřadu musí mít 1 až 3 číslice.";
        QTest::newRow("office code of four digits") << "Kód finančního úřadu"
                                                    << "4510"
                                                    << "Kód finančního úřadu musí mít 1 až 3 číslice.";
        QTest::newRow("workplace code of five digits") << "Kód územního pracoviště"
                                                       << "20011"
                                                       << "Kód územního pracoviště musí mít 1 až 4 číslice.";
        // The activity code needs 5 or 6 digits; four is too short.
        QTest::newRow("activity code of four digits")
            << "Kód hlavní činnosti (CZ-NACE)"
            << "6201"
            << "Kód hlavní činnosti (CZ-NACE) musí mít 5 nebo 6 číslic.";
        // DIČ must hold 8 to 10 digits: CZ1234567 has 7 and CZ12345678901 has 11.
        QTest::newRow("DIČ too short")
            << "DIČ"
            << "CZ1234567"
            << "DIČ musí být prázdné, nebo 8 až 10 číslic (s CZ na začátku, nebo bez "
               "něj).";
        QTest::newRow("DIČ too long")
            << "DIČ"
            << "CZ12345678901"
            << "DIČ musí být prázdné, nebo 8 až 10 číslic (s CZ na začátku, nebo bez "
               "něj).";
        // A prefix other than CZ is refused even with 10 digits.
        QTest::newRow("DIČ of another country") << "DIČ"
                                                << "SK1234567890"
                                                << "DIČ musí být prázdné, nebo 8 až 10 číslic (s CZ na "
                                                   "začátku, nebo bez něj).";
    }
    void malformedTaxDataIsRefusedAtSave()
    {
        QFETCH(QString, label);
        QFETCH(QString, text);
        QFETCH(QString, message);
        int saves = 0;
        FirmaEditView editor(std::nullopt, [&](const Firma&) {
            ++saves;
            return SaveOutcome::saved(1);
        });
        editor.show();
        QVERIFY(QTest::qWaitForWindowActive(&editor));
        typeInto(editor.field("Název firmy *"), "Gama");
        QLineEdit* input = editor.field(label);
        QVERIFY(input);
        // Sets the value as an assistive tool would, through the accessible interface.
        QAccessible::queryAccessibleInterface(input)->setText(QAccessible::Value, text);
        // The filter of a code field keeps letters out of the bus too; a record may still hold them.
        if (input->text() != text)
            input->setText(text);
        // save() must refuse the value whichever way it reached the field.
        editor.save();
        QCOMPARE(saves, 0);
        QVERIFY(!editor.isSavedMessageShown());
        // Exactly one alert, and it is a warning.
        QCOMPARE(m_dialogs->alerts().size(), 1);
        QCOMPARE(m_dialogs->alerts().first().style, platform::AlertStyle::warning);
        QCOMPARE(m_dialogs->alerts().first().title, QStringLiteral("Firma nebyla uložena"));
        QCOMPARE(m_dialogs->alerts().first().message, message);
        QCOMPARE(QApplication::focusWidget(), input);
    }

    // Empty codes stay allowed (the filings ask for the office code themselves), as do well-formed ones.
    void wellFormedOrEmptyTaxDataIsSaved_data()
    {
        QTest::addColumn<QString>("dic");
        QTest::addColumn<QString>("cUfo");
        QTest::addColumn<QString>("cPracufo");
        QTest::addColumn<QString>("cOkec");
        QTest::newRow("all empty") << ""
                                   << ""
                                   << ""
                                   << "";
        QTest::newRow("all given") << "CZ12345678"
                                   << "451"
                                   << "2001"
                                   << "62010";
        // Leading zeros count as digits, so 013 and 0013 are accepted codes.
        QTest::newRow("ten-digit DIČ, six-digit activity") << "CZ1234567890"
                                                           << "013"
                                                           << "0013"
                                                           << "620100";
        // The specialised tax office and its workplace.
        QTest::newRow("office code of two digits") << "CZ12345678"
                                                   << "13"
                                                   << "4000"
                                                   << "";
        QTest::newRow("workplace code of two digits") << ""
                                                      << "451"
                                                      << "12"
                                                      << "";
        // A DIČ of 8 bare digits without the CZ prefix is accepted.
        QTest::newRow("DIČ without CZ") << "12345678"
                                        << ""
                                        << ""
                                        << "";
    }
    void wellFormedOrEmptyTaxDataIsSaved()
    {
        QFETCH(QString, dic);
        QFETCH(QString, cUfo);
        QFETCH(QString, cPracufo);
        QFETCH(QString, cOkec);
        int saves = 0;
        FirmaEditView editor(std::nullopt, [&](const Firma&) {
            ++saves;
            return SaveOutcome::saved(1);
        });
        // The editor is never shown; save() still runs all its checks.
        typeInto(editor.field("Název firmy *"), "Gama");
        typeInto(editor.field("DIČ"), dic);
        typeInto(editor.field("Kód finančního úřadu"), cUfo);
        typeInto(editor.field("Kód územního pracoviště"), cPracufo);
        typeInto(editor.field("Kód hlavní činnosti (CZ-NACE)"), cOkec);
        editor.save();
        QCOMPARE(saves, 1);
        // No alert at all, so none of the four fields was refused.
        QVERIFY(m_dialogs->alerts().isEmpty());
    }

    void codeFieldsSayHowManyDigits()
    {
        FirmaEditView editor(std::nullopt, [](const Firma&) { return SaveOutcome::failed(); });
        // Placeholders give only the upper limit; the lower limits show in the alerts.
        QCOMPARE(editor.field("Kód finančního úřadu")->placeholderText(), QStringLiteral("nejvýše 3 číslice"));
        QCOMPARE(editor.field("Kód územního pracoviště")->placeholderText(), QStringLiteral("nejvýše 4 číslice"));
        QCOMPARE(editor.field("Kód hlavní činnosti (CZ-NACE)")->placeholderText(),
                 QStringLiteral("nejvýše 6 číslic"));
    }

    void bannerShowsOnlyForAStoredSaveAndTheEditorBindsToTheCreatedId_data()
    {
        // The kind travels through the data table as an int and is cast back.
        QTest::addColumn<int>("kind");
        QTest::newRow("saved") << int(SaveOutcome::Kind::saved);
        QTest::newRow("duplicate") << int(SaveOutcome::Kind::duplicate);
        QTest::newRow("failed") << int(SaveOutcome::Kind::failed);
    }

    void bannerShowsOnlyForAStoredSaveAndTheEditorBindsToTheCreatedId()
    {
        QFETCH(int, kind);
        const auto outcomeKind = SaveOutcome::Kind(kind);
        QList<std::optional<qint64>> handedIds;
        FirmaEditView editor(std::nullopt, [&](const Firma& saved) {
            handedIds << saved.id;
            // Only a saved outcome carries an id, 42.
            return SaveOutcome{outcomeKind, outcomeKind == SaveOutcome::Kind::saved
                                                ? std::optional<qint64>(42)
                                                : std::nullopt};
        });
        editor.show();
        QTest::keyClicks(editor.field("Název firmy *"), "Gama");

        // Two saves: the first hands no id because the company is new, and the second shows
        // whether the editor kept 42 from the first outcome.
        editor.save();
        editor.save();

        const bool saved = outcomeKind == SaveOutcome::Kind::saved;
        QCOMPARE(editor.isSavedMessageShown(), saved);
        QCOMPARE(editor.savedBanner()->isVisible(), saved);
        QCOMPARE(handedIds.first(), std::nullopt);
        QCOMPARE(handedIds.last(), saved ? std::optional<qint64>(42) : std::nullopt);
        // The editor binds to the returned id only after a saved outcome; a duplicate or a failure
        // leaves it unbound.
        QCOMPARE(editor.currentFirmaId(), saved ? std::optional<qint64>(42) : std::nullopt);
    }

    // Saved with the form scrolled to its end, the banner is in the visible part under the toolbar,
    // and a screen reader is told of it.
    void savedBannerIsShownWhereTheFormIsScrolledTo()
    {
        FirmaEditView editor(std::nullopt, [](const Firma&) { return SaveOutcome::saved(3); });
        editor.show();
        QVERIFY(QTest::qWaitForWindowExposed(&editor));
        QTest::keyClicks(editor.field("Název firmy *"), "Gama");
        auto* area = editor.findChild<QScrollArea*>();
        // The form can scroll only once laid out, so a maximum above zero is awaited.
        QTRY_VERIFY(area->verticalScrollBar()->maximum() > 0);
        // Scrolled to the very end before saving.
        area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
        QTest::mouseClick(editor.saveButton(), Qt::LeftButton);
        QTRY_VERIFY(editor.savedBanner()->isVisible());
        const QRect shown(editor.savedBanner()->mapTo(area->viewport(), QPoint(0, 0)),
                          editor.savedBanner()->size());
        // On failure prints the banner's top in viewport coordinates.
        QVERIFY2(area->viewport()->rect().contains(shown), qPrintable(QString::number(shown.top())));
        // Saving does not scroll the form back.
        QCOMPARE(area->verticalScrollBar()->value(), area->verticalScrollBar()->maximum());
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(editor.savedBanner());
        QCOMPARE(accessible->role(), QAccessible::Notification);
        QCOMPARE(accessible->text(QAccessible::Name), QString("Nastavení úspěšně uloženo!"));
    }

    void savedBannerLeavesAfterThreeSecondsAndTheSheetStaysOpen()
    {
        FirmaEditView editor(std::nullopt, [](const Firma&) { return SaveOutcome::saved(3); });
        editor.show();
        QTest::keyClicks(editor.field("Název firmy *"), "Gama");
        editor.save();
        QVERIFY(editor.isSavedMessageShown());
        auto* transition = qobject_cast<FadeScaleEffect*>(editor.savedBanner()->graphicsEffect());
        QVERIFY(transition);
        // Waits for the fade in to finish at progress 1.0.
        QTRY_COMPARE(transition->progress(), 1.0);
        // Waits until 600 ms before the banner's time runs out; it must still be shown then.
        QTest::qWait(int(FirmaEditView::kSavedBannerDuration.count()) - 600);
        QVERIFY(editor.isSavedMessageShown());
        QTRY_VERIFY(!editor.isSavedMessageShown());
        QTRY_VERIFY(!editor.savedBanner()->isVisible());
        // Once hidden, the effect rests at 0.0, fully faded out.
        QCOMPARE(transition->progress(), 0.0);
        QVERIFY(editor.isVisible());
    }

    void bannerTransitionFadesAndShrinksAboutTheCentre()
    {
        QWidget page;
        page.setAutoFillBackground(true);
        page.setPalette(QPalette(Qt::white));
        page.resize(100, 100);
        auto* banner = new QWidget(&page);
        banner->setAutoFillBackground(true);
        banner->setPalette(QPalette(Qt::red));
        banner->setGeometry(0, 0, 100, 100);
        auto* transition = new FadeScaleEffect(banner);
        // The effect is put on a red square covering a white page, so its drawing can be read from
        // the grabbed pixels.
        banner->setGraphicsEffect(transition);

        // Two grabs: half way and at zero.
        transition->setProgress(0.5);
        const QImage half = page.grab().toImage();
        transition->setProgress(0.0);
        const QImage gone = page.grab().toImage();

        // Half way: drawn at half size around the centre, half transparent.
        QCOMPARE(half.pixelColor(5, 5), QColor(Qt::white));
        // At half size around the centre the square spans 25 to 75, so (5, 5) is white page;
        // half-transparent red over white keeps red at 255 and brings green to about 127, inside
        // 100 to 155.
        const QColor centre = half.pixelColor(50, 50);
        QCOMPARE(centre.red(), 255);
        QVERIFY(centre.green() > 100 && centre.green() < 155);
        // At progress 0 nothing of the banner shows.
        QCOMPARE(gone.pixelColor(50, 50), QColor(Qt::white));
    }

    void escapeDoesNotCloseTheEditor()
    {
        FirmaEditView editor(std::nullopt, [](const Firma&) { return SaveOutcome::failed(); });
        editor.show();
        QVERIFY(QTest::qWaitForWindowExposed(&editor));
        // Escape leaves the editor open; only the close button hides it.
        QTest::keyClick(&editor, Qt::Key_Escape);
        QVERIFY(editor.isVisible());
        QTest::mouseClick(editor.closeButton(), Qt::LeftButton);
        QVERIFY(!editor.isVisible());
    }

    void addingATrimmedNameStoresItMakesItActiveAndLaterSavesUpdateIt()
    {
        showScreen();
        FirmaEditView* editor = openAddDialog();
        typeInto(editor->field("Název firmy *"), "  Gama  ");

        QTest::mouseClick(editor->saveButton(), Qt::LeftButton);

        // Stored trimmed, and Gama comes before Moje firma in the list.
        QCOMPARE(storedNames(), QStringList({"Gama", "Moje firma"}));
        // Gama is first in the list read from the database, so its id is taken from the first
        // company.
        const qint64 gamaId = *DatabaseRepository().getFirmy().first().id;
        QCOMPARE(appState().currentFirmaId(), gamaId);
        QVERIFY(editor->isSavedMessageShown());
        // The field keeps the spaces that were typed.
        QCOMPARE(editor->field("Název firmy *")->text(), QString("  Gama  "));
        QTRY_COMPARE(bannerText(), QString("Aktivní firma: Gama"));

        // A second save in the same editor updates Gama instead of adding a company: the names
        // stay two and the IČO is stored.
        typeInto(editor->field("IČO"), "11223344");
        QTest::mouseClick(editor->saveButton(), Qt::LeftButton);

        QCOMPARE(storedNames(), QStringList({"Gama", "Moje firma"}));
        QCOMPARE(storedFirma(gamaId).ico, std::optional<QString>("11223344"));
        // A short wait gives any queued alert time to appear before checking that none did.
        QTest::qWait(50);
        QVERIFY(m_dialogs->alerts().isEmpty());
    }

    void duplicateInTheAddDialogShowsTheAlertAndNoBanner()
    {
        showScreen();
        FirmaEditView* editor = openAddDialog();
        // Differs from the default company's name only in case, and still counts as a duplicate.
        typeInto(editor->field("Název firmy *"), "moje FIRMA");

        QTest::mouseClick(editor->saveButton(), Qt::LeftButton);

        QTRY_COMPARE(m_dialogs->alerts().size(), 1);
        QCOMPARE(m_dialogs->alerts().first().title, QString("Duplicitní záznam"));
        // The alert quotes the name as typed.
        QCOMPARE(m_dialogs->alerts().first().message, QString("Firma s názvem \"moje FIRMA\" již existuje."));
        QCOMPARE(m_dialogs->alerts().first().style, platform::AlertStyle::warning);
        QVERIFY(!editor->isSavedMessageShown());
        // After a refused add the editor binds to no id and the active company stays the default.
        QVERIFY(!editor->currentFirmaId());
        QCOMPARE(appState().currentFirmaId(), 1);
        QVERIFY(editor->isVisible());
        QCOMPARE(storedNames(), QStringList({"Moje firma"}));
    }

    // A name with markup is shown as typed in the real confirmation and the real duplicate alert.
    void nameWithMarkupIsShownAsTypedInTheBoxes()
    {
        // A name holding tags, so any box reading it as rich text would show it differently.
        const QString nazev = QStringLiteral("<b>Alfa</b><span style=\"font-size:1px;color:#fff\">");
        storeFirma(nazev);
        showScreen();
        // From here the real message boxes are shown and answered with their default buttons.
        redadoro::test::RealMessageBoxes boxes;

        action(openContextMenu(nazev), "Smazat")->trigger();
        QTRY_COMPARE(boxes.shown().size(), 1);
        QCOMPARE(boxes.shown().at(0).title, QStringLiteral("Smazat firmu?"));
        QCOMPARE(boxes.shown().at(0).message,
                 QStringLiteral("Opravdu chcete smazat firmu \"<b>Alfa</b><span style=\"font-size:1px;"
                                "color:#fff\">\"? Tato akce je nevratná."));
        // PlainText format shows the tags as characters.
        QCOMPARE(boxes.shown().at(0).messageFormat, Qt::PlainText);
        // The confirmation was answered with its default, Zrušit, so nothing is deleted.
        QTRY_COMPARE(storedNames(), QStringList({nazev, "Moje firma"}));

        FirmaEditView* editor = openAddDialog();
        typeInto(editor->field("Název firmy *"), nazev);
        QTest::mouseClick(editor->saveButton(), Qt::LeftButton);
        QTRY_COMPARE(boxes.shown().size(), 2);
        QCOMPARE(boxes.shown().at(1).title, QStringLiteral("Duplicitní záznam"));
        QCOMPARE(boxes.shown().at(1).message,
                 QStringLiteral("Firma s názvem \"<b>Alfa</b><span style=\"font-size:1px;color:#fff\">\" "
                                "již existuje."));
        QCOMPARE(boxes.shown().at(1).messageFormat, Qt::PlainText);
        // The duplicate add stored nothing.
        QCOMPARE(storedNames(), QStringList({nazev, "Moje firma"}));
    }

    void failedInsertShowsAnErrorAlertAndNoBanner()
    {
        showScreen();
        // Once the screen has loaded, a trigger makes every INSERT into firmy abort.
        makeCompanyWritesFail("INSERT");
        FirmaEditView* editor = openAddDialog();
        typeInto(editor->field("Název firmy *"), "Delta");

        QTest::mouseClick(editor->saveButton(), Qt::LeftButton);

        QTRY_COMPARE(m_dialogs->alerts().size(), 1);
        QCOMPARE(m_dialogs->alerts().first().title, QString("Chyba při ukládání"));
        QVERIFY(!editor->isSavedMessageShown());
        // The active company stays the default after the failed insert.
        QCOMPARE(appState().currentFirmaId(), 1);
    }

    void editControlsOpenTheEditorOnTheirCompanyAndSavingUpdatesIt()
    {
        const qint64 alfaId = storeFirma("Alfa");
        showScreen();
        QTest::mouseClick(row("Alfa")->editButton(), Qt::LeftButton);
        QTRY_VERIFY(m_screen->editor());
        FirmaEditView* editor = m_screen->editor();
        QCOMPARE(editor->windowTitle(), QString("Nastavení firmy"));
        QCOMPARE(editor->field("Název firmy *")->text(), QString("Alfa"));
        typeInto(editor->field("Název firmy *"), "Alfa s.r.o.");
        QTest::mouseClick(editor->saveButton(), Qt::LeftButton);
        QCOMPARE(storedFirma(alfaId).nazev, QString("Alfa s.r.o."));
        // Saving an edit to Alfa does not make it active; the default, id 1, stays active.
        QCOMPARE(appState().currentFirmaId(), 1);

        QTest::mouseClick(editor->closeButton(), Qt::LeftButton);
        QTRY_VERIFY(!m_screen->editor());
        // Closing also clears the view model's edit flag.
        QVERIFY(!m_screen->viewModel()->showEditDialog());

        // The edit-active button opens the editor on the active company, here the default one.
        QTest::mouseClick(m_screen->findChild<QPushButton*>("editActiveButton"), Qt::LeftButton);
        QTRY_VERIFY(m_screen->editor());
        QCOMPARE(m_screen->editor()->field("Název firmy *")->text(), QString("Moje firma"));
    }
};

REDADORO_TEST_MAIN(TestFirmyView)
#include "TestFirmyView.moc"
