#include "Application.h"
#include "LightLook.h"
#include "PDFGenerator.h"

#include <QApplication>

#include <clocale>

int main(int argc, char** argv)
{
    // Must precede the application object; the HTML engine itself starts only when a PDF is made.
    PDFGenerator::prepareApplication();
    QApplication app(argc, argv);
    app.setOrganizationName(QStringLiteral("Redadoro"));
    app.setApplicationName(QStringLiteral("Redadoro"));
    // Qt switched the C library to the desktop's locale; machine numbers must keep the decimal point.
    std::setlocale(LC_NUMERIC, "C");
    platform::applyLightLook();

    Application application;
    if (!application.start())
        return 1;
    return app.exec();
}
