/*
 * Tests how DatabaseManager handles the database file across a start and a quit: locking,
 * encryption with a key from a key store, leftovers, damage and failures. init resets the shared
 * manager, removes the data folder and installs a fresh MemoryKeyStore before anything else,
 * because the first DatabaseManager::shared() after a reset performs a start.
 * resetSharedForTesting between phases stands for ending one run and starting the next. Without
 * saveAndEncrypt first, the reset leaves the file as a crash would. Tests then compare the printed
 * lines, the file's bytes, the folder's entries and the problems and notices the manager reports.
 * They also compare how often the store was read or written.
 */
#include "TestMain.h"

#include "DatabaseFileEncryption.h"
#include "DatabaseManager.h"
#include "DatabaseNotifier.h"
#include "DatabaseRepository.h"
#include "DeadProcessLock.h"
#include "FolderEvents.h"
#include "HostileDatabaseFiles.h"
#include "Log.h"
#include "MemoryKeyStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <csignal>

#include <sys/resource.h>
#include <unistd.h>

namespace {
// In the tests below, the first line a start prints.
const QString kFolderLine =
    QStringLiteral("⚠️ iCloud není dostupný, používám lokální úložiště");
// Lines the manager prints. The tests compare whole lists of them in order, so a change of wording
// or order there fails these tests.
const QString kMigratingLine = QStringLiteral("🔄 Migruji databázi na šifrování...");
const QString kMigratedLine = QStringLiteral("✅ Databáze byla zašifrována");
const QString kDecryptedLine = QStringLiteral("✅ Databáze dešifrována pro přístup");
const QString kSavingLine = QStringLiteral("🔒 Ukládám a šifruji databázi...");
const QString kSavedLine = QStringLiteral("✅ Databáze uložena a zašifrována");
const QString kAlreadyEncryptedLine = QStringLiteral("✅ Databáze je již zašifrovaná");
// Only this prefix is compared, since the rest of the line carries the cause, which differs from
// case to case.
const QString kDecryptFailedPrefix = QStringLiteral("❌ Chyba při dešifrování: ");
// Printed at quit when the store had lost the item and the running key was written to it again.
const QString kKeyStoredAgainLine =
    QStringLiteral("🔑 Klíč k databázi v klíčence chyběl, byl do ní znovu uložen");
// Title of the quit problem whenever the file is left plain on disk.
const QString kLeftPlainTitle = QStringLiteral("Databáze zůstává nešifrovaná");
// Qt also reports the owner's bits as "user" bits; these masks leave those out.
constexpr QFile::Permissions kOwnerGroupOther = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                                QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
// A key different from the one the store holds, 64 characters long like the key a fresh start
// makes. It is used both as a wrong key and as another key left in the store.
const QString kOtherKey = QStringLiteral("0f1e2d3c4b5a69788796a5b4c3d2e1f00f1e2d3c4b5a69788796a5b4c3d2e1f0");

QString folder()
{
    // Every file the manager keeps in these tests is under this folder, which init removes before
    // each test.
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
        .filePath(QStringLiteral("Zeravoze"));
}

QString databasePath()
{
    return QDir(folder()).filePath(QStringLiteral("zeravoze.db"));
}

// An empty array for a missing file, so "before" and "after" both stay empty for a test that made
// no file.
QByteArray fileBytes()
{
    QFile file(databasePath());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The printed lines without the schema step's expected failures on a current file.
QStringList lifecycleLines(const redadoro::LogCapture& log)
{
    QStringList lines = log.lines();
    lines.removeIf([](const QString& line) {
        return line.startsWith(QStringLiteral("Chyba při přípravě dotazu: duplicate column name"));
    });
    return lines;
}

// Runs on the shared manager's connection, so a first call also starts the manager. The SQLite
// error text is discarded; only success is reported.
bool exec(const char* sql)
{
    return sqlite3_exec(DatabaseManager::shared().db(), sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// Returns -1 when preparing, binding or stepping fails, as when the manager holds no open
// database.
int clientsNamed(const char* name)
{
    sqlite3_stmt* statement = nullptr;
    int count = -1;
    if (sqlite3_prepare_v2(DatabaseManager::shared().db(), "SELECT COUNT(*) FROM klienti WHERE nazev = ?", -1,
                           &statement, nullptr) == SQLITE_OK &&
        sqlite3_bind_text(statement, 1, name, -1, SQLITE_STATIC) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW)
        count = sqlite3_column_int(statement, 0);
    // sqlite3_finalize accepts a null statement, so this also runs when preparing failed.
    sqlite3_finalize(statement);
    return count;
}

// While it lives, no file of the process can grow beyond a few kilobytes: writing the database then
// fails as on a full disk ("File too large"), also for root, for whom no folder is read-only.
class FileSizeLimit
{
public:
    // 8192 bytes. The tests that use it first check that the plain file is larger than this, so
    // writing a new version of it must fail.
    static constexpr rlim_t kLimit = 8192;

    FileSizeLimit()
    {
        // SIGXFSZ is ignored so that writing past the limit fails with EFBIG instead of ending the
        // process. This is done before the limit is lowered.
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        // Only the soft limit is lowered. The previous limits are kept so the destructor can
        // restore them.
        getrlimit(RLIMIT_FSIZE, &m_old);
        rlimit limited = m_old;
        limited.rlim_cur = kLimit;
        // False when the limit could not be set. The tests check this so they do not pass without
        // the limit in force.
        m_active = setrlimit(RLIMIT_FSIZE, &limited) == 0;
    }
    // The limit is lifted before the handler is restored, so at no point does a write past the
    // limit end the process.
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }
    // Not copyable, since each copy would restore the limit and the handler again.
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

    bool isActive() const { return m_active; }

private:
    rlimit m_old{};
    void (*m_oldHandler)(int) = nullptr;
    bool m_active = false;
};

// The system's text for EFBIG, which the manager's messages must contain. The test expects the
// cause to be passed on to the user.
const QString kFileTooLarge = QString::fromLocal8Bit(std::strerror(EFBIG));

// What prepareFile leaves: no file, a plain file left by a run that ended without a quit, or a
// file sealed by saveAndEncrypt.
enum class FileState
{
    None,
    Plain,
    Encrypted,
};

// How the key store fails at a start: every access fails, the item is there but unusable, or a
// newly written key is not there when read back.
enum class KeyFault
{
    KeyringError,
    UnreadableItem,
    KeyNotKept,
};

// What happens to the keyring item between the start and the quit.
enum class KeyringChange
{
    // The item is gone, and writing it again fails with an error.
    ItemRemovedAndStoreRefused,
    KeyringLocked,
    OtherKeyStored,
    ItemMadeUnreadable,
};

// Files only, hidden ones included, sorted by name. The lock file appears here while a manager
// runs.
QStringList folderEntries()
{
    return QDir(folder()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}
} // namespace

class TestDatabaseLifecycle : public QObject
{
    Q_OBJECT

private:
    // Handed to the manager in init. The tests change its item and failures in the middle of a
    // run, and the manager sees those changes at quit.
    std::shared_ptr<MemoryKeyStore> m_store;

    // A run that ends without saveAndEncrypt, as after a crash: the file stays plain.
    void runWithClient(const char* name)
    {
        DatabaseManager::resetSharedForTesting();
        QVERIFY(exec(QByteArray("INSERT INTO klienti (nazev) VALUES ('") + name + "')"));
        DatabaseManager::resetSharedForTesting();
    }

    // The store's current key seals the Encrypted file, so a test sets any key fault only after
    // this returns.
    void prepareFile(FileState state)
    {
        if (state == FileState::None)
            return;
        // Leaves a plain file holding the client "Data".
        runWithClient("Data");
        if (state == FileState::Encrypted) {
            // This start has migrated the plain file and opened it; the quit then seals it under
            // the store's key.
            DatabaseManager::shared().saveAndEncrypt();
            DatabaseManager::resetSharedForTesting();
        }
    }

private slots:
    void init()
    {
        // The manager is reset before the folder is removed, so no run still holds files there.
        DatabaseManager::resetSharedForTesting();
        QDir(folder()).removeRecursively();
        m_store = std::make_shared<MemoryKeyStore>();
        // Installed before any shared() call in the test, so every start in the test reads this
        // store.
        DatabaseManager::setKeyStore(m_store);
    }

    // Ends whatever run a test left open, so a failed test leaves no manager behind for the next.
    void cleanup() { DatabaseManager::resetSharedForTesting(); }

    void freshStartMakesKeyFolderAndFileWithoutMigrationOrDecryption()
    {
        redadoro::LogCapture log;
        DatabaseManager& manager = DatabaseManager::shared();
        // A fresh start prints only the folder line: there is nothing to migrate and nothing to
        // decrypt.
        QCOMPARE(lifecycleLines(log), QStringList{kFolderLine});
        QVERIFY(manager.db());
        QVERIFY(!manager.startupProblem());
        QVERIFY(!manager.isAnotherInstanceRunning());
        // The new key is written to the store, 64 bytes long.
        QCOMPARE(m_store->item().value_or(QByteArray()).size(), 64);
        // Folder 0700 and file 0600 once the user bits are masked out.
        QCOMPARE(QFileInfo(folder()).permissions() & kOwnerGroupOther,
                 QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QCOMPARE(QFileInfo(databasePath()).permissions() & kOwnerGroupOther,
                 QFile::ReadOwner | QFile::WriteOwner);
        // While running, the file is a plain SQLite file.
        QVERIFY(fileBytes().startsWith("SQLite format 3"));
    }

    void cleanRestartOnlyDecrypts()
    {
        DatabaseManager::shared();
        QVERIFY(exec("INSERT INTO klienti (nazev) VALUES ('Alfa')"));
        redadoro::LogCapture log;
        DatabaseManager::shared().saveAndEncrypt();
        QCOMPARE(log.lines(), (QStringList{kSavingLine, kSavedLine}));
        // After saveAndEncrypt the manager holds no connection, and the file no longer has a plain
        // SQLite header.
        QVERIFY(!DatabaseManager::shared().db());
        QVERIFY(!fileBytes().startsWith("SQLite format 3"));

        DatabaseManager::resetSharedForTesting();
        log.clear();
        DatabaseManager::shared();
        QCOMPARE(lifecycleLines(log), (QStringList{kFolderLine, kDecryptedLine}));
        QCOMPARE(clientsNamed("Alfa"), 1);
        // The one write is the key made at the first start. A restart reads the key and never
        // writes it.
        QCOMPARE(m_store->writeCount(), 1);
    }

    void startAfterCrashMigratesThenDecrypts()
    {
        runWithClient("Beta");
        // A run ended without a quit leaves the file plain, as a crash would.
        QVERIFY(fileBytes().startsWith("SQLite format 3"));
        redadoro::LogCapture log;
        DatabaseManager::shared();
        QCOMPARE(lifecycleLines(log),
                 (QStringList{kFolderLine, kMigratingLine, kMigratedLine, kDecryptedLine}));
        QCOMPARE(clientsNamed("Beta"), 1);
    }

    void saveAndEncryptTwiceTouchesNothingTheSecondTime()
    {
        DatabaseManager::shared().saveAndEncrypt();
        const QByteArray sealed = fileBytes();
        redadoro::LogCapture log;
        DatabaseManager::shared().saveAndEncrypt();
        QCOMPARE(log.lines(), (QStringList{kSavingLine, kAlreadyEncryptedLine}));
        // The second call finds the file sealed and leaves its bytes exactly as they were.
        QCOMPARE(fileBytes(), sealed);
    }

    void fileMissingAtQuitPrintsTheReadError()
    {
        DatabaseManager& manager = DatabaseManager::shared();
        QVERIFY(QFile::remove(databasePath()));
        redadoro::LogCapture log;
        manager.saveAndEncrypt();
        const QStringList lines = log.lines();
        QCOMPARE(lines.size(), 2);
        QCOMPARE(lines.at(0), kSavingLine);
        QVERIFY2(lines.at(1).startsWith(QStringLiteral("❌ Chyba při šifrování: ")), qPrintable(lines.at(1)));
        // The error line names the path in native form, and the save does not make the file again.
        QVERIFY(lines.at(1).contains(QDir::toNativeSeparators(databasePath())));
        QVERIFY(!QFile::exists(databasePath()));
    }

    void keyIsNeverPrinted()
    {
        redadoro::LogCapture log;
        runWithClient("Gama");
        DatabaseManager::shared().saveAndEncrypt();
        DatabaseManager::resetSharedForTesting();
        DatabaseManager::shared();
        const QString key = QString::fromUtf8(m_store->item().value_or(QByteArray()));
        QVERIFY(!key.isEmpty());
        // The key's text must not appear in any printed line, whether in the case it is stored in
        // or in upper case.
        QVERIFY(!log.contains(key));
        QVERIFY(!log.contains(key.toUpper()));
    }

    // Each row gives a key fault, the state of the file at start, and the startup problem's
    // expected title.
    void withoutConfirmedKeyNothingIsEncryptedOrDecrypted_data()
    {
        QTest::addColumn<KeyFault>("fault");
        QTest::addColumn<FileState>("state");
        QTest::addColumn<QString>("title");
        const QString unencrypted = QStringLiteral("Databáze není šifrovaná");
        const QString cannotOpen = QStringLiteral("Databázi nelze otevřít");
        QTest::newRow("keyring error, no file") << KeyFault::KeyringError << FileState::None << unencrypted;
        QTest::newRow("keyring error, plain file")
            << KeyFault::KeyringError << FileState::Plain << unencrypted;
        QTest::newRow("keyring error, encrypted file")
            << KeyFault::KeyringError << FileState::Encrypted << cannotOpen;
        QTest::newRow("unreadable item, plain file")
            << KeyFault::UnreadableItem << FileState::Plain << unencrypted;
        QTest::newRow("unreadable item, encrypted file")
            << KeyFault::UnreadableItem << FileState::Encrypted << cannotOpen;
        QTest::newRow("new key not kept, no file") << KeyFault::KeyNotKept << FileState::None << unencrypted;
        QTest::newRow("new key not kept, plain file")
            << KeyFault::KeyNotKept << FileState::Plain << unencrypted;
    }

    void withoutConfirmedKeyNothingIsEncryptedOrDecrypted()
    {
        QFETCH(KeyFault, fault);
        QFETCH(FileState, state);
        QFETCH(QString, title);
        prepareFile(state);
        // Taken before the fault is set, while the store still holds the key that sealed an
        // Encrypted file.
        const QByteArray before = fileBytes();
        // The bytes the store returns as the item in the UnreadableItem rows.
        const QByteArray unreadable("\xc3\x28 not text", 10);
        switch (fault) {
        case KeyFault::KeyringError:
            m_store->setFailure(QStringLiteral("No such interface on the bus"));
            break;
        case KeyFault::UnreadableItem: m_store->setItem(unreadable); break;
        case KeyFault::KeyNotKept:
            // With no item, a start makes a new key. Because writes are forgotten, the key is
            // missing when read back, so it is never confirmed.
            m_store->setItem(std::nullopt);
            m_store->setForgetsWrites(true);
            break;
        }
        // Counted after setup, so only the writes made by this start and quit are compared.
        const int writesBefore = m_store->writeCount();

        redadoro::LogCapture log;
        DatabaseManager& manager = DatabaseManager::shared();
        QVERIFY(manager.startupProblem().has_value());
        QCOMPARE(manager.startupProblem()->title, title);
        QVERIFY(!manager.startupProblem()->message.isEmpty());
        QVERIFY(!manager.isAnotherInstanceRunning());
        // A plain file stays usable for the run even when no key is confirmed.
        if (state == FileState::Plain)
            QCOMPARE(clientsNamed("Data"), 1);
        if (state != FileState::None)
            QCOMPARE(fileBytes(), before);
        // Without a confirmed key this quit encrypts nothing: no saving line is printed, a plain
        // file stays plain and a sealed file stays unchanged.
        manager.saveAndEncrypt();

        QVERIFY(!log.contains(kMigratingLine));
        QVERIFY(!log.contains(kDecryptedLine));
        QVERIFY(!log.contains(kSavingLine));
        if (state == FileState::Encrypted)
            QCOMPARE(fileBytes(), before);
        else
            QVERIFY(fileBytes().startsWith("SQLite format 3"));
        // Only the KeyNotKept rows write once: the new key that was then not kept.
        QCOMPARE(m_store->writeCount() - writesBefore, fault == KeyFault::KeyNotKept ? 1 : 0);
        // An item the manager cannot read is left in the store as it was, never overwritten.
        if (fault == KeyFault::UnreadableItem)
            QCOMPARE(m_store->item(), std::optional<QByteArray>(unreadable));
    }

    void fileThatCannotBeDecryptedStaysUnchangedAndUserIsTold_data()
    {
        QTest::addColumn<bool>("otherKey");
        QTest::newRow("sealed under another key") << true;
        QTest::newRow("content altered") << false;
    }

    void fileThatCannotBeDecryptedStaysUnchangedAndUserIsTold()
    {
        QFETCH(bool, otherKey);
        prepareFile(FileState::Encrypted);
        if (otherKey) {
            // The file stays sealed under the old key while the store now offers another one.
            m_store->setItem(kOtherKey.toUtf8());
        } else {
            QByteArray altered = fileBytes();
            // Flips one bit of the middle byte: for a file of 40000 bytes, byte 20000 is XORed
            // with 0x10.
            altered[altered.size() / 2] = char(altered[altered.size() / 2] ^ 0x10);
            QFile file(databasePath());
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(altered);
        }
        const QByteArray before = fileBytes();

        redadoro::LogCapture log;
        DatabaseManager& manager = DatabaseManager::shared();
        const QStringList lines = lifecycleLines(log);
        QVERIFY(lines.size() >= 2);
        QVERIFY(lines.at(1).startsWith(kDecryptFailedPrefix));
        QVERIFY(manager.startupProblem().has_value());
        QCOMPARE(manager.startupProblem()->title, QStringLiteral("Databázi nelze dešifrovat"));
        QVERIFY(manager.startupProblem()->message.contains(QDir::toNativeSeparators(databasePath())));
        // -1 because the run holds no readable database.
        QCOMPARE(clientsNamed("Data"), -1);

        log.clear();
        manager.saveAndEncrypt();
        // The quit treats the file as still encrypted, leaving its bytes unchanged.
        QCOMPARE(log.lines(), (QStringList{kSavingLine, kAlreadyEncryptedLine}));
        QCOMPARE(fileBytes(), before);
    }

    // No new key is made for a sealed file, since a new key could never open it. Both the store
    // and the file stay untouched.
    void encryptedFileWithoutItemMakesNoKey()
    {
        prepareFile(FileState::Encrypted);
        const QByteArray before = fileBytes();
        m_store->setItem(std::nullopt);
        const int writesBefore = m_store->writeCount();

        DatabaseManager& manager = DatabaseManager::shared();
        QVERIFY(manager.startupProblem().has_value());
        QCOMPARE(manager.startupProblem()->title, QStringLiteral("Databázi nelze otevřít"));
        QVERIFY2(manager.startupProblem()->message.contains(QStringLiteral("nebyl v klíčence nalezen")),
                 qPrintable(manager.startupProblem()->message));
        manager.saveAndEncrypt();
        QCOMPARE(m_store->writeCount(), writesBefore);
        QCOMPARE(m_store->item(), std::optional<QByteArray>());
        QCOMPARE(fileBytes(), before);
    }

    void plainFileWithoutItemGetsANewKey()
    {
        // A plain file proves nothing about a key: one is made, and the file is encrypted with it.
        prepareFile(FileState::Plain);
        m_store->setItem(std::nullopt);
        DatabaseManager& manager = DatabaseManager::shared();
        QVERIFY(!manager.startupProblem());
        // The new key is written to the store with the usual length of 64.
        QCOMPARE(m_store->item().value_or(QByteArray()).size(), 64);
        QCOMPARE(clientsNamed("Data"), 1);
    }

    void plainFileThatCannotBeEncryptedIsReportedWithTheCause()
    {
        prepareFile(FileState::Plain);
        const QByteArray before = fileBytes();
        // The plain file must exceed the size limit, so writing its encrypted version is sure to
        // fail.
        QVERIFY(before.size() > qsizetype(FileSizeLimit::kLimit));
        {
            // The limit holds only during the start inside this block.
            const FileSizeLimit fullDisk;
            QVERIFY(fullDisk.isActive());
            DatabaseManager::shared();
        }
        // No reset happened, so this is the same manager, still reporting the problem from the
        // limited start.
        DatabaseManager& manager = DatabaseManager::shared();
        QVERIFY(manager.startupProblem().has_value());
        QCOMPARE(manager.startupProblem()->title, QStringLiteral("Databáze není šifrovaná"));
        QVERIFY2(manager.startupProblem()->message.contains(kFileTooLarge),
                 qPrintable(manager.startupProblem()->message));
        // The run goes on with the plain file, and quitting encrypts it once there is room.
        QCOMPARE(clientsNamed("Data"), 1);
        // By quit the limit is gone, so the file is encrypted then.
        manager.saveAndEncrypt();
        QVERIFY(!fileBytes().startsWith("SQLite format 3"));
    }

    // Decrypting writes the plain file, so the size limit makes that write fail. The message must
    // name the failed write and must not blame a wrong key, and the sealed file stays unchanged.
    void decryptionThatCannotWriteNamesTheCause()
    {
        prepareFile(FileState::Encrypted);
        const QByteArray before = fileBytes();
        {
            const FileSizeLimit fullDisk;
            QVERIFY(fullDisk.isActive());
            DatabaseManager::shared();
        }
        DatabaseManager& manager = DatabaseManager::shared();
        QVERIFY(manager.startupProblem().has_value());
        const QString message = manager.startupProblem()->message;
        QCOMPARE(manager.startupProblem()->title, QStringLiteral("Databázi nelze dešifrovat"));
        QVERIFY2(message.contains(kFileTooLarge), qPrintable(message));
        QVERIFY2(message.contains(QStringLiteral("nelze zapsat")), qPrintable(message));
        QVERIFY2(!message.contains(QStringLiteral("jiným klíčem")), qPrintable(message));
        manager.saveAndEncrypt();
        QCOMPARE(fileBytes(), before);

        // With room again, the same file and key open as ever.
        DatabaseManager::resetSharedForTesting();
        QVERIFY(!DatabaseManager::shared().startupProblem());
        QCOMPARE(clientsNamed("Data"), 1);
    }

    void keyRemovedWhileRunningIsStoredAgainAtQuit()
    {
        DatabaseManager& manager = DatabaseManager::shared();
        QVERIFY(exec("INSERT INTO klienti (nazev) VALUES ('Epsilon')"));
        // The key the run holds, which must be stored again at quit.
        const std::optional<QByteArray> key = m_store->item();
        QVERIFY(key.has_value());
        // A keyring reset or "secret-tool clear" while the application runs.
        m_store->setItem(std::nullopt);
        redadoro::LogCapture log;
        manager.saveAndEncrypt();
        // The key is stored again before the file is saved, and the run's own key, not a new one,
        // is written.
        QCOMPARE(log.lines(), (QStringList{kSavingLine, kKeyStoredAgainLine, kSavedLine}));
        QVERIFY(!manager.quitProblem());
        QCOMPARE(m_store->item(), key);
        QVERIFY(!fileBytes().startsWith("SQLite format 3"));

        DatabaseManager::resetSharedForTesting();
        // The next start finds key and file matching, so it reports neither a problem nor a
        // notice.
        QVERIFY(!DatabaseManager::shared().startupProblem());
        QVERIFY(!DatabaseManager::shared().startupNotice());
        QCOMPARE(clientsNamed("Epsilon"), 1);
    }

    // Each row gives a change made to the store during the run, and the text the quit message must
    // start with.
    void keyTheKeyringDoesNotHoldAtQuitEncryptsNothing_data()
    {
        QTest::addColumn<KeyringChange>("change");
        QTest::addColumn<QString>("reason");
        QTest::newRow("item removed, store refused")
            << KeyringChange::ItemRemovedAndStoreRefused
            << "Klíč k databázi z klíčenky zmizel a znovu ho do ní uložit nelze (Kolekce je zamčená).";
        QTest::newRow("keyring locked") << KeyringChange::KeyringLocked
                                        << "Klíč k databázi nelze v klíčence ověřit (Kolekce je zamčená).";
        QTest::newRow("another key under the same name")
            << KeyringChange::OtherKeyStored
            << "V klíčence je pod jménem klíče k databázi uložen jiný klíč, než se kterým aplikace běží. "
               "Nepřepisuje se.";
        QTest::newRow("item made unreadable")
            << KeyringChange::ItemMadeUnreadable
            << "Položka s klíčem k databázi v klíčence existuje, ale nelze ji přečíst (položka klíče je "
               "prázdná). Nepřepisuje se.";
    }

    void keyTheKeyringDoesNotHoldAtQuitEncryptsNothing()
    {
        QFETCH(KeyringChange, change);
        QFETCH(QString, reason);
        DatabaseManager& manager = DatabaseManager::shared();
        QVERIFY(exec("INSERT INTO klienti (nazev) VALUES ('Zeta')"));
        const std::optional<QByteArray> key = m_store->item();
        switch (change) {
        case KeyringChange::ItemRemovedAndStoreRefused:
            m_store->setItem(std::nullopt);
            m_store->setWriteFailure(QStringLiteral("Kolekce je zamčená"));
            break;
        case KeyringChange::KeyringLocked: m_store->setFailure(QStringLiteral("Kolekce je zamčená")); break;
        case KeyringChange::OtherKeyStored: m_store->setItem(kOtherKey.toUtf8()); break;
        case KeyringChange::ItemMadeUnreadable: m_store->setItem(QByteArray()); break;
        }
        // Recorded to check that the quit leaves the store exactly as it found it.
        const std::optional<QByteArray> itemAtQuit = m_store->item();
        manager.saveAndEncrypt();

        QVERIFY(manager.quitProblem().has_value());
        QCOMPARE(manager.quitProblem()->title, kLeftPlainTitle);
        const QString message = manager.quitProblem()->message;
        // Each message starts with the specific reason, says the file stays plain, tells the user
        // to unlock the keyring and start again, and ends with the file's path.
        QVERIFY2(message.startsWith(reason), qPrintable(message));
        QVERIFY2(message.contains(QStringLiteral("proto zůstává na disku nešifrovaná")), qPrintable(message));
        QVERIFY2(message.contains(QStringLiteral("je odemčená, a spusťte Redadoro znovu. Databáze se pak "
                                                 "zašifruje.")),
                 qPrintable(message));
        QVERIFY(message.endsWith(QDir::toNativeSeparators(databasePath())));
        QVERIFY(fileBytes().startsWith("SQLite format 3"));
        QCOMPARE(m_store->item(), itemAtQuit);

        // The keyring back as it was, or with the other key it now holds: the next start encrypts.
        m_store->setFailure(std::nullopt);
        m_store->setWriteFailure(std::nullopt);
        if (change != KeyringChange::OtherKeyStored)
            m_store->setItem(key);
        // The next start finds a plain file and a usable key, so it migrates the file, and it
        // tells the user so with a notice rather than a problem.
        DatabaseManager::resetSharedForTesting();
        redadoro::LogCapture log;
        QVERIFY(!DatabaseManager::shared().startupProblem());
        QVERIFY(log.contains(kMigratedLine));
        QCOMPARE(DatabaseManager::shared().startupNotice().value_or(DatabaseManager::StartupProblem{}).title,
                 QStringLiteral("Databáze je zašifrovaná"));
        QCOMPARE(clientsNamed("Zeta"), 1);
        DatabaseManager::shared().saveAndEncrypt();
        QVERIFY(!fileBytes().startsWith("SQLite format 3"));
        QVERIFY(!DatabaseManager::shared().quitProblem());
    }

    void encryptionFailingAtQuitIsToldAndTheNextStartSaysOnceItIsDone()
    {
        DatabaseManager& manager = DatabaseManager::shared();
        QVERIFY(exec("INSERT INTO klienti (nazev) VALUES ('Eta')"));
        {
            const FileSizeLimit fullDisk;
            QVERIFY(fullDisk.isActive());
            // The quit cannot write the encrypted file under the size limit, so it leaves the
            // plain file and reports why.
            manager.saveAndEncrypt();
        }
        QVERIFY(manager.quitProblem().has_value());
        QCOMPARE(manager.quitProblem()->title, kLeftPlainTitle);
        const QString message = manager.quitProblem()->message;
        QVERIFY2(message.startsWith(QStringLiteral("Databázi se při ukončení nepodařilo zašifrovat: ")),
                 qPrintable(message));
        QVERIFY2(message.contains(kFileTooLarge), qPrintable(message));
        QVERIFY2(message.contains(QStringLiteral("Data zůstávají na disku nešifrovaná až do příštího "
                                                 "spuštění, které je zašifruje.")),
                 qPrintable(message));
        QVERIFY(fileBytes().startsWith("SQLite format 3"));
        // What a quit into a read-only folder leaves besides.
        QFile leftover(QDir(folder()).filePath(QStringLiteral(".zeravoze.db.Ab12Cd.tmp")));
        QVERIFY(leftover.open(QIODevice::WriteOnly));
        leftover.write("SQLite format 3");
        leftover.close();

        DatabaseManager::resetSharedForTesting();
        // A start after such a quit encrypts the file, says so once in a notice, and removes the
        // temporary leftover, leaving only the file and the lock.
        DatabaseManager& next = DatabaseManager::shared();
        QVERIFY(!next.startupProblem());
        QVERIFY(next.startupNotice().has_value());
        QCOMPARE(next.startupNotice()->title, QStringLiteral("Databáze je zašifrovaná"));
        QCOMPARE(
            next.startupNotice()->message,
            QStringLiteral("Při minulém ukončení zůstala databáze nešifrovaná. Nyní je opět zašifrovaná."));
        QCOMPARE(clientsNamed("Eta"), 1);
        QCOMPARE(folderEntries(),
                 (QStringList{QStringLiteral("zeravoze.db"), QStringLiteral("zeravoze.lock")}));
        // A quit without trouble clears what produced the notice, so the start after it reports
        // none.
        next.saveAndEncrypt();
        QVERIFY(!next.quitProblem());

        DatabaseManager::resetSharedForTesting();
        QVERIFY(!DatabaseManager::shared().startupProblem());
        QVERIFY(!DatabaseManager::shared().startupNotice());
        QCOMPARE(clientsNamed("Eta"), 1);
    }

    // Two ways the lock file cannot be made: a plain file sits where the data folder should be, or
    // the folder cannot be written.
    void lockThatCannotBeMadeOpensNothing_data()
    {
        QTest::addColumn<bool>("readOnlyFolder");
        QTest::newRow("data folder is a file") << false;
        QTest::newRow("read-only data folder") << true;
    }

    void lockThatCannotBeMadeOpensNothing()
    {
        QFETCH(bool, readOnlyFolder);
        // Root writes into any folder; only a real user sees the read-only folder refuse the lock.
        if (readOnlyFolder && ::geteuid() == 0)
            QSKIP("root can write into a read-only folder");
        QByteArray before;
        if (readOnlyFolder) {
            prepareFile(FileState::Plain);
            before = fileBytes();
            // r-x for the owner only, so the lock file cannot be created while the database file
            // stays readable.
            QVERIFY(QFile::setPermissions(folder(), QFile::ReadOwner | QFile::ExeOwner));
        } else {
            // Only the parent is made, so that a plain file can take the folder's path.
            QVERIFY(QDir().mkpath(QFileInfo(folder()).absolutePath()));
            QFile file(folder());
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("není složka");
        }
        // The store must not be read when no lock was made: nothing is opened at all.
        const int readsBefore = m_store->readCount();

        DatabaseManager& manager = DatabaseManager::shared();
        QVERIFY(manager.isBlocked());
        QVERIFY(!manager.isAnotherInstanceRunning());
        QVERIFY(!manager.db());
        QVERIFY(manager.startupProblem().has_value());
        QCOMPARE(manager.startupProblem()->title, QStringLiteral("Databázi nelze otevřít"));
        QVERIFY(manager.startupProblem()->message.contains(QStringLiteral("zámek")));
        QCOMPARE(m_store->readCount(), readsBefore);
        manager.saveAndEncrypt();
        DatabaseManager::resetSharedForTesting();
        if (readOnlyFolder) {
            // Write permission is restored so that init's removal of the folder succeeds in the
            // next test.
            QVERIFY(QFile::setPermissions(folder(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
            QCOMPARE(fileBytes(), before);
        } else {
            // The plain file is removed so the next test can make the folder.
            QVERIFY(QFile::remove(folder()));
        }
    }

    void existingFolderBecomesOwnerOnly()
    {
        QVERIFY(QDir().mkpath(folder()));
        // Group and other get read and execute; a start must take these away.
        QVERIFY(QFile::setPermissions(folder(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                    QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther |
                                                    QFile::ExeOther));
        DatabaseManager::shared();
        QCOMPARE(QFileInfo(folder()).permissions() & kOwnerGroupOther,
                 QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    void databaseBehindASymbolicLinkStaysBehindIt()
    {
        prepareFile(FileState::Encrypted);
        const QString realFolder = QDir(folder()).filePath(QStringLiteral("jinde"));
        const QString realPath = QDir(realFolder).filePath(QStringLiteral("data.db"));
        QVERIFY(QDir().mkpath(realFolder));
        // The real file moves to a subfolder, and a symbolic link takes its place under the usual
        // name.
        QVERIFY(QFile::rename(databasePath(), realPath));
        QVERIFY(QFile::link(realPath, databasePath()));

        DatabaseManager& manager = DatabaseManager::shared();
        QVERIFY(!manager.startupProblem());
        QCOMPARE(clientsNamed("Data"), 1);
        QVERIFY(exec("INSERT INTO klienti (nazev) VALUES ('Přes odkaz')"));
        manager.saveAndEncrypt();

        // After the save the name is still a link to the same target. The encrypted content went
        // through the link into the real file.
        QVERIFY(QFileInfo(databasePath()).isSymLink());
        QCOMPARE(QFileInfo(databasePath()).symLinkTarget(), realPath);
        QVERIFY(!fileBytes().startsWith("SQLite format 3"));
        // No temporary or journal file is left in either folder: only the link and the lock in
        // one, and the real file in the other.
        QCOMPARE(QDir(folder()).entryList(QDir::Files | QDir::Hidden | QDir::System),
                 (QStringList{QStringLiteral("zeravoze.db"), DatabaseManager::kLockFileName}));
        QCOMPARE(QDir(realFolder).entryList(QDir::Files | QDir::Hidden), QStringList{"data.db"});

        DatabaseManager::resetSharedForTesting();
        DatabaseManager::shared();
        QCOMPARE(clientsNamed("Přes odkaz"), 1);
    }

    void secondInstanceTouchesNothingAndIsTold()
    {
        prepareFile(FileState::Plain);
        const QByteArray before = fileBytes();
        const int readsBefore = m_store->readCount();
        // A lock held by the test stands for a running instance. tryLock(0) takes it at once or
        // fails without waiting.
        QLockFile running(QDir(folder()).filePath(DatabaseManager::kLockFileName));
        QVERIFY(running.tryLock(0));

        redadoro::LogCapture log;
        DatabaseManager& manager = DatabaseManager::shared();
        QVERIFY(manager.isAnotherInstanceRunning());
        QVERIFY(manager.startupProblem().has_value());
        QCOMPARE(manager.startupProblem()->title, QStringLiteral("Redadoro už běží"));
        QVERIFY(!manager.db());
        // The store is not read, the file is not opened, and the quit changes nothing.
        QCOMPARE(m_store->readCount(), readsBefore);
        manager.saveAndEncrypt();
        QCOMPARE(fileBytes(), before);
        // Only two lines are printed, and none of them starts a migration.
        QCOMPARE(log.lines().size(), 2);
        QVERIFY(!log.contains(kMigratingLine));

        // Once the first instance is gone, the next start proceeds as after a crash.
        running.unlock();
        DatabaseManager::resetSharedForTesting();
        log.clear();
        // Once the lock is free, the plain file left by prepareFile is migrated, as after a crash.
        QVERIFY(!DatabaseManager::shared().isAnotherInstanceRunning());
        QVERIFY(log.contains(kMigratedLine));
        QCOMPARE(clientsNamed("Data"), 1);
    }

    void damagedPlainFileIsToldAndKept_data()
    {
        // Each damaged file appears in two rows: found plain at the start, or sealed between runs
        // and decrypted at the start.
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("encryptedBetweenRuns");
        const QList<redadoro::test::ChangedDatabase> files = redadoro::test::damagedDatabases();
        for (int index = 0; index < files.size(); ++index) {
            QTest::newRow(qPrintable(QStringLiteral("%1, left plain").arg(files.at(index).name)))
                << index << false;
            QTest::newRow(qPrintable(QStringLiteral("%1, decrypted at start").arg(files.at(index).name)))
                << index << true;
        }
    }

    void damagedPlainFileIsToldAndKept()
    {
        QFETCH(int, index);
        QFETCH(bool, encryptedBetweenRuns);
        prepareFile(FileState::Plain);
        // A copy of the sound file serves as the source from which the damaged version is written
        // over the database path.
        const QString sound = QDir(folder()).filePath(QStringLiteral("sound.db"));
        QVERIFY(QFile::copy(databasePath(), sound));
        QVERIFY(redadoro::test::writeChangedDatabase(sound, databasePath(),
                                                     redadoro::test::damagedDatabases().at(index)));
        QFile::remove(sound);
        const QByteArray damaged = fileBytes();
        if (encryptedBetweenRuns) {
            // Damaged while a run had it open, and encrypted at that run's quit under the keyring's key;
            // the next start decrypts it.
            DatabaseFileEncryption(QString::fromUtf8(m_store->item().value_or(QByteArray())))
                .encryptDatabase(databasePath());
            QVERIFY(fileBytes() != damaged);
        }

        // Damage the start's cheap look misses is told by the first read that meets it: here what the
        // dashboard reads first.
        const bool foundAtStart = redadoro::test::damagedDatabases().at(index).foundAtStart;
        // Counts the damage signal sent by a read. Damage found at start must not send it.
        QSignalSpy toldByARead(&DatabaseNotifier::instance(), &DatabaseNotifier::databaseDamaged);
        redadoro::LogCapture log;
        // For damage the start should find, this returns the startup problem. For other damage, a
        // startup problem means the start found damage it should have missed, so this returns
        // nullopt and the test fails. Otherwise it reads what the dashboard reads first and
        // returns the problem that read recorded.
        const auto toldProblem = [&]() -> std::optional<DatabaseManager::StartupProblem> {
            DatabaseManager& manager = DatabaseManager::shared();
            if (foundAtStart)
                return manager.startupProblem();
            if (manager.startupProblem())
                return std::nullopt;
            DatabaseRepository repository;
            repository.getStatistiky(1);
            repository.getFaktury(1, 5);
            return manager.damagedFileProblem();
        };
        DatabaseManager& manager = DatabaseManager::shared();
        const std::optional<DatabaseManager::StartupProblem> problem = toldProblem();
        QVERIFY(problem.has_value());
        QCOMPARE(toldByARead.count(), foundAtStart ? 0 : 1);
        QCOMPARE(problem->title, QStringLiteral("Databáze je poškozená"));
        QVERIFY(problem->message.startsWith(QStringLiteral("Soubor databáze je poškozený.")));
        QVERIFY(problem->message.contains(QStringLiteral("„Importovat databázi“")));
        QVERIFY(problem->message.contains(QDir::toNativeSeparators(databasePath())));
        QVERIFY(!manager.holdsReadableDatabase());
        QVERIFY(!manager.db());
        // The damaged bytes stay as they were; a start never replaces them.
        QCOMPARE(fileBytes(), damaged);
        // Looked at before anything else: a damaged plain file is not even migrated to encryption.
        QCOMPARE(log.contains(kMigratingLine), !foundAtStart && !encryptedBetweenRuns);
        // No journal, WAL or SHM file is left beside the database.
        QCOMPARE(QDir(folder()).entryList({QStringLiteral("zeravoze.db*")}, QDir::Files),
                 QStringList{QStringLiteral("zeravoze.db")});

        // Later reads and writes of the run add nothing: the file is closed.
        DatabaseRepository().getFaktury(1);
        // The file is closed, so the write is refused and returns 0.
        QCOMPARE(DatabaseRepository().addKlient(Klient{.firmaId = 1, .nazev = QStringLiteral("Nový")}), 0);
        QCOMPARE(toldByARead.count(), foundAtStart ? 0 : 1);

        // Kept through a quit and the next start: never replaced by a new empty database. One found
        // plain stays plain; one that was encrypted is encrypted again.
        manager.saveAndEncrypt();
        // A damaged file found plain stays byte for byte. One that was decrypted at start is
        // sealed again at quit, so its bytes differ from the plain damaged ones.
        QCOMPARE(fileBytes() == damaged, !encryptedBetweenRuns);
        QVERIFY(!manager.quitProblem());
        DatabaseManager::resetSharedForTesting();
        QVERIFY(toldProblem().has_value());
        // The second run's read sends the signal again, making two in all.
        QCOMPARE(toldByARead.count(), foundAtStart ? 0 : 2);
        QCOMPARE(fileBytes(), damaged);
    }

    void emptyFileIsTakenAsANewDatabase()
    {
        // SQLite creates the file empty before it writes the schema; a crash between leaves this.
        QVERIFY(QDir().mkpath(folder()));
        QFile file(databasePath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        DatabaseManager& manager = DatabaseManager::shared();
        QVERIFY(!manager.startupProblem());
        QVERIFY(exec("INSERT INTO klienti (nazev) VALUES ('Delta')"));
        QCOMPARE(clientsNamed("Delta"), 1);
    }

    // A temporary file with a hidden name in the data folder is removed by a start.
    void leftoverTemporaryFileIsRemovedAtStart()
    {
        QVERIFY(QDir().mkpath(folder()));
        const QString leftover = QDir(folder()).filePath(QStringLiteral(".zeravoze.db.Ab12Cd.tmp"));
        QFile file(leftover);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("SQLite format 3");
        file.close();
        DatabaseManager::shared();
        QVERIFY(!QFile::exists(leftover));
    }

    // A kill while SQLite wrote a copy into its staging file leaves the copy's journal beside it; a
    // kill while the preferences were written leaves QSettings' temporary file and its lock.
    void leftoversOfAKilledRunAreRemovedAtStart_data()
    {
        // Each row gives the base folder ("data" or "config"), a path under it, and the file's
        // contents.
        QTest::addColumn<QString>("location"); // "data" or "config"
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("contents");
        QTest::newRow("staging copy") << "data"
                                      << ".zaloha.db.redadoro-tmp-Ab12Cd" << QByteArray("SQLite format 3");
        QTest::newRow("staging copy's journal")
            << "data"
            << ".zaloha.db.redadoro-tmp-Ab12Cd-journal" << QByteArray("Faktura 2024001");
        QTest::newRow("staging copy's WAL")
            << "data"
            << ".zeravoze.db.backup.1765700000.redadoro-tmp-x9Y8z7-wal" << QByteArray("WAL");
        QTest::newRow("staging copy's SHM")
            << "data"
            << ".zeravoze.db.backup.1765700000.redadoro-tmp-x9Y8z7-shm" << QByteArray();
        QTest::newRow("preferences' temporary file")
            << "config"
            << "Redadoro/Redadoro.conf.Qm3xZa" << QByteArray("[General]\nhasLaunched=true\n");
        QTest::newRow("preferences' lock naming nobody") << "config"
                                                         << "Redadoro/Redadoro.conf.lock" << QByteArray();
        // Lock contents that name a process that has ended.
        QTest::newRow("preferences' lock of an ended process")
            << "config"
            << "Redadoro/Redadoro.conf.lock" << deadProcessLock();
    }

    void leftoversOfAKilledRunAreRemovedAtStart()
    {
        QFETCH(QString, location);
        QFETCH(QString, name);
        QFETCH(QByteArray, contents);
        // The preferences' path comes from the organization and application names, so both are set
        // to the application's while the start runs and restored afterwards.
        const QString organization = QCoreApplication::organizationName();
        const QString application = QCoreApplication::applicationName();
        QCoreApplication::setOrganizationName(QStringLiteral("Redadoro"));
        QCoreApplication::setApplicationName(QStringLiteral("Redadoro"));
        // "data" means the manager's own folder; anything else means the generic config location.
        const QString base = location == QLatin1String("data")
                                 ? folder()
                                 : QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
        const QString leftover = QDir(base).filePath(name);
        QVERIFY(QDir().mkpath(QFileInfo(leftover).absolutePath()));
        QFile file(leftover);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(contents), contents.size());
        file.close();
        // The preferences themselves stay.
        const QString preferences = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                                    QStringLiteral("/Redadoro/Redadoro.conf");
        QVERIFY(QDir().mkpath(QFileInfo(preferences).absolutePath()));
        QFile kept(preferences);
        QVERIFY(kept.open(QIODevice::WriteOnly));
        kept.write("[General]\nhasLaunched=true\n");
        kept.close();

        DatabaseManager::shared();
        QCoreApplication::setOrganizationName(organization);
        QCoreApplication::setApplicationName(application);
        // The leftover is removed while the preferences beside it stay.
        QVERIFY(!QFile::exists(leftover));
        QVERIFY(QFile::exists(preferences));
        QFile::remove(preferences);
    }

    // The preferences' lock that a running process holds is its own: a start leaves it.
    void preferencesLockHeldByARunningProcessStays()
    {
        const QString organization = QCoreApplication::organizationName();
        const QString application = QCoreApplication::applicationName();
        QCoreApplication::setOrganizationName(QStringLiteral("Redadoro"));
        QCoreApplication::setApplicationName(QStringLiteral("Redadoro"));
        const QString lockPath = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                                 QStringLiteral("/Redadoro/Redadoro.conf.lock");
        QVERIFY(QDir().mkpath(QFileInfo(lockPath).absolutePath()));
        // This process holds the lock for the whole start, so the lock names a live process.
        QLockFile held(lockPath);
        QVERIFY(held.tryLock(0));
        DatabaseManager::shared();
        QCoreApplication::setOrganizationName(organization);
        QCoreApplication::setApplicationName(application);
        QVERIFY(QFile::exists(lockPath));
        held.unlock();
    }

    // What a kill in the middle of a save leaves beside the file: a journal SQLite never plays back
    // (killed before the journal was complete on disk: empty, or with a zero header), or a hot one
    // (killed while the database file was being written). The start rolls the hot one back into the
    // file before anything else, removes the other, and after the quit only the encrypted file is left.
    void journalLeftByAKilledSaveIsGoneAfterStartAndQuit_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("empty journal") << "empty";
        QTest::newRow("journal not yet complete") << "cold";
        QTest::newRow("hot journal, database half written") << "hot";
    }

    void journalLeftByAKilledSaveIsGoneAfterStartAndQuit()
    {
        QFETCH(QString, kind);
        runWithClient("Data");
        // Enough clients that their pages do not fit a cache of two pages.
        for (int i = 0; i < 200; ++i)
            QVERIFY(exec(QByteArray("INSERT INTO klienti (nazev, poznamka) VALUES ('Klient ") +
                         QByteArray::number(i) + "', '" + QByteArray(2000, 'p') + "')"));
        DatabaseManager::resetSharedForTesting();
        const QString journal = databasePath() + QStringLiteral("-journal");

        if (kind == QLatin1String("hot")) {
            // A save whose pages spill into the file before it commits: the journal holds the old
            // pages under a complete header, and the file already some new ones. Both are copied as
            // they are at that moment, as a kill leaves them, and put in place of the file.
            const QString before = QDir(folder()).filePath(QStringLiteral("killed"));
            sqlite3* db = nullptr;
            QCOMPARE(sqlite3_open(QFile::encodeName(databasePath()).constData(), &db), SQLITE_OK);
            // cache_size = 2 forces the spill, and the transaction is left open, so the file
            // already holds new pages while the journal holds the old ones.
            QCOMPARE(sqlite3_exec(db,
                                  "PRAGMA cache_size = 2; BEGIN; UPDATE klienti SET nazev = 'Změněno', "
                                  "poznamka = upper(poznamka)",
                                  nullptr, nullptr, nullptr),
                     SQLITE_OK);
            QVERIFY(QFile::copy(databasePath(), before));
            QVERIFY(QFile::copy(journal, before + QStringLiteral("-journal")));
            // The rollback and close only put the original file right. The copies taken in the
            // middle of the transaction then replace it.
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
            sqlite3_close(db);
            QVERIFY(QFile::remove(databasePath()));
            QVERIFY(QFile::rename(before, databasePath()));
            QVERIFY(QFile::rename(before + QStringLiteral("-journal"), journal));
            QFile hot(journal);
            QVERIFY(hot.open(QIODevice::ReadOnly));
            // A hot journal's first byte is not zero. Without that, SQLite would not play it back
            // and the case would not be tested.
            QVERIFY2(hot.read(1) != QByteArray(1, '\0'), "the journal is not hot");
        } else {
            QFile file(journal);
            QVERIFY(file.open(QIODevice::WriteOnly));
            if (kind == QLatin1String("cold"))
                file.write(QByteArray(4096, '\0') + "Faktura 2024001 Konzultace");
            file.close();
        }

        DatabaseManager& manager = DatabaseManager::shared();
        QVERIFY(!manager.startupProblem());
        // The journal is gone after the start. For the hot case it was rolled back, so no client
        // is named 'Změněno' and all 200 added clients remain.
        QVERIFY(!QFile::exists(journal));
        QCOMPARE(clientsNamed("Data"), 1);
        QCOMPARE(clientsNamed("Změněno"), 0);
        QCOMPARE(clientsNamed("Klient 199"), 1);
        manager.saveAndEncrypt();
        DatabaseManager::resetSharedForTesting();
        // After the quit and reset, only the encrypted file is left: no journal and no lock.
        QCOMPARE(
            QDir(folder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
            QStringList{QStringLiteral("zeravoze.db")});
    }

    // A database copy (an export, a backup) appears under its name in one step, in the database folder
    // and elsewhere; the copy SQLite wrote goes with its journal.
    void databaseCopyAppearsUnderItsNameInOneStep()
    {
        DatabaseManager& manager = DatabaseManager::shared();
        QVERIFY(exec("INSERT INTO klienti (nazev) VALUES ('Foxtrot')"));
        QTemporaryDir elsewhere;
        for (const QString& where : {elsewhere.path(), folder()}) {
            // Records the folder's events, so the test can check that the copy appears under its
            // name in a single step.
            redadoro::test::FolderEvents events(where);
            QVERIFY(events.isWatching());
            const QString copy = QDir(where).filePath(QStringLiteral("zaloha.db"));
            QString error;
            QVERIFY2(manager.writeSnapshot(copy, &error), qPrintable(error));
            const QStringList ofTheCopy =
                events.take().filter(QRegularExpression(QStringLiteral(" zaloha\\.db$")));
            // The only event for the copy's name is its appearance. It is never written in place
            // under that name.
            QCOMPARE(ofTheCopy, QStringList{"new zaloha.db"});
            QVERIFY(QFileInfo(copy).size() > 0);
        }
        // No staging file or journal of the copy is left in the database folder.
        QCOMPARE(
            QDir(folder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
            (QStringList{"zaloha.db", "zeravoze.db", "zeravoze.lock"}));
    }

    // At quit the file is closed before a journal beside it is looked at: one that SQLite would never
    // play back goes before the file is encrypted.
    void quitRemovesAJournalThatIsNotHot()
    {
        DatabaseManager& manager = DatabaseManager::shared();
        QVERIFY(exec("INSERT INTO klienti (nazev) VALUES ('Echo')"));
        const QString journal = databasePath() + QStringLiteral("-journal");
        QFile file(journal);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // 512 zero bytes give a zeroed header, a journal SQLite would never play back. The quit
        // removes it and saves the file with the inserted client.
        file.write(QByteArray(512, '\0'));
        file.close();
        manager.saveAndEncrypt();
        QVERIFY(!QFile::exists(journal));
        DatabaseManager::resetSharedForTesting();
        QCOMPARE(clientsNamed("Echo"), 1);
    }
};

REDADORO_TEST_MAIN(TestDatabaseLifecycle)
#include "TestDatabaseLifecycle.moc"
