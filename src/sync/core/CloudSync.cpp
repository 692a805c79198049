#include "CloudSync.h"

#include "AtomicFileCopy.h"
#include "AtomicWrite.h"
#include "DatabaseFileCheck.h"
#include "DatabaseManager.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutex>
#include <QMutexLocker>
#include <QPointer>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QThreadPool>
#include <QTimer>

#include <openssl/evp.h>
#include <sqlite3.h>

#include <chrono>
#include <initializer_list>
#include <memory>
#include <variant>

namespace {
using SyncResult = CloudSync::SyncResult;
using SyncConfig = CloudSync::SyncConfig;

const QString kNotEnabled = QStringLiteral("Synchronizace není zapnutá");
const QString kNoFolder = QStringLiteral("Nelze najít synchronizační složku");
const QString kFolderMissing =
    QStringLiteral("Synchronizační složka %1 nebyla nalezena. Připojte disk, na kterém "
                   "je, nebo zvolte jinou složku. Nic nebylo zapsáno.");
const QString kSettingsNotSaved =
    QStringLiteral("Nastavení synchronizace nelze uložit, nic nebylo přepsáno. ");
const QString kUploaded = QStringLiteral("Data nahrána do cloudu");
const QString kDownloaded = QStringLiteral("Data stažena z cloudu");
const QString kInSync = QStringLiteral("Data jsou již synchronizovaná");
const QString kUploadError = QStringLiteral("Chyba při nahrávání: ");
const QString kSyncError = QStringLiteral("Chyba při synchronizaci: ");
const QString kAlreadyRunning = QStringLiteral("Synchronizace již probíhá.");
const QString kDownloadedBackup =
    QStringLiteral("Data stažena z cloudu. Dosavadní data tohoto počítače jsou zálohována v souboru %1.");
const QString kEmptyCloudFile =
    QStringLiteral("Soubor %1 v synchronizační složce je prázdný nebo ještě nebyl "
                   "stažen do tohoto počítače. Nic nebylo nahrazeno ani "
                   "zkopírováno.");
// A cloud file the check refuses is neither taken nor kept as a conflict copy.
const QString kCloudFileRefused =
    QStringLiteral("Soubor %1 v synchronizační složce se nepoužije, nic nebylo nahrazeno ani zkopírováno. ");
const QString kConflictSinceLast =
    QStringLiteral("Konflikt: data se od poslední synchronizace změnila na tomto počítači i v cloudu.");
const QString kConflictFirst =
    QStringLiteral("Konflikt: tento počítač s touto synchronizační složkou ještě nebyl synchronizován a data "
                   "v ní se liší od dat na tomto počítači.");
const QString kConflictNewCopy = QStringLiteral(
    " Nic nebylo přepsáno. Kopie z cloudu je uložena jako %1; chcete-li ji použít, importujte ji.");
const QString kConflictKnownCopy = QStringLiteral(
    " Nic nebylo přepsáno. Kopie z cloudu je již uložena jako %1; chcete-li ji použít, importujte ji.");
const QString kConfigMalformed =
    QStringLiteral("Soubor s nastavením synchronizace %1 nelze přečíst, synchronizace je proto vypnutá. Při "
                   "další změně nastavení se soubor uloží stranou a nahradí novým.");
const QString kConfigMovedAside =
    QStringLiteral("Nečitelný soubor s nastavením synchronizace byl uložen stranou jako %1.");

// Conflict copies of the cloud file, beside the local database.
const QString kConflictCopyPattern = QStringLiteral("zeravoze_cloud_*.db");

// Working copies of a run, in the local folder; they hold plain data and never outlive the run.
const QString kSnapshotName = QStringLiteral(".zeravoze_sync_snapshot.db");
const QString kIncomingName = QStringLiteral(".zeravoze_sync_incoming.db");

// A download waits this long between two looks at whether the database may be replaced.
constexpr std::chrono::milliseconds kReplacementRetry{250};

// The cloud drives' own folders under the home folder; Linux has none of its own for iCloud Drive
// and Google Drive, so those count only where the user has made the folder.
struct CloudDrive
{
    const char* type;
    const char* base;
};
constexpr CloudDrive kCloudDrives[] = {
    {"icloud", "Library/Mobile Documents/com~apple~CloudDocs"},
    {"dropbox", "Dropbox"},
    {"googledrive", "Google Drive"},
};

// Header bytes SQLite rewrites without a change of data: file change counter (24), schema cookie
// (40), version-valid-for (92) and library version (96), four bytes each.
constexpr int kVolatileHeaderOffsets[] = {24, 40, 92, 96};
constexpr int kVolatileFieldLength = 4;
constexpr int kHeaderLength = 100;

// The configuration is read and written by the main thread only; the lock keeps a read-modify-write
// whole even so, should any other thread ever reach it.
QMutex configMutex;
bool runUnderWay = false;
std::function<bool()> replacementGate;

struct StoredConfig
{
    std::optional<SyncConfig> config;
    // The file was read, but its content is no configuration (bad JSON, a missing key, a wrong type).
    bool malformed = false;
};

// base + suffix, or with "-1", "-2", … before the suffix when that name is taken: no file of ours
// (a backup, a conflict copy, a settings file put aside) is ever written over by the next one.
QString freePath(const QString& base, const QString& suffix = QString())
{
    QString path = base + suffix;
    for (int n = 1; QFileInfo::exists(path); ++n)
        path = base + QLatin1Char('-') + QString::number(n) + suffix;
    return path;
}

StoredConfig readConfigFile()
{
    QFile file(CloudSync::configFile());
    if (!file.open(QIODevice::ReadOnly))
        return {};
    StoredConfig stored;
    stored.config = SyncConfig::fromJson(file.readAll());
    stored.malformed = !stored.config && file.error() == QFileDevice::NoError;
    return stored;
}

// A configuration file that cannot be read is renamed, not written over: the user may want what was
// in it. Returns the new name, or an empty text when nothing was moved. Called with configMutex held.
QString moveMalformedConfigAside(const StoredConfig& stored)
{
    if (!stored.malformed)
        return {};
    const QString aside = freePath(CloudSync::configFile() + QStringLiteral(".invalid.") +
                                   QString::number(QDateTime::currentSecsSinceEpoch()));
    if (!fileops::renameDurably(CloudSync::configFile(), aside))
        return {};
    return aside;
}

// stored: what the file holds now, as just read.
bool writeConfigFile(const SyncConfig& config, const StoredConfig& stored, QString* movedAside = nullptr,
                     QString* error = nullptr)
{
    const QString aside = moveMalformedConfigAside(stored);
    if (movedAside)
        *movedAside = aside;
    return redadoro::writeAtomically(CloudSync::configFile(), config.toJson(), error,
                                     QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

// Applies change to the stored configuration (the one in memory when the file cannot be read) and
// writes it back; returns what was written. written, when given, tells whether the write succeeded.
SyncConfig changeStoredConfig(const SyncConfig& fallback, const std::function<void(SyncConfig&)>& change,
                              QString* movedAside = nullptr, QString* error = nullptr,
                              bool* written = nullptr)
{
    QMutexLocker lock(&configMutex);
    const StoredConfig stored = readConfigFile();
    SyncConfig config = stored.config.value_or(fallback);
    change(config);
    const bool done = writeConfigFile(config, stored, movedAside, error);
    if (written)
        *written = done;
    return config;
}

QString incomingCopyPath()
{
    return QDir(CloudSync::localFolder()).filePath(kIncomingName);
}

// A download recorded as begun has replaced the database exactly when its working copy is gone: the
// replacement renames that copy into the database's place, and nothing else removes it before the
// download is settled here.
void settlePendingDownload()
{
    using Kind = SyncConfig::PendingTransfer::Kind;
    QMutexLocker lock(&configMutex);
    const StoredConfig stored = readConfigFile();
    if (!stored.config || !stored.config->pending || stored.config->pending->kind != Kind::download)
        return;
    SyncConfig config = *stored.config;
    if (QFileInfo::exists(incomingCopyPath()))
        config.pending.reset();
    else
        config.pending->kind = Kind::downloaded;
    writeConfigFile(config, stored);
}

QString nowIso()
{
    return QDateTime::currentDateTimeUtc().toString(Qt::ISODate);
}

// A backup name beside the database: "zeravoze.db.backup." and the seconds since 1970; a second
// backup within the same second gets a counter, so no backup overwrites another.
QString newBackupPath()
{
    return freePath(CloudSync::localDatabasePath() + QStringLiteral(".backup.") +
                    QString::number(QDateTime::currentSecsSinceEpoch()));
}

QString conflictCopyPath()
{
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd_HH-mm-ss"));
    return freePath(QDir(CloudSync::localFolder()).filePath(QStringLiteral("zeravoze_cloud_") + stamp),
                    QStringLiteral(".db"));
}

// A backup of the local database before it is replaced: a snapshot of the open connection, or a
// plain copy of the file when it is not open. True when there is nothing to back up (backupPath is then
// left empty).
bool backUpLocalDatabase(QString* error, QString* backupPath = nullptr)
{
    DatabaseManager& database = DatabaseManager::shared();
    const QString path = newBackupPath();
    bool done = true;
    // A file SQLite cannot read (still encrypted, damaged) is kept as it is, byte for byte: it may be
    // all the user has.
    if (database.holdsReadableDatabase())
        done = database.writeSnapshot(path, error);
    else if (QFileInfo::exists(database.dbPath()))
        done = fileops::copyFileAtomically(database.dbPath(), path, error);
    else
        return true;
    if (done && backupPath)
        *backupPath = path;
    return done;
}

// An earlier conflict copy with the same content as file, so that a conflict left standing does not
// add one more full copy on every run; empty when there is none.
QString sameConflictCopy(const QString& file, const QByteArray& hash)
{
    const qint64 size = QFileInfo(file).size();
    const QDir folder(CloudSync::localFolder());
    for (const QFileInfo& copy :
         folder.entryInfoList({kConflictCopyPattern}, QDir::Files | QDir::NoSymLinks, QDir::Name)) {
        if (copy.size() == size && CloudSync::contentHash(copy.filePath()) == hash)
            return copy.filePath();
    }
    return {};
}

// Whether the database file holds nothing a user made: the one company a first start creates, as it
// created it ("Moje firma", 21 % VAT, a VAT payer, active, nothing else filled in), and no row in any
// other table. Such a database has nothing to lose when a first synchronization takes the cloud's data.
bool holdsOnlyFirstStartData(const QString& path)
{
    sqlite3* db = DatabaseFileCheck::openToLookAt(path);
    if (!db)
        return false;
    std::unique_ptr<sqlite3, decltype(&sqlite3_close)> guard(db, sqlite3_close);
    auto rows = [db](const QString& sql) {
        QStringList values;
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &statement, nullptr) == SQLITE_OK) {
            while (sqlite3_step(statement) == SQLITE_ROW)
                values << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
        }
        sqlite3_finalize(statement);
        return values;
    };
    auto quoted = [](QString name) {
        return QLatin1Char('"') + name.replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
    };

    const QStringList tables = rows(QStringLiteral(
        "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\'"));
    if (!tables.contains(QStringLiteral("firmy")))
        return false;
    for (const QString& table : tables) {
        if (table != QLatin1String("firmy") &&
            rows(QStringLiteral("SELECT EXISTS (SELECT 1 FROM %1)").arg(quoted(table))) != QStringList{"0"})
            return false;
    }
    QStringList conditions;
    for (const QString& column : rows(QStringLiteral("SELECT name FROM pragma_table_info('firmy')"))) {
        const QString name = quoted(column);
        if (column == QLatin1String("id") || column == QLatin1String("vytvoreno"))
            continue;
        if (column == QLatin1String("nazev"))
            conditions << name + QStringLiteral(" = 'Moje firma'");
        else if (column == QLatin1String("sazba_dph"))
            conditions << name + QStringLiteral(" = 21.0");
        else if (column == QLatin1String("plavec_dph") || column == QLatin1String("aktivni"))
            conditions << name + QStringLiteral(" = 1");
        else
            conditions << QStringLiteral("ifnull(%1, '') = ''").arg(name);
    }
    return rows(QStringLiteral("SELECT COUNT(*) FROM firmy")) == QStringList{"1"} &&
           rows(QStringLiteral("SELECT COUNT(*) FROM firmy WHERE ") +
                conditions.join(QStringLiteral(" AND "))) == QStringList{"1"};
}

// What a run knows before its file work starts; plain values, safe to hand to a worker thread.
struct Plan
{
    SyncConfig config;
    // The sync folder of this run, in its canonical form.
    QString folder;
    QString cloudPath;
    QString snapshotPath;
    QString incomingPath;
    qint64 changeCount = 0;
};

struct Outcome
{
    enum class Action
    {
        failed,
        inSync,
        upload,
        download,
        conflict,
    };
    Action action = Action::failed;
    QString message;
    QByteArray localHash;
    QByteArray cloudHash;
    QString conflictPath;
    // No transfer was ever made with this folder and kind.
    bool firstSync = false;
    // The conflict copy was there from an earlier run.
    bool knownCopy = false;
};

Outcome failed(const QString& message)
{
    Outcome outcome;
    outcome.message = message;
    return outcome;
}

// Records, before the transfer replaces a file, the hash it will leave on both sides. False with the
// reason when the configuration cannot be written: then nothing is replaced.
bool recordPendingTransfer(const Plan& plan, const QByteArray& hash, SyncConfig::PendingTransfer::Kind kind,
                           QString* error)
{
    bool written = false;
    changeStoredConfig(
        plan.config,
        [&](SyncConfig& config) {
            config.pending = SyncConfig::PendingTransfer{kind, QString::fromLatin1(hash), plan.folder,
                                                         plan.config.syncType};
        },
        nullptr, error, &written);
    return written;
}

// The file work of a run: no database, only the files named in the plan and, before an upload, the
// pending hash in the configuration.
Outcome transfer(const Plan& plan)
{
    using Kind = SyncConfig::PendingTransfer::Kind;
    using Action = Outcome::Action;
    const QFileInfo cloudInfo(plan.cloudPath);
    if (cloudInfo.isSymLink())
        return failed(kSyncError + QStringLiteral("Soubor %1 v synchronizační složce je symbolický odkaz; "
                                                  "takový soubor se nepoužije.")
                                       .arg(CloudSync::kCloudFileName));
    const std::optional<QByteArray> localHash = CloudSync::contentHash(plan.snapshotPath);
    if (!localHash)
        return failed(kSyncError + QStringLiteral("Kopii místní databáze nelze přečíst."));

    QString error;
    if (!cloudInfo.exists()) {
        if (!recordPendingTransfer(plan, *localHash, Kind::upload, &error))
            return failed(kUploadError + kSettingsNotSaved + error);
        if (!fileops::copyFileAtomically(plan.snapshotPath, plan.cloudPath, &error))
            return failed(kUploadError + error);
        Outcome outcome;
        outcome.action = Action::upload;
        outcome.localHash = *localHash;
        return outcome;
    }
    if (!cloudInfo.isFile())
        return failed(
            kSyncError +
            QStringLiteral("%1 v synchronizační složce není soubor.").arg(CloudSync::kCloudFileName));
    // A cloud drive's placeholder of a file not downloaded yet, or an upload broken elsewhere: it
    // holds no data to take or to keep.
    if (cloudInfo.size() == 0)
        return failed(kSyncError + kEmptyCloudFile.arg(CloudSync::kCloudFileName));

    // Looked at before it is copied: a file that is no Redadoro database is not copied at all, however
    // large it claims to be.
    const auto refused = [](const QString& problem) {
        return failed(kSyncError + kCloudFileRefused.arg(CloudSync::kCloudFileName) + problem);
    };
    if (const std::optional<QString> problem = DatabaseFileCheck::problem(plan.cloudPath))
        return refused(*problem);

    // Decide on a private copy of the cloud file, so the client of the cloud drive cannot change
    // it between the decision and its use.
    if (!fileops::copyFileAtomically(plan.cloudPath, plan.incomingPath, &error))
        return failed(kSyncError + error);
    if (QFileInfo(plan.incomingPath).size() == 0)
        return failed(kSyncError + kEmptyCloudFile.arg(CloudSync::kCloudFileName));
    const std::optional<QByteArray> cloudHash = CloudSync::contentHash(plan.incomingPath);
    if (!cloudHash)
        return failed(kSyncError + QStringLiteral("Kopii ze synchronizační složky nelze přečíst."));

    Outcome outcome;
    outcome.localHash = *localHash;
    outcome.cloudHash = *cloudHash;
    // The last transfer says something only about the folder and kind it was made with; a hash an
    // earlier build wrote without them belongs to the folder and kind the settings name.
    const bool sameFolder = plan.config.lastHashFolder.value_or(plan.folder) == plan.folder &&
                            plan.config.lastHashType.value_or(plan.config.syncType) == plan.config.syncType;
    const std::optional<QByteArray> last = plan.config.lastHash && sameFolder
                                               ? std::optional<QByteArray>(plan.config.lastHash->toLatin1())
                                               : std::nullopt;
    // A transfer a kill kept from being recorded. When the cloud file holds what it left there, that
    // is the last transfer: the local data are what the upload took, or what the download put in place,
    // with this computer's changes since. A download also left the local data as the cloud's then were;
    // an upload leaves open whether it reached the cloud, so unchanged local data prove nothing there.
    const std::optional<SyncConfig::PendingTransfer>& begun = plan.config.pending;
    const std::optional<QByteArray> pending = begun && begun->kind != Kind::download &&
                                                      begun->folder == plan.folder &&
                                                      begun->type == plan.config.syncType
                                                  ? std::optional<QByteArray>(begun->hash.toLatin1())
                                                  : std::nullopt;
    const bool downloaded = pending && begun->kind == Kind::downloaded;

    if (*localHash == *cloudHash) {
        outcome.action = Action::inSync;
    } else if ((last && *cloudHash == *last) || (pending && *cloudHash == *pending)) {
        // Another machine may have written the cloud file since it was read: then upload nothing.
        if (CloudSync::contentHash(plan.cloudPath) != cloudHash)
            return failed(kSyncError + QStringLiteral("Soubor v synchronizační složce se právě změnil. "
                                                      "Spusťte synchronizaci znovu."));
        if (!recordPendingTransfer(plan, *localHash, Kind::upload, &error))
            return failed(kUploadError + kSettingsNotSaved + error);
        if (!fileops::copyFileAtomically(plan.snapshotPath, plan.cloudPath, &error))
            return failed(kUploadError + error);
        outcome.action = Action::upload;
    } else if ((last ? *localHash == *last : holdsOnlyFirstStartData(plan.snapshotPath)) ||
               (downloaded && *localHash == *pending)) {
        if (const std::optional<QString> problem = DatabaseFileCheck::problem(plan.incomingPath))
            return refused(*problem);
        outcome.action = Action::download;
    } else {
        // Only a copy the check takes is kept: the message invites the user to import it.
        if (const std::optional<QString> problem = DatabaseFileCheck::problem(plan.incomingPath))
            return refused(*problem);
        outcome.firstSync = !last && !pending;
        outcome.conflictPath = sameConflictCopy(plan.incomingPath, *cloudHash);
        if (!outcome.conflictPath.isEmpty()) {
            outcome.knownCopy = true;
            QFile::remove(plan.incomingPath);
        } else {
            outcome.conflictPath = conflictCopyPath();
            if (!fileops::renameDurably(plan.incomingPath, outcome.conflictPath, &error))
                return failed(kSyncError + error);
        }
        outcome.action = Action::conflict;
    }
    return outcome;
}

SyncResult result(bool success, const QString& message, bool uploaded = false, bool downloaded = false)
{
    return SyncResult{success, message, uploaded, downloaded, false};
}

// The main-thread end of a run: records a transfer, or backs up and replaces the database.
SyncResult finish(const Plan& plan, const Outcome& outcome)
{
    using Action = Outcome::Action;
    QFile::remove(plan.snapshotPath);
    // Recorded for the folder and kind this run worked with, whatever the configuration says by now.
    auto recordHash = [&](SyncConfig& config, const QByteArray& hash) {
        config.lastHash = QString::fromLatin1(hash);
        config.lastHashFolder = plan.folder;
        config.lastHashType = plan.config.syncType;
        config.pending.reset();
    };
    auto recordTransfer = [&](const QByteArray& hash) {
        changeStoredConfig(plan.config, [&](SyncConfig& config) {
            recordHash(config, hash);
            config.lastSync = nowIso();
        });
    };

    switch (outcome.action) {
    case Action::failed: QFile::remove(plan.incomingPath); return result(false, outcome.message);
    case Action::inSync:
        QFile::remove(plan.incomingPath);
        // Both sides agree: remember it, so the next change on either side is told apart.
        if (plan.config.lastHash != QString::fromLatin1(outcome.localHash) ||
            plan.config.lastHashFolder != plan.folder || plan.config.lastHashType != plan.config.syncType ||
            plan.config.pending)
            changeStoredConfig(plan.config,
                               [&](SyncConfig& config) { recordHash(config, outcome.localHash); });
        return result(true, kInSync);
    case Action::upload:
        QFile::remove(plan.incomingPath);
        recordTransfer(outcome.localHash);
        return result(true, kUploaded, true, false);
    case Action::conflict: {
        const QString message = (outcome.firstSync ? kConflictFirst : kConflictSinceLast) +
                                (outcome.knownCopy ? kConflictKnownCopy : kConflictNewCopy)
                                    .arg(QDir::toNativeSeparators(outcome.conflictPath));
        SyncResult conflict = result(false, message);
        conflict.conflict = true;
        return conflict;
    }
    case Action::download: break;
    }

    DatabaseManager& database = DatabaseManager::shared();
    if (database.changeCount() != plan.changeCount) {
        QFile::remove(plan.incomingPath);
        return result(false, kSyncError + QStringLiteral("Data se během synchronizace změnila, nic nebylo "
                                                         "přepsáno. Spusťte synchronizaci znovu."));
    }
    QString error;
    QString backup;
    if (!backUpLocalDatabase(&error, &backup)) {
        QFile::remove(plan.incomingPath);
        return result(false, kSyncError +
                                 QStringLiteral("Zálohu místní databáze nelze vytvořit, nic nebylo "
                                                "přepsáno. ") +
                                 error);
    }
    if (!recordPendingTransfer(plan, outcome.cloudHash, SyncConfig::PendingTransfer::Kind::download,
                               &error)) {
        QFile::remove(plan.incomingPath);
        return result(false, kSyncError + kSettingsNotSaved + error);
    }
    if (!database.replaceDatabaseFile(plan.incomingPath, &error)) {
        // The rename into the database's place may have happened before the failure.
        settlePendingDownload();
        QFile::remove(plan.incomingPath);
        return result(false, kSyncError + error);
    }
    recordTransfer(outcome.cloudHash);
    return result(true,
                  backup.isEmpty() ? kDownloaded : kDownloadedBackup.arg(QDir::toNativeSeparators(backup)),
                  false, true);
}

// The sync folder that config names, canonical; none when there is none. create makes Zeravoze inside
// a cloud drive's folder; a custom folder is never made. problem, when given, receives the message
// for a custom folder that is not there.
std::optional<QString> syncFolderOf(const SyncConfig& config, bool create, QString* problem = nullptr)
{
    const QString home = QDir::homePath();
    QString path;
    for (const CloudDrive& drive : kCloudDrives) {
        if (config.syncType != QLatin1String(drive.type))
            continue;
        const QString base = QDir(home).filePath(QString::fromUtf8(drive.base));
        if (!QFileInfo(base).isDir())
            return std::nullopt;
        if (create)
            QDir(base).mkdir(CloudSync::kFolderName);
        path = QDir(base).filePath(CloudSync::kFolderName);
    }
    if (path.isEmpty()) {
        if (config.syncType != QLatin1String("manual") || config.syncPath.isEmpty())
            return std::nullopt;
        path = config.syncPath;
        if (path == QLatin1String("~") || path.startsWith(QLatin1String("~/")))
            path = home + path.mid(1);
        if (!QDir::isAbsolutePath(path))
            return std::nullopt;
        path = QDir::cleanPath(path);
    }
    const QString folder = QFileInfo(path).canonicalFilePath();
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
        if (problem && config.syncType == QLatin1String("manual"))
            *problem = kFolderMissing.arg(QDir::toNativeSeparators(path));
        return std::nullopt;
    }
    return folder;
}

// The main-thread start of a run: a result at once, or a plan with a fresh snapshot.
std::variant<SyncResult, Plan> prepare(const SyncConfig& config)
{
    if (!config.enabled)
        return result(false, kNotEnabled);
    QString problem;
    const std::optional<QString> folder = syncFolderOf(config, true, &problem);
    if (!folder)
        return result(false, problem.isEmpty() ? kNoFolder : problem);
    CloudSync::removeWorkingCopies();
    Plan plan;
    plan.config = config;
    {
        // As settled by the line above.
        QMutexLocker lock(&configMutex);
        if (const std::optional<SyncConfig> stored = readConfigFile().config)
            plan.config.pending = stored->pending;
    }
    plan.folder = *folder;
    plan.cloudPath = QDir(*folder).filePath(CloudSync::kCloudFileName);
    plan.snapshotPath = QDir(CloudSync::localFolder()).filePath(kSnapshotName);
    plan.incomingPath = incomingCopyPath();
    DatabaseManager& database = DatabaseManager::shared();
    QString error;
    if (!database.writeSnapshot(plan.snapshotPath, &error)) {
        const bool firstUpload = !QFileInfo::exists(plan.cloudPath);
        return result(false, (firstUpload ? kUploadError : kSyncError) + error);
    }
    plan.changeCount = database.changeCount();
    return plan;
}

// A hash an earlier build wrote without its folder and kind belongs to those the settings name. When a
// change of the settings names another folder or kind, it stays with the ones named until now (it is
// dropped when that folder cannot be found), so that it never counts for a folder it says nothing about.
void keepHashWithItsFolder(const SyncConfig& before, SyncConfig& config)
{
    if (!config.lastHash || (config.lastHashFolder && config.lastHashType))
        return;
    if (config.syncType == before.syncType && config.syncPath == before.syncPath)
        return;
    if (!config.lastHashFolder) {
        const std::optional<QString> folder = syncFolderOf(before, false);
        if (!folder) {
            config.lastHash.reset();
            config.lastHashType.reset();
            return;
        }
        config.lastHashFolder = *folder;
    }
    if (!config.lastHashType)
        config.lastHashType = before.syncType;
}

// Removes the files in folder whose names match one of patterns (whole names).
void removeMatching(const QString& folder, std::initializer_list<QRegularExpression> patterns)
{
    QDir dir(folder);
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        for (const QRegularExpression& pattern : patterns) {
            if (pattern.match(name).hasMatch()) {
                dir.remove(name);
                break;
            }
        }
    }
}

// Runs finish once the database may be replaced; a download waits while the gate says no.
void finishWhenAllowed(const Plan& plan, const Outcome& outcome, std::function<void(SyncResult)> done)
{
    if (outcome.action == Outcome::Action::download && replacementGate && !replacementGate()) {
        QTimer::singleShot(kReplacementRetry, QCoreApplication::instance(),
                           [plan, outcome, done] { finishWhenAllowed(plan, outcome, done); });
        return;
    }
    done(finish(plan, outcome));
}
// The kinds of a pending transfer as the settings file names them.
using PendingKind = SyncConfig::PendingTransfer::Kind;
const std::pair<PendingKind, QLatin1String> kPendingKindNames[] = {
    {PendingKind::upload, QLatin1String("upload")},
    {PendingKind::download, QLatin1String("download")},
    {PendingKind::downloaded, QLatin1String("downloaded")},
};

QString pendingKindName(PendingKind kind)
{
    for (const auto& [known, name] : kPendingKindNames) {
        if (known == kind)
            return name;
    }
    return {};
}

std::optional<PendingKind> pendingKindNamed(const QJsonValue& value)
{
    for (const auto& [kind, name] : kPendingKindNames) {
        if (value.isString() && value.toString() == name)
            return kind;
    }
    return std::nullopt;
}
} // namespace

QByteArray SyncConfig::toJson() const
{
    QJsonObject object{
        {QStringLiteral("enabled"), enabled},
        {QStringLiteral("syncType"), syncType},
        {QStringLiteral("syncPath"), syncPath},
        {QStringLiteral("autoSync"), autoSync},
    };
    if (lastSync)
        object.insert(QStringLiteral("lastSync"), *lastSync);
    if (lastHash)
        object.insert(QStringLiteral("lastHash"), *lastHash);
    if (lastHashFolder)
        object.insert(QStringLiteral("lastHashFolder"), *lastHashFolder);
    if (lastHashType)
        object.insert(QStringLiteral("lastHashType"), *lastHashType);
    if (pending) {
        object.insert(QStringLiteral("pendingTransfer"),
                      QJsonObject{
                          {QStringLiteral("kind"), pendingKindName(pending->kind)},
                          {QStringLiteral("hash"), pending->hash},
                          {QStringLiteral("folder"), pending->folder},
                          {QStringLiteral("type"), pending->type},
                      });
    }
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

std::optional<SyncConfig> SyncConfig::fromJson(const QByteArray& bytes)
{
    const QJsonDocument document = QJsonDocument::fromJson(bytes);
    if (!document.isObject())
        return std::nullopt;
    const QJsonObject object = document.object();
    const QJsonValue enabled = object.value(QStringLiteral("enabled"));
    const QJsonValue syncType = object.value(QStringLiteral("syncType"));
    const QJsonValue syncPath = object.value(QStringLiteral("syncPath"));
    const QJsonValue autoSync = object.value(QStringLiteral("autoSync"));
    if (!enabled.isBool() || !syncType.isString() || !syncPath.isString() || !autoSync.isBool())
        return std::nullopt;
    auto optionalText = [&](const QString& key) -> std::optional<std::optional<QString>> {
        const QJsonValue value = object.value(key);
        if (value.isUndefined() || value.isNull())
            return std::optional<QString>();
        if (!value.isString())
            return std::nullopt;
        return std::optional<QString>(value.toString());
    };
    const auto lastSync = optionalText(QStringLiteral("lastSync"));
    if (!lastSync)
        return std::nullopt;
    // A hash of another type is no hash: the next run then treats both sides as changed.
    const auto lastHash = optionalText(QStringLiteral("lastHash"));
    // An earlier build wrote the hash without its folder and kind: it belongs to the folder and kind
    // the file names, and the next transfer records them.
    const auto lastHashFolder = optionalText(QStringLiteral("lastHashFolder"));
    const auto lastHashType = optionalText(QStringLiteral("lastHashType"));
    SyncConfig config;
    config.enabled = enabled.toBool();
    config.syncType = syncType.toString();
    config.syncPath = syncPath.toString();
    config.lastSync = *lastSync;
    config.autoSync = autoSync.toBool();
    config.lastHash = lastHash.value_or(std::nullopt);
    config.lastHashFolder = lastHashFolder.value_or(std::nullopt);
    config.lastHashType = lastHashType.value_or(std::nullopt);
    // Only a hint that spares a needless conflict: one that cannot be read is left out, not refused.
    const QJsonObject pending = object.value(QStringLiteral("pendingTransfer")).toObject();
    const QJsonValue kind = pending.value(QStringLiteral("kind"));
    const QJsonValue hash = pending.value(QStringLiteral("hash"));
    const QJsonValue folder = pending.value(QStringLiteral("folder"));
    const QJsonValue type = pending.value(QStringLiteral("type"));
    const std::optional<PendingKind> pendingKind = pendingKindNamed(kind);
    if (pendingKind && hash.isString() && folder.isString() && type.isString())
        config.pending = PendingTransfer{*pendingKind, hash.toString(), folder.toString(), type.toString()};
    return config;
}

CloudSync::CloudSync(QObject* parent) : QObject(parent)
{
    qRegisterMetaType<CloudSync::SyncResult>();
    loadConfig();
}

CloudSync::~CloudSync() = default;

void CloudSync::changeConfig(const std::function<void(SyncConfig&)>& change)
{
    // The stored file may hold a newer transfer than this instance knew of: change only the field.
    QString movedAside;
    m_config = changeStoredConfig(
        m_config,
        [&change](SyncConfig& config) {
            const SyncConfig before = config;
            change(config);
            keepHashWithItsFolder(before, config);
        },
        &movedAside);
    if (!movedAside.isEmpty())
        m_configProblem = kConfigMovedAside.arg(QDir::toNativeSeparators(movedAside));
    emit configChanged();
}

void CloudSync::setIsEnabled(bool value)
{
    changeConfig([value](SyncConfig& config) { config.enabled = value; });
}

void CloudSync::setSyncType(const QString& value)
{
    changeConfig([value](SyncConfig& config) { config.syncType = value; });
}

void CloudSync::setCustomPath(const QString& value)
{
    changeConfig([value](SyncConfig& config) { config.syncPath = value; });
}

void CloudSync::setAutoSync(bool value)
{
    changeConfig([value](SyncConfig& config) { config.autoSync = value; });
}

void CloudSync::loadConfig()
{
    QMutexLocker lock(&configMutex);
    const StoredConfig stored = readConfigFile();
    if (stored.config)
        m_config = *stored.config;
    // Synchronization stays off on a file it cannot read; the user is told so, not left to wonder.
    const QString malformed = kConfigMalformed.arg(QDir::toNativeSeparators(configFile()));
    if (stored.malformed)
        m_configProblem = malformed;
    else if (m_configProblem == malformed)
        m_configProblem.clear();
}

void CloudSync::saveConfig()
{
    QMutexLocker lock(&configMutex);
    QString movedAside;
    writeConfigFile(m_config, readConfigFile(), &movedAside);
    if (!movedAside.isEmpty())
        m_configProblem = kConfigMovedAside.arg(QDir::toNativeSeparators(movedAside));
}

QString CloudSync::localFolder()
{
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    const QString folder = QDir(base).filePath(kFolderName);
    QDir().mkpath(folder);
    return folder;
}

QString CloudSync::configFile()
{
    return QDir(localFolder()).filePath(kConfigFileName);
}

QString CloudSync::localDatabasePath()
{
    return QDir(localFolder()).filePath(kDatabaseFileName);
}

std::optional<QString> CloudSync::getSyncPath() const
{
    if (!m_config.enabled)
        return std::nullopt;
    return syncFolderOf(m_config, true);
}

CloudSync::SyncResult CloudSync::sync()
{
    if (runUnderWay)
        return result(false, kAlreadyRunning);
    loadConfig();
    auto prepared = prepare(m_config);
    if (auto* immediate = std::get_if<SyncResult>(&prepared))
        return *immediate;
    const Plan& plan = std::get<Plan>(prepared);
    const SyncResult outcome = finish(plan, transfer(plan));
    loadConfig();
    emit configChanged();
    return outcome;
}

bool CloudSync::startSync()
{
    if (runUnderWay)
        return false;
    loadConfig();
    auto prepared = prepare(m_config);
    QPointer<CloudSync> self(this);
    if (auto* immediate = std::get_if<SyncResult>(&prepared)) {
        QMetaObject::invokeMethod(
            this, [this, result = *immediate] { emit syncFinished(result); }, Qt::QueuedConnection);
        return true;
    }
    runUnderWay = true;
    emit isSyncingChanged(true);
    auto done = [self](SyncResult result) {
        runUnderWay = false;
        // The screen may be gone by now: the run has still been recorded, only nobody is told.
        if (!self)
            return;
        self->loadConfig();
        emit self->configChanged();
        emit self->isSyncingChanged(false);
        emit self->syncFinished(result);
    };
    QThreadPool::globalInstance()->start([plan = std::get<Plan>(prepared), done] {
        const Outcome outcome = transfer(plan);
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [plan, outcome, done] { finishWhenAllowed(plan, outcome, done); },
            Qt::QueuedConnection);
    });
    return true;
}

bool CloudSync::isSyncing()
{
    return runUnderWay;
}

bool CloudSync::exportForSync(const QString& path, QString* error)
{
    return DatabaseManager::shared().writeSnapshot(path, error);
}

bool CloudSync::importFromSync(const QString& path, QString* error)
{
    if (runUnderWay) {
        if (error)
            *error = QStringLiteral("Právě probíhá synchronizace; import spusťte, až skončí.");
        return false;
    }
    const QString incoming = QDir(localFolder()).filePath(kIncomingName);
    // The chosen file is looked at before it is copied, so that no file that is not a Redadoro
    // database is copied at all; then the private copy that will be used, as the chosen file may
    // change meanwhile.
    if (const std::optional<QString> problem = DatabaseFileCheck::problem(path)) {
        if (error)
            *error = *problem;
        return false;
    }
    if (!fileops::copyFileAtomically(path, incoming, error))
        return false;
    if (const std::optional<QString> problem = DatabaseFileCheck::problem(incoming)) {
        QFile::remove(incoming);
        if (error)
            *error = *problem;
        return false;
    }
    QString reason;
    if (!backUpLocalDatabase(&reason)) {
        QFile::remove(incoming);
        if (error)
            *error = QStringLiteral("Zálohu místní databáze nelze vytvořit, nic nebylo nahrazeno. ") + reason;
        return false;
    }
    if (!DatabaseManager::shared().replaceDatabaseFile(incoming, error)) {
        QFile::remove(incoming);
        return false;
    }
    return true;
}

std::optional<QByteArray> CloudSync::contentHash(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    if (!context || EVP_DigestInit_ex(context.get(), EVP_sha256(), nullptr) != 1)
        return std::nullopt;
    QByteArray header = file.read(kHeaderLength);
    if (header.size() == kHeaderLength) {
        for (int offset : kVolatileHeaderOffsets)
            header.replace(offset, kVolatileFieldLength, QByteArray(kVolatileFieldLength, '\0'));
    }
    if (EVP_DigestUpdate(context.get(), header.constData(), size_t(header.size())) != 1)
        return std::nullopt;
    constexpr qint64 kChunk = 1 << 16;
    while (!file.atEnd()) {
        const QByteArray chunk = file.read(kChunk);
        if (chunk.isEmpty() && file.error() != QFileDevice::NoError)
            return std::nullopt;
        if (EVP_DigestUpdate(context.get(), chunk.constData(), size_t(chunk.size())) != 1)
            return std::nullopt;
    }
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_DigestFinal_ex(context.get(), digest, &length) != 1)
        return std::nullopt;
    return QByteArray(reinterpret_cast<const char*>(digest), int(length)).toHex();
}

void CloudSync::setReplacementGate(std::function<bool()> gate)
{
    replacementGate = std::move(gate);
}

void CloudSync::removeWorkingCopies()
{
    // Whether a download a kill interrupted replaced the database can be told only while its working
    // copy is still where it was left.
    settlePendingDownload();
    const QDir folder(localFolder());
    for (const QString& name : {kSnapshotName, kIncomingName}) {
        QFile::remove(folder.filePath(name));
        fileops::removeTemporaryFiles(folder.path(), name);
    }
}

void CloudSync::removeLeftovers()
{
    removeWorkingCopies();
    // Temporary files of the working copies and of backups under the names earlier versions gave
    // them (the name and six random letters or digits).
    const QDir folder(localFolder());
    removeMatching(folder.path(), {QRegularExpression(QStringLiteral(
                                       "^\\.\\.zeravoze_sync_(snapshot|incoming)\\.db\\.[A-Za-z0-9]{6}$")),
                                   QRegularExpression(QStringLiteral(
                                       "^\\.zeravoze\\.db\\.backup\\.[0-9]+(-[0-9]+)?\\.[A-Za-z0-9]{6}$"))});

    // In the sync folder only the upload's temporary files are ours; a name another program gave
    // stays. The folder is looked up, never created.
    SyncConfig config;
    {
        QMutexLocker lock(&configMutex);
        config = readConfigFile().config.value_or(SyncConfig());
    }
    if (const std::optional<QString> syncFolder = syncFolderOf(config, false)) {
        fileops::removeTemporaryFiles(*syncFolder, kCloudFileName);
        removeMatching(*syncFolder,
                       {QRegularExpression(QStringLiteral("^\\.zeravoze_sync\\.db\\.[A-Za-z0-9]{6}$"))});
    }
}
