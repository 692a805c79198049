#include "LightLook.h"

#include <QApplication>
#include <QFontDatabase>
#include <QPalette>
#include <QStyleFactory>

namespace {
constexpr int kDefaultTextSize = 13;
}

namespace platform {
void applyLightLook()
{
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    const QColor window(247, 247, 247); // grey 0.97, the window's background
    const QColor text(26, 26, 26);      // grey 0.1, the screens' dark text
    const QColor accent(0, 122, 255);   // the blue of the primary buttons
    QPalette palette;
    palette.setColor(QPalette::Window, window);
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::AlternateBase, QColor(245, 245, 247));
    palette.setColor(QPalette::ToolTipBase, Qt::white);
    palette.setColor(QPalette::ToolTipText, text);
    palette.setColor(QPalette::PlaceholderText, QColor(143, 143, 148));
    palette.setColor(QPalette::Text, text);
    palette.setColor(QPalette::Button, QColor(240, 240, 240));
    palette.setColor(QPalette::ButtonText, text);
    palette.setColor(QPalette::BrightText, Qt::white);
    palette.setColor(QPalette::Light, Qt::white);
    palette.setColor(QPalette::Midlight, QColor(227, 227, 227));
    palette.setColor(QPalette::Mid, QColor(180, 180, 180));
    palette.setColor(QPalette::Dark, QColor(160, 160, 160));
    palette.setColor(QPalette::Shadow, QColor(105, 105, 105));
    palette.setColor(QPalette::Highlight, accent);
    palette.setColor(QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::Link, accent);
    palette.setColor(QPalette::LinkVisited, QColor(88, 86, 214));
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        palette.setColor(QPalette::Disabled, role, QColor(160, 160, 165));
    }
    palette.setColor(QPalette::Disabled, QPalette::Base, QColor(245, 245, 245));
    QApplication::setPalette(palette);

    // The screens are measured for a narrow sans face: Liberation Sans (Arial's metrics) when installed,
    // rather than a wide desktop default. Sizes are device-independent pixels, as in the screen design.
    QFont font = QApplication::font();
    if (QFontDatabase::hasFamily(QStringLiteral("Liberation Sans")))
        font.setFamily(QStringLiteral("Liberation Sans"));
    font.setPixelSize(kDefaultTextSize);
    QApplication::setFont(font);
}
} // namespace platform
