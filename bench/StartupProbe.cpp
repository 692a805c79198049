// One start of the application for the start-up benchmark: Redadoro started exactly as its main does,
// which prints "painted" once the dashboard has been painted with its data and then quits through the
// normal path (the database is saved and encrypted). Just before, it says whether the Qt WebEngine
// library is mapped into the process and whether a WebEngine process was started.

#include "Application.h"
#include "DashboardView.h"
#include "FirstPaintReporter.h"
#include "MainWindow.h"
#include "RecentInvoicesList.h"
#include "RunRedadoro.h"
#include "StatCard.h"
#include "StatsGridView.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <cstdio>
#include <memory>

#include <unistd.h>

namespace {
bool webEngineLibraryMapped()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libQt6WebEngineCore");
}

// A child process of ours whose name is the WebEngine helper's ("QtWebEngineProcess", cut to 15).
bool webEngineProcessStarted()
{
    const QByteArray self = QByteArray::number(qint64(::getpid()));
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& entry : entries) {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(entry));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        const QByteArray line = stat.readAll();
        // "pid (comm) state ppid ...": the name may hold spaces, so read after its closing parenthesis.
        const qsizetype close = line.lastIndexOf(')');
        const QList<QByteArray> rest = line.mid(close + 2).split(' ');
        const QByteArray name = line.mid(line.indexOf('(') + 1, close - line.indexOf('(') - 1);
        if (rest.size() > 1 && rest.at(1) == self && name.startsWith("QtWebEngine"))
            return true;
    }
    return false;
}

void printWebEngineState()
{
    std::printf("webengine-library %s\n", webEngineLibraryMapped() ? "mapped" : "absent");
    std::printf("webengine-process %s\n", webEngineProcessStarted() ? "started" : "absent");
}
} // namespace

int main(int argc, char** argv)
{
    FirstPaintReporter::printMainReached();
    std::unique_ptr<FirstPaintReporter> watcher;
    bool ready = false;
    const int status = runRedadoro(argc, argv, [&](Application& application) {
        auto* dashboard = application.window()->findChild<DashboardView*>();
        if (!dashboard || dashboard->recentInvoices()->rows().isEmpty()) {
            std::fputs("the dashboard has no invoices: is the benchmark database in place?\n", stderr);
            QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
            return;
        }
        // The figures are painted in the same frame as everything else the window shows at start.
        watcher = std::make_unique<FirstPaintReporter>(printWebEngineState);
        dashboard->statsGrid()->cards().constLast()->installEventFilter(watcher.get());
        ready = true;
    });
    return ready ? status : 1;
}
