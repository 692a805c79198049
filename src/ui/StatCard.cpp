/*
 * Shows a caption label over a value label on a card. Whenever the card is resized or the value is
 * replaced, fitValue shrinks the value's font so the figure fits the card's inner width. The value
 * label's accessible name joins the caption and the value.
 */
#include "StatCard.h"

#include "Colors.h"
#include "Fonts.h"
#include "TextLabel.h"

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

    m_label = ui::textLabel(label, ui::font(kLabelSize, QFont::Medium), ui::colors::secondaryText(), this);
    m_value = ui::textLabel(value, ui::font(kValueSize, QFont::Bold), color, this);
    // A screen reader reads caption and value together; for example, caption "DPH" and value "500"
    // give "DPH: 500".
    m_value->setAccessibleName(label + QStringLiteral(": ") + value);
    // The grid's columns share the width equally, whatever the length of the figures.
    m_value->setMinimumWidth(0);
    // With an Ignored horizontal policy, the text's length never sets the card's width.
    m_value->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    // The height is fixed from the full 32 pt font, so shrinking the font later does not change
    // the card's height.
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
    // The base resize runs first, so width() already holds the new size when the value is
    // refitted.
    fitValue();
}

void StatCard::fitValue()
{
    // The room for the figure is the card's width less the padding on both sides.
    const int available = width() - 2 * kPadding;
    qreal size = kValueSize;
    QFont font = ui::font(size, QFont::Bold);
    // The font shrinks one point at a time from 32 down to at most 14, which is no more than 18
    // steps. At 14 the loop stops whether or not the text fits.
    while (size > kSmallestValueSize && QFontMetrics(font).horizontalAdvance(m_value->text()) > available) {
        size -= 1;
        font = ui::font(size, QFont::Bold);
    }
    // The font is only set when it changed, which avoids a relayout on every resize that needs no
    // new size.
    if (font != m_value->font())
        m_value->setFont(font);
}

void StatCard::setValue(const QString& value)
{
    // The figure is refitted for the new text before the accessible name is rebuilt from the
    // caption and that text.
    m_value->setText(value);
    fitValue();
    m_value->setAccessibleName(label() + QStringLiteral(": ") + value);
}
