// The whole-file steps of DatabaseManager: a consistent snapshot of the open database and the
// replacement of its file. Kept apart from the opening and the schema.

#include "DatabaseManager.h"

#include "AtomicFileCopy.h"
#include "DatabaseNotifier.h"
#include "Log.h"
#include "SqliteErrorText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>

#include <sqlite3.h>

#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

using redadoro::printLine;

namespace {
void setError(QString* error, const QString& text)
{
    if (error)
        *error = text;
}

// The path a write would land on: symbolic links followed (also one that points nowhere yet), the
// folder in its canonical form.
QString resolvedPath(const QString& path)
{
    const QFileInfo info(fileops::linkTarget(path));
    const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
    return folder.isEmpty() ? info.absoluteFilePath() : QDir(folder).filePath(info.fileName());
}

bool flushFile(const QByteArray& name)
{
    const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool flushed = ::fsync(fd) == 0;
    return ::close(fd) == 0 && flushed;
}
} // namespace

bool DatabaseManager::isLiveDatabaseFile(const QString& path) const
{
    const QString target = resolvedPath(path);
    const QString folder = QFileInfo(m_dbPath).absolutePath();
    QStringList live{QDir(folder).filePath(kLockFileName),
                     QDir(folder).filePath(kLockFileName + QStringLiteral(".rmlock"))};
    for (const QString& database : {m_dbPath, resolvedPath(m_dbPath)}) {
        live << database;
        for (const char* suffix : {"-journal", "-wal", "-shm"})
            live << database + QLatin1String(suffix);
        // The encryption's temporary files beside it: ".zeravoze.db.XXXXXX.tmp".
        const QFileInfo info(resolvedPath(database));
        const QRegularExpression encryptionTemporary(QStringLiteral("^\\.%1\\.[A-Za-z0-9]{6}\\.tmp$")
                                                         .arg(QRegularExpression::escape(info.fileName())));
        if (QFileInfo(target).absolutePath() == info.absolutePath() &&
            encryptionTemporary.match(QFileInfo(target).fileName()).hasMatch())
            return true;
    }
    for (const QString& file : live) {
        if (resolvedPath(file) == target)
            return true;
    }
    return false;
}

bool DatabaseManager::writeSnapshot(const QString& path, QString* error)
{
    if (!m_db) {
        setError(error, QStringLiteral("Databáze není otevřená."));
        return false;
    }
    // Renamed over the open file (or its journal or lock), a copy would cut the connection off its
    // file: every later save would fail until a restart.
    if (isLiveDatabaseFile(path)) {
        setError(error, QStringLiteral("Soubor %1 je databáze, se kterou Redadoro právě pracuje (nebo její "
                                       "pomocný soubor). Kopii do něj uložit nelze, zvolte jiný soubor.")
                            .arg(QDir::toNativeSeparators(path)));
        return false;
    }
    // SQLite writes the copy under a temporary name of ours in the database folder, where a copy left
    // by a kill is removed at the next start. Only the finished copy goes to the target: in the same
    // folder given the target's name (linked when no file has it, else renamed over it), elsewhere
    // copied through a file that has no name until it gets the target's.
    const QString target = QFileInfo(path).absoluteFilePath();
    const QString databaseFolder = QFileInfo(m_dbPath).absolutePath();
    QString staging;
    const int fd =
        fileops::createTemporaryFile(databaseFolder, QFileInfo(target).fileName(), &staging, error);
    if (fd < 0)
        return false;
    ::close(fd);
    const QByteArray stagingName = QFile::encodeName(staging);

    sqlite3* destination = nullptr;
    QString failure;
    // SQLite takes the empty file as a new database.
    if (sqlite3_open_v2(stagingName.constData(), &destination, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        // One step copies every page under one read transaction of the connection: a consistent copy.
        sqlite3_backup* backup = sqlite3_backup_init(destination, "main", m_db, "main");
        const int stepped = backup ? sqlite3_backup_step(backup, -1) : SQLITE_ERROR;
        const int finished = backup ? sqlite3_backup_finish(backup) : SQLITE_ERROR;
        if (stepped != SQLITE_DONE || finished != SQLITE_OK)
            failure = redadoro::sqliteErrorText(backup ? (stepped != SQLITE_DONE ? stepped : finished)
                                                       : sqlite3_extended_errcode(destination));
    } else {
        failure = redadoro::sqliteErrorText(sqlite3_extended_errcode(destination));
    }
    if (sqlite3_close(destination) != SQLITE_OK && failure.isEmpty())
        failure = QStringLiteral("soubor nelze zavřít");
    if (failure.isEmpty() && !flushFile(stagingName))
        failure = fileops::systemErrorText(errno);
    if (!failure.isEmpty()) {
        ::unlink(stagingName.constData());
        setError(error, QStringLiteral("Kopii databáze nelze zapsat do %1: %2")
                            .arg(QDir::toNativeSeparators(path), failure));
        return false;
    }
    const bool sameFolder = QFileInfo(QFileInfo(target).absolutePath()).canonicalFilePath() ==
                            QFileInfo(databaseFolder).canonicalFilePath();
    const bool placed = sameFolder ? fileops::placeDurably(staging, target, error)
                                   : fileops::copyFileAtomically(staging, target, error);
    ::unlink(stagingName.constData());
    return placed;
}

bool DatabaseManager::replaceDatabaseFile(const QString& replacement, QString* error)
{
    flushAndClose();
    // A clean close leaves no journal; one left beside the new file would be rolled into it.
    for (const char* suffix : {"-journal", "-wal", "-shm"})
        QFile::remove(m_dbPath + QLatin1String(suffix));
    const bool renamed = fileops::renameDurably(replacement, m_dbPath, error);
    if (!renamed)
        printLine(QStringLiteral("❌ Databázi nelze nahradit: ") + (error ? *error : QString()));
    open();
    ++m_replacements;
    if (renamed && !m_db)
        setError(error, QStringLiteral("Nahrazenou databázi nelze otevřít."));
    DatabaseNotifier::instance().databaseReplaced();
    return renamed && m_db;
}

qint64 DatabaseManager::changeCount() const
{
    // Replacements in the high bits, row changes of the current connection in the low ones.
    constexpr int kReplacementShift = 40;
    return (m_replacements << kReplacementShift) + (m_db ? sqlite3_total_changes64(m_db) : 0);
}
