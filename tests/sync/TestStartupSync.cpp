/*
 * Checks that StartupSync::startIfWanted starts a run only when sync is both enabled and set to
 * run automatically. A successful run must write the cloud file without any alert, and a failed
 * one must raise exactly one alert. Each test stores its settings through CloudSync with a
 * temporary folder as the path, then watches that folder and the alerts that ScriptedDialogs
 * records.
 */
#include "TestMain.h"

#include "CloudSync.h"
#include "DatabaseManager.h"
#include "MemoryKeyring.h"
#include "ScriptedDialogs.h"
#include "StartupSync.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QWidget>

class TestStartupSync : public QObject
{
    Q_OBJECT

    QTemporaryDir m_cloud;

    // The settings outlive this CloudSync object, because later CloudSync instances and
    // StartupSync read them back.
    void configure(bool enabled, bool autoSync, const QString& type)
    {
        CloudSync sync;
        sync.setIsEnabled(enabled);
        sync.setAutoSync(autoSync);
        sync.setSyncType(type);
        sync.setCustomPath(m_cloud.path());
    }

    QString cloudFile() const { return QDir(m_cloud.path()).filePath(CloudSync::kCloudFileName); }

private slots:
    void init()
    {
        redadoro::test::useMemoryKeyStore();
        DatabaseManager::shared();
        // Removes the cloud file so that any file found afterwards was written by the current
        // test.
        QFile::remove(cloudFile());
    }

    void cleanupTestCase() { DatabaseManager::resetSharedForTesting(); }

    void nothingRunsUnlessBothSwitchesAreOn_data()
    {
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<bool>("autoSync");
        QTest::newRow("off") << false << true;
        QTest::newRow("no automatic run") << true << false;
    }

    void nothingRunsUnlessBothSwitchesAreOn()
    {
        QFETCH(bool, enabled);
        QFETCH(bool, autoSync);
        configure(enabled, autoSync, QStringLiteral("manual"));
        QWidget window;
        platform::ScriptedDialogs dialogs;
        QVERIFY(!StartupSync::startIfWanted(&window));
        // Waits so that a run started in the background would have had time to write the file
        // before its absence is checked.
        QTest::qWait(100);
        QVERIFY(!QFileInfo::exists(cloudFile()));
        QVERIFY(dialogs.alerts().isEmpty());
    }

    void aRunStartsAfterStartAndSuccessIsQuiet()
    {
        configure(true, true, QStringLiteral("manual"));
        QWidget window;
        platform::ScriptedDialogs dialogs;
        QVERIFY(StartupSync::startIfWanted(&window));
        QTRY_VERIFY(QFileInfo::exists(cloudFile()));
        QTRY_VERIFY(!CloudSync::isSyncing());
        // Gives a late alert time to arrive before checking that none came.
        QTest::qWait(50);
        QVERIFY(dialogs.alerts().isEmpty());
        QVERIFY(CloudSync().lastSyncDate().has_value());
    }

    void aFailureIsShown()
    {
        // With the dropbox type, the run is expected to fail to find a sync folder and give one
        // alert with that message.
        configure(true, true, QStringLiteral("dropbox"));
        QWidget window;
        platform::ScriptedDialogs dialogs;
        QVERIFY(StartupSync::startIfWanted(&window));
        QTRY_COMPARE(dialogs.alerts().size(), 1);
        QCOMPARE(dialogs.alerts().first().title, QStringLiteral("Synchronizace"));
        QCOMPARE(dialogs.alerts().first().message, QStringLiteral("Nelze najít synchronizační složku"));
    }
};

REDADORO_TEST_MAIN(TestStartupSync)
#include "TestStartupSync.moc"
