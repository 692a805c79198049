/*
 * Tests the sync settings screen. It covers the enable and automatic switches, the sync type
 * control and path field, the last sync label, the notice about an unreadable configuration, and
 * the sync, export and import buttons. Each test either writes the configuration file itself or
 * starts without one, shows a SyncView in an AppStateHost, and then drives it by object name.
 * ScriptedDialogs records alerts, confirmations and panels, and it answers them with values queued
 * beforehand. Fresh CloudSync instances read the saved settings back, so the checks cover what was
 * stored and not only what is on screen.
 */
#include "TestMain.h"

#include "AppStateHost.h"
#include "CloudSync.h"
#include "DatabaseManager.h"
#include "DatabaseRepository.h"
#include "MemoryKeyring.h"
#include "ScriptedDialogs.h"
#include "SegmentedControl.h"
#include "SwitchToggle.h"
#include "SyncView.h"

#include <QAccessible>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <memory>

namespace {
// Overwrites the whole configuration file with raw JSON. A failed open aborts only this helper,
// but the test is still marked failed.
void writeConfig(const QByteArray& json)
{
    QFile file(CloudSync::configFile());
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(json);
}

// The view is created with new and handed to the host's setContent; the struct itself deletes only
// the host. The window size gives every control room to be laid out.
struct ShownScreen
{
    std::unique_ptr<platform::AppStateHost> host = std::make_unique<platform::AppStateHost>();
    SyncView* screen = new SyncView;

    ShownScreen()
    {
        host->setContent(screen);
        host->resize(1200, 900);
        host->show();
    }

    template <typename T> T* find(const QString& name) const { return screen->findChild<T*>(name); }
    // isVisibleTo(screen) asks whether the widget would be shown whenever the screen is shown,
    // which is independent of the host window's own state.
    bool shows(const QString& name) const { return find<QWidget>(name)->isVisibleTo(screen); }
    QPushButton* button(const QString& name) const { return find<QPushButton>(name); }
};
} // namespace

class TestSyncView : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        redadoro::test::useMemoryKeyStore();
        DatabaseManager::shared();
        // Without a configuration file, every test starts from the default settings, where sync is
        // switched off.
        QFile::remove(CloudSync::configFile());
    }

    void cleanupTestCase() { DatabaseManager::resetSharedForTesting(); }

    void switchingOnShowsTheSettingsAndTheStatus()
    {
        ShownScreen shown;
        QVERIFY(!shown.shows("typeControl"));
        QVERIFY(!shown.shows("syncButton"));
        QVERIFY(shown.shows("exportButton"));
        QVERIFY(shown.shows("importButton"));

        // Each click is stored at once, which is why a new CloudSync already sees the change.
        shown.find<SwitchToggle>("enabledSwitch")->click();
        QVERIFY(shown.shows("typeControl"));
        QVERIFY(shown.shows("syncButton"));
        QVERIFY(shown.shows("pathField"));
        QVERIFY(CloudSync().isEnabled());

        auto* type = shown.find<ui::SegmentedControl>("typeControl");
        // In the type control, segment 1 is dropbox and hides the path field, while segment 3
        // brings the path field back.
        QTest::mouseClick(type->segment(1), Qt::LeftButton);
        QVERIFY(!shown.shows("pathField"));
        QCOMPARE(CloudSync().syncType(), QStringLiteral("dropbox"));
        QCOMPARE(shown.find<QLabel>("kindLabel")->text(), QStringLiteral("Dropbox"));
        QTest::mouseClick(type->segment(3), Qt::LeftButton);
        QVERIFY(shown.shows("pathField"));

        shown.find<SwitchToggle>("autoSyncSwitch")->click();
        QVERIFY(CloudSync().autoSync());
    }

    // An unknown syncType selects no segment (index -1) and hides the path field even though a
    // path is stored. A lastSync text that is not an ISO date is shown unchanged.
    void aKindItDoesNotKnowShowsAsCustomWithoutPath()
    {
        writeConfig(
            R"({"enabled":true,"syncType":"onedrive","syncPath":"/x","autoSync":false,"lastSync":"včera"})");
        ShownScreen shown;
        QCOMPARE(shown.find<QLabel>("kindLabel")->text(), QStringLiteral("Vlastní cesta"));
        QVERIFY(!shown.shows("pathField"));
        QCOMPARE(shown.find<ui::SegmentedControl>("typeControl")->currentIndex(), -1);
        QCOMPARE(shown.find<QLabel>("lastSyncLabel")->text(), QStringLiteral("včera"));
    }

    void unreadableConfigurationIsToldOnTheScreen()
    {
        // Clears files set aside by earlier runs, so that later exactly one new file can be
        // counted.
        for (const QString& name : QDir(CloudSync::localFolder()).entryList({"sync_config.json.invalid.*"}))
            QFile::remove(QDir(CloudSync::localFolder()).filePath(name));
        {
            // A valid file with an empty path raises no notice. The scope ends this screen before
            // the next one is built.
            writeConfig(R"({"enabled":true,"syncType":"manual","syncPath":"","autoSync":false})");
            ShownScreen shown;
            QVERIFY(!shown.shows("configProblemLabel"));
        }
        // autoSync is a number here and not a boolean, so the file counts as unreadable and sync
        // stays switched off.
        writeConfig(R"({"enabled":true,"syncType":"manual","syncPath":"/x","autoSync":1})");
        ShownScreen shown;
        QVERIFY(shown.shows("configProblemLabel"));
        QCOMPARE(
            shown.find<QLabel>("configProblemLabel")->text(),
            QStringLiteral("Soubor s nastavením synchronizace ") + CloudSync::configFile() +
                QStringLiteral(" nelze přečíst, synchronizace je proto vypnutá. Při další změně nastavení "
                               "se soubor uloží stranou a nahradí novým."));
        QVERIFY(!shown.find<SwitchToggle>("enabledSwitch")->isChecked());

        // The first change of settings moves the unreadable file aside under a
        // sync_config.json.invalid.* name and writes a new one. The notice then names the file
        // that was moved aside.
        shown.find<SwitchToggle>("enabledSwitch")->click();
        const QStringList aside = QDir(CloudSync::localFolder()).entryList({"sync_config.json.invalid.*"});
        QCOMPARE(aside.size(), 1);
        QCOMPARE(shown.find<QLabel>("configProblemLabel")->text(),
                 QStringLiteral("Nečitelný soubor s nastavením synchronizace byl uložen stranou jako ") +
                     QDir(CloudSync::localFolder()).filePath(aside.first()) + QStringLiteral("."));
        QVERIFY(CloudSync().isEnabled());
    }

    void lastSyncShowsNeverOrTheLocalTime()
    {
        writeConfig(R"({"enabled":true,"syncType":"manual","syncPath":"","autoSync":false})");
        {
            ShownScreen shown;
            QCOMPARE(shown.find<QLabel>("lastSyncLabel")->text(), QStringLiteral("Nikdy"));
        }
        // The expected text is computed in the test's own time zone. For example, 08:15:30 UTC
        // shown in UTC+1 becomes "1. 3. 2025 9:15".
        const QDateTime local =
            QDateTime::fromString(QStringLiteral("2025-03-01T08:15:30Z"), Qt::ISODate).toLocalTime();
        QCOMPARE(SyncView::formatDate(QStringLiteral("2025-03-01T08:15:30Z")),
                 local.toString(QStringLiteral("d. M. yyyy H:mm")));
        // A date with no time does not parse as an ISO date-time and is returned as given.
        QCOMPARE(SyncView::formatDate(QStringLiteral("2025-03-01")), QStringLiteral("2025-03-01"));
    }

    void typedAndChosenPathsAreSaved()
    {
        writeConfig(R"({"enabled":true,"syncType":"manual","syncPath":"","autoSync":false})");
        ShownScreen shown;
        platform::ScriptedDialogs dialogs;
        auto* field = shown.find<QLineEdit>("pathField");
        field->setFocus();
        // Every typed key is saved, so the stored path matches the field without leaving it.
        QTest::keyClicks(field, QStringLiteral("/srv"));
        QCOMPARE(CloudSync().customPath(), QStringLiteral("/srv"));
        // The queued answer serves only one panel. The next click finds no answer and acts as a
        // cancel.
        dialogs.nextFolderPanelReturns(QStringLiteral("/home/ja/Sdilene"));
        shown.button("chooseFolderButton")->click();
        QCOMPARE(field->text(), QStringLiteral("/home/ja/Sdilene"));
        QCOMPARE(CloudSync().customPath(), QStringLiteral("/home/ja/Sdilene"));
        // A cancelled panel changes nothing.
        shown.button("chooseFolderButton")->click();
        QCOMPARE(CloudSync().customPath(), QStringLiteral("/home/ja/Sdilene"));
        QVERIFY(dialogs.alerts().isEmpty());
    }

    // A screen reader or voice control sets the whole text without keys: it is kept like typed text.
    void aPathSetThroughTheAccessibilityInterfaceIsSaved()
    {
        writeConfig(R"({"enabled":true,"syncType":"manual","syncPath":"/old","autoSync":false})");
        ShownScreen shown;
        auto* field = shown.find<QLineEdit>("pathField");
        QCOMPARE(field->text(), QStringLiteral("/old"));
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(field);
        QCOMPARE(accessible->text(QAccessible::Name), QStringLiteral("Cesta k složce"));
        // Replaces the whole text at once, from 0 to the current length, as assistive tools do.
        accessible->editableTextInterface()->replaceText(0, accessible->textInterface()->characterCount(),
                                                         QStringLiteral("/srv/sdilene"));
        QCOMPARE(field->text(), QStringLiteral("/srv/sdilene"));
        QCOMPARE(CloudSync().customPath(), QStringLiteral("/srv/sdilene"));
        QFile stored(CloudSync::configFile());
        QVERIFY(stored.open(QIODevice::ReadOnly));
        // Checks the file on disk, so the path must have been written out, not only kept in
        // memory.
        QVERIFY(stored.readAll().contains("/srv/sdilene"));
    }

    void syncNowBusyThenTellsTheResult()
    {
        QTemporaryDir cloud;
        writeConfig(QStringLiteral(R"({"enabled":true,"syncType":"manual","syncPath":"%1","autoSync":false})")
                        .arg(cloud.path())
                        .toUtf8());
        ShownScreen shown;
        platform::ScriptedDialogs dialogs;
        QPushButton* button = shown.button("syncButton");
        // The run goes on in the background. Right after the click, the button shows the busy text
        // and is disabled until the result alert arrives.
        button->click();
        QCOMPARE(button->text(), QStringLiteral("Synchronizuji..."));
        QVERIFY(!button->isEnabled());
        QTRY_COMPARE(dialogs.alerts().size(), 1);
        QCOMPARE(dialogs.alerts().first().title, QStringLiteral("Synchronizace"));
        QCOMPARE(dialogs.alerts().first().message, QStringLiteral("Data nahrána do cloudu"));
        QCOMPARE(button->text(), QStringLiteral("Synchronizovat nyní"));
        QVERIFY(button->isEnabled());
        QVERIFY(shown.find<QLabel>("lastSyncLabel")->text() != QStringLiteral("Nikdy"));
        // The run wrote the cloud file into the folder given in syncPath.
        QVERIFY(QFile::exists(QDir(cloud.path()).filePath(CloudSync::kCloudFileName)));
    }

    void exportReplacesTheChosenFile()
    {
        QTemporaryDir folder;
        const QString target = folder.filePath(QStringLiteral("kopie.db"));
        QFile existing(target);
        QVERIFY(existing.open(QIODevice::WriteOnly));
        existing.write("stará kopie");
        existing.close();
        ShownScreen shown;
        platform::ScriptedDialogs dialogs;
        // No save path is queued, so the panel is cancelled and no alert appears, but the panel is
        // still recorded together with its suggested name.
        shown.button("exportButton")->click();
        QVERIFY(dialogs.alerts().isEmpty());
        QCOMPARE(dialogs.savePanels().first().suggestedName, QStringLiteral("zeravoze_sync.db"));
        dialogs.nextSavePanelReturns(target);
        shown.button("exportButton")->click();
        QCOMPARE(dialogs.alerts().size(), 1);
        QCOMPARE(dialogs.alerts().first().message, QStringLiteral("Databáze byla úspěšně exportována"));
        QVERIFY(existing.open(QIODevice::ReadOnly));
        // The export replaced the old bytes, because its first 15 bytes are the SQLite file
        // header.
        QVERIFY(existing.read(15).startsWith("SQLite format 3"));
    }

    void importIsConfirmedAndChecked()
    {
        QTemporaryDir folder;
        const QString good = folder.filePath(QStringLiteral("dobra.db"));
        const QString bad = folder.filePath(QStringLiteral("spatna.db"));
        QFile badFile(bad);
        QVERIFY(badFile.open(QIODevice::WriteOnly));
        badFile.write("toto není databáze");
        badFile.close();
        Klient klient{.nazev = QStringLiteral("Z exportu")};
        QVERIFY(DatabaseRepository().addKlient(klient) > 0);
        // The snapshot holds one client. The second client is added after it, so a successful
        // import brings the count from 2 back to 1.
        QVERIFY(DatabaseManager::shared().writeSnapshot(good));
        klient.nazev = QStringLiteral("Až po exportu");
        QVERIFY(DatabaseRepository().addKlient(klient) > 0);

        ShownScreen shown;
        platform::ScriptedDialogs dialogs;
        // Declined: nothing happens.
        dialogs.nextOpenPanelReturns(good);
        dialogs.nextConfirmationAnswers(false);
        shown.button("importButton")->click();
        QCOMPARE(dialogs.confirmations().size(), 1);
        QVERIFY(dialogs.alerts().isEmpty());
        // Declining the confirmation leaves the data as it was and raises no alert.
        QCOMPARE(DatabaseRepository().getKlienti(1).size(), 2);

        dialogs.nextOpenPanelReturns(bad);
        dialogs.nextConfirmationAnswers(true);
        shown.button("importButton")->click();
        QCOMPARE(dialogs.alerts().size(), 1);
        QVERIFY(dialogs.alerts().last().message.startsWith(QStringLiteral("Chyba při importu databáze")));
        // A file that is not a database gives an error alert and leaves both clients in place.
        QCOMPARE(DatabaseRepository().getKlienti(1).size(), 2);

        dialogs.nextOpenPanelReturns(good);
        dialogs.nextConfirmationAnswers(true);
        shown.button("importButton")->click();
        QCOMPARE(dialogs.alerts().last().message, QStringLiteral("Databáze byla úspěšně importována"));
        QCOMPARE(DatabaseRepository().getKlienti(1).size(), 1);
    }

    void everyControlIsNamedAndFocusable()
    {
        writeConfig(R"({"enabled":true,"syncType":"manual","syncPath":"","autoSync":false})");
        ShownScreen shown;
        // Only controls visible within the screen are checked. A failure message names the
        // offending widget, by object name for a missing accessible name and by accessible name
        // for missing Tab focus.
        for (QWidget* widget : shown.screen->findChildren<QWidget*>()) {
            if (!widget->isVisibleTo(shown.screen))
                continue;
            if (qobject_cast<QAbstractButton*>(widget) || qobject_cast<QLineEdit*>(widget)) {
                QVERIFY2(!widget->accessibleName().isEmpty(), qPrintable(widget->objectName()));
                QVERIFY2(widget->focusPolicy() & Qt::TabFocus, qPrintable(widget->accessibleName()));
            }
        }
    }
};

REDADORO_TEST_MAIN(TestSyncView)
#include "TestSyncView.moc"
