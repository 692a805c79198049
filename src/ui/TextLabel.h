#pragma once
// Kit: the text of the screens, a label in the given font (or size and weight) and colour, shown as
// plain text (names typed by the user are never read as markup) and named for screen readers by its
// text.

#include <QColor>
#include <QFont>
#include <QString>

class QLabel;
class QWidget;

namespace ui {
QLabel* textLabel(const QString& text, const QFont& font, const QColor& color, QWidget* parent = nullptr);
// The same in ui::font(size, weight).
QLabel* textLabel(const QString& text, qreal size, QFont::Weight weight, const QColor& color,
                  QWidget* parent = nullptr);
} // namespace ui
