#pragma once
// A lock file as QLockFile writes it, naming a process that has ended: what a killed run leaves behind.

#include <QByteArray>
#include <QFile>
#include <QLockFile>
#include <QProcess>
#include <QTemporaryDir>

// Empty when it cannot be made.
inline QByteArray deadProcessLock()
{
    QProcess gone;
    gone.start(QStringLiteral("true"), {});
    if (!gone.waitForStarted())
        return {};
    const qint64 deadPid = gone.processId();
    gone.waitForFinished();
    QTemporaryDir scratch;
    const QString sample = scratch.filePath(QStringLiteral("sample.lock"));
    QByteArray contents;
    {
        QLockFile lock(sample);
        if (!lock.tryLock(0))
            return {};
        QFile file(sample);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        contents = file.readAll();
    }
    return QByteArray::number(deadPid) + contents.mid(contents.indexOf('\n'));
}
