/*
 * Builds one read-only invoice row: the number and a fixed word on the left, the amount and the
 * state on the right. The child labels ignore the mouse, so enter and leave events reach the row.
 * Hovering moves an AnimatedLevel between 0 and 1 over 200 ms, and paintEvent uses that level as
 * the alpha of a rounded background. setRoundedEdges chooses which corners follow the card's
 * radius.
 */
#include "InvoiceRow.h"

#include "AnimatedLevel.h"
#include "Card.h"
#include "Colors.h"
#include "ElidedLabel.h"
#include "Fonts.h"
#include "FormatCurrency.h"
#include "StavColor.h"
#include "TextLabel.h"

#include <QEnterEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <chrono>

using namespace std::chrono_literals;

namespace {
constexpr int kSideInset = 24;
constexpr int kVerticalInset = 18;
constexpr int kLineSpacing = 6;
constexpr qreal kMainTextSize = 17;
constexpr qreal kDetailTextSize = 15;
constexpr auto kHoverDuration = 200ms;

QLabel* label(const QString& text, const QFont& font, const QColor& color, Qt::Alignment alignment,
              QWidget* parent)
{
    QLabel* result = ui::textLabel(text, font, color, parent);
    result->setAlignment(alignment);
    // The row reacts to the pointer as one piece.
    result->setAttribute(Qt::WA_TransparentForMouseEvents);
    return result;
}
} // namespace

InvoiceRow::InvoiceRow(const Faktura& faktura, QWidget* parent) : QWidget(parent), m_faktura(faktura)
{
    // Makes the widget receive hover events and repaint when the pointer enters or leaves.
    setAttribute(Qt::WA_Hover);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(kSideInset, kVerticalInset, kSideInset, kVerticalInset);
    row->setSpacing(0);

    auto* left = new QVBoxLayout;
    left->setSpacing(kLineSpacing);
    // A long number is cut with "…" rather than widening the card.
    QLabel* number = ui::elidedLabel(faktura.cisloFaktury, kMainTextSize, QFont::DemiBold,
                                     ui::colors::darkText(), Qt::ElideRight, this);
    // The elided label is not built through the local helper, so it gets the mouse-transparent
    // attribute here.
    number->setAttribute(Qt::WA_TransparentForMouseEvents);
    left->addWidget(number);
    // The same word for every type of invoice.
    left->addWidget(label(QStringLiteral("Faktura"), ui::font(kDetailTextSize), ui::colors::secondaryText(),
                          Qt::AlignLeft, this));

    auto* right = new QVBoxLayout;
    right->setSpacing(kLineSpacing);
    const QString amount = formatCurrency(faktura.celkovaCastka);
    const QString stav = StavFakturyInfo::displayName(faktura.stav);
    right->addWidget(label(amount, ui::font(kMainTextSize, QFont::DemiBold), ui::colors::darkText(),
                           Qt::AlignRight, this));
    right->addWidget(label(stav, ui::font(kDetailTextSize), stavColor(faktura.stav), Qt::AlignRight, this));

    row->addLayout(left);
    row->addStretch(1);
    row->addLayout(right);

    // The accessible name joins the number, the formatted amount and the state name, separated by
    // commas.
    setAccessibleName(faktura.cisloFaktury + QStringLiteral(", ") + amount + QStringLiteral(", ") + stav);

    m_hoverLevel = new ui::AnimatedLevel(this, kHoverDuration, QEasingCurve::InOutQuad);
}

void InvoiceRow::setRoundedEdges(bool top, bool bottom)
{
    m_roundTop = top;
    m_roundBottom = bottom;
    update();
}

void InvoiceRow::setHovered(bool hovered)
{
    // Enter and leave events that do not change the state leave the running animation untouched.
    if (m_hovered == hovered)
        return;
    m_hovered = hovered;
    m_hoverLevel->animateTo(hovered ? 1.0 : 0.0);
}

void InvoiceRow::enterEvent(QEnterEvent* event)
{
    QWidget::enterEvent(event);
    setHovered(true);
}

void InvoiceRow::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    setHovered(false);
}

void InvoiceRow::paintEvent(QPaintEvent*)
{
    const qreal level = m_hoverLevel->value();
    // At level 0 nothing is painted, so the card's own background shows through.
    if (level <= 0.0)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal radius = ui::Card::kCornerRadius;
    const QRectF area(rect());
    QPainterPath shape;
    // The shape starts with all four corners rounded. Each side that is not rounded is united with
    // a rectangle covering that half of the row, which squares its corners. A middle row gets both
    // halves, so its union is a plain rectangle; a single row keeps all four corners rounded.
    shape.addRoundedRect(area, radius, radius);
    // Square off the corners that do not meet the card's rounded edge.
    if (!m_roundTop)
        shape = shape.united([&] {
            QPainterPath top;
            top.addRect(area.adjusted(0, 0, 0, -area.height() / 2));
            return top;
        }());
    if (!m_roundBottom)
        shape = shape.united([&] {
            QPainterPath bottom;
            bottom.addRect(area.adjusted(0, area.height() / 2, 0, 0));
            return bottom;
        }());
    QColor fill = ui::colors::rowHover();
    // The level replaces the colour's alpha, so the fill fades from invisible at 0 to the full
    // hover colour at 1.
    fill.setAlphaF(float(level));
    painter.fillPath(shape, fill);
}
