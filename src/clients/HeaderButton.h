#pragma once
// A header button of a list screen: a ZevoraButton whose label carries insets of its own inside the
// style's. When the header is too narrow for every button, the label insets give way first, so the
// buttons shrink to the style's own size instead of overlapping.

#include "ZevoraButton.h"

class HeaderButton : public ZevoraButton
{
    Q_OBJECT

public:
    // labelInsets: the label's own inset on each side, horizontally and vertically.
    HeaderButton(const QString& text, ZevoraButtonStyle::Style style, QSize labelInsets,
                 QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

private:
    QSize m_labelInsets;
};
