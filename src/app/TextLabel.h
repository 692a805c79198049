#pragma once
// The text of the screens: a label in the given font and colour, named for screen readers by its text.

#include <QColor>
#include <QFont>
#include <QString>

class QLabel;
class QWidget;

namespace ui {
QLabel* textLabel(const QString& text, const QFont& font, const QColor& color, QWidget* parent = nullptr);
} // namespace ui
