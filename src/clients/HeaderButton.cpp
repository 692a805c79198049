#include "HeaderButton.h"

HeaderButton::HeaderButton(const QString& text, ZevoraButtonStyle::Style style, QSize labelInsets,
                           QWidget* parent)
    : ZevoraButton(text, style, parent), m_labelInsets(labelInsets)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

// The label insets are added on both sides: insets of (10, 4) make the hint 20 wider and 8 taller.
QSize HeaderButton::sizeHint() const
{
    return ZevoraButton::sizeHint() + 2 * m_labelInsets;
}

// The minimum drops the horizontal insets but keeps the full height, so a narrow header squeezes
// only the width.
QSize HeaderButton::minimumSizeHint() const
{
    return {ZevoraButton::sizeHint().width(), sizeHint().height()};
}
