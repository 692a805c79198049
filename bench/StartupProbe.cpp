// One start of the application for the start-up benchmark: Redadoro started as its main does, which
// prints "painted" once the dashboard has been painted with its data and then quits through the normal
// path (the database is saved and encrypted).

#include "Application.h"
#include "DashboardView.h"
#include "LightLook.h"
#include "MainWindow.h"
#include "PDFGenerator.h"
#include "RecentInvoicesList.h"
#include "StatCard.h"
#include "StatsGridView.h"

#include <QApplication>
#include <QTimer>

#include <clocale>
#include <cstdio>

namespace {
// Reports the first paint of the watched widget once that frame is on screen, then quits.
// (StartupBare.cpp has the same watcher.)
class FirstPaint : public QObject
{
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !m_seen) {
            m_seen = true;
            // The frame is flushed after the paint events of this round: report on the next turn.
            QTimer::singleShot(0, qApp, [] {
                std::puts("painted");
                std::fflush(stdout);
                QCoreApplication::quit();
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool m_seen = false;
};

int runApp(int argc, char** argv)
{
    PDFGenerator::prepareApplication();
    QApplication app(argc, argv);
    app.setOrganizationName(QStringLiteral("Redadoro"));
    app.setApplicationName(QStringLiteral("Redadoro"));
    std::setlocale(LC_NUMERIC, "C");
    platform::applyLightLook();
    Application application;
    if (!application.start())
        return 1;
    FirstPaint watcher;
    auto* dashboard = application.window()->findChild<DashboardView*>();
    if (!dashboard || dashboard->recentInvoices()->rows().isEmpty()) {
        std::fputs("the dashboard has no invoices: is the benchmark database in place?\n", stderr);
        return 1;
    }
    // The figures are painted in the same frame as everything else the window shows at start.
    dashboard->statsGrid()->cards().constLast()->installEventFilter(&watcher);
    return app.exec();
}
} // namespace

int main(int argc, char** argv)
{
    return runApp(argc, argv);
}
