#include "FirstPaintReporter.h"

#include <QCoreApplication>
#include <QEvent>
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
            std::puts("painted");
            std::fflush(stdout);
            QCoreApplication::quit();
        });
    }
    return QObject::eventFilter(watched, event);
}

void FirstPaintReporter::printMainReached()
{
    std::puts("main");
    std::fflush(stdout);
}
