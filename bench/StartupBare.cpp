// The yardstick of the start-up benchmark: a bare QApplication with an empty QMainWindow, started the
// same way as Redadoro, which prints "painted" after its first paint and quits.

#include "FirstPaintReporter.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv)
{
    FirstPaintReporter::printMainReached();
    QApplication app(argc, argv);
    QMainWindow window;
    FirstPaintReporter watcher;
    window.installEventFilter(&watcher);
    window.show();
    return app.exec();
}
