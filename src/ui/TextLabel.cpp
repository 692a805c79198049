/*
 * Provides two factories for a QLabel. The first sets plain-text format, font, text colour and an
 * accessible name equal to the text. The second builds the font with ui::font from a size and
 * weight, then forwards to the first.
 */
#include "TextLabel.h"

#include "Fonts.h"

#include <QLabel>

namespace ui {
QLabel* textLabel(const QString& text, const QFont& font, const QColor& color, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setFont(font);
    QPalette palette = label->palette();
    // The colour goes into the palette's WindowText role, which QLabel draws its text with.
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
    label->setAccessibleName(text);
    return label;
}

QLabel* textLabel(const QString& text, qreal size, QFont::Weight weight, const QColor& color, QWidget* parent)
{
    return textLabel(text, font(size, weight), color, parent);
}
} // namespace ui
