#include "DatabaseManager.h"

#include "AtomicFileCopy.h"
#include "DatabaseFileCheck.h"
#include "DatabaseNotifier.h"
#include "DatabaseSchema.h"
#include "FileEncryptionError.h"
#include "KeyStore.h"
#include "Log.h"
#include "OwnerlessLock.h"
#include "QtKeychainKeyStore.h"
#include "SettingsFileLeftovers.h"
#include "SqliteErrorText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QStandardPaths>
#include <QStringList>

#include <sqlite3.h>

#include <unistd.h>

#include <memory>
#include <mutex>
#include <thread>

using redadoro::printLine;

namespace {
const QString kFolderName = QStringLiteral("Zeravoze");
const QString kFileName = QStringLiteral("zeravoze.db");

std::mutex sharedMutex;
std::unique_ptr<DatabaseManager> sharedInstance;
std::shared_ptr<KeyStore> injectedKeyStore;

constexpr QFileDevice::Permissions kOwnerOnlyFolder =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
constexpr QFileDevice::Permissions kOwnerOnlyFile = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
// Qt reports the owner's bits twice, as "owner" and as "user" bits; the mode is in these.
constexpr QFileDevice::Permissions kOwnerGroupOtherBits =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner | QFileDevice::ReadGroup |
    QFileDevice::WriteGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::WriteOther |
    QFileDevice::ExeOther;

const QString kKeyringAdvice =
    QStringLiteral("Zkontrolujte, že klíčenka (GNOME Keyring nebo KWallet) běží a je "
                   "odemčená, a spusťte Redadoro znovu.");

std::shared_ptr<KeyStore> keyStoreForNewInstance()
{
    if (!injectedKeyStore)
        injectedKeyStore = std::make_shared<QtKeychainKeyStore>(DatabaseEncryption::keychainService,
                                                                DatabaseEncryption::keychainAccount);
    return injectedKeyStore;
}

// Why the lock file cannot be written, in the system's words (QLockFile does not say).
QString lockFileProblem(const QString& path)
{
    const bool existed = QFileInfo::exists(path);
    QFile probe(path);
    if (!probe.open(QIODevice::WriteOnly | QIODevice::Append))
        return probe.errorString();
    probe.close();
    if (!existed)
        probe.remove();
    return QStringLiteral("neznámá chyba");
}

// A file that exists with content that is not a plain SQLite database. An empty file is not one of
// them: SQLite creates it empty and takes it as a new database, so it holds nothing to lose.
bool holdsEncryptedData(const QString& path)
{
    return DatabaseFileEncryption::isEncrypted(path) && QFileInfo(path).size() > 0;
}

// "CREATE TABLE IF NOT EXISTS name (" with one definition per line, indented by four spaces.
QString createTableSql(const QString& table, const QStringList& definitions)
{
    return QStringLiteral("CREATE TABLE IF NOT EXISTS ") + table + QStringLiteral(" (\n    ") +
           definitions.join(QStringLiteral(",\n    ")) + QStringLiteral("\n)");
}

QString sqliteMessage(sqlite3* handle)
{
    return QString::fromUtf8(sqlite3_errmsg(handle));
}

// A rollback journal SQLite will never play back: empty, or with a zero first byte. SQLite gives the
// journal its header, which starts with a byte that is not zero, only once the old pages in it are on
// disk, and writes to the database file only after that: a save killed earlier changed nothing in the
// file, and its journal holds nothing but copies of the data. One that cannot be read may be played
// back.
bool isColdJournal(const QString& path)
{
    QFile journal(path);
    if (!journal.open(QIODevice::ReadOnly))
        return false;
    char first = 0;
    const qint64 got = journal.read(&first, 1);
    return got == 0 || (got == 1 && first == 0);
}

// The names SQLite gives the files beside the database: the path as given and, when it is a symbolic
// link, the file it points to (SQLite keeps its journal beside that).
QStringList databaseNames(const QString& path)
{
    QStringList names{path};
    const QString target = QFileInfo(path).canonicalFilePath();
    if (!target.isEmpty() && target != QFileInfo(path).absoluteFilePath())
        names << target;
    return names;
}
} // namespace

DatabaseManager& DatabaseManager::shared()
{
    // Getting the key waits for the keyring in a local event loop. Anything that loop delivers must
    // not ask for the database again: that would wait on this very lock for ever.
    static thread_local bool creating = false;
    if (creating)
        qFatal("DatabaseManager::shared() was called again while the database was being opened");
    std::lock_guard lock(sharedMutex);
    if (!sharedInstance) {
        creating = true;
        sharedInstance.reset(new DatabaseManager);
        creating = false;
    }
    return *sharedInstance;
}

void DatabaseManager::resetSharedForTesting()
{
    std::lock_guard lock(sharedMutex);
    sharedInstance.reset();
}

void DatabaseManager::setKeyStore(std::shared_ptr<KeyStore> store)
{
    std::lock_guard lock(sharedMutex);
    injectedKeyStore = std::move(store);
}

// Called with sharedMutex held (from shared()).
DatabaseManager::DatabaseManager()
{
    const QString folder = chooseFolder();
    m_dbPath = QDir(folder).filePath(kFileName);

    // Before the keyring is asked or the file touched: two instances could each create a key, or
    // one could encrypt the file under the other's open connection.
    if (!takeLock(folder))
        return;
    // Only an interrupted encryption or decryption leaves these; they may hold plain data.
    DatabaseFileEncryption::removeLeftoverTemporaryFiles(m_dbPath);
    // With the lock held no other run of ours writes in this folder: every temporary file of ours in
    // it was left by a run that was killed (copies of the data among them).
    fileops::removeTemporaryFiles(folder);
    // The preferences are ours alone too once the lock is held.
    SettingsFileLeftovers::remove();

    m_foundPlain = QFileInfo(m_dbPath).isFile() && !DatabaseFileEncryption::isEncrypted(m_dbPath);
    // An encrypted file proves that a key was made before: when the keyring does not give it, a new
    // key would never open the file, and written over a locked item it would lose the data for good.
    m_keyStore = keyStoreForNewInstance();
    bool lookedAtFile = false;
    const DatabaseEncryption::KeyResult key = DatabaseEncryption::getOrCreateEncryptionKey(
        *m_keyStore, holdsEncryptedData(m_dbPath) ? DatabaseEncryption::NewKey::Forbidden
                                                  : DatabaseEncryption::NewKey::Allowed);
    if (key.key) {
        m_fileEncryption.emplace(*key.key);
        m_keyText = *key.key;
        // A plain file is looked at before it is migrated: a damaged one encrypted could not be rescued
        // with SQLite's own tools any more.
        lookedAtFile = m_foundPlain;
        if (!refuseDamagedFile()) {
            migratePlainFile();
            prepareDatabaseForAccess();
        }
    } else {
        // No file is encrypted, migrated or decrypted under a key the keyring did not confirm.
        reportKeyProblem(key);
    }

    // The file has to be plain SQLite when it is opened: anything that turns a stored file into one
    // belongs between choosing the folder and this open. A file that stayed encrypted is opened
    // too; SQLite refuses every statement on it and changes nothing.
    open(lookedAtFile);
}

DatabaseManager::~DatabaseManager()
{
    close();
}

bool DatabaseManager::takeLock(const QString& folder)
{
    const QString lockPath = QDir(folder).filePath(kLockFileName);
    m_lock = std::make_unique<QLockFile>(lockPath);
    // Never stale by age: the application may run for days. A lock left by a process that died is
    // recognized by its process id and taken over.
    m_lock->setStaleLockTime(0);
    bool locked = m_lock->tryLock(0);
    if (!locked && m_lock->error() == QLockFile::LockFailedError) {
        // Left by a process killed between creating a lock file and writing its id into it: QLockFile
        // cannot tell whose it is and would refuse every later start. That holds for the lock itself and
        // for the guard QLockFile takes while it takes over a dead process's lock: an empty guard keeps
        // that takeover from happening.
        bool removed = false;
        for (const QString& path : {lockPath + QStringLiteral(".rmlock"), lockPath}) {
            if (isOwnerlessLock(path)) {
                printLine(QStringLiteral("⚠️ Odstraňuji zámek databáze, který nikomu nepatří"));
                removed = QFile::remove(path) || removed;
            }
        }
        if (removed)
            locked = m_lock->tryLock(0);
    }
    if (locked) {
        // Taking over a dead process's lock, QLockFile first takes a second lock beside it
        // ("zeravoze.lock.rmlock"); a process killed in between leaves that one behind for good.
        // Holding the lock now, take that one over too when its owner is gone, and drop it.
        QLockFile takeOverGuard(lockPath + QStringLiteral(".rmlock"));
        takeOverGuard.setStaleLockTime(0);
        if (takeOverGuard.tryLock(0))
            takeOverGuard.unlock();
        return true;
    }
    m_blocked = true;
    if (m_lock->error() == QLockFile::LockFailedError) {
        m_anotherInstanceRunning = true;
        printLine(QStringLiteral("❌ Redadoro už běží, databázi nechávám beze změny"));
        reportProblem(QStringLiteral("Redadoro už běží"),
                      QStringLiteral("Aplikace Redadoro je už spuštěná. S databází smí pracovat jen jedna "
                                     "spuštěná aplikace, aby se nepoškodila. Pokračujte v okně, které je "
                                     "už otevřené; toto spuštění se ukončí."));
        return false;
    }
    // Without the lock a second instance could not be kept away, and a folder that takes no lock file
    // cannot take the decrypted database either: nothing is opened.
    const QString cause = lockFileProblem(lockPath);
    printLine(QStringLiteral("❌ Zámek databáze nelze vytvořit: ") + folder + QStringLiteral(" (") + cause +
              QStringLiteral(")"));
    reportProblem(QStringLiteral("Databázi nelze otevřít"),
                  QStringLiteral("Ve složce databáze nelze vytvořit zámek, který brání souběžné práci dvou "
                                 "spuštěných aplikací s toutéž databází (%1). Aplikace proto databázi "
                                 "neotevře a ukončí se; soubor zůstává beze změny.\n\nSložka: %2")
                      .arg(cause, QDir::toNativeSeparators(folder)));
    return false;
}

void DatabaseManager::migratePlainFile()
{
    if (!QFileInfo(m_dbPath).isFile() || DatabaseFileEncryption::isEncrypted(m_dbPath)) {
        // The file was encrypted after all (by a later quit, or from a backup): nothing is left to tell.
        QFile::remove(leftPlainMarkerPath());
        return;
    }
    printLine(QStringLiteral("🔄 Migruji databázi na šifrování..."));
    try {
        m_fileEncryption->encryptDatabase(m_dbPath);
        printLine(QStringLiteral("✅ Databáze byla zašifrována"));
        if (QFile::remove(leftPlainMarkerPath()))
            m_startupNotice = StartupProblem{
                QStringLiteral("Databáze je zašifrovaná"),
                QStringLiteral(
                    "Při minulém ukončení zůstala databáze nešifrovaná. Nyní je opět zašifrovaná.")};
    } catch (const FileEncryptionError& error) {
        printLine(QStringLiteral("❌ Chyba při šifrování databáze: ") + error.description());
        // A plain file left by a full disk at quit fails here at every start until the cause is gone.
        reportProblem(QStringLiteral("Databáze není šifrovaná"),
                      QStringLiteral("Soubor databáze zůstal z minulého spuštění nešifrovaný a nyní ho "
                                     "nelze zašifrovat: %1\n\nDatabáze proto v tomto spuštění zůstává "
                                     "nešifrovaná; při ukončení se ji aplikace pokusí zašifrovat znovu. "
                                     "Uvolněte místo na disku nebo opravte práva ke složce a spusťte "
                                     "Redadoro znovu.\n\nSoubor: %2")
                          .arg(error.description(), QDir::toNativeSeparators(m_dbPath)));
    }
}

void DatabaseManager::prepareDatabaseForAccess()
{
    if (!DatabaseFileEncryption::isEncrypted(m_dbPath))
        return;
    try {
        m_fileEncryption->decryptDatabase(m_dbPath);
        printLine(QStringLiteral("✅ Databáze dešifrována pro přístup"));
    } catch (const FileEncryptionError& error) {
        printLine(QStringLiteral("❌ Chyba při dešifrování: ") + error.description());
        if (!holdsEncryptedData(m_dbPath))
            return;
        QString reason;
        switch (error.kind()) {
        case FileEncryptionError::Kind::Authentication:
        case FileEncryptionError::Kind::CombinedForm:
            reason = QStringLiteral("Soubor databáze nelze dešifrovat klíčem uloženým v klíčence: je "
                                    "zašifrovaný jiným klíčem, nebo je jeho obsah poškozený.");
            break;
        case FileEncryptionError::Kind::Read:
            reason = QStringLiteral("Soubor databáze nelze přečíst.");
            break;
        case FileEncryptionError::Kind::Write:
            reason = QStringLiteral("Dešifrovanou databázi nelze zapsat na disk (například je disk plný "
                                    "nebo je složka jen pro čtení).");
            break;
        case FileEncryptionError::Kind::Key:
        case FileEncryptionError::Kind::Cipher:
        case FileEncryptionError::Kind::Random:
            reason = QStringLiteral("Dešifrování selhalo kvůli chybě šifrovací knihovny.");
            break;
        }
        reportProblem(QStringLiteral("Databázi nelze dešifrovat"),
                      reason + QStringLiteral(" Soubor zůstává beze změny a aplikace z něj nezobrazí žádná "
                                              "data.\n\nSoubor: %1\nPříčina: %2")
                                   .arg(QDir::toNativeSeparators(m_dbPath), error.description()));
    }
}

void DatabaseManager::reportKeyProblem(const DatabaseEncryption::KeyResult& result)
{
    using KeyProblem = DatabaseEncryption::KeyProblem;
    QString reason;
    switch (result.problem) {
    case KeyProblem::ItemUnreadable:
        reason = QStringLiteral("Položka s klíčem k databázi v klíčence existuje, ale nelze ji přečíst (%1). "
                                "Aby se neztratil přístup k datům, nový klíč se přes ni nezapisuje.");
        break;
    case KeyProblem::KeyNotKept:
        reason = QStringLiteral("Nový klíč k databázi se nepodařilo bezpečně uložit do klíčenky (%1).");
        break;
    case KeyProblem::NoRandom: reason = QStringLiteral("Nový klíč k databázi nelze vytvořit (%1)."); break;
    case KeyProblem::KeyMissing:
        reason = QStringLiteral("Klíč k databázi nebyl v klíčence nalezen (%1), přestože databáze je "
                                "zašifrovaná, takže klíč byl dříve vytvořen. Nový klíč se nevytváří, protože "
                                "by zašifrovanou databázi nikdy neotevřel, a klíčenka zůstává beze změny.");
        break;
    case KeyProblem::KeyringFailed:
    case KeyProblem::None: reason = QStringLiteral("Klíč k databázi nelze získat z klíčenky (%1)."); break;
    }
    reason = reason.arg(result.detail);

    if (holdsEncryptedData(m_dbPath)) {
        printLine(
            QStringLiteral("❌ Klíč k databázi není k dispozici, zašifrovanou databázi nelze otevřít: ") +
            result.detail);
        const QString advice =
            result.problem == KeyProblem::KeyMissing
                ? QStringLiteral("Zkontrolujte, že běží a je odemčená klíčenka, ve které byl klíč uložen, a "
                                 "spusťte Redadoro znovu. Chcete-li začít s novou prázdnou databází, "
                                 "přesuňte soubor databáze jinam.\n\nSoubor: ") +
                      QDir::toNativeSeparators(m_dbPath)
                : kKeyringAdvice;
        reportProblem(QStringLiteral("Databázi nelze otevřít"),
                      reason +
                          QStringLiteral(" Databáze je zašifrovaná a bez klíče ji nelze otevřít; soubor "
                                         "zůstává beze změny.\n\n") +
                          advice);
    } else {
        printLine(QStringLiteral(
                      "⚠️ Klíč k databázi není k dispozici, databáze zůstává nešifrovaná: ") +
                  result.detail);
        reportProblem(QStringLiteral("Databáze není šifrovaná"),
                      reason +
                          QStringLiteral(" Databáze proto v tomto spuštění zůstává nešifrovaná a při "
                                         "ukončení se nezašifruje.\n\n") +
                          kKeyringAdvice);
    }
}

// The first problem of a start is the one the user is told about; later ones follow from it.
void DatabaseManager::reportProblem(const QString& title, const QString& message)
{
    if (!m_startupProblem)
        m_startupProblem = StartupProblem{title, message};
}

void DatabaseManager::saveAndEncrypt()
{
    m_quitProblem.reset();
    if (!m_fileEncryption) {
        // No confirmed key in this run, or another instance owns the file: close, encrypt nothing.
        flushAndClose();
        return;
    }
    if (m_damaged && m_foundPlain) {
        // Kept as the user had it, for a rescue with SQLite's own tools.
        flushAndClose();
        printLine(QStringLiteral("⚠️ Poškozená databáze zůstává nešifrovaná a beze změny"));
        return;
    }
    printLine(QStringLiteral("🔒 Ukládám a šifruji databázi..."));
    flushAndClose();
    std::this_thread::sleep_for(kCloseSettleDelay);
    // Only the encrypted file stays: a journal beside it would keep copies of the data in plain form.
    removeLeftoverJournalFiles(false);
    if (DatabaseFileEncryption::isEncrypted(m_dbPath)) {
        printLine(QStringLiteral("✅ Databáze je již zašifrovaná"));
        return;
    }
    // Encrypted under a key that is nowhere else, the data could never be opened again.
    if (!keyringHoldsKey())
        return;
    try {
        m_fileEncryption->encryptDatabase(m_dbPath);
        printLine(QStringLiteral("✅ Databáze uložena a zašifrována"));
        QFile::remove(leftPlainMarkerPath());
    } catch (const FileEncryptionError& error) {
        printLine(QStringLiteral("❌ Chyba při šifrování: ") + error.description());
        leavePlain(
            QStringLiteral("Databázi se při ukončení nepodařilo zašifrovat: %1\n\nData zůstávají "
                           "na disku nešifrovaná až do příštího spuštění, které je zašifruje. Uvolněte "
                           "místo na disku nebo opravte práva ke složce databáze.")
                .arg(error.description()));
    }
}

bool DatabaseManager::keyringHoldsKey()
{
    using KeptKey = DatabaseEncryption::KeptKey;
    const DatabaseEncryption::KeepResult kept = DatabaseEncryption::keepKey(*m_keyStore, m_keyText);
    QString reason;
    switch (kept.kept) {
    case KeptKey::Held: return true;
    case KeptKey::StoredAgain:
        printLine(QStringLiteral("🔑 Klíč k databázi v klíčence chyběl, byl do ní znovu uložen"));
        return true;
    case KeptKey::NotStored:
        reason = QStringLiteral("Klíč k databázi z klíčenky zmizel a znovu ho do ní uložit nelze (%1).")
                     .arg(kept.detail);
        break;
    case KeptKey::KeyringFailed:
        reason = QStringLiteral("Klíč k databázi nelze v klíčence ověřit (%1).").arg(kept.detail);
        break;
    case KeptKey::ItemUnreadable:
        reason = QStringLiteral("Položka s klíčem k databázi v klíčence existuje, ale nelze ji přečíst (%1). "
                                "Nepřepisuje se.")
                     .arg(kept.detail);
        break;
    case KeptKey::OtherKey:
        reason = QStringLiteral("V klíčence je pod jménem klíče k databázi uložen jiný klíč, než se kterým "
                                "aplikace běží. Nepřepisuje se.");
        break;
    }
    printLine(QStringLiteral("❌ Klíč k databázi v klíčence není, databáze zůstává nešifrovaná: ") +
              kept.detail);
    leavePlain(reason +
               QStringLiteral(" Zašifrovaná klíčem, který není uložen nikde jinde, by databáze už nešla "
                              "otevřít, proto zůstává na disku nešifrovaná.\n\n") +
               kKeyringAdvice + QStringLiteral(" Databáze se pak zašifruje."));
    return false;
}

void DatabaseManager::leavePlain(const QString& reason)
{
    m_quitProblem =
        StartupProblem{QStringLiteral("Databáze zůstává nešifrovaná"),
                       reason + QStringLiteral("\n\nSoubor: ") + QDir::toNativeSeparators(m_dbPath)};
    // Empty, so that it is made even on a full disk; when even that fails, the next start encrypts the
    // file all the same, only without the word.
    QFile marker(leftPlainMarkerPath());
    if (marker.open(QIODevice::WriteOnly))
        marker.close();
}

QString DatabaseManager::leftPlainMarkerPath() const
{
    return QFileInfo(m_dbPath).dir().filePath(kLeftPlainFileName);
}

void DatabaseManager::flushAndClose()
{
    if (!m_db)
        return;
    // Results ignored: on a file SQLite cannot read they fail, and closing is all that is left.
    sqlite3_exec(m_db, "PRAGMA synchronous = FULL", nullptr, nullptr, nullptr);
    sqlite3_exec(m_db, "PRAGMA wal_checkpoint(FULL)", nullptr, nullptr, nullptr);
    close();
}

QString DatabaseManager::chooseFolder()
{
    // Linux has no cloud container that the desktop keeps in step by itself, so the data folder of
    // the user is always the place; the line says so as the other branch would say where it went.
    printLine(QStringLiteral("⚠️ iCloud není dostupný, používám lokální úložiště"));
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    const QString folder = QDir(base).filePath(kFolderName);
    if (!QFileInfo::exists(folder)) {
        // The database lies unencrypted in this folder while the application runs: keep others out
        // from the moment the folder exists.
        QDir().mkpath(base);
        QDir().mkdir(folder, kOwnerOnlyFolder);
    } else if (QFileInfo(folder).isDir() &&
               (QFile::permissions(folder) & kOwnerGroupOtherBits) != kOwnerOnlyFolder) {
        // A folder made by hand or by an older build keeps its mode otherwise.
        if (!QFile::setPermissions(folder, kOwnerOnlyFolder))
            printLine(
                QStringLiteral("⚠️ Složce databáze nelze nastavit přístup jen pro vlastníka: ") +
                folder);
    }
    return folder;
}

void DatabaseManager::open(bool lookedAtFile)
{
    if (lookedAtFile ? m_damaged : refuseDamagedFile())
        return;
    sqlite3* handle = nullptr;
    // A file that stayed encrypted is opened read-only: SQLite would otherwise play a hot journal
    // beside it back into the encrypted bytes before it found out that they are no database.
    const int flags =
        holdsEncryptedData(m_dbPath) ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    if (sqlite3_open_v2(m_dbPath.toUtf8().constData(), &handle, flags, nullptr) != SQLITE_OK) {
        const QString message = redadoro::sqliteErrorText(sqlite3_extended_errcode(handle));
        printLine(QStringLiteral("Nepodařilo se otevřít databázi: ") + message);
        sqlite3_close(handle);
        reportProblem(QStringLiteral("Databázi nelze otevřít"),
                      QStringLiteral("Soubor databáze nelze otevřít, aplikace nezobrazí žádná data.\n\n"
                                     "Soubor: %1\nPodrobnosti: %2")
                          .arg(QDir::toNativeSeparators(m_dbPath), message));
        return;
    }
    m_db = handle;
    // SQLite creates a new file by the process's umask; the data is for the owner only. Journal files
    // take the database file's mode, so this comes before the first statement.
    QFile::setPermissions(m_dbPath, kOwnerOnlyFile);
    // The first read of the file makes SQLite roll back a hot journal left by a kill; only then is a
    // journal still beside the file one that SQLite never plays back.
    const int read = sqlite3_exec(m_db, "SELECT COUNT(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    if (read == SQLITE_OK)
        removeLeftoverJournalFiles(isInWalMode());
    noticeFailure(read);
    initializeDatabase();
}

bool DatabaseManager::refuseDamagedFile()
{
    // An encrypted file that stayed encrypted has been told about already.
    const bool plain = QFileInfo(m_dbPath).isFile() && !DatabaseFileEncryption::isEncrypted(m_dbPath);
    const std::optional<QString> damage = plain ? DatabaseFileCheck::damage(m_dbPath) : std::nullopt;
    m_damaged = damage.has_value();
    if (!m_damaged)
        return false;
    printLine(QStringLiteral("❌ Databáze je poškozená, neotevírá se: ") + *damage);
    const StartupProblem problem = damagedFileProblem();
    reportProblem(problem.title, problem.message);
    return true;
}

DatabaseManager::StartupProblem DatabaseManager::damagedFileProblem() const
{
    return {QStringLiteral("Databáze je poškozená"),
            QStringLiteral("Soubor databáze je poškozený. Aplikace z něj nezobrazí žádná data a "
                           "nic do něj nezapíše; soubor zůstává beze změny a nový prázdný se místo něj "
                           "nevytváří.\n\nData obnovíte ze zálohy: na obrazovce Synchronizace zvolte "
                           "„Importovat databázi“ a vyberte zálohu, například soubor "
                           "zeravoze.db.backup.… v téže složce nebo svůj export. Poškozený soubor se "
                           "přitom uloží jako záloha.\n\nSoubor: %1")
                .arg(QDir::toNativeSeparators(m_dbPath))};
}

void DatabaseManager::noticeFailure(int resultCode)
{
    const int primary = resultCode & 0xff;
    // A file that stayed encrypted fails every statement so, and has been told about at start.
    if ((primary != SQLITE_CORRUPT && primary != SQLITE_NOTADB) || !holdsReadableDatabase())
        return;
    // The start looks only at the header and the schema; damage in the data shows first here. From
    // now on the file is left as a start that finds it damaged leaves it: closed, with no more
    // writes that could spread the damage, and kept byte for byte by backups and imports.
    printLine(QStringLiteral("❌ Databáze je poškozená, dál se z ní nečte a nic se do ní nezapisuje: ") +
              redadoro::sqliteErrorText(resultCode));
    m_damaged = true;
    close();
    if (m_damageTold)
        return;
    m_damageTold = true;
    emit DatabaseNotifier::instance().databaseDamaged();
}

bool DatabaseManager::holdsReadableDatabase() const
{
    return m_db && !m_damaged && !DatabaseFileEncryption::isEncrypted(m_dbPath);
}

bool DatabaseManager::isInWalMode() const
{
    sqlite3_stmt* statement = nullptr;
    bool wal = false;
    if (sqlite3_prepare_v2(m_db, "PRAGMA journal_mode", -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW)
        wal = qstricmp(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)), "wal") == 0;
    sqlite3_finalize(statement);
    return wal;
}

void DatabaseManager::removeLeftoverJournalFiles(bool walInUse)
{
    for (const QString& database : databaseNames(m_dbPath)) {
        const QString journal = database + QStringLiteral("-journal");
        if (QFileInfo(journal).isFile() && isColdJournal(journal)) {
            printLine(QStringLiteral("🧹 Odstraňuji nedokončený žurnál databáze"));
            QFile::remove(journal);
        }
        // A WAL the connection uses holds saved data; a closed one that is not empty holds data that
        // is not in the file yet, and is read again at the next start.
        if (walInUse)
            continue;
        const QString wal = database + QStringLiteral("-wal");
        if (QFileInfo(wal).isFile() && QFileInfo(wal).size() == 0)
            QFile::remove(wal);
        if (!QFileInfo::exists(wal))
            QFile::remove(database + QStringLiteral("-shm"));
    }
}

void DatabaseManager::close()
{
    if (!m_db)
        return;
    sqlite3_close(m_db);
    m_db = nullptr;
}

void DatabaseManager::initializeDatabase()
{
    for (const DatabaseSchema::Table& table : DatabaseSchema::tables()) {
        const QString name = QString::fromLatin1(table.name);
        executeQuery(createTableSql(name, table.definitions));
        // Files from before these columns existed get them here; a current file already has them.
        for (const QString& column : table.laterColumns)
            addColumnIfNotExists(name, column, DatabaseSchema::declaredType(table, column));
    }
    // An index is no change to the tables: a file that has them opens in every build, and one without
    // them gets them here.
    for (const DatabaseSchema::Index& index : DatabaseSchema::indexes())
        executeQuery(QStringLiteral("CREATE INDEX IF NOT EXISTS %1\nON %2 (%3)")
                         .arg(QString::fromLatin1(index.name), QString::fromLatin1(index.table),
                              QString::fromLatin1(index.columns)));
    createDefaultFirma();
}

void DatabaseManager::addColumnIfNotExists(const QString& table, const QString& column, const QString& type)
{
    if (!m_db)
        return;
    // Asked first, so that a start on an up-to-date file tries no ALTER that SQLite would refuse.
    sqlite3_stmt* statement = nullptr;
    bool present = false;
    if (sqlite3_prepare_v2(m_db, "SELECT 1 FROM pragma_table_info(?1) WHERE name = ?2", -1, &statement,
                           nullptr) == SQLITE_OK) {
        const QByteArray tableName = table.toUtf8();
        const QByteArray columnName = column.toUtf8();
        sqlite3_bind_text(statement, 1, tableName.constData(), int(tableName.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(statement, 2, columnName.constData(), int(columnName.size()), SQLITE_TRANSIENT);
        present = sqlite3_step(statement) == SQLITE_ROW;
    }
    sqlite3_finalize(statement);
    if (present)
        return;
    executeQuery(QStringLiteral("ALTER TABLE ") + table + QStringLiteral(" ADD COLUMN ") + column +
                 QStringLiteral(" ") + type);
}

void DatabaseManager::createDefaultFirma()
{
    // A user who emptied the company table gets a fresh default company on the next start, so every
    // screen always has a company to work in.
    if (!m_db)
        return;
    sqlite3_stmt* statement = nullptr;
    bool empty = false;
    int result = sqlite3_prepare_v2(m_db, "SELECT COUNT(*) FROM firmy", -1, &statement, nullptr);
    if (result == SQLITE_OK)
        result = sqlite3_step(statement);
    if (result == SQLITE_ROW)
        empty = sqlite3_column_int64(statement, 0) == 0;
    sqlite3_finalize(statement);
    noticeFailure(result);
    if (empty)
        executeQuery(QStringLiteral("INSERT INTO firmy (nazev, sazba_dph, aktivni)\n"
                                    "VALUES ('Moje firma', 21.0, 1)"));
}

void DatabaseManager::executeQuery(const QString& sql)
{
    if (!m_db)
        return;
    sqlite3_stmt* statement = nullptr;
    const int prepared = sqlite3_prepare_v2(m_db, sql.toUtf8().constData(), -1, &statement, nullptr);
    if (prepared != SQLITE_OK) {
        printLine(QStringLiteral("Chyba při přípravě dotazu: ") + sqliteMessage(m_db));
        sqlite3_finalize(statement);
        noticeFailure(prepared);
        return;
    }
    const int stepped = sqlite3_step(statement);
    if (stepped != SQLITE_DONE)
        printLine(QStringLiteral("Chyba při spuštění dotazu: ") + sqliteMessage(m_db));
    sqlite3_finalize(statement);
    noticeFailure(stepped);
}
