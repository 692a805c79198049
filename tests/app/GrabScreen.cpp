// Saves what an X display shows, the whole screen, as a PNG file: the tests that run the real
// application on a virtual display look at it as a person would.
//   redadoro_grab_screen FILE.png   (the display is DISPLAY's)
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fputs("usage: redadoro_grab_screen FILE.png\n", stderr);
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "xcb");
    QGuiApplication app(argc, argv);
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen || !screen->grabWindow(0).save(QString::fromLocal8Bit(argv[1]), "PNG")) {
        std::fputs("redadoro_grab_screen: the screen could not be saved\n", stderr);
        return 1;
    }
    return 0;
}
