#pragma once
// Kit: the colours of the screens, by name, as sRGB fractions (a grey of level g has red = green =
// blue = g). Every colour a screen paints comes from here; cssColor() writes one into a style sheet.

#include <QColor>
#include <QString>

namespace ui {
inline QColor rgb(double red, double green, double blue, double alpha = 1.0)
{
    return QColor::fromRgbF(float(red), float(green), float(blue), float(alpha));
}

inline QColor grey(double level, double alpha = 1.0)
{
    return rgb(level, level, level, alpha);
}

// The same colour with another opacity.
inline QColor withAlpha(QColor color, double alpha)
{
    color.setAlphaF(float(alpha));
    return color;
}

// The colour as a style sheet writes it: "rgba(r, g, b, a)" with 8-bit channels.
inline QString cssColor(const QColor& color)
{
    return QStringLiteral("rgba(%1, %2, %3, %4)")
        .arg(color.red())
        .arg(color.green())
        .arg(color.blue())
        .arg(color.alpha());
}

namespace colors {
inline QColor windowBackground()
{
    return grey(0.97);
}
inline QColor sidebarBackground()
{
    return grey(0.08);
}
// Titles, invoice numbers and amounts.
inline QColor darkText()
{
    return grey(0.1);
}
// Captions and secondary lines ("Faktura", card labels).
inline QColor secondaryText()
{
    return rgb(0.56, 0.56, 0.58);
}
// The guide text of the getting-started card.
inline QColor guideText()
{
    return rgb(0.4, 0.4, 0.42);
}
// Empty-state symbols.
inline QColor placeholderSymbol()
{
    return rgb(0.78, 0.78, 0.8);
}
// The track of a segmented control, behind its chosen white segment.
inline QColor segmentTrack()
{
    return rgb(0.89, 0.89, 0.9);
}
inline QColor rowHover()
{
    return rgb(0.96, 0.96, 0.97);
}
// The fill of the editors' inputs.
inline QColor fieldFill()
{
    return rowHover();
}
// The line between two rows of a list card.
inline QColor rowDivider()
{
    return QColor(0, 0, 0, 26);
}
// The line between two company rows, and the one under an editor's toolbar.
inline QColor companyDivider()
{
    return QColor(229, 229, 234);
}
inline QColor toolbarDivider()
{
    return QColor(222, 222, 224);
}
// The face of a disabled filled button.
inline QColor disabledFill()
{
    return QColor(142, 142, 147, 77);
}
// The faint tint behind the active row and the information banner.
inline QColor activeTint()
{
    return QColor(0, 122, 255, 20);
}
inline QColor cardShadow()
{
    return rgb(0, 0, 0, 0.06);
}
inline QColor blue()
{
    return rgb(0.0, 0.48, 1.0);
}
inline QColor lightBlue()
{
    return rgb(0.35, 0.78, 0.98);
}
inline QColor green()
{
    return rgb(0.2, 0.78, 0.35);
}
inline QColor indigo()
{
    return rgb(0.35, 0.34, 0.84);
}
// The trash symbol of a row that deletes at once.
inline QColor destructive()
{
    return rgb(0.8, 0.1, 0.1);
}
inline QColor red()
{
    return rgb(1.0, 0.23, 0.19);
}
inline QColor orange()
{
    return rgb(1.0, 0.58, 0.0);
}
} // namespace colors
} // namespace ui
