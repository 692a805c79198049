// A small program for the quit hook tests. With "close", "quit-action" or "signal" it opens a window
// with a quit hook of its own that prints "hook ran", then ends the way its argument says (close the
// window, trigger the quit action, or wait for a signal). With "application" it starts the real
// Application (database, window and the quit hook that saves and encrypts) with its key held in
// memory, and waits for a signal.

#include "Application.h"
#include "DatabaseManager.h"
#include "MainWindow.h"
#include "MemoryKeyStore.h"
#include "QuitHook.h"

#include <QApplication>
#include <QTimer>

#include <cstdio>
#include <memory>

namespace {
void printLine(const char* line)
{
    std::puts(line);
    std::fflush(stdout);
}

int runApplication(QApplication& app)
{
    DatabaseManager::setKeyStore(std::make_shared<MemoryKeyStore>());
    Application application;
    if (!application.start())
        return 1;
    QTimer::singleShot(0, &application, [] { printLine("ready"); });
    const int status = app.exec();
    printLine("loop ended");
    return status;
}
} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    app.setOrganizationName(QStringLiteral("Redadoro"));
    app.setApplicationName(QStringLiteral("Redadoro"));
    const QString mode = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    if (mode == QLatin1String("application"))
        return runApplication(app);

    QuitHook hook([] { printLine("hook ran"); });
    hook.handleTerminationSignals();
    MainWindow window(new QWidget);
    window.show();
    QTimer::singleShot(0, &window, [&] {
        if (mode == QLatin1String("close"))
            window.close();
        else if (mode == QLatin1String("quit-action"))
            window.quitAction()->trigger();
        printLine("ready");
    });
    const int status = app.exec();
    // A second chance to run, as a late aboutToQuit would give: the hook must not run again.
    hook.runOnce();
    printLine("loop ended");
    return status;
}
