// The whole-file steps of DatabaseManager: a consistent snapshot of the open database and the
// replacement of its file. Kept apart from the opening and the schema.

#include "DatabaseManager.h"

#include "AtomicFileCopy.h"
#include "DatabaseNotifier.h"
#include "Log.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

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

bool flushFile(const QByteArray& name)
{
    const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool flushed = ::fsync(fd) == 0;
    return ::close(fd) == 0 && flushed;
}
} // namespace

bool DatabaseManager::writeSnapshot(const QString& path, QString* error)
{
    if (!m_db) {
        setError(error, QStringLiteral("Databáze není otevřená."));
        return false;
    }
    const QFileInfo target(path);
    const QString folder = target.absolutePath();
    QByteArray temporaryName =
        QFile::encodeName(QDir(folder).filePath(QStringLiteral(".") + target.fileName())) + ".XXXXXX";
    // mkstemp creates the file with mode 0600; SQLite takes the empty file as a new database.
    const int fd = ::mkostemp(temporaryName.data(), O_CLOEXEC);
    if (fd < 0) {
        setError(error, QStringLiteral("Do složky %1 nelze zapisovat: %2")
                            .arg(QDir::toNativeSeparators(folder), fileops::systemErrorText(errno)));
        return false;
    }
    ::close(fd);

    sqlite3* destination = nullptr;
    QString failure;
    if (sqlite3_open_v2(temporaryName.constData(), &destination, SQLITE_OPEN_READWRITE, nullptr) ==
        SQLITE_OK) {
        // One step copies every page under one read transaction of the connection: a consistent copy.
        sqlite3_backup* backup = sqlite3_backup_init(destination, "main", m_db, "main");
        const int stepped = backup ? sqlite3_backup_step(backup, -1) : SQLITE_ERROR;
        const int finished = backup ? sqlite3_backup_finish(backup) : SQLITE_ERROR;
        if (stepped != SQLITE_DONE || finished != SQLITE_OK)
            failure = QString::fromUtf8(sqlite3_errmsg(destination));
    } else {
        failure = QString::fromUtf8(sqlite3_errmsg(destination));
    }
    if (sqlite3_close(destination) != SQLITE_OK && failure.isEmpty())
        failure = QStringLiteral("soubor nelze zavřít");
    if (failure.isEmpty() && !flushFile(temporaryName))
        failure = fileops::systemErrorText(errno);
    if (!failure.isEmpty()) {
        ::unlink(temporaryName.constData());
        setError(error, QStringLiteral("Kopii databáze nelze zapsat do %1: %2")
                            .arg(QDir::toNativeSeparators(path), failure));
        return false;
    }
    if (!fileops::renameDurably(QFile::decodeName(temporaryName), path, error)) {
        ::unlink(temporaryName.constData());
        return false;
    }
    return true;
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
