/*
 * Qt Test suite for the application shell: the sidebar's sections, switching between screens,
 * keyboard and accessibility behaviour, window sizing, the start-up paths and the work done at
 * quit. Most tests build an AppState and a MainWindow over the fixture database filled in
 * initTestCase. The start-up tests construct the real Application after
 * DatabaseManager::resetSharedForTesting, and afterwards refill the fixture so later tests see the
 * same data. The quit tests run the separate REDADORO_QUIT_HOOK_CHILD program through QProcess,
 * send it signals and compare the lines it prints on standard output.
 */
#include "TestMain.h"

#include "ActiveFirmaCheck.h"
#include "AppFixture.h"
#include "AppInfo.h"
#include "AppState.h"
#include "Application.h"
#include "ContentView.h"
#include "DashboardView.h"
#include "DashboardViewModel.h"
#include "HostileDatabaseFiles.h"
#include "KlientiView.h"
#include "MainContentView.h"
#include "MainWindow.h"
#include "ScriptedDialogs.h"
#include "SidebarButton.h"
#include "SidebarView.h"
#include "StatCard.h"
#include "StatsGridView.h"

#include <QAccessible>
#include <QApplication>
#include <QEnterEvent>
#include <QLabel>
#include <QLockFile>
#include <QPointer>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <cerrno>
#include <csignal>
#include <cstring>

namespace {
// Linear scan of the sidebar buttons by exact title. It returns nullptr when no title matches, and
// callers pass the result straight to mouseClick or dereference it, so a renamed section makes
// those calls receive nullptr.
SidebarButton* buttonTitled(MainWindow& window, const QString& title)
{
    for (SidebarButton* button : window.contentView()->sidebar()->buttons()) {
        if (button->title() == title)
            return button;
    }
    return nullptr;
}

// Runs the child with the given arguments and environment and returns its standard output split
// into lines. exitCode and status are written only when the child started. If it did not start,
// the single line "not started" comes back and the out values stay as the caller set them.
QStringList
quitHookChildLines(const QStringList& arguments, int signalNumber, int* exitCode,
                   QProcess::ExitStatus* status,
                   const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment())
{
    QProcess child;
    child.setProcessEnvironment(environment);
    child.setProgram(QStringLiteral(REDADORO_QUIT_HOOK_CHILD));
    child.setArguments(arguments);
    child.start();
    if (!child.waitForStarted())
        return {QStringLiteral("not started")};
    // With a signal, output is collected until "ready" appears, and only then is the signal sent.
    // This way the signal reaches the child after it has announced that point, not at an arbitrary
    // moment of its start.
    if (signalNumber != 0) {
        QString seen;
        // The loop also stops when a 10 s wait brings no new output. In that case the signal is
        // still sent, and the "ready" check is left to the caller's assertions on the returned
        // lines.
        while (!seen.contains(QLatin1String("ready")) && child.waitForReadyRead(10000))
            seen += QString::fromUtf8(child.readAllStandardOutput());
        ::kill(pid_t(child.processId()), signalNumber);
        child.waitForFinished(10000);
        // Lines printed after the signal, such as "hook ran" and "loop ended", are read once the
        // child has finished.
        seen += QString::fromUtf8(child.readAllStandardOutput());
        *exitCode = child.exitCode();
        *status = child.exitStatus();
        // SkipEmptyParts drops the empty piece after the final newline, so "ready\nhook ran\n"
        // gives exactly two lines.
        return seen.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    child.waitForFinished(10000);
    *exitCode = child.exitCode();
    *status = child.exitStatus();
    return QString::fromUtf8(child.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// The real Application in the child with its data in dataHome (this process holds the lock of the
// shared test database), ended by SIGTERM as at a logout; change as the child takes it. The last line
// tells how it ended: "exit: normal 0" when all went well.
QStringList applicationRunLines(const QString& dataHome, const QString& change = {})
{
    // The rest of this process's environment is inherited; only XDG_DATA_HOME is replaced.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_DATA_HOME"), dataHome);
    // "application" is the child's mode argument; a non-empty change becomes a second argument
    // after it.
    QStringList arguments{QStringLiteral("application")};
    if (!change.isEmpty())
        arguments << change;
    // These start values make a child that never started report "exit: crash -1" after the "not
    // started" line.
    int exitCode = -1;
    QProcess::ExitStatus status = QProcess::CrashExit;
    QStringList lines = quitHookChildLines(arguments, SIGTERM, &exitCode, &status, environment);
    // The ending is appended as the final line, so callers check lines.last(), for example "exit:
    // normal 0".
    lines << QStringLiteral("exit: %1 %2")
                 .arg(status == QProcess::NormalExit ? QStringLiteral("normal") : QStringLiteral("crash"))
                 .arg(exitCode);
    return lines;
}
} // namespace

// Each slot is one test; the _data slots feed rows to the test of the same name without the
// suffix. Tests that change the shared fixture database call fillFixtureDatabase again at their
// end.
class TestShell : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before all tests, so every test starts from the fixture database.
    void initTestCase() { redadoro::test::fillFixtureDatabase(); }

    // Checks the order of titles, icons and views together, so a section moved, added or removed
    // fails here. It also checks that every button's accessible name equals its title.
    void sidebarListsTheNineSectionsInOrder()
    {
        AppState state;
        MainWindow window(&state);
        const QList<SidebarButton*> buttons = window.contentView()->sidebar()->buttons();
        QStringList titles;
        QStringList icons;
        QList<AppState::AppView> views;
        for (SidebarButton* button : buttons) {
            titles << button->title();
            icons << button->icon();
            views << button->view();
            QCOMPARE(button->accessibleName(), button->title());
        }
        QCOMPARE(titles, QStringList({"Dashboard", "Klienti", "Faktury vydané", "Faktury přijaté", "Reporty",
                                      "Připomínky", "Firmy", "Synchronizace", "Nastavení"}));
        QCOMPARE(icons, QStringList({"chart.bar", "person.2", "doc.text", "tray.and.arrow.down", "chart.pie",
                                     "bell", "building.2", "icloud", "gearshape"}));
        QCOMPARE(views,
                 QList<AppState::AppView>({AppState::AppView::dashboard, AppState::AppView::klienti,
                                           AppState::AppView::faktury, AppState::AppView::prijateFaktury,
                                           AppState::AppView::reporty, AppState::AppView::pripominky,
                                           AppState::AppView::firmy, AppState::AppView::sync,
                                           AppState::AppView::nastaveni}));
        QCOMPARE(window.contentView()->sidebar()->versionLabel()->text(),
                 QStringLiteral("Verze 2025.1 (build 1)"));
        // findChildren searches recursively, so the "Redadoro" label may sit anywhere under the
        // sidebar.
        const QList<QLabel*> labels = window.contentView()->sidebar()->findChildren<QLabel*>();
        QVERIFY(std::any_of(labels.begin(), labels.end(), [](QLabel* l) { return l->text() == "Redadoro"; }));
    }

    void onlyDashboardIsSelectedAtStart()
    {
        AppState state;
        MainWindow window(&state);
        window.show();
        // Waits for exposure so the selection is checked as shown, then requires exactly one
        // selected button, Dashboard, with a DashboardView as the current screen.
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        for (SidebarButton* button : window.contentView()->sidebar()->buttons())
            QCOMPARE(button->isSelected(), button->title() == QLatin1String("Dashboard"));
        QVERIFY(qobject_cast<DashboardView*>(window.contentView()->mainContent()->currentScreen()));
    }

    void changingTheSectionReplacesTheScreen()
    {
        AppState state;
        MainWindow window(&state);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto* dashboard = qobject_cast<DashboardView*>(window.contentView()->mainContent()->currentScreen());
        QVERIFY(dashboard);
        // QPointer turns null when its object is destroyed, so the later isNull checks prove that
        // the old screen and its view model were deleted, without touching freed memory.
        QPointer<DashboardView> oldScreen = dashboard;
        QPointer<DashboardViewModel> oldViewModel = dashboard->viewModel();

        QTest::mouseClick(buttonTitled(window, QStringLiteral("Reporty")), Qt::LeftButton);
        QCOMPARE(state.selectedView(), AppState::AppView::reporty);
        QVERIFY(oldScreen.isNull());
        QVERIFY(oldViewModel.isNull());
        QVERIFY(buttonTitled(window, QStringLiteral("Reporty"))->isSelected());
        QVERIFY(!buttonTitled(window, QStringLiteral("Dashboard"))->isSelected());
        // The replacement screen must be visible, not merely created.
        QVERIFY(window.contentView()->mainContent()->currentScreen()->isVisible());

        // Written while the dashboard is away: shown again, it reads the database again.
        DatabaseRepository repository;
        // The invoice is added while the dashboard does not exist. Returning to Dashboard must
        // therefore build a screen that reads the database afresh and shows the new invoice first.
        const qint64 added = redadoro::test::addFaktura(
            repository, redadoro::test::makeFaktura(1, 0, QStringLiteral("2025000013"), QDate(2025, 3, 13),
                                                    100.0, StavFaktury::vystavena));
        QTest::mouseClick(buttonTitled(window, QStringLiteral("Dashboard")), Qt::LeftButton);
        auto* fresh = qobject_cast<DashboardView*>(window.contentView()->mainContent()->currentScreen());
        QVERIFY(fresh);
        QCOMPARE(fresh->viewModel()->recentFaktury().size(), 10);
        QCOMPARE(fresh->viewModel()->recentFaktury().constFirst().cisloFaktury, QStringLiteral("2025000013"));
        // With the added invoice, the fourth stat card is expected to read "13".
        QCOMPARE(fresh->statsGrid()->cards().at(3)->value(), QStringLiteral("13"));
        // Removing the added invoice restores the fixture for later tests.
        QVERIFY(repository.deleteFaktura(added));
    }

    void clickingTheSelectedSectionKeepsTheScreen()
    {
        AppState state;
        MainWindow window(&state);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QWidget* screen = window.contentView()->mainContent()->currentScreen();
        auto* dashboard = qobject_cast<DashboardView*>(screen);
        // The spies count dashboard reloads and writes of the selected view.
        QSignalSpy reloads(dashboard->viewModel(), &DashboardViewModel::statsChanged);
        QSignalSpy writes(&state, &AppState::selectedViewChanged);
        QTest::mouseClick(buttonTitled(window, QStringLiteral("Dashboard")), Qt::LeftButton);
        // The state still records the click (one selectedViewChanged), but the same screen is kept
        // and no statsChanged reload happens.
        QCOMPARE(writes.count(), 1);
        QCOMPARE(window.contentView()->mainContent()->currentScreen(), screen);
        QCOMPARE(reloads.count(), 0);
        QVERIFY(buttonTitled(window, QStringLiteral("Dashboard"))->isSelected());
        QVERIFY(buttonTitled(window, QStringLiteral("Dashboard"))->isChecked());
    }

    void keyboardAloneOpensASection()
    {
        AppState state;
        MainWindow window(&state);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // Clearing focus makes the Tab walk start from no focused widget.
        if (QWidget* focused = QApplication::focusWidget())
            focused->clearFocus();

        // Tab comes into the sidebar on the open section.
        for (int step = 0; step < 30 && !qobject_cast<SidebarButton*>(QApplication::focusWidget()); ++step)
            QTest::keyClick(&window, Qt::Key_Tab);
        // A null value here means 30 Tabs never reached the sidebar. The first button reached must
        // be the open section, Dashboard.
        auto* focused = qobject_cast<SidebarButton*>(QApplication::focusWidget());
        QVERIFY(focused);
        QCOMPARE(focused->title(), QStringLiteral("Dashboard"));

        // The arrows move between the sections without opening them.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        // Down moves focus to the next section only; the selected view is still dashboard.
        QCOMPARE(QApplication::focusWidget(), buttonTitled(window, QStringLiteral("Klienti")));
        QCOMPARE(state.selectedView(), AppState::AppView::dashboard);

        // Return on the focused button opens it, which replaces the screen with a KlientiView.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(state.selectedView(), AppState::AppView::klienti);
        QVERIFY(qobject_cast<KlientiView*>(window.contentView()->mainContent()->currentScreen()));
        QVERIFY(buttonTitled(window, QStringLiteral("Klienti"))->isSelected());

        // Space opens one too, and End reaches the last section.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
        QCOMPARE(QApplication::focusWidget(), buttonTitled(window, QStringLiteral("Nastavení")));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QCOMPARE(state.selectedView(), AppState::AppView::nastaveni);
    }

    // Checks, through the accessibility interface, what a screen reader sees: the PageTab role,
    // the title as its name, the selected state, and a press action listed first that opens the
    // section.
    void sidebarSectionsAreSelectedPageTabsWhosePressOpensThem()
    {
        AppState state;
        MainWindow window(&state);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QAccessibleInterface* firmy =
            QAccessible::queryAccessibleInterface(buttonTitled(window, QStringLiteral("Firmy")));
        QVERIFY(firmy);
        QCOMPARE(firmy->role(), QAccessible::PageTab);
        QCOMPARE(firmy->text(QAccessible::Name), QStringLiteral("Firmy"));
        QVERIFY(!firmy->state().selected);
        QAccessibleActionInterface* actions = firmy->actionInterface();
        QVERIFY(actions);
        QCOMPARE(actions->actionNames().first(), QAccessibleActionInterface::pressAction());
        actions->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(state.selectedView(), AppState::AppView::firmy);
        // After the press, Firmy reports selected and Dashboard no longer does.
        QVERIFY(firmy->state().selected);
        QVERIFY(!QAccessible::queryAccessibleInterface(buttonTitled(window, QStringLiteral("Dashboard")))
                     ->state()
                     .selected);
    }

    // Tab walks every section as a screen reader hears it: every stop has a name, and the stops that
    // are there only to scroll say so.
    void everyFocusStopOfEverySectionIsNamed()
    {
        AppState state;
        MainWindow window(&state);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        for (SidebarButton* section : window.contentView()->sidebar()->buttons()) {
            section->click();
            section->setFocus(Qt::OtherFocusReason);
            QWidget* current = section;
            QStringList names;
            for (int step = 0; step < 80; ++step) {
                QTest::keyClick(current, Qt::Key_Tab);
                current = QApplication::focusWidget();
                if (!current || qobject_cast<SidebarButton*>(current))
                    break;
                // A stop with no accessible interface counts as unnamed. The failure message names
                // the section, the widget's class and the names heard before it.
                QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(current);
                const QString name = accessible ? accessible->text(QAccessible::Name) : QString();
                QVERIFY2(!name.isEmpty(), qPrintable(section->title() + QStringLiteral(": a stop of ") +
                                                     QString::fromLatin1(current->metaObject()->className()) +
                                                     QStringLiteral(" after ") + names.join(", ")));
                names << name;
            }
            // Every section must offer at least one focus stop beyond its sidebar button.
            QVERIFY2(!names.isEmpty(), qPrintable(section->title()));
            // In Reporty, the scroll area's stop is named, "Režim" is not among the stops, and one
            // of the period options is.
            if (section->title() == QLatin1String("Reporty")) {
                QVERIFY(names.contains(QStringLiteral("Reporty – posouvání obsahu")));
                QVERIFY(!names.contains(QStringLiteral("Režim")));
                QVERIFY(names.contains(QStringLiteral("Měsíčně")) ||
                        names.contains(QStringLiteral("Čtvrtletně")));
            }
            if (section->title() == QLatin1String("Nastavení"))
                QVERIFY(names.contains(QStringLiteral("Nastavení – posouvání obsahu")));
        }
    }

    // Checks the 1000×700 minimum and the sidebar's fixed 280 px width.
    void windowKeepsItsMinimumSizeAndTheSidebarItsWidth()
    {
        AppState state;
        MainWindow window(&state);
        QCOMPARE(window.minimumSize(), QSize(1000, 700));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // A resize below the minimum is refused. The main content then gets the remaining 1000 −
        // 280 = 720 px. QTRY_ is used because the window system applies sizes later.
        window.resize(600, 400);
        QTRY_COMPARE(window.size(), QSize(1000, 700));
        QCOMPARE(window.contentView()->sidebar()->width(), 280);
        QCOMPARE(window.contentView()->mainContent()->width(), 720);
        // At a larger size the sidebar must still be exactly 280 px.
        window.resize(1400, 900);
        QTRY_COMPARE(window.contentView()->sidebar()->width(), 280);
    }

    // The grey level of the fill behind a sidebar button's title, on the sidebar's 0.08.
    void sidebarButtonFillShowsSelectionOverHover_data()
    {
        // Rows: a selected button shows 0.18 white whether or not the pointer is over it, hover
        // alone shows 0.10, and neither shows no fill.
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("hovered");
        QTest::addColumn<double>("whiteOpacity");
        QTest::newRow("selected") << "Dashboard" << false << 0.18;
        QTest::newRow("selected under the pointer") << "Dashboard" << true << 0.18;
        QTest::newRow("under the pointer") << "Klienti" << true << 0.10;
        QTest::newRow("neither") << "Klienti" << false << 0.0;
    }

    void sidebarButtonFillShowsSelectionOverHover()
    {
        QFETCH(QString, title);
        QFETCH(bool, hovered);
        QFETCH(double, whiteOpacity);
        AppState state;
        MainWindow window(&state);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        SidebarButton* button = buttonTitled(window, title);
        if (hovered) {
            const QPointF inside(4, 4);
            // A synthetic QEnterEvent sets the hover state without moving the real pointer.
            QEnterEvent enter(inside, inside, button->mapToGlobal(inside));
            QApplication::sendEvent(button, &enter);
            QVERIFY(button->isHovered());
        }
        // White at whiteOpacity over a grey of 0.08 × 255 = 20.4. For example, 0.18 gives 20.4 +
        // 234.6 × 0.18 = 62.6, which rounds to 63; 0.10 gives 44; and 0 gives 20.
        const int expected = qRound(20.4 + (255 - 20.4) * whiteOpacity);
        // Left of the symbol, halfway down: only the fill is there, over the sidebar's own colour.
        SidebarView* sidebar = window.contentView()->sidebar();
        const QPoint probe(4, button->height() / 2);
        // The sidebar is grabbed over the button's rectangle, so the picture includes the
        // sidebar's own background under the fill. Only the red channel is read.
        auto shownLevel = [&] { return sidebar->grab(button->geometry()).toImage().pixelColor(probe).red(); };
        // A tolerance of ±2 allows for rounding, and QTRY_ retries until the painted fill settles
        // or the timeout passes.
        QTRY_VERIFY2(qAbs(shownLevel() - expected) <= 2, qPrintable(QString::number(shownLevel())));
    }

    void startUpMakesTheFirstCompanyActiveWhenCompanyOneIsGone()
    {
        // fillFixtureDatabase returns the id of the second company. With company 1 deleted, the
        // start must make that company active and show its single invoice "B-1".
        const qint64 betaId = redadoro::test::fillFixtureDatabase();
        DatabaseRepository().deleteFirma(1);
        DatabaseManager::resetSharedForTesting();
        {
            Application application;
            QVERIFY(application.start());
            QCOMPARE(application.appState()->currentFirmaId(), betaId);
            auto* dashboard = qobject_cast<DashboardView*>(
                application.window()->contentView()->mainContent()->currentScreen());
            QVERIFY(dashboard);
            QCOMPARE(dashboard->viewModel()->recentFaktury().size(), 1);
            QCOMPARE(dashboard->viewModel()->recentFaktury().constFirst().cisloFaktury,
                     QStringLiteral("B-1"));
        }
        redadoro::test::fillFixtureDatabase();
    }

    void missingActiveCompanyGivesWayToTheFirstCompany()
    {
        const qint64 betaId = redadoro::test::fillFixtureDatabase();
        DatabaseRepository repository;
        AppState state;
        // With company 1 present it is kept. Once it is deleted, the same check switches the state
        // to the remaining company.
        ActiveFirmaCheck::selectExistingFirma(state, repository);
        QCOMPARE(state.currentFirmaId(), 1);

        repository.deleteFirma(1);
        ActiveFirmaCheck::selectExistingFirma(state, repository);
        QCOMPARE(state.currentFirmaId(), betaId);
        redadoro::test::fillFixtureDatabase();
    }

    void secondInstanceIsToldAndEndsWithoutAWindow()
    {
        redadoro::test::fillFixtureDatabase();
        // This process takes the lock file in the database's directory itself and so plays the
        // running instance. tryLock(0) does not wait.
        QLockFile otherInstance(
            QFileInfo(redadoro::test::appDatabasePath()).dir().filePath(DatabaseManager::kLockFileName));
        DatabaseManager::resetSharedForTesting();
        QVERIFY(otherInstance.tryLock(0));
        // ScriptedDialogs records alerts in place of showing them, so the test can read their
        // style and title.
        platform::ScriptedDialogs dialogs;
        {
            Application application;
            // A second instance must fail to start, create no window and show exactly one warning.
            QVERIFY(!application.start());
            QVERIFY(!application.window());
        }
        QCOMPARE(dialogs.alerts().size(), 1);
        QCOMPARE(dialogs.alerts().at(0).style, platform::AlertStyle::warning);
        QCOMPARE(dialogs.alerts().at(0).title, QStringLiteral("Redadoro už běží"));
        otherInstance.unlock();
        redadoro::test::fillFixtureDatabase();
    }

    void startUpProblemIsShownOverTheWindow()
    {
        DatabaseManager::resetSharedForTesting();
        // The in-memory keyring is set to fail with a message. The start must still succeed with a
        // visible window, and a warning with a non-empty message must follow. QTRY_ allows that
        // warning to arrive after start() returns.
        auto keyring = std::make_shared<MemoryKeyStore>();
        keyring->setFailure(QStringLiteral("The name org.freedesktop.secrets was not provided"));
        DatabaseManager::setKeyStore(keyring);
        platform::ScriptedDialogs dialogs;
        {
            Application application;
            QVERIFY(application.start());
            QVERIFY(application.window()->isVisible());
            QTRY_COMPARE(dialogs.alerts().size(), 1);
            QCOMPARE(dialogs.alerts().at(0).style, platform::AlertStyle::warning);
            QVERIFY(!dialogs.alerts().at(0).message.isEmpty());
        }
        redadoro::test::fillFixtureDatabase();
    }

    void damageFoundByAReadIsShownOnceOverTheWindow()
    {
        redadoro::test::fillFixtureDatabase();
        DatabaseManager::resetSharedForTesting();
        // The invoices' pages damaged, the schema whole: the start opens the file and the dashboard's
        // first read meets the damage.
        QTemporaryDir scratch;
        // A sound copy is saved first. writeChangedDatabase then writes a copy with damaged
        // invoice pages over the application's own database file.
        const QString sound = scratch.filePath(QStringLiteral("sound.db"));
        QVERIFY(QFile::copy(redadoro::test::appDatabasePath(), sound));
        QVERIFY(redadoro::test::writeChangedDatabase(
            sound, redadoro::test::appDatabasePath(),
            {"invoice pages overwritten", {}, redadoro::test::Damage::InvoicePages}));
        platform::ScriptedDialogs dialogs;
        {
            Application application;
            QVERIFY(application.start());
            QTRY_COMPARE(dialogs.alerts().size(), 1);
            const platform::ScriptedDialogs::ShownAlert alert = dialogs.alerts().at(0);
            QCOMPARE(alert.style, platform::AlertStyle::warning);
            QCOMPARE(alert.title, QStringLiteral("Databáze je poškozená"));
            QVERIFY(alert.message.startsWith(QStringLiteral("Soubor databáze je poškozený.")));
            QVERIFY(alert.message.contains(QStringLiteral("na obrazovce Synchronizace zvolte „Importovat "
                                                          "databázi“")));
            // The message must name the damaged file by its native path, so the user can find it.
            QVERIFY(alert.message.contains(QDir::toNativeSeparators(redadoro::test::appDatabasePath())));

            // Other screens read nothing more from the closed file, and nothing is told twice.
            MainWindow& window = *application.window();
            // Visiting another section and coming back must not raise a second alert. qWait lets
            // any queued alert arrive before the count is checked.
            QTest::mouseClick(buttonTitled(window, QStringLiteral("Faktury vydané")), Qt::LeftButton);
            QTest::mouseClick(buttonTitled(window, QStringLiteral("Dashboard")), Qt::LeftButton);
            QTest::qWait(50);
            QCOMPARE(dialogs.alerts().size(), 1);
        }
        redadoro::test::fillFixtureDatabase();
    }

    void quitHookRunsOnceHoweverTheApplicationEnds_data()
    {
        // "close" and "quit-action" end the child on their own with no signal; the "signal" rows
        // end it with the given signal.
        QTest::addColumn<QString>("mode");
        QTest::addColumn<int>("signalNumber");
        QTest::newRow("window closed") << "close" << 0;
        QTest::newRow("quit action") << "quit-action" << 0;
        QTest::newRow("SIGTERM") << "signal" << SIGTERM;
        QTest::newRow("SIGINT") << "signal" << SIGINT;
        QTest::newRow("SIGHUP") << "signal" << SIGHUP;
    }

    // Whatever the ending, the child must exit normally with code 0, print "hook ran" exactly once
    // and reach "loop ended".
    void quitHookRunsOnceHoweverTheApplicationEnds()
    {
        QFETCH(QString, mode);
        QFETCH(int, signalNumber);
        int exitCode = -1;
        QProcess::ExitStatus status = QProcess::CrashExit;
        const QStringList lines = quitHookChildLines({mode}, signalNumber, &exitCode, &status);
        QCOMPARE(status, QProcess::NormalExit);
        QCOMPARE(exitCode, 0);
        QCOMPARE(lines.count(QStringLiteral("hook ran")), 1);
        QVERIFY2(lines.contains(QStringLiteral("loop ended")), qPrintable(lines.join('|')));
    }

    // A logout may send SIGTERM more than once; the second must not cut short the quit's work.
    void secondSignalLetsTheQuitFinishItsWork()
    {
        QProcess child;
        child.setProgram(QStringLiteral(REDADORO_QUIT_HOOK_CHILD));
        child.setArguments({QStringLiteral("slow-hook")});
        child.start();
        QVERIFY(child.waitForStarted());
        QString seen;
        // The lambda accumulates output until the line appears or a 10 s wait brings nothing, then
        // reports whether the line was seen.
        const auto waitFor = [&](QLatin1String line) {
            while (!seen.contains(line) && child.waitForReadyRead(10000))
                seen += QString::fromUtf8(child.readAllStandardOutput());
            return seen.contains(line);
        };
        QVERIFY(waitFor(QLatin1String("ready")));
        ::kill(pid_t(child.processId()), SIGTERM);
        // The second SIGTERM is sent only after the hook has started. The exact list below then
        // proves the hook finished its work before the loop ended.
        QVERIFY(waitFor(QLatin1String("hook ran")));
        ::kill(pid_t(child.processId()), SIGTERM);
        QVERIFY(child.waitForFinished(10000));
        seen += QString::fromUtf8(child.readAllStandardOutput());
        const QStringList lines = seen.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QCOMPARE(child.exitCode(), 0);
        QCOMPARE(lines,
                 (QStringList{QStringLiteral("ready"), QStringLiteral("hook ran"),
                              QStringLiteral("hook finished its work"), QStringLiteral("loop ended")}));
    }

    void applicationSavesAndEncryptsOnceOnSigterm()
    {
        QTemporaryDir data;
        // The child runs the real Application and ends it with SIGTERM. The save-and-encrypt line
        // must appear exactly once.
        const QStringList lines = applicationRunLines(data.path());
        QCOMPARE(lines.last(), QStringLiteral("exit: normal 0"));
        QCOMPARE(lines.count(QStringLiteral("🔒 Ukládám a šifruji databázi...")), 1);
        QVERIFY2(lines.contains(QStringLiteral("loop ended")), qPrintable(lines.join('|')));
        QFile database(data.path() + QStringLiteral("/Zeravoze/zeravoze.db"));
        QVERIFY(database.open(QIODevice::ReadOnly));
        // A plain SQLite file begins with the header "SQLite format 3". Its absence in the first
        // 16 bytes shows the file was left encrypted.
        QVERIFY(!database.read(16).startsWith("SQLite format 3"));
    }

    // The keyring or the disk changes under the running application; the quit encrypts only with a key
    // the keyring holds, and tells the user before the end when the data stays plain.
    void quitThatCannotEncryptTellsTheUserBeforeTheEnd_data()
    {
        // change is passed to the child; alert is the expected prefix of the alert line (empty
        // means no alert); cause is text the alert must also contain; encrypted tells whether the
        // file ends encrypted.
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("alert");
        QTest::addColumn<QString>("cause");
        QTest::addColumn<bool>("encrypted");
        QTest::newRow("key removed from the keyring") << "key-removed" << QString() << QString() << true;
        QTest::newRow("keyring refuses to store the key again")
            << "key-refused"
            << "alert: Databáze zůstává nešifrovaná: Klíč k databázi z klíčenky zmizel a znovu ho do ní "
               "uložit nelze (Kolekce je zamčená)."
            << "je odemčená, a spusťte Redadoro znovu. Databáze se pak zašifruje." << false;
        // The cause is the system's own text for EFBIG in the local encoding, so the row matches
        // on any locale.
        QTest::newRow("full file system")
            << "full-disk"
            << "alert: Databáze zůstává nešifrovaná: Databázi se při ukončení nepodařilo zašifrovat: "
            << QString::fromLocal8Bit(std::strerror(EFBIG)) << false;
    }

    void quitThatCannotEncryptTellsTheUserBeforeTheEnd()
    {
        QFETCH(QString, change);
        QFETCH(QString, alert);
        QFETCH(QString, cause);
        QFETCH(bool, encrypted);
        QTemporaryDir data;
        const QStringList lines = applicationRunLines(data.path(), change);
        QCOMPARE(lines.last(), QStringLiteral("exit: normal 0"));
        // indexOf gives -1 when "loop ended" is missing, and the check end > 0 also requires some
        // line before it.
        const qsizetype end = lines.indexOf(QStringLiteral("loop ended"));
        QVERIFY2(end > 0, qPrintable(lines.join('|')));
        // Only lines that begin with "alert: " count as alerts.
        const QStringList alerts = lines.filter(QRegularExpression(QStringLiteral("^alert: ")));
        if (alert.isEmpty()) {
            QVERIFY2(alerts.isEmpty(), qPrintable(alerts.join('|')));
            QVERIFY(lines.contains(
                QStringLiteral("🔑 Klíč k databázi v klíčence chyběl, byl do ní znovu uložen")));
            QVERIFY(lines.contains(QStringLiteral("✅ Databáze uložena a zašifrována")));
        } else {
            // Shown while the application still ran, and only then did it end.
            QCOMPARE(alerts.size(), 1);
            QVERIFY2(alerts.at(0).startsWith(alert), qPrintable(alerts.at(0)));
            QVERIFY2(alerts.at(0).contains(cause), qPrintable(alerts.at(0)));
            // The alert ends with the database's native path, so the user learns which file stayed
            // plain.
            QVERIFY(alerts.at(0).endsWith(QDir::toNativeSeparators(data.path() + "/Zeravoze/zeravoze.db")));
            // The alert line must come before "loop ended", so the user was told before the
            // application ended.
            QVERIFY(lines.indexOf(alerts.at(0)) < end);
        }
        // The next start opens what was added, and says once that a file left plain is encrypted now.
        QCOMPARE(
            lines.contains(QStringLiteral("next start notice: Databáze je zašifrovaná: Při minulém ukončení "
                                          "zůstala databáze nešifrovaná. Nyní je opět zašifrovaná.")),
            !encrypted);
        // A later start, reported in the child's output, must open the data without any problem
        // line. The client added during the run must be there, as "clients Théta: 1".
        QVERIFY2(!lines.join('|').contains(QStringLiteral("next start problem")),
                 qPrintable(lines.join('|')));
        QVERIFY2(lines.contains(QStringLiteral("clients Théta: 1")), qPrintable(lines.join('|')));
        // QDir::Hidden is included, so any leftover hidden or temporary file next to the database
        // fails this check.
        QCOMPARE(QDir(data.path() + QStringLiteral("/Zeravoze")).entryList(QDir::Files | QDir::Hidden),
                 QStringList{QStringLiteral("zeravoze.db")});
    }

    // The file a user may want to rescue with SQLite's own tools is never encrypted by the start or the quit.
    void damagedPlainDatabaseStaysByteForByteThroughAStartAndAQuit()
    {
        QTemporaryDir data;
        const QString database = data.filePath(QStringLiteral("Zeravoze/zeravoze.db"));
        QVERIFY(QDir().mkpath(QFileInfo(database).absolutePath()));
        // The second entry of damagedDatabases is written as the user's file. Its bytes are kept
        // so they can be compared after the run.
        QVERIFY(redadoro::test::writeChangedDatabase(redadoro::test::appDatabasePath(), database,
                                                     redadoro::test::damagedDatabases().at(1)));
        QFile file(database);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray damaged = file.readAll();
        file.close();
        QVERIFY(damaged.startsWith("SQLite format 3"));
        const QStringList lines = applicationRunLines(data.path());
        QCOMPARE(lines.last(), QStringLiteral("exit: normal 0"));
        // Exactly one corruption alert is expected, and no migration-to-encryption line. The
        // file's bytes must then be unchanged.
        QVERIFY2(lines.filter(QStringLiteral("alert: Databáze je poškozená: Soubor databáze je poškozený."))
                         .size() == 1,
                 qPrintable(lines.join('|')));
        QVERIFY2(!lines.contains(QStringLiteral("🔄 Migruji databázi na šifrování...")),
                 qPrintable(lines.join('|')));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), damaged);
    }
};

// TestShell is declared in this .cpp file, so its moc output is included right after.
REDADORO_TEST_MAIN(TestShell)
#include "TestShell.moc"
