/*
 * Tests cloud synchronization end to end by playing two computers, the data homes "a" and "b"
 * under one temporary root, that share the folder "cloud". A computer is switched by encrypting
 * and dropping the shared DatabaseManager and pointing XDG_DATA_HOME at the other home before the
 * next shared() call, so each side keeps its own database, lock, sync_config.json, backups and
 * conflict copies. The helpers in the anonymous namespace read bytes, list clients, spot stray
 * temporary files and lower the file size limit to play a full disk. Each slot runs after init has
 * made a fresh root and reset the shared manager, and most of them call useMachine before runSync
 * so that the settings land in that computer's configuration.
 */
#include "TestMain.h"

#include "AtomicFileCopy.h"
#include "AtomicTextFile.h"
#include "AtomicWrite.h"
#include "CloudSync.h"
#include "DatabaseFileCheck.h"
#include "DatabaseFileContents.h"
#include "DatabaseManager.h"
#include "DatabaseRepository.h"
#include "HostileDatabaseFiles.h"
#include "MemoryKeyring.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <csignal>

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {
using redadoro::test::clientsInFile;

// The data folder inside a data home. The database, lock, settings, backups and conflict copies of
// that computer are all looked for here.
QString folderOf(const QString& dataHome)
{
    return QDir(dataHome).filePath(QStringLiteral("Zeravoze"));
}

// Ends the running "application" the way a quit does (the file is encrypted) and starts it again
// on the data folder given, which decrypts the file: the local file is rewritten with the same data.
void startOn(const QString& dataHome)
{
    // Encrypting first means the file left on disk is the one the next instance must decrypt, the
    // same round trip a quit and a start make.
    DatabaseManager::shared().saveAndEncrypt();
    DatabaseManager::resetSharedForTesting();
    // The variable is set before the next shared() call, which creates the instance for the data
    // home given here.
    qputenv("XDG_DATA_HOME", dataHome.toUtf8());
    DatabaseManager::shared();
}

// Adds one client through the repository. Used inside a test, a failed QVERIFY here returns only
// from this helper, but QtTest still marks the test as failed.
void addClient(const QString& nazev, const QString& poznamka = {})
{
    Klient klient{.nazev = nazev};
    // The note is set only when one is given, so an empty argument leaves the Klient default in
    // place.
    if (!poznamka.isEmpty())
        klient.poznamka = poznamka;
    QVERIFY(DatabaseRepository().addKlient(klient) > 0);
}

// Client names in the order getKlienti(1) returns them. Comparisons that depend on that order use
// this list as it is, and the others sort it first.
QStringList clients()
{
    QStringList names;
    for (const Klient& klient : DatabaseRepository().getKlienti(1))
        names << klient.nazev;
    return names;
}

// Returns an empty array when the file is missing or cannot be opened, so in a comparison a
// missing file looks the same as an empty one.
QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The comparison is exact: any group, other or execute bit makes it false. The User flags are
// included because Qt also reports them for the current user, who owns these files.
bool ownerOnly(const QString& path)
{
    return QFileInfo(path).permissions() == (QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                             QFileDevice::ReadUser | QFileDevice::WriteUser);
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // Truncate makes a shorter content replace a longer one whole. The result of write itself is
    // not checked.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// Files a test left in a folder apart from the expected ones and backups (temporary copies, journals).
QStringList strayFiles(const QString& folder, const QStringList& expected)
{
    // QDir::Hidden is needed because the temporary copies and working files start with a dot.
    QStringList stray;
    for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden))
        if (!expected.contains(name) && !name.startsWith(QLatin1String("zeravoze.db.backup.")))
            stray << name;
    return stray;
}

// Fixed start of the message a download reports. It is followed by the backup path and a closing
// period.
const QString kDownloadedHead =
    QStringLiteral("Data stažena z cloudu. Dosavadní data tohoto počítače jsou zálohována v souboru ");

// The backup file a download's message names; empty when the message is not that of a download.
QString backupNamedBy(const QString& message)
{
    // Both the start and the closing period are required, so the length arithmetic below always
    // cuts exactly the path.
    if (!message.startsWith(kDownloadedHead) || !message.endsWith(QLatin1Char('.')))
        return {};
    // Example: for the head followed by "/d/zeravoze.db.backup.5." the slice starts at
    // head.size(), its length is the total minus the head minus 1, and it yields
    // "/d/zeravoze.db.backup.5".
    return message.mid(kDownloadedHead.size(), message.size() - kDownloadedHead.size() - 1);
}

// Takes the list by value, so the caller's list keeps its order.
QStringList sorted(QStringList list)
{
    list.sort();
    return list;
}

QStringList conflictCopies(const QString& dataHome)
{
    // Conflict copies are the zeravoze_cloud_*.db files in the data folder. Only plain files
    // count.
    return QDir(folderOf(dataHome)).entryList({QStringLiteral("zeravoze_cloud_*.db")}, QDir::Files);
}

// While it lives, a write beyond limit bytes fails as on a full disk.
class FileSizeLimit
{
public:
    // Only the soft limit is lowered; the hard limit stays, so the destructor can raise it back.
    // While the limit holds, a write past it fails with an error instead of ending the process,
    // because SIGXFSZ is ignored.
    explicit FileSizeLimit(rlim_t limit)
    {
        // The current limit is read before the change, so the destructor can put it back.
        getrlimit(RLIMIT_FSIZE, &m_saved);
        // With SIGXFSZ ignored, POSIX makes a write beyond the limit return an error, which the
        // code under test must handle like a full disk.
        m_handler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit lowered = m_saved;
        lowered.rlim_cur = limit;
        setrlimit(RLIMIT_FSIZE, &lowered);
    }
    // Restores the limit before the signal handler, so no write can cross a lowered limit while
    // the signal's default action is back.
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_saved);
        std::signal(SIGXFSZ, m_handler);
    }

private:
    // The limits in force before construction.
    rlimit m_saved{};
    // The SIGXFSZ disposition in force before construction, put back by the destructor.
    void (*m_handler)(int) = nullptr;
};
} // namespace

// Test class. Each slot sets up one or both computers and the cloud folder, then checks the run's
// result, the files on both sides and the stored settings.
class TestCloudSync : public QObject
{
    Q_OBJECT

    QTemporaryDir m_root;
    // Data home of the first computer. init also makes it the default data home, so a slot that
    // never calls startOn works on it.
    QString m_machineA;
    // Data home of the second computer.
    QString m_machineB;
    // Shared cloud folder. It is created by useMachine or by the slot, not by init, so
    // offRunsNothing can check that a disabled run never creates it.
    QString m_cloud;

    // The file both computers exchange. The messages name it zeravoze_sync.db.
    QString cloudFile() const { return QDir(m_cloud).filePath(CloudSync::kCloudFileName); }

    // Switches to a machine whose synchronization points at the shared cloud folder.
    void useMachine(const QString& dataHome)
    {
        // The computer is switched first, so the settings written below go into that computer's
        // configuration file.
        startOn(dataHome);
        // The folder must exist: missingCustomFolderIsNotMade shows that a run refuses a custom
        // folder that is not there.
        QDir().mkpath(m_cloud);
        // The setters store their values straight away (see settersSaveAtOnceAndKeepOtherFields),
        // so this temporary instance is enough for later instances to read them.
        CloudSync sync;
        sync.setIsEnabled(true);
        sync.setSyncType(QStringLiteral("manual"));
        sync.setCustomPath(m_cloud);
    }

    CloudSync::SyncResult runSync()
    {
        // A new instance for each run, so every run reads the stored settings afresh, as a run
        // after a restart would.
        CloudSync sync;
        return sync.sync();
    }

    // A download: its message names a backup beside the database that holds the data it replaced.
    void expectDownload(const CloudSync::SyncResult& result, const QString& dataHome,
                        const QStringList& replacedClients)
    {
        QCOMPARE(result.success, true);
        QCOMPARE(result.downloaded, true);
        // An empty name means the message was not that of a download. QVERIFY2 then prints the
        // message that came instead.
        const QString backup = backupNamedBy(result.message);
        QVERIFY2(!backup.isEmpty(), qPrintable(result.message));
        // The backup must sit in the data folder of the computer that downloaded, not in the cloud
        // folder.
        QCOMPARE(QFileInfo(backup).path(), folderOf(dataHome));
        QVERIFY(QFileInfo(backup).fileName().startsWith(QStringLiteral("zeravoze.db.backup.")));
        // Sorted on both sides, because the order of clients in the backup is not what is being
        // tested.
        QCOMPARE(sorted(clientsInFile(backup)), sorted(replacedClients));
    }

    // Both machines hold the same data with A's client "Alfa", and both know it.
    void bothInStep()
    {
        // A uploads first, so the cloud file holds Alfa and A's record matches it.
        useMachine(m_machineA);
        addClient(QStringLiteral("Alfa"));
        QCOMPARE(runSync().message, QStringLiteral("Data nahrána do cloudu"));
        useMachine(m_machineB);
        QString error;
        // B takes the cloud file by import, not by a run. The run that follows must then report
        // both sides in step, so B's data and the record of its last transfer agree with the cloud
        // from here on.
        QVERIFY2(CloudSync().importFromSync(cloudFile(), &error), qPrintable(error));
        QCOMPARE(runSync().message, QStringLiteral("Data jsou již synchronizovaná"));
        QCOMPARE(clients(), QStringList{QStringLiteral("Alfa")});
    }

private slots:
    void init()
    {
        // The in-memory key store is installed before the manager is reset, so no instance in this
        // test touches a real keyring.
        redadoro::test::useMemoryKeyStore();
        DatabaseManager::resetSharedForTesting();
        // The previous root is removed and a new one takes its place, so every test starts with
        // empty data homes and no cloud folder.
        m_root.remove();
        m_root = QTemporaryDir();
        m_machineA = m_root.filePath(QStringLiteral("a"));
        m_machineB = m_root.filePath(QStringLiteral("b"));
        m_cloud = m_root.filePath(QStringLiteral("cloud"));
        QDir().mkpath(m_machineA);
        QDir().mkpath(m_machineB);
        // A is the default computer. Slots that call addClient without startOn, such as
        // exportOrBackupOntoTheLiveDatabaseIsRefused, rely on this.
        qputenv("XDG_DATA_HOME", m_machineA.toUtf8());
    }

    // Drops the last shared instance, so none stays open on a data home of this run after the
    // tests end.
    void cleanupTestCase() { DatabaseManager::resetSharedForTesting(); }

    void offRunsNothing()
    {
        // startOn alone, not useMachine: the settings in the fresh data home still have
        // synchronization off.
        startOn(m_machineA);
        CloudSync sync;
        const CloudSync::SyncResult result = sync.sync();
        QCOMPARE(result.success, false);
        QCOMPARE(result.message, QStringLiteral("Synchronizace není zapnutá"));
        // A disabled run must not even create the cloud folder.
        QVERIFY(!QFileInfo::exists(m_cloud));
    }

    void syncFolderRules_data()
    {
        // type is the kind of folder, path the custom path, existingBase a folder made under the
        // temporary home before the query, and expected the folder the query must find relative to
        // that home. An empty expected means no folder is found.
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("existingBase");
        QTest::addColumn<QString>("expected");
        // For a cloud-drive kind the base folder must already exist. Nothing is created when it is
        // missing.
        QTest::newRow("dropbox without its folder") << "dropbox"
                                                    << ""
                                                    << ""
                                                    << "";
        // The base folder exists, and the expected Zeravoze subfolder inside it does not: the
        // query itself has to create it.
        QTest::newRow("dropbox") << "dropbox"
                                 << ""
                                 << "Dropbox"
                                 << "Dropbox/Zeravoze";
        QTest::newRow("icloud without its folder") << "icloud"
                                                   << ""
                                                   << ""
                                                   << "";
        QTest::newRow("icloud made by hand") << "icloud"
                                             << ""
                                             << "Library/Mobile Documents/com~apple~CloudDocs"
                                             << "Library/Mobile Documents/com~apple~CloudDocs/Zeravoze";
        QTest::newRow("google drive without its folder") << "googledrive"
                                                         << ""
                                                         << ""
                                                         << "";
        QTest::newRow("google drive made by hand") << "googledrive"
                                                   << ""
                                                   << "Google Drive"
                                                   << "Google Drive/Zeravoze";
        QTest::newRow("custom empty") << "manual"
                                      << ""
                                      << ""
                                      << "";
        // A relative custom path is refused, even though it might resolve from the working
        // directory.
        QTest::newRow("custom relative") << "manual"
                                         << "data/sync"
                                         << ""
                                         << "";
        // A leading tilde is taken from HOME, which is the temporary home here.
        QTest::newRow("custom tilde") << "manual"
                                      << "~/Sdilene/Zeravoze"
                                      << "Sdilene/Zeravoze"
                                      << "Sdilene/Zeravoze";
        // "x" does not exist, yet ".." and "." still resolve to the canonical home/Kopie.
        QTest::newRow("custom made canonical") << "manual"
                                               << "~/x/../Kopie/./"
                                               << "Kopie"
                                               << "Kopie";
        // An unknown kind finds no folder, even with a path that exists, so a custom path counts
        // only for "manual".
        QTest::newRow("unknown kind") << "onedrive"
                                      << "/tmp"
                                      << ""
                                      << "";
    }

    void syncFolderRules()
    {
        QFETCH(QString, type);
        QFETCH(QString, path);
        QFETCH(QString, existingBase);
        QFETCH(QString, expected);
        // A throwaway home, so the tilde and the cloud-drive folders resolve inside it and never
        // in the real home.
        QTemporaryDir home;
        const QByteArray savedHome = qgetenv("HOME");
        qputenv("HOME", home.path().toUtf8());
        if (!existingBase.isEmpty())
            QDir(home.path()).mkpath(existingBase);
        CloudSync sync;
        sync.setIsEnabled(true);
        sync.setSyncType(type);
        sync.setCustomPath(path);
        const std::optional<QString> folder = sync.getSyncPath();
        // HOME is restored right after the query, so a failing check below cannot leave it
        // pointing at the temporary home.
        qputenv("HOME", savedHome);
        if (expected.isEmpty()) {
            QVERIFY(!folder);
            // Without a folder the run stops with the message that no synchronization folder can
            // be found.
            QCOMPARE(sync.sync().message, QStringLiteral("Nelze najít synchronizační složku"));
        } else {
            QVERIFY(folder);
            // canonicalFilePath is empty for a path that does not exist, so this also proves that
            // the folder was created.
            QCOMPARE(*folder, QFileInfo(QDir(home.path()).filePath(expected)).canonicalFilePath());
            QVERIFY(QFileInfo(*folder).isDir());
        }
        // Nothing is made in the home folder for a cloud drive that is not there.
        if (existingBase.isEmpty() && type != QLatin1String("manual"))
            QVERIFY(QDir(home.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
    }

    // An unplugged drive or an unmounted share: its folder is not made on the local disk, the run
    // says so by name, and nothing is written anywhere.
    void missingCustomFolderIsNotMade_data()
    {
        // Both cases must count as a missing folder: nothing at the path, or a plain file where
        // the folder should be.
        QTest::addColumn<bool>("fileInItsPlace");
        QTest::newRow("nothing there") << false;
        QTest::newRow("a file in its place") << true;
    }

    void missingCustomFolderIsNotMade()
    {
        QFETCH(bool, fileInItsPlace);
        startOn(m_machineA);
        addClient(QStringLiteral("Alfa"));
        const QString media = m_root.filePath(QStringLiteral("media"));
        // Nothing under media exists yet, so the check below can prove that the run made none of
        // the path.
        const QString folder = media + QStringLiteral("/usb/Zeravoze");
        if (fileInItsPlace) {
            // Only the parent is made, so the custom path itself is a file, not a folder.
            QVERIFY(QDir().mkpath(QFileInfo(folder).path()));
            writeFile(folder, "jiný soubor");
        }
        CloudSync sync;
        sync.setIsEnabled(true);
        sync.setSyncType(QStringLiteral("manual"));
        sync.setCustomPath(folder);
        // Snapshot taken after the setters, which have already saved. The comparisons below then
        // prove that the run itself wrote no settings.
        const QByteArray settings = bytesOf(CloudSync::configFile());
        const QStringList local = QDir(folderOf(m_machineA)).entryList(QDir::AllEntries | QDir::Hidden);

        const CloudSync::SyncResult result = sync.sync();
        QCOMPARE(result.message, QStringLiteral("Synchronizační složka %1 nebyla nalezena. Připojte disk, na "
                                                "kterém je, nebo zvolte jinou složku. Nic nebylo zapsáno.")
                                     .arg(folder));
        QCOMPARE(result.success, false);
        QCOMPARE(result.uploaded, false);
        // The path query also treats the folder as missing.
        QVERIFY(!sync.getSyncPath());
        if (fileInItsPlace)
            QCOMPARE(bytesOf(folder), QByteArray("jiný soubor"));
        else
            QVERIFY(!QFileInfo::exists(media));
        QCOMPARE(QDir(folderOf(m_machineA)).entryList(QDir::AllEntries | QDir::Hidden), local);
        QCOMPARE(bytesOf(CloudSync::configFile()), settings);
        // No record of a transfer was made.
        QCOMPARE(CloudSync().lastSyncDate(), std::nullopt);
    }

    void firstSyncUploadsAndRecordsTheContent()
    {
        useMachine(m_machineA);
        addClient(QStringLiteral("Alfa"));
        const CloudSync::SyncResult result = runSync();
        QCOMPARE(result.success, true);
        QCOMPARE(result.message, QStringLiteral("Data nahrána do cloudu"));
        QCOMPARE(result.uploaded, true);
        QCOMPARE(result.downloaded, false);
        QCOMPARE(clientsInFile(cloudFile()), QStringList{QStringLiteral("Alfa")});
        // The uploaded cloud file may be read and written only by its owner.
        QVERIFY(ownerOnly(cloudFile()));

        const QJsonObject stored = QJsonDocument::fromJson(bytesOf(CloudSync::configFile())).object();
        // The time of the last transfer is stored as a string ending in Z, as ISO 8601 writes UTC.
        QVERIFY(stored.value("lastSync").toString().endsWith(QLatin1Char('Z')));
        // The stored hash must equal the content hash of the file just uploaded. contentHash is
        // dereferenced, so it is expected to succeed on that file.
        QCOMPARE(stored.value("lastHash").toString().toLatin1(), *CloudSync::contentHash(cloudFile()));
        // The hash is stored with the canonical folder and the kind it was taken for, so a
        // different folder can later be told apart.
        QCOMPARE(stored.value("lastHashFolder").toString(), QFileInfo(m_cloud).canonicalFilePath());
        QCOMPARE(stored.value("lastHashType").toString(), QStringLiteral("manual"));
        QVERIFY(ownerOnly(CloudSync::configFile()));
        // No temporary file of the upload stays beside the cloud file or in the data folder.
        QCOMPARE(strayFiles(m_cloud, {CloudSync::kCloudFileName}), QStringList());
        QCOMPARE(
            strayFiles(folderOf(m_machineA), {"zeravoze.db", "zeravoze.lock", CloudSync::kConfigFileName}),
            QStringList());
    }

    void unchangedDataIsInStepAcrossRestarts()
    {
        useMachine(m_machineA);
        addClient(QStringLiteral("Alfa"));
        runSync();
        const QByteArray cloud = bytesOf(cloudFile());
        const std::optional<QString> lastSync = CloudSync().lastSyncDate();
        // A restart rewrites the local file (encrypted at quit, decrypted at start) and makes it newer.
        startOn(m_machineA);
        const CloudSync::SyncResult result = runSync();
        QCOMPARE(result.message, QStringLiteral("Data jsou již synchronizovaná"));
        QCOMPARE(result.success, true);
        QCOMPARE(bytesOf(cloudFile()), cloud);
        // Nothing was transferred, so the date of the last transfer stays the same.
        QCOMPARE(CloudSync().lastSyncDate(), lastSync);
    }

    void editsReachTheOtherMachineAndSurviveRestarts()
    {
        bothInStep();
        useMachine(m_machineA);
        addClient(QStringLiteral("Beta"));
        QCOMPARE(runSync().message, QStringLiteral("Data nahrána do cloudu"));

        useMachine(m_machineB);
        const CloudSync::SyncResult down = runSync();
        // B had only Alfa before, so the backup named in the message must hold exactly that.
        expectDownload(down, m_machineB, {QStringLiteral("Alfa")});
        // The connection was reopened on the new file: the data shows, and a later save stays.
        QCOMPARE(clients(), (QStringList{QStringLiteral("Alfa"), QStringLiteral("Beta")}));
        // Gama is saved after the download and survives the restart below, so the save reached the
        // new file and not the one that was replaced.
        addClient(QStringLiteral("Gama"));
        startOn(m_machineB);
        QCOMPARE(clients(), (QStringList{"Alfa", "Beta", "Gama"}));
        // The download left a backup of what was there before.
        const QStringList backups =
            QDir(folderOf(m_machineB)).entryList({QStringLiteral("zeravoze.db.backup.*")}, QDir::Files);
        // The entries are sorted by name, and last() is checked for owner-only permissions.
        QVERIFY(!backups.isEmpty());
        QVERIFY(ownerOnly(QDir(folderOf(m_machineB)).filePath(backups.last())));
        QCOMPARE(runSync().message, QStringLiteral("Data nahrána do cloudu"));

        useMachine(m_machineA);
        // A's backup holds the Alfa and Beta it had before taking B's Gama.
        expectDownload(runSync(), m_machineA, {"Alfa", "Beta"});
        QCOMPARE(clients(), (QStringList{"Alfa", "Beta", "Gama"}));
    }

    void restartDoesNotUploadStaleData()
    {
        bothInStep();
        // B adds Beta and uploads, so the cloud is now ahead of A.
        useMachine(m_machineB);
        addClient(QStringLiteral("Beta"));
        QCOMPARE(runSync().message, QStringLiteral("Data nahrána do cloudu"));
        const QByteArray cloud = bytesOf(cloudFile());

        // Machine A restarts: its file is rewritten and is newer than the cloud copy.
        useMachine(m_machineA);
        // The check makes sure the case being tested really occurs: A's local file is at least as
        // new as the cloud copy.
        QVERIFY(QFileInfo(DatabaseManager::shared().dbPath()).lastModified() >=
                QFileInfo(cloudFile()).lastModified());
        const CloudSync::SyncResult result = runSync();
        expectDownload(result, m_machineA, {QStringLiteral("Alfa")});
        // A must not upload its older data, however new its file is.
        QCOMPARE(bytesOf(cloudFile()), cloud);
        QCOMPARE(clients(), (QStringList{"Alfa", "Beta"}));
    }

    void conflictKeepsBothAndOverwritesNothing()
    {
        bothInStep();
        useMachine(m_machineA);
        addClient(QStringLiteral("Z počítače A"));
        QCOMPARE(runSync().message, QStringLiteral("Data nahrána do cloudu"));
        // The cloud as A left it, kept to prove that B's conflict replaces nothing there.
        const QByteArray cloud = bytesOf(cloudFile());

        useMachine(m_machineB);
        addClient(QStringLiteral("Z počítače B"));
        // Since the last common transfer, B and the cloud have both changed.
        const CloudSync::SyncResult result = runSync();
        QCOMPARE(result.success, false);
        QCOMPARE(result.conflict, true);
        QCOMPARE(result.uploaded, false);
        QCOMPARE(result.downloaded, false);
        QVERIFY2(result.message.startsWith(QStringLiteral("Konflikt")), qPrintable(result.message));

        QCOMPARE(bytesOf(cloudFile()), cloud);
        // B keeps its own data, Alfa and its own client, unchanged.
        QCOMPARE(clients(), (QStringList{"Alfa", "Z počítače B"}));
        const QStringList copies =
            QDir(folderOf(m_machineB)).entryList({QStringLiteral("zeravoze_cloud_*.db")}, QDir::Files);
        // One conflict copy of the cloud content, saved in B's data folder and named in the
        // message.
        QCOMPARE(copies.size(), 1);
        const QString copy = QDir(folderOf(m_machineB)).filePath(copies.first());
        QVERIFY(result.message.contains(copy));
        QCOMPARE(clientsInFile(copy), (QStringList{"Alfa", "Z počítače A"}));
        QVERIFY(ownerOnly(copy));

        // A second run decides the same way and still replaces nothing.
        QCOMPARE(runSync().conflict, true);
        QCOMPARE(bytesOf(cloudFile()), cloud);
        QCOMPARE(clients(), (QStringList{"Alfa", "Z počítače B"}));
    }

    void secondMachineWithItsOwnDataIsAConflict()
    {
        // B has never synchronized and starts with data of its own, different from the cloud,
        // which is again a conflict.
        useMachine(m_machineA);
        addClient(QStringLiteral("Alfa"));
        runSync();
        useMachine(m_machineB);
        addClient(QStringLiteral("Beta"));
        const CloudSync::SyncResult result = runSync();
        QCOMPARE(result.conflict, true);
        QCOMPARE(clients(), QStringList{QStringLiteral("Beta")});
        QCOMPARE(clientsInFile(cloudFile()), QStringList{QStringLiteral("Alfa")});
    }

    void changedFolderIsSyncedAsAFirstTime_data()
    {
        // The second case changes the folder while a background run is under way.
        QTest::addColumn<bool>("duringRun");
        QTest::newRow("changed after the run") << false;
        QTest::newRow("changed while a run is under way") << true;
    }

    void changedFolderIsSyncedAsAFirstTime()
    {
        QFETCH(bool, duringRun);
        useMachine(m_machineA);
        addClient(QStringLiteral("Stara"));
        // Another folder holds an older file with only the first client.
        const QString older = m_root.filePath(QStringLiteral("starsi"));
        QDir().mkpath(older);
        const QString olderFile = QDir(older).filePath(QStringLiteral("zeravoze_sync.db"));
        // Exports the current database, which holds only Stara, into a folder that will later be
        // picked as the synchronization folder.
        QVERIFY(CloudSync().exportForSync(olderFile));
        addClient(QStringLiteral("Nova"));

        CloudSync sync;
        if (duringRun) {
            QSignalSpy finished(&sync, &CloudSync::syncFinished);
            QVERIFY(sync.startSync());
            // The folder changes after startSync. The run must finish on the folder it started
            // with, as the cloud file's clients show below.
            sync.setCustomPath(older);
            QTRY_COMPARE(finished.size(), 1);
            QCOMPARE(finished.first().first().value<CloudSync::SyncResult>().message,
                     QStringLiteral("Data nahrána do cloudu"));
        } else {
            QCOMPARE(sync.sync().message, QStringLiteral("Data nahrána do cloudu"));
            sync.setCustomPath(older);
        }
        // Both clients reached m_cloud in either case.
        QCOMPARE(sorted(clientsInFile(cloudFile())), (QStringList{"Nova", "Stara"}));

        // On the other folder the stored hash belongs to m_cloud, so this is a first
        // synchronization there. The data differ, hence the conflict.
        const CloudSync::SyncResult result = runSync();
        QCOMPARE(result.success, false);
        QCOMPARE(result.conflict, true);
        QCOMPARE(result.downloaded, false);
        QCOMPARE(conflictCopies(m_machineA).size(), 1);
        const QString copy = QDir(folderOf(m_machineA)).filePath(conflictCopies(m_machineA).first());
        QCOMPARE(result.message,
                 QStringLiteral("Konflikt: tento počítač s touto synchronizační složkou ještě nebyl "
                                "synchronizován a data v ní se liší od dat na tomto počítači. Nic nebylo "
                                "přepsáno. Kopie z cloudu je uložena jako ") +
                     copy + QStringLiteral("; chcete-li ji použít, importujte ji."));
        QCOMPARE(sorted(clients()), (QStringList{"Nova", "Stara"}));
        // The older file in that folder is left untouched, and no backup is made.
        QCOMPARE(clientsInFile(olderFile), QStringList{QStringLiteral("Stara")});
        QVERIFY(QDir(folderOf(m_machineA)).entryList({QStringLiteral("zeravoze.db.backup.*")}).isEmpty());

        // Back on the first folder its last transfer counts again.
        sync.setCustomPath(m_cloud);
        // The record kept for m_cloud is still valid after the run on another folder.
        QCOMPARE(runSync().message, QStringLiteral("Data jsou již synchronizovaná"));
    }

    // sync_config.json as an earlier build wrote it: the hash of the last transfer without the folder
    // and kind it was made with.
    QByteArray earlierBuildsConfig(const QString& hash) const
    {
        // The syncPath is inserted as raw bytes. The result lacks lastHashFolder and lastHashType,
        // so the code under test must decide which folder the hash belongs to.
        return QByteArray(R"({"enabled":true,"syncType":"manual","syncPath":")") + m_cloud.toUtf8() +
               QByteArray(R"(","autoSync":false,"lastSync":"2025-03-01T08:15:30Z","lastHash":")") +
               hash.toLatin1() + QByteArray(R"("})");
    }

    void settingsFileOfAnEarlierBuildKeepsItsLastTransfer_data()
    {
        // change says what changed after the last transfer: nothing, the local data, or the cloud
        // file. message is the start the run's message must have.
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("message");
        QTest::newRow("nothing changed") << "none"
                                         << "Data jsou již synchronizovaná";
        QTest::newRow("edited on this computer") << "local"
                                                 << "Data nahrána do cloudu";
        QTest::newRow("changed in the cloud") << "cloud"
                                              << "Data stažena z cloudu";
    }
    void settingsFileOfAnEarlierBuildKeepsItsLastTransfer()
    {
        QFETCH(QString, change);
        QFETCH(QString, message);
        bothInStep();
        // After bothInStep the current computer is B. It adds Beta and uploads, so only the cloud
        // has changed from A's point of view.
        if (change == QLatin1String("cloud")) {
            addClient(QStringLiteral("Beta"));
            QCOMPARE(runSync().message, QStringLiteral("Data nahrána do cloudu"));
        }
        useMachine(m_machineA);
        // The hash A recorded at its last transfer. Its length of 64 characters shows it is a real
        // stored value and not an empty one.
        const QString hash = CloudSync().config().lastHash.value_or(QString());
        QCOMPARE(hash.size(), 64);
        // Replaces A's settings with the older layout, keeping the same hash.
        writeFile(CloudSync::configFile(), earlierBuildsConfig(hash));
        if (change == QLatin1String("local"))
            addClient(QStringLiteral("Gama"));

        const CloudSync::SyncResult result = runSync();
        QVERIFY2(result.message.startsWith(message), qPrintable(result.message));
        QCOMPARE(result.success, true);
        QCOMPARE(result.conflict, false);
        // None of the three cases may be taken for a first synchronization of the folder, which
        // would leave a conflict copy.
        QVERIFY(conflictCopies(m_machineA).isEmpty());
        if (change == QLatin1String("local"))
            QCOMPARE(sorted(clientsInFile(cloudFile())), (QStringList{"Alfa", "Gama"}));
        if (change == QLatin1String("cloud"))
            expectDownload(result, m_machineA, {QStringLiteral("Alfa")});
        // After any of the three runs, local and cloud hold the same clients.
        QCOMPARE(sorted(clients()), sorted(clientsInFile(cloudFile())));

        // The run recorded the folder and kind; the settings otherwise stay as they were.
        const QJsonObject stored = QJsonDocument::fromJson(bytesOf(CloudSync::configFile())).object();
        QCOMPARE(stored.value("lastHashFolder").toString(), QFileInfo(m_cloud).canonicalFilePath());
        QCOMPARE(stored.value("lastHashType").toString(), QStringLiteral("manual"));
        // The stored path keeps the string as written, while lastHashFolder holds the canonical
        // path.
        QCOMPARE(stored.value("syncPath").toString(), m_cloud);
        QCOMPARE(stored.value("enabled").toBool(), true);
        QCOMPARE(runSync().message, QStringLiteral("Data jsou již synchronizovaná"));
    }

    // What a transfer killed after it recorded the hash it was about to leave and before it recorded
    // its end leaves: the cloud file replaced by an upload, or the database by a download (or not yet:
    // its working copy is still there). The next start with a change on this computer uploads it and
    // keeps no conflict copy, unless the download never replaced the database: then both sides have
    // changed since the last transfer.
    void transferKilledBeforeItsRecord_data()
    {
        // kind is the transfer that was killed, replaced says whether the download had already
        // replaced the database, and message is the start of the next run's message.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("replaced");
        QTest::addColumn<QString>("message");
        QTest::newRow("upload") << "upload" << true << "Data nahrána do cloudu";
        QTest::newRow("download") << "download" << true << "Data nahrána do cloudu";
        QTest::newRow("download before the database was replaced")
            << "download" << false
            << "Konflikt: data se od poslední synchronizace změnila na tomto počítači i v cloudu.";
    }

    void transferKilledBeforeItsRecord()
    {
        QFETCH(QString, kind);
        QFETCH(bool, replaced);
        QFETCH(QString, message);
        bothInStep();
        // An upload is played on B, which uploaded. A download is played on A, which must take B's
        // upload.
        const QString machine = kind == QLatin1String("upload") ? m_machineB : m_machineA;
        useMachine(m_machineB);
        // B's settings before its upload. Putting them back below makes B's record older than the
        // cloud file it uploaded.
        const QByteArray before = bytesOf(CloudSync::configFile());
        addClient(QStringLiteral("Beta"));
        QCOMPARE(runSync().message, QStringLiteral("Data nahrána do cloudu"));
        useMachine(machine);
        if (kind == QLatin1String("upload")) {
            writeFile(CloudSync::configFile(), before);
        } else {
            const QString incoming =
                QDir(folderOf(machine)).filePath(QStringLiteral(".zeravoze_sync_incoming.db"));
            QVERIFY(QFile::copy(cloudFile(), incoming));
            if (replaced) {
                // replaceDatabaseFile takes the working copy, so the file is gone once the
                // database has been replaced.
                QVERIFY(DatabaseManager::shared().replaceDatabaseFile(incoming));
                QVERIFY(!QFileInfo::exists(incoming));
            }
        }
        QJsonObject settings = QJsonDocument::fromJson(bytesOf(CloudSync::configFile())).object();
        // The pending record names the hash of the cloud file as it now is, along with the
        // canonical folder and the kind.
        settings.insert(
            QStringLiteral("pendingTransfer"),
            QJsonObject{{QStringLiteral("kind"), kind},
                        {QStringLiteral("hash"), QString::fromLatin1(*CloudSync::contentHash(cloudFile()))},
                        {QStringLiteral("folder"), QFileInfo(m_cloud).canonicalFilePath()},
                        {QStringLiteral("type"), QStringLiteral("manual")}});
        writeFile(CloudSync::configFile(), QJsonDocument(settings).toJson());

        startOn(machine);
        // As at application start, leftovers are removed, the working copy of an unfinished
        // download included.
        CloudSync::removeLeftovers();
        // A local change, so each case must choose between an upload and a conflict.
        addClient(QStringLiteral("Gama"));
        const CloudSync::SyncResult result = runSync();
        QVERIFY2(result.message.startsWith(message), qPrintable(result.message));
        QCOMPARE(result.conflict, !replaced);
        // Only the case where the database was never replaced needs a conflict copy.
        QCOMPARE(conflictCopies(machine).size(), replaced ? 0 : 1);
        QCOMPARE(sorted(clientsInFile(cloudFile())),
                 replaced ? (QStringList{"Alfa", "Beta", "Gama"}) : (QStringList{"Alfa", "Beta"}));
        // After a clean upload, the record is right again.
        if (replaced)
            QCOMPARE(runSync().message, QStringLiteral("Data jsou již synchronizovaná"));
    }

    // Another folder picked before the first run of this build: the earlier build's hash stays with
    // the folder it was written for.
    void hashOfAnEarlierBuildStaysWithItsFolder()
    {
        bothInStep();
        useMachine(m_machineA);
        const QString hash = CloudSync().config().lastHash.value_or(QString());
        const QString other = m_root.filePath(QStringLiteral("jina"));
        QDir().mkpath(other);
        // The other folder gets an export of A's data taken before Beta is added.
        QVERIFY(CloudSync().exportForSync(QDir(other).filePath(CloudSync::kCloudFileName)));
        writeFile(CloudSync::configFile(), earlierBuildsConfig(hash));
        addClient(QStringLiteral("Beta"));

        CloudSync sync;
        // Picking the folder before any run: the stored hash must stay tied to m_cloud, the folder
        // of the old syncPath, and not move to the new folder.
        sync.setCustomPath(other);
        const QJsonObject stored = QJsonDocument::fromJson(bytesOf(CloudSync::configFile())).object();
        QCOMPARE(stored.value("lastHash").toString(), hash);
        QCOMPARE(stored.value("lastHashFolder").toString(), QFileInfo(m_cloud).canonicalFilePath());
        QCOMPARE(stored.value("lastHashType").toString(), QStringLiteral("manual"));
        const CloudSync::SyncResult elsewhere = runSync();
        // The other folder has no record of its own, and its file differs from the local data with
        // Beta, so this is a first-time conflict.
        QCOMPARE(elsewhere.conflict, true);
        QVERIFY2(elsewhere.message.startsWith(
                     QStringLiteral("Konflikt: tento počítač s touto synchronizační složkou ještě nebyl")),
                 qPrintable(elsewhere.message));

        sync.setCustomPath(m_cloud);
        // Back on m_cloud, only the local data changed since the record, so the run uploads.
        QCOMPARE(runSync().message, QStringLiteral("Data nahrána do cloudu"));
        QCOMPARE(sorted(clientsInFile(cloudFile())), (QStringList{"Alfa", "Beta"}));
    }

    void firstSyncOfASecondMachine_data()
    {
        // localChange is SQL run on B's fresh database. Empty means B is untouched. downloads says
        // whether the first run must download.
        QTest::addColumn<QByteArray>("localChange");
        QTest::addColumn<bool>("downloads");
        QTest::newRow("untouched first start") << QByteArray() << true;
        QTest::newRow("a client") << QByteArray("INSERT INTO klienti (nazev) VALUES ('Beta')") << false;
        // Changing only the company's details, with no client added, already counts as local data.
        QTest::newRow("the company filled in") << QByteArray("UPDATE firmy SET ico = '27074358'") << false;
        QTest::newRow("a deduction") << QByteArray("INSERT INTO dph_odpocty (datum_plneni, zaklad_castka, "
                                                   "dph_castka) VALUES ('2025-01-10', 100, 21)")
                                     << false;
    }

    void firstSyncOfASecondMachine()
    {
        QFETCH(QByteArray, localChange);
        QFETCH(bool, downloads);
        useMachine(m_machineA);
        addClient(QStringLiteral("Alfa"));
        QCOMPARE(runSync().message, QStringLiteral("Data nahrána do cloudu"));
        const QByteArray cloud = bytesOf(cloudFile());

        useMachine(m_machineB);
        if (!localChange.isEmpty())
            QCOMPARE(sqlite3_exec(DatabaseManager::shared().db(), localChange.constData(), nullptr, nullptr,
                                  nullptr),
                     SQLITE_OK);
        const QStringList before = clients();
        const CloudSync::SyncResult result = runSync();
        // In no case may the cloud file be overwritten by B.
        QCOMPARE(bytesOf(cloudFile()), cloud);
        if (downloads) {
            // The backup of an untouched start holds no clients.
            expectDownload(result, m_machineB, {});
            QCOMPARE(clients(), QStringList{QStringLiteral("Alfa")});
            QVERIFY(conflictCopies(m_machineB).isEmpty());
            // From now on the two machines are in step.
            QCOMPARE(runSync().message, QStringLiteral("Data jsou již synchronizovaná"));
            return;
        }
        QCOMPARE(result.success, false);
        QCOMPARE(result.conflict, true);
        QCOMPARE(clients(), before);
        QCOMPARE(conflictCopies(m_machineB).size(), 1);
        const QString copy = QDir(folderOf(m_machineB)).filePath(conflictCopies(m_machineB).first());
        QCOMPARE(clientsInFile(copy), QStringList{QStringLiteral("Alfa")});
        QCOMPARE(result.message,
                 QStringLiteral("Konflikt: tento počítač s touto synchronizační složkou ještě nebyl "
                                "synchronizován a data v ní se liší od dat na tomto počítači. Nic nebylo "
                                "přepsáno. Kopie z cloudu je uložena jako ") +
                     copy + QStringLiteral("; chcete-li ji použít, importujte ji."));
        // The conflict leaves no backup, because nothing was replaced.
        QVERIFY(QDir(folderOf(m_machineB)).entryList({QStringLiteral("zeravoze.db.backup.*")}).isEmpty());
    }

    // One conflict copy is kept for each distinct cloud content, and a conflict that stands
    // creates no further copies.
    void repeatedConflictKeepsOneCopyPerCloudContent()
    {
        bothInStep();
        useMachine(m_machineA);
        addClient(QStringLiteral("Z počítače A"));
        QCOMPARE(runSync().message, QStringLiteral("Data nahrána do cloudu"));
        useMachine(m_machineB);
        addClient(QStringLiteral("Z počítače B"));
        QCOMPARE(runSync().conflict, true);
        QCOMPARE(conflictCopies(m_machineB).size(), 1);
        const QString copy = QDir(folderOf(m_machineB)).filePath(conflictCopies(m_machineB).first());
        const QByteArray copyBytes = bytesOf(copy);

        // Runs while the conflict stands, one of them after a restart, make no second copy.
        for (int run = 0; run < 2; ++run) {
            // The second pass restarts B first, so remembering an existing copy does not depend on
            // the same session.
            if (run == 1)
                useMachine(m_machineB);
            const CloudSync::SyncResult again = runSync();
            QCOMPARE(again.conflict, true);
            QCOMPARE(
                again.message,
                QStringLiteral("Konflikt: data se od poslední synchronizace změnila na tomto počítači i v "
                               "cloudu. Nic nebylo přepsáno. Kopie z cloudu je již uložena jako ") +
                    copy + QStringLiteral("; chcete-li ji použít, importujte ji."));
            QCOMPARE(conflictCopies(m_machineB).size(), 1);
            // The existing copy is not rewritten either.
            QCOMPARE(bytesOf(copy), copyBytes);
        }
        // Apart from the one conflict copy, no extra file is left in B's data folder.
        QCOMPARE(strayFiles(folderOf(m_machineB), {"zeravoze.db", "zeravoze.lock", CloudSync::kConfigFileName,
                                                   conflictCopies(m_machineB).first()}),
                 QStringList());

        // New content in the cloud is kept in a copy of its own.
        useMachine(m_machineA);
        addClient(QStringLiteral("Znovu z A"));
        QCOMPARE(runSync().message, QStringLiteral("Data nahrána do cloudu"));
        useMachine(m_machineB);
        QCOMPARE(runSync().conflict, true);
        // New cloud content gets a copy of its own, next to the old one.
        QCOMPARE(conflictCopies(m_machineB).size(), 2);
    }

    void emptyCloudFileReplacesAndCopiesNothing_data()
    {
        // The empty cloud file is tested on a first synchronization and after a common transfer.
        QTest::addColumn<bool>("inStepBefore");
        QTest::newRow("first synchronization") << false;
        QTest::newRow("after a transfer") << true;
    }

    void emptyCloudFileReplacesAndCopiesNothing()
    {
        QFETCH(bool, inStepBefore);
        if (inStepBefore)
            bothInStep();
        useMachine(m_machineB);
        QDir().mkpath(m_cloud);
        // An empty file, as a cloud client leaves before the real content has arrived.
        writeFile(cloudFile(), QByteArray());
        const QStringList before = clients();
        const QByteArray config = bytesOf(CloudSync::configFile());
        const QStringList backups =
            QDir(folderOf(m_machineB)).entryList({QStringLiteral("zeravoze.db.backup.*")}, QDir::Files);
        const CloudSync::SyncResult result = runSync();
        QCOMPARE(result.success, false);
        QCOMPARE(result.conflict, false);
        QCOMPARE(result.downloaded, false);
        QCOMPARE(result.uploaded, false);
        QCOMPARE(result.message, QStringLiteral("Chyba při synchronizaci: Soubor zeravoze_sync.db v "
                                                "synchronizační složce je prázdný nebo ještě nebyl stažen do "
                                                "tohoto počítače. Nic nebylo nahrazeno ani zkopírováno."));
        QCOMPARE(QFileInfo(cloudFile()).size(), 0);
        QCOMPARE(clients(), before);
        // The settings are unchanged byte for byte, so no record was written.
        QCOMPARE(bytesOf(CloudSync::configFile()), config);
        QCOMPARE(
            strayFiles(folderOf(m_machineB), {"zeravoze.db", "zeravoze.lock", CloudSync::kConfigFileName}),
            QStringList());
        // The set of backups is compared as before and after, so one made by the run would show.
        QCOMPARE(QDir(folderOf(m_machineB)).entryList({QStringLiteral("zeravoze.db.backup.*")}, QDir::Files),
                 backups);
    }

    void exportOrBackupOntoTheLiveDatabaseIsRefused_data()
    {
        // Names in the data folder, or one of two markers: @link is a symbolic link to the
        // database outside the folder, and @folder reaches the database through a linked folder
        // with "./" in the path.
        QTest::addColumn<QString>("target");
        QTest::newRow("the database") << "zeravoze.db";
        QTest::newRow("its journal") << "zeravoze.db-journal";
        QTest::newRow("its write-ahead log") << "zeravoze.db-wal";
        QTest::newRow("the lock") << "zeravoze.lock";
        // A temporary file of the encryption counts as one of the database's own files too.
        QTest::newRow("a temporary file of the encryption") << ".zeravoze.db.Ab12Cd.tmp";
        QTest::newRow("a link to the database") << "@link";
        QTest::newRow("through a linked folder") << "@folder";
    }

    void exportOrBackupOntoTheLiveDatabaseIsRefused()
    {
        QFETCH(QString, target);
        // Relies on init: A is the data home and the shared manager opens it here.
        addClient(QStringLiteral("Alfa"));
        const QString database = DatabaseManager::shared().dbPath();
        QString path = QDir(folderOf(m_machineA)).filePath(target);
        if (target == QLatin1String("@link")) {
            path = m_root.filePath(QStringLiteral("odkaz.db"));
            QVERIFY(QFile::link(database, path));
        } else if (target == QLatin1String("@folder")) {
            QVERIFY(QFile::link(folderOf(m_machineA), m_root.filePath(QStringLiteral("data"))));
            path = m_root.filePath(QStringLiteral("data/./zeravoze.db"));
        }
        // Existence and bytes are kept, so the checks below can prove that a refused write did not
        // even create the file.
        const bool existed = QFileInfo::exists(path);
        const QByteArray before = bytesOf(path);
        // Both exportForSync and writeSnapshot must give exactly this refusal, naming the path as
        // it was given.
        const QString refusal = QStringLiteral("Soubor ") + path +
                                QStringLiteral(" je databáze, se kterou Redadoro právě pracuje (nebo její "
                                               "pomocný soubor). Kopii do něj uložit nelze, zvolte jiný "
                                               "soubor.");
        QString error;
        QVERIFY(!CloudSync().exportForSync(path, &error));
        QCOMPARE(error, refusal);
        error.clear();
        QVERIFY(!DatabaseManager::shared().writeSnapshot(path, &error));
        QCOMPARE(error, refusal);
        QCOMPARE(QFileInfo::exists(path), existed);
        QCOMPARE(bytesOf(path), before);
        // The connection still writes to its file.
        addClient(QStringLiteral("Po exportu"));
        QCOMPARE(clients(), (QStringList{"Alfa", "Po exportu"}));
    }

    void failedCopyLeavesBothFilesWhole()
    {
        bothInStep();
        // The cloud copy grows far beyond the local file of machine B.
        useMachine(m_machineA);
        // A 400 KiB note makes the cloud file far larger than B's database.
        addClient(QStringLiteral("Velký"), QString(400 * 1024, QLatin1Char('x')));
        QCOMPARE(runSync().message, QStringLiteral("Data nahrána do cloudu"));
        const QByteArray cloud = bytesOf(cloudFile());

        useMachine(m_machineB);
        const QByteArray local = bytesOf(DatabaseManager::shared().dbPath());
        const QByteArray config = bytesOf(CloudSync::configFile());
        // Declared outside the block, so only the run happens under the limit and the later
        // download does not.
        CloudSync::SyncResult result;
        {
            // The disk fills up while the cloud copy is being copied in.
            FileSizeLimit limit(rlim_t(local.size() + 64 * 1024));
            result = runSync();
        }
        QCOMPARE(result.success, false);
        QVERIFY2(result.message.startsWith(QStringLiteral("Chyba při synchronizaci: ")),
                 qPrintable(result.message));
        QCOMPARE(bytesOf(cloudFile()), cloud);
        QCOMPARE(bytesOf(DatabaseManager::shared().dbPath()), local);
        QCOMPARE(bytesOf(CloudSync::configFile()), config);
        // B still sees only Alfa: the failed copy changed nothing in its database.
        QCOMPARE(clients(), QStringList{QStringLiteral("Alfa")});
        // Neither side keeps a temporary file of the failed copy.
        QCOMPARE(strayFiles(m_cloud, {CloudSync::kCloudFileName}), QStringList());
        QCOMPARE(
            strayFiles(folderOf(m_machineB), {"zeravoze.db", "zeravoze.lock", CloudSync::kConfigFileName}),
            QStringList());
        // With room again the same run downloads.
        expectDownload(runSync(), m_machineB, {QStringLiteral("Alfa")});
    }

    void atomicCopyKeepsTheTargetWholeOnFailure()
    {
        const QString source = m_root.filePath(QStringLiteral("source"));
        const QString target = m_root.filePath(QStringLiteral("target"));
        // 256 KiB source against a 64 KiB limit: the copy has to fail partway.
        writeFile(source, QByteArray(256 * 1024, 'n'));
        writeFile(target, QByteArray("old content"));
        QString error;
        {
            FileSizeLimit limit(64 * 1024);
            QVERIFY(!fileops::copyFileAtomically(source, target, &error));
        }
        QVERIFY(!error.isEmpty());
        QCOMPARE(bytesOf(target), QByteArray("old content"));
        // The failed copy leaves no temporary file beside the target.
        QCOMPARE(strayFiles(m_root.path(), {"source", "target"}), QStringList());
        QVERIFY(fileops::copyFileAtomically(source, target, &error));
        QCOMPARE(bytesOf(target), bytesOf(source));
        // A successful copy creates the target as owner-only.
        QVERIFY(ownerOnly(target));
    }

    void symbolicLinkInPlaceOfTheCloudFileIsRefused()
    {
        useMachine(m_machineA);
        const QString elsewhere = m_root.filePath(QStringLiteral("elsewhere.db"));
        writeFile(elsewhere, "precious");
        QDir().mkpath(m_cloud);
        // The cloud file's place holds a symbolic link to another file.
        QVERIFY(QFile::link(elsewhere, cloudFile()));
        const CloudSync::SyncResult result = runSync();
        QCOMPARE(result.success, false);
        QVERIFY2(result.message.contains(QStringLiteral("symbolický odkaz")), qPrintable(result.message));
        QCOMPARE(bytesOf(elsewhere), QByteArray("precious"));
        // The run neither writes through the link nor removes it.
        QVERIFY(QFileInfo(cloudFile()).isSymLink());
    }

    void importRefusesWhatIsNotASoundDatabase_data()
    {
        // Each content must be refused on import, with an error text and without touching the
        // local database.
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("text") << QByteArray("jméno;IČO\nAlfa;123\n");
        QTest::newRow("empty") << QByteArray();
        // The explicit length of 40 keeps the NUL byte after the header, which the literal would
        // otherwise end at.
        QTest::newRow("header only") << QByteArray("SQLite format 3\0garbage garbage garbage", 40);
        // 4096 bytes of one repeated byte, with no SQLite header.
        QTest::newRow("encrypted") << QByteArray(4096, '\x17');
        // A marker value: the test makes a real SQLite database with one other table instead of
        // writing these bytes.
        QTest::newRow("database without companies") << QByteArray("other");
    }

    void importRefusesWhatIsNotASoundDatabase()
    {
        QFETCH(QByteArray, content);
        startOn(m_machineA);
        addClient(QStringLiteral("Alfa"));
        const QString file = m_root.filePath(QStringLiteral("import.db"));
        // Removed first, because sqlite3_open would otherwise open an existing file.
        QFile::remove(file);
        if (content == "other") {
            sqlite3* db = nullptr;
            sqlite3_open(QFile::encodeName(file).constData(), &db);
            sqlite3_exec(db, "CREATE TABLE poznamky (text TEXT); INSERT INTO poznamky VALUES ('x')", nullptr,
                         nullptr, nullptr);
            sqlite3_close(db);
        } else {
            writeFile(file, content);
        }
        const QByteArray local = bytesOf(DatabaseManager::shared().dbPath());
        QString error;
        QVERIFY(!CloudSync().importFromSync(file, &error));
        QVERIFY(!error.isEmpty());
        QCOMPARE(bytesOf(DatabaseManager::shared().dbPath()), local);
        QCOMPARE(clients(), QStringList{QStringLiteral("Alfa")});
        // A refused import makes no backup.
        QVERIFY(QDir(folderOf(m_machineA)).entryList({QStringLiteral("zeravoze.db.backup.*")}).isEmpty());
    }

    void checkingAFileInWalModeLeavesNothingBesideIt()
    {
        // The name has a space and a '#' in it, so the check has to handle such a path.
        const QString file = m_root.filePath(QStringLiteral("wal mode #1.db"));
        QFile::remove(file);
        startOn(m_machineA);
        const QString exported = m_root.filePath(QStringLiteral("export.db"));
        QVERIFY(CloudSync().exportForSync(exported));
        // The exported copy is rewritten with journal_mode set to WAL, a mode that is stored in
        // the file.
        QVERIFY(redadoro::test::writeChangedDatabase(exported, file, {"", "PRAGMA journal_mode=WAL;"}));
        QVERIFY(!QFile::exists(file + QStringLiteral("-wal")));

        // An empty optional means the check finds no problem. It also must leave no -wal or -shm
        // files beside the file.
        QCOMPARE(DatabaseFileCheck::problem(file), std::optional<QString>());
        QVERIFY(!QFile::exists(file + QStringLiteral("-wal")));
        QVERIFY(!QFile::exists(file + QStringLiteral("-shm")));
    }

    void hostileFileIsRefusedOnEveryPath_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("index");
        const QList<redadoro::test::ChangedDatabase> files = redadoro::test::hostileDatabases();
        // Every hostile file is offered on three paths: import, download and conflict, which gives
        // three rows per file.
        for (const char* path : {"import", "download", "conflict"}) {
            for (int index = 0; index < files.size(); ++index)
                QTest::newRow(qPrintable(QStringLiteral("%1: %2").arg(path, files.at(index).name)))
                    << QString::fromLatin1(path) << index;
        }
    }

    void hostileFileIsRefusedOnEveryPath()
    {
        QFETCH(QString, path);
        QFETCH(int, index);
        const redadoro::test::ChangedDatabase hostile = redadoro::test::hostileDatabases().at(index);
        useMachine(m_machineA);
        addClient(QStringLiteral("Alfa"));
        QCOMPARE(runSync().message, QStringLiteral("Data nahrána do cloudu"));
        const QString exported = m_root.filePath(QStringLiteral("export.db"));
        QVERIFY(CloudSync().exportForSync(exported));
        // Changed here, the cloud file alone: a download. Changed on both sides: a conflict.
        if (path == QLatin1String("conflict"))
            addClient(QStringLiteral("Beta"));
        const QStringList localClients = clients();
        const QString offered =
            path == QLatin1String("import") ? m_root.filePath(QStringLiteral("offered.db")) : cloudFile();
        // The hostile variant is written as the offered file: an import file, or the cloud file
        // itself.
        QVERIFY(redadoro::test::writeChangedDatabase(exported, offered, hostile));
        const qint64 offeredSize = QFileInfo(offered).size();
        const QByteArray local = bytesOf(DatabaseManager::shared().dbPath());

        if (path == QLatin1String("import")) {
            QString error;
            QVERIFY(!CloudSync().importFromSync(offered, &error));
            QCOMPARE(error, hostile.reason);
        } else {
            const CloudSync::SyncResult result = runSync();
            QCOMPARE(result.success, false);
            QCOMPARE(result.downloaded, false);
            QCOMPARE(result.conflict, false);
            // On both sync paths the message is a fixed text followed by the reason the hostile
            // file gives.
            QCOMPARE(result.message,
                     QStringLiteral("Chyba při synchronizaci: Soubor zeravoze_sync.db v "
                                    "synchronizační složce se nepoužije, nic nebylo nahrazeno "
                                    "ani zkopírováno. ") +
                         hostile.reason);
        }
        QCOMPARE(bytesOf(DatabaseManager::shared().dbPath()), local);
        QCOMPARE(clients(), localClients);
        // The offered file keeps its size, so a refused file is not rewritten.
        QCOMPARE(QFileInfo(offered).size(), offeredSize);
        // No conflict copy is made of a file that is refused.
        QCOMPARE(conflictCopies(m_machineA), QStringList());
        QCOMPARE(strayFiles(folderOf(m_machineA), {"zeravoze.db", "zeravoze.lock", "sync_config.json"}),
                 QStringList());
        QVERIFY(QDir(folderOf(m_machineA)).entryList({QStringLiteral("zeravoze.db.backup.*")}).isEmpty());
    }

    void earlierBuildFileIsTakenAndBroughtUpToDate()
    {
        startOn(m_machineB);
        addClient(QStringLiteral("Beta"));
        const QString exported = m_root.filePath(QStringLiteral("export.db"));
        QVERIFY(CloudSync().exportForSync(exported));
        const QString earlier = m_root.filePath(QStringLiteral("earlier.db"));
        // Drops columns and indexes from the export, leaving a file whose schema lacks them.
        QVERIFY(redadoro::test::writeChangedDatabase(
            exported, earlier,
            {"",
             "ALTER TABLE firmy DROP COLUMN c_ufo; ALTER TABLE firmy DROP COLUMN c_pracufo;"
             "ALTER TABLE firmy DROP COLUMN c_okec; ALTER TABLE firmy DROP COLUMN typ_ds;"
             "DROP INDEX faktury_firma_datum_cislo; DROP INDEX polozky_faktury_faktura_id;"
             "ALTER TABLE faktury DROP COLUMN variabilni; ALTER TABLE faktury DROP COLUMN zpusob_platby;"}));

        startOn(m_machineA);
        QString error;
        QVERIFY2(CloudSync().importFromSync(earlier, &error), qPrintable(error));
        QCOMPARE(clients(), QStringList{QStringLiteral("Beta")});
        // Collects the first column of every row as text. The result of prepare is not checked, so
        // a failed statement yields an empty list.
        auto names = [](const char* sql) {
            QStringList found;
            sqlite3_stmt* statement = nullptr;
            sqlite3_prepare_v2(DatabaseManager::shared().db(), sql, -1, &statement, nullptr);
            while (sqlite3_step(statement) == SQLITE_ROW)
                found << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
            sqlite3_finalize(statement);
            return found;
        };
        const QStringList firmy = names("SELECT name FROM pragma_table_info('firmy')");
        for (const char* column : {"c_ufo", "c_pracufo", "c_okec", "typ_ds"})
            QVERIFY2(firmy.contains(QLatin1String(column)), column);
        const QStringList faktury = names("SELECT name FROM pragma_table_info('faktury')");
        QVERIFY(faktury.contains(QStringLiteral("variabilni")));
        QVERIFY(faktury.contains(QStringLiteral("zpusob_platby")));
        // sql IS NOT NULL skips SQLite's automatic indexes, so exactly the two dropped indexes are
        // expected back.
        QCOMPARE(sorted(names("SELECT name FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL")),
                 (QStringList{"faktury_firma_datum_cislo", "polozky_faktury_faktura_id"}));
        addClient(QStringLiteral("Po importu"));
        // What the start brought up to date is the application's own schema again.
        const QString again = m_root.filePath(QStringLiteral("again.db"));
        // An export after the import passes the same file check, so the restored schema is
        // accepted again.
        QVERIFY(CloudSync().exportForSync(again));
        QCOMPARE(DatabaseFileCheck::problem(again), std::optional<QString>());
    }

    void importWorksWhileTheLocalFileCannotBeOpened_data()
    {
        // The local file is either encrypted with one bit changed or a plain file with pages
        // overwritten.
        QTest::addColumn<bool>("encrypted");
        QTest::newRow("cannot be decrypted") << true;
        QTest::newRow("damaged") << false;
    }

    void importWorksWhileTheLocalFileCannotBeOpened()
    {
        QFETCH(bool, encrypted);
        startOn(m_machineB);
        addClient(QStringLiteral("Beta"));
        const QString exported = m_root.filePath(QStringLiteral("export.db"));
        QVERIFY(CloudSync().exportForSync(exported));

        startOn(m_machineA);
        addClient(QStringLiteral("Alfa"));
        const QString database = DatabaseManager::shared().dbPath();
        if (encrypted) {
            DatabaseManager::shared().saveAndEncrypt();
            DatabaseManager::resetSharedForTesting();
            QByteArray altered = bytesOf(database);
            // Flips one bit halfway through the encrypted file, so the file no longer decrypts.
            altered[altered.size() / 2] = char(altered[altered.size() / 2] ^ 0x10);
            writeFile(database, altered);
        } else {
            const QString copy = m_root.filePath(QStringLiteral("local.db"));
            // A plain copy of A's data is taken before the reset. The damaged version is then
            // written over the database.
            QVERIFY(CloudSync().exportForSync(copy));
            DatabaseManager::resetSharedForTesting();
            QVERIFY(redadoro::test::writeChangedDatabase(copy, database,
                                                         {"", {}, redadoro::test::Damage::PagesOverwritten}));
        }
        const QByteArray before = bytesOf(database);
        // The manager is opened on the bad file. It must report a startup problem and leave the
        // file's bytes as they were.
        DatabaseManager::shared();
        QVERIFY(DatabaseManager::shared().startupProblem());
        QCOMPARE(bytesOf(database), before);

        QString error;
        QVERIFY2(CloudSync().importFromSync(exported, &error), qPrintable(error));
        QCOMPARE(clients(), QStringList{QStringLiteral("Beta")});
        const QStringList backups =
            QDir(folderOf(m_machineA)).entryList({QStringLiteral("zeravoze.db.backup.*")}, QDir::Files);
        QCOMPARE(backups.size(), 1);
        // The backup holds the unopenable file byte for byte, so nothing of it is lost.
        QCOMPARE(bytesOf(QDir(folderOf(m_machineA)).filePath(backups.first())), before);
        addClient(QStringLiteral("Po importu"));
        // The restart shows that the replaced database, together with the later client, is what is
        // stored and opened again.
        startOn(m_machineA);
        QCOMPARE(clients(), (QStringList{"Beta", "Po importu"}));
    }

    void importReplacesTheDatabaseAfterABackup()
    {
        startOn(m_machineB);
        addClient(QStringLiteral("Beta"));
        const QString exported = m_root.filePath(QStringLiteral("export.db"));
        QVERIFY(CloudSync().exportForSync(exported));
        // An export is created with owner-only permissions.
        QVERIFY(ownerOnly(exported));

        startOn(m_machineA);
        addClient(QStringLiteral("Alfa"));
        QString error;
        QVERIFY2(CloudSync().importFromSync(exported, &error), qPrintable(error));
        QCOMPARE(clients(), QStringList{QStringLiteral("Beta")});
        const QStringList backups =
            QDir(folderOf(m_machineA)).entryList({QStringLiteral("zeravoze.db.backup.*")}, QDir::Files);
        QCOMPARE(backups.size(), 1);
        QCOMPARE(clientsInFile(QDir(folderOf(m_machineA)).filePath(backups.first())),
                 QStringList{QStringLiteral("Alfa")});
        addClient(QStringLiteral("Po importu"));
        startOn(m_machineA);
        QCOMPARE(clients(), (QStringList{"Beta", "Po importu"}));
    }

    void exportReplacesAnExistingFileWhole()
    {
        startOn(m_machineA);
        addClient(QStringLiteral("Alfa"));
        const QString target = m_root.filePath(QStringLiteral("zeravoze_sync.db"));
        // A 100000-byte file of other content must be replaced whole, with nothing of it left past
        // the new end.
        writeFile(target, QByteArray(100000, 'o'));
        QString error;
        QVERIFY2(CloudSync().exportForSync(target, &error), qPrintable(error));
        QCOMPARE(clientsInFile(target), QStringList{QStringLiteral("Alfa")});
        QVERIFY(ownerOnly(target));
    }

    void leftoversOfAKilledRunAreRemovedAtStart_data()
    {
        // dataFolder and syncFolder list file names to create. removed says whether the start must
        // delete them.
        QTest::addColumn<QStringList>("dataFolder");
        QTest::addColumn<QStringList>("syncFolder");
        QTest::addColumn<bool>("removed");
        // What a run killed at the wrong moment leaves, under today's names and under earlier ones.
        QTest::newRow("temporary files") << QStringList{".zeravoze_sync.db.redadoro-tmp-Ab12Cd",
                                                        "..zeravoze_sync_snapshot.db.redadoro-tmp-x9Y8z7",
                                                        "..zeravoze_sync_incoming.db.redadoro-tmp-QQ00aa",
                                                        ".zeravoze.db.backup.1765700000.redadoro-tmp-Ab12Cd",
                                                        ".sync_config.json.redadoro-tmp-Ab12Cd"}
                                         << QStringList{".zeravoze_sync.db.redadoro-tmp-Ab12Cd"} << true;
        QTest::newRow("working copies")
            << QStringList{".zeravoze_sync_snapshot.db", ".zeravoze_sync_incoming.db"} << QStringList()
            << true;
        QTest::newRow("earlier names")
            << QStringList{"..zeravoze_sync_snapshot.db.Ab12Cd", "..zeravoze_sync_incoming.db.Zz9Yy8",
                           ".zeravoze.db.backup.1765700000-2.Ab12Cd"}
            << QStringList{".zeravoze_sync.db.Ab12Cd"} << true;
        // Look-alikes that are not ours stay.
        QTest::newRow("not ours") << QStringList{"zeravoze.db.backup.1765700000",
                                                 "poznamky.txt.redadoro-tmp-Ab12Cd",
                                                 ".poznamky.txt.redadoro-tmp-Ab12C",
                                                 "sync_config.json.backup"}
                                  << QStringList{".faktury.pdf.redadoro-tmp-Ab12Cd",
                                                 "zeravoze_sync.db.Ab12Cd", ".zeravoze_sync.db.Ab12Cd7"}
                                  << false;
    }

    void leftoversOfAKilledRunAreRemovedAtStart()
    {
        QFETCH(QStringList, dataFolder);
        QFETCH(QStringList, syncFolder);
        QFETCH(bool, removed);
        // A data folder whose synchronization points at the cloud folder, as killed runs left it.
        QDir().mkpath(folderOf(m_machineA));
        QDir().mkpath(m_cloud);
        // Settings written by hand that point at the cloud folder, which is where removeLeftovers
        // looks for leftovers there.
        writeFile(QDir(folderOf(m_machineA)).filePath(CloudSync::kConfigFileName),
                  QStringLiteral(R"({"enabled":true,"syncType":"manual","syncPath":"%1","autoSync":false})")
                      .arg(m_cloud)
                      .toUtf8());
        QStringList files;
        for (const QString& name : dataFolder)
            files << QDir(folderOf(m_machineA)).filePath(name);
        for (const QString& name : syncFolder)
            files << QDir(m_cloud).filePath(name);
        for (const QString& file : files)
            writeFile(file, QByteArray("SQLite format 3\0plain data", 26));

        // The start, as the application makes it: the database opens, then the synchronization's
        // leftovers go.
        QVERIFY(DatabaseManager::shared().db());
        CloudSync::removeLeftovers();
        for (const QString& file : files)
            QVERIFY2(QFileInfo::exists(file) != removed, qPrintable(file));
        // The settings file itself survives the removal.
        QVERIFY(QFileInfo(CloudSync::configFile()).isFile());
    }

    void failedWritesLeaveNoTemporaryFile_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("PDF") << "pdf";
        QTest::newRow("CSV") << "csv";
        QTest::newRow("database export") << "export";
        QTest::newRow("copy") << "copy";
    }

    void failedWritesLeaveNoTemporaryFile()
    {
        QFETCH(QString, kind);
        startOn(m_machineA);
        // A 200 KiB note makes the database export exceed the 64 KiB limit.
        addClient(QStringLiteral("Alfa"), QString(200 * 1024, QLatin1Char('x')));
        const QString folder = m_root.filePath(QStringLiteral("ulozene"));
        QDir().mkpath(folder);
        const QString target = QDir(folder).filePath(QStringLiteral("soubor"));
        writeFile(target, "old");
        const QString source = m_root.filePath(QStringLiteral("source"));
        writeFile(source, QByteArray(256 * 1024, 'n'));
        QString error;
        bool written = true;
        {
            // The disk fills up in the middle of the write.
            FileSizeLimit limit(64 * 1024);
            const QByteArray big(256 * 1024, 'b');
            // Each writer gets 256 KiB, above the limit, so each one fails partway.
            if (kind == QLatin1String("pdf"))
                written = redadoro::writeAtomically(target, big, &error);
            else if (kind == QLatin1String("csv"))
                written = AtomicTextFile::write(target, QString::fromLatin1(big), &error);
            else if (kind == QLatin1String("export"))
                written = CloudSync().exportForSync(target, &error);
            else
                written = fileops::copyFileAtomically(source, target, &error);
        }
        QVERIFY(!written);
        QVERIFY(!error.isEmpty());
        QCOMPARE(bytesOf(target), QByteArray("old"));
        // System is included so that any entry of another kind, such as a broken link, would also
        // show up.
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System), QStringList{"soubor"});
        // Nor may any writer leave files in the data folder.
        QCOMPARE(strayFiles(folderOf(m_machineA), {"zeravoze.db", "zeravoze.lock"}), QStringList());
    }

    void aFileBeingWrittenHasNoNameUntilItsRename()
    {
        const QString folder = m_root.filePath(QStringLiteral("rozepsane"));
        QDir().mkpath(folder);
        // Probes whether the file system can create unnamed files in this folder. If it cannot,
        // the test is skipped.
        const int probe = ::open(QFile::encodeName(folder).constData(), O_TMPFILE | O_WRONLY, 0600);
        if (probe < 0)
            QSKIP("This file system has no unnamed files; a named temporary file of ours is used.");
        ::close(probe);
        const QString target = QDir(folder).filePath(QStringLiteral("Faktura_1.pdf"));
        {
            fileops::ReplacementFile file(target);
            QVERIFY(file.open());
            QVERIFY(file.write("%PDF-", 5));
            // A kill now would leave nothing in the folder.
            QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System), QStringList());
            // Only commit gives the file its name.
            QVERIFY(file.commit());
        }
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System),
                 QStringList{"Faktura_1.pdf"});
        QCOMPARE(bytesOf(target), QByteArray("%PDF-"));
    }

    void configurationReading_data()
    {
        // json is the settings file content. enabled and lastSync are what a new instance must
        // report from it.
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<QString>("lastSync");
        QTest::newRow("complete") << QByteArray(R"({"enabled":true,"syncType":"dropbox","syncPath":"",)"
                                                R"("autoSync":true,"lastSync":"2025-03-01T08:15:30Z"})")
                                  << true << "2025-03-01T08:15:30Z";
        QTest::newRow("lastSync null")
            << QByteArray(
                   R"({"enabled":true,"syncType":"manual","syncPath":"/x","autoSync":false,"lastSync":null})")
            << true << "";
        QTest::newRow("unknown key ignored")
            << QByteArray(R"({"enabled":true,"syncType":"manual","syncPath":"/x","autoSync":false,"jine":5})")
            << true << "";
        // An unreadable pendingTransfer is dropped, while the rest of the settings is kept.
        QTest::newRow("unreadable pending transfer ignored")
            << QByteArray(R"({"enabled":true,"syncType":"manual","syncPath":"/x","autoSync":false,)"
                          R"("pendingTransfer":{"kind":"nahrání","hash":5}})")
            << true << "";
        // A missing key makes the whole file fall back to the defaults, with synchronization off.
        QTest::newRow("missing autoSync gives defaults")
            << QByteArray(R"({"enabled":true,"syncType":"dropbox","syncPath":""})") << false << "";
        // A value of the wrong type also gives the defaults.
        QTest::newRow("wrong type gives defaults")
            << QByteArray(R"({"enabled":"ano","syncType":"dropbox","syncPath":"","autoSync":true})") << false
            << "";
        QTest::newRow("not json") << QByteArray("{enabled") << false << "";
    }

    void malformedConfigurationIsToldAndMovedAside_data()
    {
        // Contents that must be reported as unreadable and moved aside at the next change.
        QTest::addColumn<QByteArray>("json");
        QTest::newRow("not json") << QByteArray("{enabled");
        QTest::newRow("wrong type") << QByteArray(
            R"({"enabled":"ano","syncType":"dropbox","syncPath":"","autoSync":true})");
        QTest::newRow("empty") << QByteArray();
    }

    void malformedConfigurationIsToldAndMovedAside()
    {
        QFETCH(QByteArray, json);
        // Any earlier aside file is removed, so the count below sees only this row's file.
        for (const QString& name : QDir(CloudSync::localFolder()).entryList({"sync_config.json.invalid.*"}))
            QFile::remove(QDir(CloudSync::localFolder()).filePath(name));
        writeFile(CloudSync::configFile(), json);
        CloudSync sync;
        QCOMPARE(sync.isEnabled(), false);
        QCOMPARE(
            sync.configProblem(),
            QStringLiteral("Soubor s nastavením synchronizace ") + CloudSync::configFile() +
                QStringLiteral(" nelze přečíst, synchronizace je proto vypnutá. Při další změně nastavení "
                               "se soubor uloží stranou a nahradí novým."));
        // Only reading the file leaves it untouched.
        QCOMPARE(bytesOf(CloudSync::configFile()), json);

        // The first change moves the unreadable file aside as sync_config.json.invalid.* and
        // writes new settings.
        sync.setIsEnabled(true);
        const QStringList aside = QDir(CloudSync::localFolder())
                                      .entryList({QStringLiteral("sync_config.json.invalid.*")}, QDir::Files);
        QCOMPARE(aside.size(), 1);
        const QString asidePath = QDir(CloudSync::localFolder()).filePath(aside.first());
        QCOMPARE(bytesOf(asidePath), json);
        QCOMPARE(sync.configProblem(),
                 QStringLiteral("Nečitelný soubor s nastavením synchronizace byl uložen stranou jako ") +
                     asidePath + QStringLiteral("."));
        // The new file parses and holds the change just made.
        QVERIFY(CloudSync::SyncConfig::fromJson(bytesOf(CloudSync::configFile()))->enabled);
        // A new instance finds no problem with the new file.
        QCOMPARE(CloudSync().configProblem(), QString());
    }

    void configurationReading()
    {
        QFETCH(QByteArray, json);
        QFETCH(bool, enabled);
        QFETCH(QString, lastSync);
        writeFile(CloudSync::configFile(), json);
        CloudSync sync;
        QCOMPARE(sync.isEnabled(), enabled);
        QCOMPARE(sync.lastSyncDate().value_or(QString()), lastSync);
        if (!enabled)
            QCOMPARE(sync.syncType(), QStringLiteral("manual"));
    }

    void settersSaveAtOnceAndKeepOtherFields()
    {
        QFile::remove(CloudSync::configFile());
        CloudSync screen;
        screen.setIsEnabled(true);
        // A second instance reads what the first one stored.
        CloudSync other;
        QCOMPARE(other.isEnabled(), true);
        other.setAutoSync(true);
        // A setter of the first instance does not undo what the second one stored.
        screen.setCustomPath(QStringLiteral("/srv/sync"));
        const CloudSync::SyncConfig stored =
            *CloudSync::SyncConfig::fromJson(bytesOf(CloudSync::configFile()));
        QCOMPARE(stored.enabled, true);
        QCOMPARE(stored.autoSync, true);
        QCOMPARE(stored.syncPath, QStringLiteral("/srv/sync"));
        // The settings are stored as compact JSON, with no line breaks.
        QVERIFY(!bytesOf(CloudSync::configFile()).contains('\n'));
    }

    void backgroundRunReportsOnTheMainThread()
    {
        useMachine(m_machineA);
        addClient(QStringLiteral("Alfa"));
        CloudSync sync;
        QSignalSpy finished(&sync, &CloudSync::syncFinished);
        QVERIFY(sync.startSync());
        // isSyncing is static, so one running sync is seen by all instances.
        QVERIFY(CloudSync::isSyncing());
        // A second start is refused while a run is under way.
        QVERIFY(!sync.startSync());
        QString error;
        // So is an import on another instance.
        QVERIFY(!CloudSync().importFromSync(cloudFile(), &error));
        // QTRY_COMPARE spins the event loop, which lets the finish signal be delivered on this
        // thread.
        QTRY_COMPARE(finished.size(), 1);
        QVERIFY(!CloudSync::isSyncing());
        const auto result = finished.first().first().value<CloudSync::SyncResult>();
        QCOMPARE(result.message, QStringLiteral("Data nahrána do cloudu"));
        QVERIFY(sync.lastSyncDate().has_value());
    }

    void downloadWaitsWhileTheDatabaseMayNotBeReplaced()
    {
        bothInStep();
        useMachine(m_machineA);
        addClient(QStringLiteral("Beta"));
        runSync();
        useMachine(m_machineB);
        bool allowed = false;
        // The gate holds allowed by reference. A download must wait while the gate returns false.
        CloudSync::setReplacementGate([&allowed] { return allowed; });
        CloudSync sync;
        QSignalSpy finished(&sync, &CloudSync::syncFinished);
        QVERIFY(sync.startSync());
        // After 600 ms the run has still not finished and the database still holds only Alfa.
        QTest::qWait(600);
        QCOMPARE(finished.size(), 0);
        QCOMPARE(clients(), QStringList{QStringLiteral("Alfa")});
        allowed = true;
        QTRY_COMPARE(finished.size(), 1);
        // The gate is cleared, so later tests run without it.
        CloudSync::setReplacementGate({});
        QCOMPARE(clients(), (QStringList{"Alfa", "Beta"}));
    }

    void editDuringABackgroundRunIsNotOverwritten()
    {
        bothInStep();
        useMachine(m_machineA);
        addClient(QStringLiteral("Beta"));
        runSync();
        useMachine(m_machineB);
        CloudSync sync;
        QSignalSpy finished(&sync, &CloudSync::syncFinished);
        QVERIFY(sync.startSync());
        // The user saves while the files are being compared.
        addClient(QStringLiteral("Během synchronizace"));
        QTRY_COMPARE(finished.size(), 1);
        const auto result = finished.first().first().value<CloudSync::SyncResult>();
        QCOMPARE(result.success, false);
        // The run fails instead of replacing the database, so the edit stays.
        QCOMPARE(clients(), (QStringList{"Alfa", "Během synchronizace"}));
        // The next run sees both sides changed.
        QCOMPARE(runSync().conflict, true);
    }
};

REDADORO_TEST_MAIN(TestCloudSync)
#include "TestCloudSync.moc"
