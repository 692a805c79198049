/*
 * Creates a QLabel owned by parent, coloured through its palette's WindowText and named by its
 * text; later text changes do not update that name.
 */
#include "TextLabel.h"

#include <QLabel>

namespace ui {
QLabel* textLabel(const QString& text, const QFont& font, const QColor& color, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
    label->setAccessibleName(text);
    return label;
}
} // namespace ui
