/*
 * Shows a caption above a large coloured figure inside a Card. The figure label ignores its own
 * width hint, and fitValue shrinks its font to the card's inner width on every resize and every
 * setValue.
 */
#include "StatCard.h"

#include "Colors.h"
#include "Fonts.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {
constexpr int kLineSpacing = 12;
constexpr qreal kLabelSize = 14;
constexpr qreal kValueSize = 32;
constexpr qreal kSmallestValueSize = 14;
} // namespace

StatCard::StatCard(const QString& label, const QString& value, const QColor& color, QWidget* parent)
    : ui::Card(parent), m_color(color)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(kPadding, kPadding, kPadding, kPadding);
    layout->setSpacing(kLineSpacing);

    m_label = new QLabel(label, this);
    m_label->setFont(ui::font(kLabelSize, QFont::Medium));
    QPalette labelPalette = m_label->palette();
    labelPalette.setColor(QPalette::WindowText, ui::colors::secondaryText());
    m_label->setPalette(labelPalette);
    m_label->setAccessibleName(label);

    m_value = new QLabel(value, this);
    m_value->setFont(ui::font(kValueSize, QFont::Bold));
    QPalette valuePalette = m_value->palette();
    valuePalette.setColor(QPalette::WindowText, color);
    m_value->setPalette(valuePalette);
    m_value->setAccessibleName(label + QStringLiteral(": ") + value);
    // The grid's columns share the width equally, whatever the length of the figures.
    m_value->setMinimumWidth(0);
    m_value->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    // The height is fixed at the full 32-point line, so shrinking the font never changes the
    // card's height.
    m_value->setFixedHeight(QFontMetrics(m_value->font()).height());

    layout->addWidget(m_label);
    layout->addWidget(m_value);
    setAccessibleName(label);
}

QString StatCard::label() const
{
    return m_label->text();
}

QString StatCard::value() const
{
    return m_value->text();
}

void StatCard::resizeEvent(QResizeEvent* event)
{
    ui::Card::resizeEvent(event);
    fitValue();
}

void StatCard::fitValue()
{
    // Steps down one point at a time from 32 until the text fits. With an inner width of 200 and
    // text 240 wide at 32 points, it tries 31, 30 and so on. At 14 it stops even if the text is
    // still too wide.
    const int available = width() - 2 * kPadding;
    qreal size = kValueSize;
    QFont font = ui::font(size, QFont::Bold);
    while (size > kSmallestValueSize && QFontMetrics(font).horizontalAdvance(m_value->text()) > available) {
        size -= 1;
        font = ui::font(size, QFont::Bold);
    }
    // The font is set only when it differs, which avoids a new layout on resizes that change
    // nothing.
    if (font != m_value->font())
        m_value->setFont(font);
}

void StatCard::setValue(const QString& value)
{
    m_value->setText(value);
    fitValue();
    // The accessible name repeats the caption with the new figure, in the same form the
    // constructor uses.
    m_value->setAccessibleName(label() + QStringLiteral(": ") + value);
}
