/*
 * Picks the face, label and shadow colours of each variant: primary gets a white label and a
 * stronger coloured shadow (alpha 0.25), secondary a dark label and a faint black shadow (alpha
 * 0.06).
 */
#include "ZevoraButtonStyle.h"

#include "Colors.h"
#include "Fonts.h"

QColor ZevoraButtonStyle::fillColor() const
{
    return m_style == Style::primary ? ui::colors::blue() : QColor(Qt::white);
}

QColor ZevoraButtonStyle::labelColor() const
{
    return m_style == Style::primary ? QColor(Qt::white) : ui::colors::darkText();
}

QColor ZevoraButtonStyle::shadowColor() const
{
    return m_style == Style::primary ? ui::rgb(0.0, 0.48, 1.0, 0.25) : ui::rgb(0, 0, 0, 0.06);
}

QFont ZevoraButtonStyle::labelFont()
{
    return ui::font(16, QFont::DemiBold);
}
