#pragma once
// The text labels of the companies screens: plain text in one size, weight and colour, with the text
// as the label's accessible name.

#include <QFont>

class QColor;
class QLabel;
class QString;
class QWidget;

namespace companies {
QLabel* styledLabel(const QString& text, int size, QFont::Weight weight, const QColor& color,
                    QWidget* parent = nullptr);
} // namespace companies
