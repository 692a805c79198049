/*
 * Copies the application font, sets the rounded size in pixels and the weight.
 */
#include "Fonts.h"

#include <QGuiApplication>

namespace ui {
QFont font(qreal size, QFont::Weight weight)
{
    QFont result = QGuiApplication::font();
    result.setPixelSize(qRound(size));
    result.setWeight(weight);
    return result;
}
} // namespace ui
