/*
 * Writes log lines to standard output. While a LogCapture exists, it also keeps the lines in a
 * list that tests read back, guarded by one shared mutex.
 */
#include "Log.h"

#include <QMutex>

#include <algorithm>

#include <cstdio>

namespace {
QMutex captureMutex;
QStringList* capturedLines = nullptr;
} // namespace

namespace redadoro {
void printLine(const QString& line)
{
    const QByteArray bytes = line.toUtf8() + '\n';
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
    // Flushed after each line, so the line appears at once even when stdout goes to a pipe or a
    // file.
    std::fflush(stdout);
    QMutexLocker lock(&captureMutex);
    if (capturedLines)
        capturedLines->append(line);
}

LogCapture::LogCapture()
{
    QMutexLocker lock(&captureMutex);
    // Only one capture exists at a time: a new one drops the lines of any earlier one, and the
    // first capture destroyed ends capturing for all.
    delete capturedLines;
    capturedLines = new QStringList;
}

LogCapture::~LogCapture()
{
    QMutexLocker lock(&captureMutex);
    delete capturedLines;
    capturedLines = nullptr;
}

QStringList LogCapture::lines() const
{
    QMutexLocker lock(&captureMutex);
    // Returns a copy, so callers read it outside the lock.
    return capturedLines ? *capturedLines : QStringList();
}

bool LogCapture::contains(const QString& text) const
{
    const QStringList all = lines();
    return std::any_of(all.begin(), all.end(), [&](const QString& l) { return l.contains(text); });
}

void LogCapture::clear()
{
    QMutexLocker lock(&captureMutex);
    if (capturedLines)
        capturedLines->clear();
}
} // namespace redadoro
