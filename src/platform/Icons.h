#pragma once
// The icons of the screens, named by the system symbol names the screens use ("doc.text", "trash").
// Each name maps to an Adwaita icon; when the theme is not installed a painted icon of our own
// stands in, so every icon shows on any desktop. Icons are tinted to the colour the screen asks for.

#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QString>
#include <QStringList>

namespace platform {
class Icons
{
public:
    // The icon for a symbol name in the given colour (dark grey by default), crisp at any size.
    static QIcon icon(const QString& symbolName, const QColor& color = QColor(26, 26, 26));
    // A pixmap of size × size device-independent pixels for the given device pixel ratio.
    static QPixmap pixmap(const QString& symbolName, int size, const QColor& color = QColor(26, 26, 26),
                          qreal devicePixelRatio = 1.0);

    // The Adwaita name for a symbol name; empty for an unknown name.
    static QString themeName(const QString& symbolName);
    // Every symbol name that has an icon.
    static QStringList symbolNames();
    // The painted stand-in alone, for symbol names (and for tests of the fallback); a question-mark
    // square for an unknown name.
    static QPixmap paintedPixmap(const QString& symbolName, int size, const QColor& color,
                                 qreal devicePixelRatio = 1.0);
    // Whether the Adwaita icon for the name was found on this machine.
    static bool hasThemeIcon(const QString& symbolName);
};
} // namespace platform
