/*
 * Drives a NastaveniView shown inside an AppStateHost and checks what its controls do. The period
 * segmented control must update both the host's AppState and QSettings, and the backup button goes
 * through a save panel and an alert. The website and email buttons go through the installed
 * LinkOpener. Each test builds its own ShownScreen. ScriptedDialogs and ScriptedLinkOpener objects
 * created in the test script the panel answers and record the panels, alerts and URLs the screen
 * produces. initTestCase stores the single client that every backup file checked here is expected
 * to list.
 */
#include "TestMain.h"

#include "AppState.h"
#include "AppStateHost.h"
#include "DatabaseFileContents.h"
#include "DatabaseManager.h"
#include "DatabaseRepository.h"
#include "LinkOpener.h"
#include "MemoryKeyring.h"
#include "NastaveniView.h"
#include "ScriptedDialogs.h"
#include "SegmentedControl.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

#include <memory>

namespace {
using redadoro::test::clientsInFile;

// Members initialize in declaration order, so the host exists before the new view is created and
// handed to it. Resizing and showing the host makes the widgets real, so mouse clicks on segments
// reach them.
struct ShownScreen
{
    std::unique_ptr<platform::AppStateHost> host = std::make_unique<platform::AppStateHost>();
    NastaveniView* screen = new NastaveniView;

    ShownScreen()
    {
        host->setContent(screen);
        host->resize(1100, 800);
        host->show();
    }

    // Looks up a child of the view by object name and returns null when none of that type matches.
    // The tests use the result directly, so these names must match the object names the view sets.
    template <typename T> T* find(const QString& name) const { return screen->findChild<T*>(name); }
};

} // namespace

class TestNastaveniView : public QObject
{
    Q_OBJECT

private slots:
    // Key storage switches to the in-memory keyring before the first database access. Then one
    // client is stored, which the backup tests expect to find in each backup file.
    void initTestCase()
    {
        redadoro::test::useMemoryKeyStore();
        QVERIFY(DatabaseRepository().addKlient(Klient{.nazev = QStringLiteral("Alfa")}) > 0);
    }

    // Drops the shared DatabaseManager once every test has run.
    void cleanupTestCase() { DatabaseManager::resetSharedForTesting(); }

    void periodChoiceSetsStateAndPreference()
    {
        // Removing the key first makes the control start at index 0 and gives meaning to the check
        // that showing the screen writes nothing.
        QSettings().remove(QString::fromLatin1(AppState::kPreferredTaxFrequencyKey));
        ShownScreen shown;
        auto* control = shown.find<ui::SegmentedControl>("periodControl");
        QCOMPARE(control->currentIndex(), 0);
        // Showing the screen writes nothing.
        QVERIFY(!QSettings().contains(QString::fromLatin1(AppState::kPreferredTaxFrequencyKey)));

        // Clicking segment 1 must set quarterly both in the host's live AppState and in the stored
        // QSettings value, within the same click.
        QTest::mouseClick(control->segment(1), Qt::LeftButton);
        QCOMPARE(shown.host->appState()->preferredTaxFrequencyIsQuarterly(), true);
        QCOMPARE(QSettings().value(QString::fromLatin1(AppState::kPreferredTaxFrequencyKey)).toBool(), true);
        // A new start reads it back.
        QCOMPARE(AppState().preferredTaxFrequencyIsQuarterly(), true);

        // Going back to segment 0 turns both the state and the stored value back to false.
        QTest::mouseClick(control->segment(0), Qt::LeftButton);
        QCOMPARE(shown.host->appState()->preferredTaxFrequencyIsQuarterly(), false);
        QCOMPARE(QSettings().value(QString::fromLatin1(AppState::kPreferredTaxFrequencyKey)).toBool(), false);
    }

    void backupToANewPathIsAValidDatabase()
    {
        QTemporaryDir folder;
        // The file name holds a space and a non-ASCII letter, so the path has to reach the write
        // unchanged.
        const QString target = folder.filePath(QStringLiteral("moje záloha.bak"));
        ShownScreen shown;
        platform::ScriptedDialogs dialogs;
        // Scripts the answer of the next save panel. The click then records that panel's suggested
        // name and title and exactly one alert.
        dialogs.nextSavePanelReturns(target);
        shown.find<QPushButton>("backupButton")->click();
        QCOMPARE(dialogs.savePanels().first().suggestedName, QStringLiteral("redadoro_zaloha.db"));
        QCOMPARE(dialogs.savePanels().first().title, QStringLiteral("Exportovat zálohu databáze"));
        QCOMPARE(dialogs.alerts().size(), 1);
        QCOMPARE(dialogs.alerts().first().title, QStringLiteral("Záloha vytvořena"));
        QCOMPARE(dialogs.alerts().first().message, QStringLiteral("Záloha databáze byla úspěšně uložena."));
        // clientsInFile reads the target as a database, so this proves the backup is a usable
        // database holding exactly the one stored client.
        QCOMPARE(clientsInFile(target), QStringList{QStringLiteral("Alfa")});
        // Only the owner read and write bits may be set, with nothing for group or others.
        QCOMPARE(QFile::permissions(target),
                 QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
    }

    void backupOverAnExistingFileReplacesItWhole()
    {
        QTemporaryDir folder;
        const QString target = folder.filePath(QStringLiteral("redadoro_zaloha.db"));
        QFile existing(target);
        QVERIFY(existing.open(QIODevice::WriteOnly));
        // 300000 junk bytes are larger than the expected backup, so a smaller file afterwards
        // shows the old content was replaced, not written over in place or appended to.
        existing.write(QByteArray(300000, 'x'));
        existing.close();
        ShownScreen shown;
        platform::ScriptedDialogs dialogs;
        // The panel has asked whether to replace the file, and the user agreed.
        dialogs.nextSavePanelReturns(target);
        shown.find<QPushButton>("backupButton")->click();
        QCOMPARE(dialogs.alerts().first().title, QStringLiteral("Záloha vytvořena"));
        QCOMPARE(clientsInFile(target), QStringList{QStringLiteral("Alfa")});
        QVERIFY(QFile(target).size() < 300000);
        // Counting hidden files too, the folder must hold only the backup, with no temporary or
        // journal file left beside it.
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{"redadoro_zaloha.db"});
    }

    void failedOrCancelledBackup()
    {
        ShownScreen shown;
        platform::ScriptedDialogs dialogs;
        // Nothing is scripted yet, so this panel returns no path, and the click must raise no
        // alert.
        shown.find<QPushButton>("backupButton")->click();
        QVERIFY(dialogs.alerts().isEmpty());
        // The folder does not exist, so the write fails. This must give one warning whose message
        // starts with the fixed prefix; the rest of the message is not checked.
        dialogs.nextSavePanelReturns(QStringLiteral("/nonexistent-folder/zaloha.db"));
        shown.find<QPushButton>("backupButton")->click();
        QCOMPARE(dialogs.alerts().size(), 1);
        QCOMPARE(dialogs.alerts().first().style, platform::AlertStyle::warning);
        QCOMPARE(dialogs.alerts().first().title, QStringLiteral("Chyba při záloze"));
        QVERIFY(
            dialogs.alerts().first().message.startsWith(QStringLiteral("Zálohu se nepodařilo vytvořit: ")));
    }

    void backupTextSaysItIsAPlainCopy()
    {
        ShownScreen shown;
        // The detail label must contain the first phrase and not the second, so any rewording has
        // to keep that split.
        const QString text = shown.find<QLabel>("backupDetail")->text();
        QVERIFY(text.contains(QStringLiteral("není šifrovaná")));
        QVERIFY(!text.contains(QStringLiteral("šifrovaného")));
    }

    // The configuration folder cannot take the file (here a file stands where its folder should be, which
    // refuses the write to anyone, as a read-only or full folder refuses it to the user).
    void periodThatCannotBeStoredIsToldAndNotShownAsChosen()
    {
        // The key is cleared under the normal path before redirecting, so a leftover value cannot
        // decide the final check.
        QSettings().remove(QString::fromLatin1(AppState::kPreferredTaxFrequencyKey));
        QTemporaryDir folder;
        const QString blocked = folder.filePath(QStringLiteral("config"));
        // An empty file named config stands where the settings folder would be created, so no
        // write below it can succeed.
        QFile blocker(blocked);
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        // Keeps the real user config location so it can be restored after the block.
        const QString configHome = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
        // Points user-scope native-format settings below the blocking file, for every QSettings
        // created in this process from here on.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, blocked);
        {
            ShownScreen shown;
            platform::ScriptedDialogs dialogs;
            auto* control = shown.find<ui::SegmentedControl>("periodControl");
            // Clicking quarterly must report the failed write as exactly one warning. Its message
            // names the file QSettings reports under the redirected path.
            QTest::mouseClick(control->segment(1), Qt::LeftButton);

            QCOMPARE(dialogs.alerts().size(), 1);
            QCOMPARE(dialogs.alerts().first().style, platform::AlertStyle::warning);
            QCOMPARE(dialogs.alerts().first().title, QStringLiteral("Nastavení nelze uložit"));
            QCOMPARE(
                dialogs.alerts().first().message,
                QStringLiteral("Volbu „Čtvrtletně“ se nepodařilo zapsat do souboru nastavení %1. Platí "
                               "dál „Měsíčně“. Zkontrolujte, že složka nastavení je zapisovatelná a disk "
                               "není plný.")
                    .arg(QSettings().fileName()));
            // The control returns to segment 0 and AppState stays non-quarterly, so the screen
            // does not show a choice that was not stored.
            QCOMPARE(control->currentIndex(), 0);
            QCOMPARE(shown.host->appState()->preferredTaxFrequencyIsQuarterly(), false);
            QCOMPARE(
                QSettings().value(QString::fromLatin1(AppState::kPreferredTaxFrequencyKey), false).toBool(),
                false);
        }
        // Restores the real location. Reading there with a default of false confirms the failed
        // attempt left the key unset or false.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, configHome);
        QCOMPARE(QSettings().value(QString::fromLatin1(AppState::kPreferredTaxFrequencyKey), false).toBool(),
                 false);
    }

    // No program on the desktop takes the link: the user is told where to go by hand.
    void linkTheDesktopCannotOpenIsToldWithItsAddress_data()
    {
        // Each row gives the button to click, the program XdgLinkOpener runs, and the exact alert
        // expected. The false program exits with code 1, and a path that does not exist cannot be
        // started; the messages tell these two failures apart.
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("message");
        QTest::newRow("website, no method")
            << "websiteButton"
            << "false"
            << "Webovou stránku nelze otevřít"
            << "Webovou stránku se nepodařilo otevřít v prohlížeči: false skončil s kódem 1. Otevřete si ji "
               "ručně na adrese https://www.redadoro.cz";
        QTest::newRow("website, no xdg-open")
            << "websiteButton"
            << "/nonexistent/xdg-open"
            << "Webovou stránku nelze otevřít"
            << "Webovou stránku se nepodařilo otevřít v prohlížeči: program /nonexistent/xdg-open nelze "
               "spustit. Otevřete si ji ručně na adrese https://www.redadoro.cz";
        // The title and message use U+2011, a non-breaking hyphen, so texts with plain hyphens
        // would not compare equal.
        QTest::newRow("support mail")
            << "emailButton"
            << "false"
            << "E\u2011mail nelze připravit"
            << "E\u2011mailový program se nepodařilo otevřít: false skončil s kódem 1. Napište podpoře "
               "na adresu podpora@redadoro.cz";
    }
    void linkTheDesktopCannotOpenIsToldWithItsAddress()
    {
        QFETCH(QString, button);
        QFETCH(QString, program);
        QFETCH(QString, title);
        QFETCH(QString, message);
        // install returns the previously installed opener, which is put back after the block so
        // later tests do not run the row's program.
        platform::XdgLinkOpener opener(program);
        platform::LinkOpener* previous = platform::LinkOpener::install(&opener);
        {
            ShownScreen shown;
            platform::ScriptedDialogs dialogs;
            shown.find<QPushButton>(button)->click();
            // QTRY_COMPARE keeps the event loop running while it polls, because the alert may come
            // only after the program has run and the click has returned.
            QTRY_COMPARE(dialogs.alerts().size(), 1);
            QCOMPARE(dialogs.alerts().first().style, platform::AlertStyle::warning);
            QCOMPARE(dialogs.alerts().first().title, title);
            QCOMPARE(dialogs.alerts().first().message, message);
        }
        platform::LinkOpener::install(previous);
    }

    void linksOpenTheWebsiteAndAMail()
    {
        // The URLs are copied out inside the block, before the scripted opener is destroyed along
        // with the screen and dialogs.
        QList<QUrl> opened;
        {
            platform::ScriptedLinkOpener opener;
            platform::ScriptedDialogs dialogs;
            ShownScreen shown;
            shown.find<QPushButton>("websiteButton")->click();
            shown.find<QPushButton>("emailButton")->click();
            opened = opener.links();
            // A short wait lets any alert posted later through the event loop arrive; none may
            // appear for links that did open.
            QTest::qWait(50);
            QVERIFY(dialogs.alerts().isEmpty());
        }
        // The website URL comes first with https, then a mailto URL whose query is only the
        // subject.
        QCOMPARE(opened.size(), 2);
        QCOMPARE(opened.at(0).scheme(), QStringLiteral("https"));
        QCOMPARE(opened.at(1).scheme(), QStringLiteral("mailto"));
        QCOMPARE(opened.at(1).query(), QStringLiteral("subject=Redadoro"));
    }
};

REDADORO_TEST_MAIN(TestNastaveniView)
#include "TestNastaveniView.moc"
