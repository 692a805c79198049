#include "StyledLabel.h"

#include "Fonts.h"

#include <QColor>
#include <QLabel>
#include <QPalette>

namespace companies {
QLabel* styledLabel(const QString& text, int size, QFont::Weight weight, const QColor& color, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    // Company names come from the user; they are shown as typed, never read as markup.
    label->setTextFormat(Qt::PlainText);
    label->setFont(ui::font(size, weight));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
    label->setAccessibleName(text);
    return label;
}
} // namespace companies
