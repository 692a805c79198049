#pragma once
// Our own drawings of the symbol icons, used when the Adwaita theme is missing: simple line icons
// drawn with QPainter on a 24-unit grid, so they stay sharp at every size.

#include <QColor>
#include <QRectF>
#include <QString>

class QPainter;

namespace platform {
class IconPainter
{
public:
    // Draws the icon of symbolName into rect; false (and a question-mark square) for an unknown name.
    static bool paint(QPainter& painter, const QString& symbolName, const QRectF& rect, const QColor& color);
    static bool knows(const QString& symbolName);
    // The stroke of the ".slash" symbols across rect, cut free of what is already drawn. The painter
    // must draw on the icon's own transparent image.
    static void paintSlash(QPainter& painter, const QRectF& rect, const QColor& color);
};
} // namespace platform
