#include "RunRedadoro.h"

#include "Application.h"
#include "LightLook.h"
#include "PDFGenerator.h"
#include "QtTranslations.h"

#include <QApplication>

#include <clocale>

int runRedadoro(int& argc, char** argv, const std::function<void(Application&)>& started)
{
    // Must precede the application object; the HTML engine itself starts only when a PDF is made.
    PDFGenerator::prepareApplication();
    QApplication app(argc, argv);
    app.setOrganizationName(QStringLiteral("Redadoro"));
    app.setApplicationName(QStringLiteral("Redadoro"));
    // The installed desktop entry (dist/): the desktop matches the window to its name and icon.
    app.setDesktopFileName(QStringLiteral("cz.redadoro.Redadoro"));
    // Qt switched the C library to the desktop's locale; machine numbers must keep the decimal point.
    std::setlocale(LC_NUMERIC, "C");
    platform::applyLightLook();
    platform::installQtCzechTranslations(app);

    Application application;
    if (!application.start())
        return 1;
    if (started)
        started(application);
    return app.exec();
}
