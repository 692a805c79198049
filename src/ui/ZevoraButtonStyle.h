#pragma once
// Kit: the one custom button look of the screens, in two variants: primary (blue face, white text) and
// secondary (white face, dark text), with a soft shadow and a short springy press. ZevoraButton is a
// push button drawn in this style.

#include <QColor>
#include <QFont>

class ZevoraButtonStyle
{
public:
    enum class Style
    {
        primary,
        secondary,
    };

    static constexpr int kHorizontalInset = 24;
    static constexpr int kVerticalInset = 12;
    static constexpr int kCornerRadius = 12;
    static constexpr int kIconSpacing = 6;
    static constexpr qreal kPressedScale = 0.96;
    static constexpr qreal kShadowRadius = 8;
    static constexpr qreal kPressedShadowRadius = 4;
    static constexpr qreal kShadowOffsetY = 4;
    static constexpr qreal kPressedShadowOffsetY = 2;

    explicit ZevoraButtonStyle(Style style) : m_style(style) {}

    Style style() const { return m_style; }
    QColor fillColor() const;
    QColor labelColor() const;
    QColor shadowColor() const;
    // Size 16, semibold; a button may set a font of its own.
    static QFont labelFont();

private:
    Style m_style;
};
