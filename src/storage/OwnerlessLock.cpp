#include "OwnerlessLock.h"

#include <QFile>
#include <QLockFile>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

bool isOwnerlessLock(const QString& path)
{
    qint64 pid = 0;
    QString hostname;
    QString application;
    QLockFile probe(path);
    if (probe.getLockInfo(&pid, &hostname, &application))
        return false;
    // QLockFile keeps an flock on the file while it holds the lock.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0;
    ::close(fd);
    return !held;
}
