// The yardstick of the start-up benchmark: a bare QApplication with an empty QMainWindow of the size
// Redadoro's window opens at, started the same way as Redadoro, which prints "painted" after its first
// paint and quits. (Left at Qt's default size, 200 × 100 here, its window buffer would be about 4 MiB
// smaller than Redadoro's for no other reason than the size.)

#include "FirstPaintReporter.h"

#include <QApplication>
#include <QMainWindow>

namespace {
constexpr QSize kRedadoroWindowSize(1200, 800);
}

int main(int argc, char** argv)
{
    FirstPaintReporter::printMainReached();
    QApplication app(argc, argv);
    QMainWindow window;
    window.resize(kRedadoroWindowSize);
    FirstPaintReporter watcher;
    window.installEventFilter(&watcher);
    window.show();
    return app.exec();
}
