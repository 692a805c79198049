#include "MailAttachmentFolder.h"

#include "AtomicWrite.h"
#include "InvoiceFileName.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <cerrno>
#include <memory>

#include <signal.h>
#include <unistd.h>

namespace {
// "redadoro-mail-", the process id and six random letters or digits: a later start can tell a folder
// whose process is gone (left by a kill) from one a running process still uses.
const QString kFolderPrefix = QStringLiteral("redadoro-mail-");
constexpr QFileDevice::Permissions kFolderPermissions = QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                        QFileDevice::ExeOwner | QFileDevice::ReadUser |
                                                        QFileDevice::WriteUser | QFileDevice::ExeUser;
constexpr QFileDevice::Permissions kFilePermissions =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser;

std::unique_ptr<QTemporaryDir>& folder()
{
    static std::unique_ptr<QTemporaryDir> dir;
    return dir;
}

void removeAtQuit()
{
    static bool connected = false;
    QCoreApplication* app = QCoreApplication::instance();
    if (connected || !app)
        return;
    connected = true;
    QObject::connect(app, &QCoreApplication::aboutToQuit, app, [] { MailAttachmentFolder::remove(); });
}
} // namespace

QString MailAttachmentFolder::path()
{
    std::unique_ptr<QTemporaryDir>& dir = folder();
    if (!dir || !dir->isValid() || !QDir(dir->path()).exists()) {
        // QTemporaryDir creates the folder with a unique name and mode 0700 in one step, so no other
        // user can slip a folder or a link in under that name first.
        dir = std::make_unique<QTemporaryDir>(QDir::temp().filePath(
            kFolderPrefix + QString::number(QCoreApplication::applicationPid()) + QStringLiteral("-XXXXXX")));
        if (!dir->isValid()) {
            dir.reset();
            return {};
        }
        QFile::setPermissions(dir->path(), kFolderPermissions);
        removeAtQuit();
    }
    return dir->path();
}

QString MailAttachmentFolder::write(const QString& fileName, const QByteArray& bytes,
                                    QString* errorDescription)
{
    const QString folderPath = path();
    if (folderPath.isEmpty()) {
        if (errorDescription)
            *errorDescription = QStringLiteral("Dočasnou složku pro přílohu nelze vytvořit.");
        return {};
    }
    if (!InvoiceFileName::isMailSafe(fileName) ||
        fileName.toUtf8().size() > InvoiceFileName::kMaxWrittenNameBytes) {
        if (errorDescription)
            *errorDescription = QStringLiteral("Neplatný název souboru přílohy.");
        return {};
    }
    const QString filePath = QDir(folderPath).filePath(fileName);
    if (!redadoro::writeAtomically(filePath, bytes, errorDescription, kFilePermissions))
        return {};
    return filePath;
}

void MailAttachmentFolder::removeLeftovers()
{
    const QRegularExpression pattern(QStringLiteral("^%1([0-9]+)-[A-Za-z0-9]{6}$").arg(kFolderPrefix));
    const QDir temp = QDir::temp();
    for (const QFileInfo& entry : temp.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks)) {
        const QRegularExpressionMatch match = pattern.match(entry.fileName());
        if (!match.hasMatch() || entry.ownerId() != ::getuid())
            continue;
        bool ok = false;
        const qint64 pid = match.captured(1).toLongLong(&ok);
        if (!ok || pid <= 0 || pid == QCoreApplication::applicationPid())
            continue;
        // Only a folder whose process no longer exists; one of a running process stays.
        if (::kill(pid_t(pid), 0) == 0 || errno != ESRCH)
            continue;
        QDir(entry.absoluteFilePath()).removeRecursively();
    }
}

void MailAttachmentFolder::remove()
{
    // QTemporaryDir removes the folder with its files when it is destroyed.
    folder().reset();
}
