// A small program for the quit hook test: it opens a window with the application's quit hook, then
// ends the way its argument says ("close" the window, trigger the "quit-action", or wait for a
// "signal"), and prints one line each time the hook runs.

#include "MainWindow.h"
#include "QuitHook.h"

#include <QApplication>
#include <QTimer>

#include <cstdio>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QString mode = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    QuitHook hook([] {
        std::puts("hook ran");
        std::fflush(stdout);
    });
    hook.handleTerminationSignals();
    MainWindow window(new QWidget);
    window.show();
    QTimer::singleShot(0, &window, [&] {
        if (mode == QLatin1String("close"))
            window.close();
        else if (mode == QLatin1String("quit-action"))
            window.quitAction()->trigger();
        std::puts("ready");
        std::fflush(stdout);
    });
    const int status = app.exec();
    // A second chance to run, as a late aboutToQuit would give: the hook must not run again.
    hook.runOnce();
    std::puts("loop ended");
    return status;
}
