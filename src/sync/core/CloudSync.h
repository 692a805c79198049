#pragma once
// Keeps the database in step with a copy of it in a folder that a cloud-drive client mirrors (or a
// folder the user picks), and copies the database to and from files the user chooses.
//
// Decisions go by content, never by file times: the configuration keeps the SHA-256 of the database
// content at the last transfer, with the folder and kind it was made with, so a start that rewrites
// the local file changes nothing. Local equal to cloud: in step. Cloud unchanged, local changed:
// upload. Local unchanged, cloud changed: download. Both changed: a conflict that keeps both files and
// overwrites nothing. Against a folder with no transfer of its own, different data on both sides is a
// conflict too, unless the local database holds nothing but what a first start makes.
//
// A transfer and its record are two files that a kill can tear apart. So the hash a transfer will
// leave on both sides is recorded as pending before the cloud file or the database is replaced, and a
// cloud file that holds it counts as the last transfer's: the next run does not take both sides for
// changed. An upload's pending hash counts at once (the local data were what it put in the cloud); a
// download's only once its replacement of the database is known to have happened.
//
// Only the main thread touches the database: a run takes a snapshot of the database on the main
// thread, hashes and copies files on a worker thread (which records an upload's pending hash, under
// the configuration's lock), and replaces the database (after a backup) and records the transfer back
// on the main thread.

#include <QByteArray>
#include <QMetaType>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>

class CloudSync : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool isEnabled READ isEnabled WRITE setIsEnabled NOTIFY configChanged)
    Q_PROPERTY(QString syncType READ syncType WRITE setSyncType NOTIFY configChanged)
    Q_PROPERTY(QString customPath READ customPath WRITE setCustomPath NOTIFY configChanged)
    Q_PROPERTY(bool autoSync READ autoSync WRITE setAutoSync NOTIFY configChanged)
    Q_PROPERTY(bool isSyncing READ isSyncing NOTIFY isSyncingChanged)

public:
    struct SyncConfig
    {
        bool enabled = false;
        // "icloud", "dropbox", "googledrive" or "manual"; any other text finds no folder.
        QString syncType = QStringLiteral("manual");
        QString syncPath;
        // Time of the last transfer, ISO 8601 in UTC ("2025-03-01T08:15:30Z").
        std::optional<QString> lastSync;
        bool autoSync = false;
        // Hex SHA-256 of the database content that both sides held after the last transfer.
        std::optional<QString> lastHash;
        // The sync folder (canonical path) and the kind that transfer was made with: the hash tells
        // nothing about any other folder. An earlier build wrote the hash alone; such a hash belongs to
        // the folder and kind the settings name, and the next transfer records them.
        std::optional<QString> lastHashFolder;
        std::optional<QString> lastHashType;

        // A transfer begun and not yet recorded, with the folder and kind it is made with.
        struct PendingTransfer
        {
            enum class Kind
            {
                upload,
                // The database may not have been replaced yet: the hash does not count.
                download,
                // The database was replaced.
                downloaded,
            };
            Kind kind = Kind::upload;
            QString hash;
            QString folder;
            QString type;
        };
        // Left out of the file when there is none; one that cannot be read counts as none.
        std::optional<PendingTransfer> pending;

        QByteArray toJson() const;
        // None when the bytes are not a JSON object with the four required keys of the right types.
        static std::optional<SyncConfig> fromJson(const QByteArray& bytes);
    };

    struct SyncResult
    {
        bool success = false;
        QString message;
        bool uploaded = false;
        bool downloaded = false;
        // Both sides changed: the cloud copy was saved beside the local file, nothing was replaced.
        bool conflict = false;
    };

    static inline const QString kCloudFileName = QStringLiteral("zeravoze_sync.db");
    static inline const QString kConfigFileName = QStringLiteral("sync_config.json");
    static inline const QString kFolderName = QStringLiteral("Zeravoze");
    static inline const QString kDatabaseFileName = QStringLiteral("zeravoze.db");

    explicit CloudSync(QObject* parent = nullptr);
    ~CloudSync() override;

    const SyncConfig& config() const { return m_config; }
    bool isEnabled() const { return m_config.enabled; }
    void setIsEnabled(bool value);
    QString syncType() const { return m_config.syncType; }
    void setSyncType(const QString& value);
    QString customPath() const { return m_config.syncPath; }
    void setCustomPath(const QString& value);
    bool autoSync() const { return m_config.autoSync; }
    void setAutoSync(bool value);
    std::optional<QString> lastSyncDate() const { return m_config.lastSync; }
    // Empty, or a Czech note for the synchronization screen about a configuration file that could not
    // be read (synchronization is then off) or that has been moved aside.
    QString configProblem() const { return m_configProblem; }

    // The sync folder, or none when synchronization is off or the folder cannot be found. A cloud
    // drive's folder counts only when the drive's own folder exists; then only Zeravoze is created
    // in it. A custom path must be absolute (a leading ~ means the home folder) and name an existing
    // folder, returned in its canonical form; it is never created: made on the local disk in place of
    // an unplugged drive, it would take the data where nobody looks.
    std::optional<QString> getSyncPath() const;

    // A whole run on the calling (main) thread.
    SyncResult sync();
    // A run with its file work on a worker thread; syncFinished follows on the main thread. False
    // (and no signal) when a run of this process is already under way.
    bool startSync();
    // True while a run of this process is under way, whichever service started it.
    static bool isSyncing();

    // A consistent copy of the database written to path, replacing a file there (the user has agreed
    // to that in the save panel). False with a Czech reason.
    bool exportForSync(const QString& path, QString* error = nullptr);
    // Puts a checked copy of the file at path in place of the database, after a backup of the
    // database beside it. A file that is not a sound Redadoro database changes nothing.
    bool importFromSync(const QString& path, QString* error = nullptr);

    void loadConfig();
    void saveConfig();
    static QString configFile();
    // The folder that holds the local database and the configuration.
    static QString localFolder();
    static QString localDatabasePath();

    // Hex SHA-256 of a database file's content, leaving out the header fields that SQLite rewrites
    // without any change of data (change counters, schema cookie, library version), so that a
    // snapshot and the file it was taken from hash alike. None when the file cannot be read.
    static std::optional<QByteArray> contentHash(const QString& path);

    // Whether the database may be replaced now; the application says no while a modal dialog is
    // open, and a download waits until it may. Always yes when none is set.
    static void setReplacementGate(std::function<bool()> gate);
    // Removes the copies of the data a run works with in the local folder, and their temporary files.
    static void removeWorkingCopies();
    // At start: the working copies, and what a run killed at the wrong moment left in the local
    // folder and in the configured sync folder.
    static void removeLeftovers();

signals:
    void configChanged();
    void isSyncingChanged(bool syncing);
    void syncFinished(const CloudSync::SyncResult& result);

private:
    void changeConfig(const std::function<void(SyncConfig&)>& change);

    SyncConfig m_config;
    QString m_configProblem;
};

Q_DECLARE_METATYPE(CloudSync::SyncResult)
