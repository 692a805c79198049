#include "FirstPaintReporter.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QTimer>

#include <cstdio>

FirstPaintReporter::FirstPaintReporter(std::function<void()> beforePainted)
    : m_beforePainted(std::move(beforePainted))
{}

bool FirstPaintReporter::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Paint && !m_seen) {
        m_seen = true;
        // The frame is flushed after the paint events of this round: report on the next turn.
        QTimer::singleShot(0, qApp, [this] {
            if (m_beforePainted)
                m_beforePainted();
            printPeakMemory();
            std::puts("painted");
            std::fflush(stdout);
            QCoreApplication::quit();
        });
    }
    return QObject::eventFilter(watched, event);
}

void FirstPaintReporter::printPeakMemory()
{
    // The high-water mark of the resident set, as the kernel keeps it ("VmHWM:   12345 kB").
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:")) {
            std::printf("peak-kib %s\n", line.mid(6).trimmed().split(' ').value(0).constData());
            return;
        }
    }
}

void FirstPaintReporter::printMainReached()
{
    std::puts("main");
    std::fflush(stdout);
}
