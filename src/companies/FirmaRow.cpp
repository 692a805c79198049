/*
 * Builds and paints one company row: a name line with an optional check mark, an optional detail
 * line of IČO and city, and a fixed-size pencil tool button at the right. The row paints its own
 * background: a fixed blue tint on the active company, otherwise a hover colour faded in and out
 * by an AnimatedLevel that enter and leave events drive through setHovered. The pencil's rounded
 * hover background is painted by the row from the same level, so both fade together, and the focus
 * ring goes on top of both.
 */
#include "FirmaRow.h"

#include "Accessibility.h"
#include "AnimatedLevel.h"
#include "Colors.h"
#include "ElidedLabel.h"
#include "Icons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>
#include <QVBoxLayout>

#include <chrono>

using namespace std::chrono_literals;

namespace {
constexpr auto kHoverFadeDuration = 200ms;
constexpr int kNameDetailSpacing = 6;
constexpr int kNameSpacing = 8;
constexpr int kDetailSpacing = 16;
constexpr int kNameSize = 17;
constexpr int kCheckmarkSize = 16;
constexpr int kDetailSize = 15;
constexpr int kPencilSize = 14;
constexpr int kPencilPadding = 8;
constexpr int kPencilCornerRadius = 8;
constexpr qreal kActiveTintOpacity = 0.08;

// Interpolates each channel, alpha included, linearly: progress 0 gives from, 1 gives to; fading
// alpha from 0 to 1 at progress 0.25 gives alpha 0.25.
QColor blend(const QColor& from, const QColor& to, qreal progress)
{
    return QColor::fromRgbF(from.redF() + (to.redF() - from.redF()) * progress,
                            from.greenF() + (to.greenF() - from.greenF()) * progress,
                            from.blueF() + (to.blueF() - from.blueF()) * progress,
                            from.alphaF() + (to.alphaF() - from.alphaF()) * progress);
}

// Keeps the colour's RGB and only zeroes alpha, so a blend from it to the colour changes opacity
// alone instead of passing through a dark transparent black.
QColor clearOf(const QColor& color)
{
    QColor clear = color;
    clear.setAlphaF(0);
    return clear;
}
} // namespace

FirmaRow::FirmaRow(const Firma& firma, bool isSelected, QWidget* parent)
    : ui::FocusableRow(parent), m_firma(firma), m_isSelected(isSelected)
{
    // Asks Qt to repaint the row when the pointer enters or leaves it.
    setAttribute(Qt::WA_Hover);
    setAccessibleName(firma.nazev);
    // The active state reaches screen readers twice, as the description and as the selected state;
    // an inactive row gets an empty description.
    setAccessibleDescription(isSelected ? QStringLiteral("Aktivní firma") : QString());
    ui::setAccessibleSelected(this, isSelected);
    setCursor(Qt::PointingHandCursor);

    auto* nameLine = new QHBoxLayout;
    nameLine->setSpacing(kNameSpacing);
    auto* name = ui::elidedLabel(firma.nazev, kNameSize, QFont::DemiBold, ui::colors::darkText());
    name->setObjectName(QStringLiteral("name"));
    nameLine->addWidget(name, 0);
    // Only the active row gets the check mark, with its own accessible name.
    if (isSelected) {
        auto* checkmark = new QLabel(this);
        checkmark->setObjectName(QStringLiteral("activeMark"));
        checkmark->setPixmap(platform::Icons::pixmap(QStringLiteral("checkmark.circle.fill"), kCheckmarkSize,
                                                     ui::colors::blue(), devicePixelRatioF()));
        checkmark->setAccessibleName(QStringLiteral("Aktivní firma"));
        nameLine->addWidget(checkmark);
    }
    nameLine->addStretch();

    auto* detailLine = new QHBoxLayout;
    detailLine->setSpacing(kDetailSpacing);
    // Each detail label is built only when its optional value is present.
    if (firma.ico) {
        auto* ico = ui::elidedLabel(QStringLiteral("IČO: ") + *firma.ico, kDetailSize, QFont::Normal,
                                    ui::colors::secondaryText());
        ico->setObjectName(QStringLiteral("ico"));
        detailLine->addWidget(ico);
    }
    if (firma.mesto) {
        auto* mesto = ui::elidedLabel(*firma.mesto, kDetailSize, QFont::Normal, ui::colors::secondaryText());
        mesto->setObjectName(QStringLiteral("mesto"));
        detailLine->addWidget(mesto);
    }
    detailLine->addStretch();

    auto* texts = new QVBoxLayout;
    texts->setSpacing(kNameDetailSpacing);
    texts->addLayout(nameLine);
    // With neither IČO nor city the detail line never joins a layout, so nothing would own it; it
    // is deleted here and the row holds only the name line.
    if (firma.ico || firma.mesto)
        texts->addLayout(detailLine);
    else
        delete detailLine;

    m_editButton = new QToolButton(this);
    m_editButton->setObjectName(QStringLiteral("editButton"));
    // Named with its row: a screen reader walking the rows tells one edit button from another.
    m_editButton->setAccessibleName(QStringLiteral("Upravit firmu ") + firma.nazev);
    m_editButton->setToolTip(QStringLiteral("Upravit"));
    m_editButton->setAutoRaise(true);
    m_editButton->setIcon(platform::Icons::icon(QStringLiteral("pencil"), ui::colors::secondaryText()));
    m_editButton->setIconSize(QSize(kPencilSize, kPencilSize));
    // Pencil icon 14 plus 8 on each side: a 30 by 30 button.
    m_editButton->setFixedSize(kPencilSize + 2 * kPencilPadding, kPencilSize + 2 * kPencilPadding);
    // The row paints the pencil's hover background, so it fades together with the row's.
    m_editButton->setStyleSheet(
        QStringLiteral("QToolButton { border: none; background: transparent; }"
                       "QToolButton:focus { border: 2px solid %1; border-radius: %2px; }")
            .arg(ui::cssColor(ui::colors::blue()))
            .arg(kPencilCornerRadius));
    // Forwards the pencil's click as the row's own editRequested signal.
    connect(m_editButton, &QToolButton::clicked, this, &FirmaRow::editRequested);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(kHorizontalPadding, kVerticalPadding, kHorizontalPadding, kVerticalPadding);
    // Stretch 1 gives the texts all spare width, keeping the pencil at the right edge at its fixed
    // size.
    layout->addLayout(texts, 1);
    layout->addWidget(m_editButton);

    // The hover level moves between 0 and 1 over 200 ms with an ease in and out.
    m_hover = new ui::AnimatedLevel(this, kHoverFadeDuration, QEasingCurve::InOutQuad);
}

QColor FirmaRow::backgroundColor() const
{
    // The active tint wins over hover: an active row's own background does not lighten under the
    // pointer.
    if (m_isSelected)
        return ui::withAlpha(ui::colors::blue(), kActiveTintOpacity);
    return blend(clearOf(ui::colors::rowHover()), ui::colors::rowHover(), m_hover->value());
}

void FirmaRow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), backgroundColor());
    // The pencil's background is painted only while the level is above 0; the button is a child,
    // so its geometry is already in row coordinates.
    if (m_hover->value() > 0) {
        QPainterPath pencilBackground;
        pencilBackground.addRoundedRect(QRectF(m_editButton->geometry()), kPencilCornerRadius,
                                        kPencilCornerRadius);
        painter.fillPath(pencilBackground,
                         blend(clearOf(ui::colors::rowHover()), ui::colors::rowHover(), m_hover->value()));
    }
    // Painted after both fills so the ring is not covered by them.
    paintFocusRing(painter);
}

void FirmaRow::setHovered(bool hovered)
{
    // A repeated enter or leave for the same state starts no new animation.
    if (m_isHovered == hovered)
        return;
    m_isHovered = hovered;
    m_hover->animateTo(hovered ? 1.0 : 0.0);
}

void FirmaRow::enterEvent(QEnterEvent* event)
{
    // Base handling first, then the hover fade.
    QWidget::enterEvent(event);
    setHovered(true);
}

void FirmaRow::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    setHovered(false);
}
