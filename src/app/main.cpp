#include <QApplication>
#include <QMainWindow>

#include <clocale>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    app.setOrganizationName(QStringLiteral("Redadoro"));
    app.setApplicationName(QStringLiteral("Redadoro"));
    std::setlocale(LC_NUMERIC, "C");
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Redadoro"));
    window.show();
    return app.exec();
}
