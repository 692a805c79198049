#pragma once
// The owner of the process's one SQLite connection and of the database file behind it. Created on
// first use; choosing the folder, locking it against a second instance, getting the key, decrypting
// the file, opening it and bringing the schema up to date all happen then. At quit it encrypts the
// file again, once the keyring is known to hold the key it encrypts with.

#include "DatabaseEncryption.h"
#include "DatabaseFileEncryption.h"

#include <QString>

#include <chrono>
#include <memory>
#include <optional>

class KeyStore;
class QLockFile;
struct sqlite3;

class DatabaseManager
{
public:
    // The one instance; the first call creates it (safe against concurrent first use).
    static DatabaseManager& shared();
    // Closes and drops the shared instance so that the next shared() starts afresh: tests use it to
    // open a prepared file or to start again on an existing one.
    static void resetSharedForTesting();
    // The key store that the next created instance asks for the database key; the desktop keyring
    // when none was set. Tests set an in-memory store before the first shared().
    static void setKeyStore(std::shared_ptr<KeyStore> store);

    // The lock that keeps a second running instance away from the file, in the database folder.
    static inline const QString kLockFileName = QStringLiteral("zeravoze.lock");
    // Left beside the database by a quit that could not encrypt it: the start that encrypts the file
    // tells the user so, once.
    static inline const QString kLeftPlainFileName = QStringLiteral("zeravoze.unencrypted");
    // Time the closed file is left alone before it is encrypted at quit.
    static constexpr std::chrono::milliseconds kCloseSettleDelay{100};

    // A Czech warning for the user at start: why the database stays unencrypted or cannot be used,
    // or that another instance runs. The application shell shows it as an alert.
    struct StartupProblem
    {
        QString title;
        QString message;
    };

    ~DatabaseManager();
    DatabaseManager(const DatabaseManager&) = delete;
    DatabaseManager& operator=(const DatabaseManager&) = delete;

    // The open connection, or null before a successful open and after the connection is closed.
    sqlite3* db() const { return m_db; }
    // Full path of the database file.
    const QString& dbPath() const { return m_dbPath; }

    // Flushes and closes the connection, then encrypts the file unless it is encrypted already.
    // Without a confirmed key it only closes: the file stays as it is, as does a damaged file that was
    // plain at start. The key is used only while the keyring still holds it (an item removed meanwhile
    // gets it again); otherwise, or when the encryption fails, the file stays plain and quitProblem()
    // says why.
    void saveAndEncrypt();

    // What the user has to be told at start, if anything.
    const std::optional<StartupProblem>& startupProblem() const { return m_startupProblem; }
    // What the user is told at start besides: the file an earlier quit left plain is encrypted now.
    const std::optional<StartupProblem>& startupNotice() const { return m_startupNotice; }
    // Why the last saveAndEncrypt() left the database unencrypted; told before the application ends.
    const std::optional<StartupProblem>& quitProblem() const { return m_quitProblem; }
    // True when another running instance holds the database: this one touched nothing.
    bool isAnotherInstanceRunning() const { return m_anotherInstanceRunning; }
    // True when this run must not use the database at all: another instance holds it, or the lock
    // that keeps one away cannot be taken. Nothing was opened; the shell shows startupProblem() and exits.
    bool isBlocked() const { return m_blocked; }

    // Whole-file steps for synchronization, export, import and backups (DatabaseSnapshot.cpp).
    // A consistent copy of the open database written to path through SQLite's backup: a temporary
    // file in the database folder, flushed, then given the target's name in that folder or copied
    // there elsewhere through a temporary file: a new target appears in one step, an existing one is
    // replaced whole by a rename. Readable by the owner only. False with a Czech reason when it fails; the
    // target is then left as it was. The live database file, its journal files, the lock or a temporary file
    // of the encryption can never be the target: the write is refused with a Czech reason.
    bool writeSnapshot(const QString& path, QString* error = nullptr);
    // Whether path (symbolic links followed) is the open database file or one of the files that
    // belong to it while it is open.
    bool isLiveDatabaseFile(const QString& path) const;
    // Closes the connection, renames replacement (a checked database file in the database folder)
    // over the database file and opens it again; the notifier then tells the screens to reload. When
    // the rename fails, the old file is opened again and false is returned.
    bool replaceDatabaseFile(const QString& replacement, QString* error = nullptr);
    // Changes whenever a row changes through the connection or the file is replaced: a run that
    // compares two readings knows whether the database stayed as its snapshot saw it.
    qint64 changeCount() const;
    // True when the open connection reads a sound database: false while the file could not be
    // decrypted or was found damaged at its open, when SQLite can read nothing of it. A backup of such
    // a file is a copy of its bytes, not a snapshot.
    bool holdsReadableDatabase() const;

    // Called with the result code of a failed prepare or step on the connection, once the statement
    // is finalized. A code that says the file is damaged (SQLITE_CORRUPT, SQLITE_NOTADB) closes the
    // connection, so that nothing more is read from the file or written into it, and the notifier
    // tells the application once; the file then stays as a start that finds it damaged leaves it.
    // Any other code is left to the caller.
    void noticeFailure(int resultCode);
    // The Czech alert for a damaged database file, told at start or at the first read or write that
    // meets the damage.
    StartupProblem damagedFileProblem() const;

private:
    DatabaseManager();

    // Takes the single-instance lock in the folder; false, with the problem reported, when another
    // running instance holds it or the lock file cannot be made.
    bool takeLock(const QString& folder);
    // A plain file left by a crash or a failed encryption at quit is encrypted before it is used.
    void migratePlainFile();
    // Decrypts the file in place for this run when it is encrypted.
    void prepareDatabaseForAccess();
    void reportKeyProblem(const DatabaseEncryption::KeyResult& result);
    void reportProblem(const QString& title, const QString& message);
    void flushAndClose();
    // True when the keyring holds the key of this run, stored again if its item was gone. Otherwise the
    // file must not be encrypted with it: the reason is kept for the user.
    bool keyringHoldsKey();
    // The quit leaves the file plain: the user is told why, and the next start that encrypts it too.
    void leavePlain(const QString& reason);
    QString leftPlainMarkerPath() const;

    // The folder that holds the database, created when missing (readable by the owner only).
    static QString chooseFolder();
    // Opens m_dbPath and, on success, brings the schema up to date. The file must be a plain SQLite
    // file by then: steps that make it so run before this. lookedAtFile: the start looked at the plain
    // file already, before its migration and decryption gave back the same bytes.
    void open(bool lookedAtFile = false);
    // Closes the connection if it is open; the file is left as it is.
    void close();
    // The start's cheap look at a plain file before it is opened: a damaged file is told to the user
    // and left unopened, so that nothing, not even the schema step, writes into it. True when it is.
    bool refuseDamagedFile();
    // Removes the journal, WAL and SHM files beside the file that hold nothing SQLite will read again:
    // a journal that is not hot, and (unless walInUse) an empty WAL and an SHM without a WAL. Only
    // while no connection is open, or once the open one has read the file.
    void removeLeftoverJournalFiles(bool walInUse);
    bool isInWalMode() const;

    void initializeDatabase();
    void addColumnIfNotExists(const QString& table, const QString& column, const QString& type);
    void createDefaultFirma();
    // One statement without parameters or result rows; failures are printed and otherwise ignored.
    void executeQuery(const QString& sql);

    sqlite3* m_db = nullptr;
    QString m_dbPath;
    // Present only with a key that the keyring confirmed; without it nothing is encrypted or decrypted.
    std::optional<DatabaseFileEncryption> m_fileEncryption;
    // The confirmed key's text and the store that gave it, to check at quit that the keyring still has it.
    QString m_keyText;
    std::shared_ptr<KeyStore> m_keyStore;
    std::unique_ptr<QLockFile> m_lock;
    std::optional<StartupProblem> m_startupProblem;
    std::optional<StartupProblem> m_startupNotice;
    std::optional<StartupProblem> m_quitProblem;
    bool m_anotherInstanceRunning = false;
    bool m_blocked = false;
    qint64 m_replacements = 0;
    bool m_damaged = false;
    bool m_damageTold = false;
    // The file was a plain database at start: damaged, it is left plain through the quit as well.
    bool m_foundPlain = false;
};
