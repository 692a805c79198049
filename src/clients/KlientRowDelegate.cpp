/*
 * Measures and paints client rows from the list model's roles, and decides which input the
 * delegate takes itself. sizeHint and paint lay out the same content: a name line, plus a city
 * line when MestoRole is valid, centred between the vertical paddings. The e-mail is right-aligned
 * and takes at most half the width. In the selection mode the content and the hover fill shift
 * right past the tick box. Every row except the last keeps one pixel at its bottom for the
 * divider. Hover state lives in the ui::RowHover made for the view, which paint and hoverLevel
 * ask.
 */
#include "KlientRowDelegate.h"

#include "KlientiListModel.h"

#include "Colors.h"
#include "Icons.h"
#include "RowHover.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QFontMetrics>
#include <QPainter>

namespace {
constexpr int kNameSize = 17;
constexpr int kDetailSize = 15;
constexpr int kNameCitySpacing = 6;
constexpr int kEmailGap = 8;
constexpr int kElideSlack = 2;
constexpr qreal kCardCornerRadius = 20;

// A copy of the view's font, so family and other settings carry over and only size and weight
// change.
QFont nameFont(const QFont& base)
{
    QFont font = base;
    font.setPixelSize(kNameSize);
    font.setWeight(QFont::DemiBold);
    return font;
}

QFont detailFont(const QFont& base)
{
    QFont font = base;
    font.setPixelSize(kDetailSize);
    font.setWeight(QFont::Normal);
    return font;
}

// Where the row's own content (the KlientRow part) starts: after the tick box in the selection mode.
int rowContentLeft(bool selectionMode)
{
    // In the selection mode this is 24 + 20 + 12 = 56 pixels; otherwise it is 0.
    return selectionMode ? KlientRowDelegate::kSelectionInset + KlientRowDelegate::kCheckBoxSize +
                               KlientRowDelegate::kCheckBoxSpacing
                         : 0;
}
} // namespace

KlientRowDelegate::KlientRowDelegate(QAbstractItemView* view)
    : QStyledItemDelegate(view), m_hover(new ui::RowHover(view, kCardCornerRadius))
{}

QSize KlientRowDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const QFontMetrics name(nameFont(option.font));
    const QFontMetrics detail(detailFont(option.font));
    int left = name.height();
    if (index.data(KlientiListModel::MestoRole).isValid())
        left += kNameCitySpacing + detail.height();
    int content = left;
    // The e-mail shares the vertical space with the left stack, so it only counts when it is
    // taller. That matters for a row with no city, where the left stack is just the name.
    if (index.data(KlientiListModel::EmailRole).isValid())
        content = std::max(content, detail.height());
    const int divider = index.data(KlientiListModel::LastRowRole).toBool() ? 0 : 1;
    return QSize(option.rect.width(), content + 2 * kVerticalPadding + divider);
}

qreal KlientRowDelegate::hoverLevel(const QModelIndex& index) const
{
    return m_hover->level(index);
}

void KlientRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const bool selectionMode = index.data(KlientiListModel::SelectionModeRole).toBool();
    const bool lastRow = index.data(KlientiListModel::LastRowRole).toBool();
    const QRect full = option.rect;
    // The content rect starts after the tick box and leaves out the bottom pixel used by the
    // divider, so the hover fill never covers the divider.
    const QRect row(full.left() + rowContentLeft(selectionMode), full.top(),
                    full.width() - rowContentLeft(selectionMode), full.height() - (lastRow ? 0 : 1));

    m_hover->paintBackground(painter, option, row, index);

    if (selectionMode) {
        const bool ticked = index.data(KlientiListModel::TickedRole).toBool();
        const QPixmap box = platform::Icons::pixmap(
            ticked ? QStringLiteral("checkmark.square.fill") : QStringLiteral("square"), kCheckBoxSize,
            ticked ? ui::colors::blue() : ui::colors::secondaryText(),
            painter->device()->devicePixelRatioF());
        // Centred on the content row; the +1 moves the box one pixel down from the exact centre.
        painter->drawPixmap(full.left() + kSelectionInset, row.center().y() - kCheckBoxSize / 2 + 1, box);
    }

    const QFont name = nameFont(option.font);
    const QFont detail = detailFont(option.font);
    const QFontMetrics nameMetrics(name);
    const QFontMetrics detailMetrics(detail);
    const QString mesto = index.data(KlientiListModel::MestoRole).toString();
    const bool hasMesto = index.data(KlientiListModel::MestoRole).isValid();
    const bool hasEmail = index.data(KlientiListModel::EmailRole).isValid();
    const QString email = index.data(KlientiListModel::EmailRole).toString();

    const QRect content =
        row.adjusted(kHorizontalPadding, kVerticalPadding, -kHorizontalPadding, -kVerticalPadding);
    const int leftHeight = nameMetrics.height() + (hasMesto ? kNameCitySpacing + detailMetrics.height() : 0);
    // A little slack: eliding measures glyph bounds, which can pass the advance by a pixel.
    const int emailWidth =
        hasEmail ? std::min(detailMetrics.horizontalAdvance(email) + kElideSlack, content.width() / 2) : 0;
    // The name and city get what remains after the e-mail and an 8-pixel gap. With a 252-pixel
    // e-mail in 600 pixels, that leaves 340.
    const int leftWidth = content.width() - (hasEmail ? emailWidth + kEmailGap : 0);
    // Centres the name and city block vertically inside the padded content.
    int y = content.top() + (content.height() - leftHeight) / 2;

    painter->setFont(name);
    painter->setPen(ui::colors::darkText());
    painter->drawText(QRect(content.left(), y, leftWidth, nameMetrics.height()),
                      Qt::AlignLeft | Qt::AlignVCenter,
                      nameMetrics.elidedText(index.data(KlientiListModel::NazevRole).toString(),
                                             Qt::ElideRight, leftWidth));
    y += nameMetrics.height() + kNameCitySpacing;
    painter->setFont(detail);
    painter->setPen(ui::colors::secondaryText());
    if (hasMesto) {
        painter->drawText(QRect(content.left(), y, leftWidth, detailMetrics.height()),
                          Qt::AlignLeft | Qt::AlignVCenter,
                          detailMetrics.elidedText(mesto, Qt::ElideRight, leftWidth));
    }
    if (hasEmail) {
        // The right edge is pinned to content.right(), which is one pixel left of the rect's end,
        // hence the +1 on the left edge.
        painter->drawText(
            QRect(content.right() - emailWidth + 1, content.top(), emailWidth, content.height()),
            Qt::AlignRight | Qt::AlignVCenter, detailMetrics.elidedText(email, Qt::ElideMiddle, emailWidth));
    }

    if (!lastRow) {
        const int inset = selectionMode ? kDividerInsetSelection : kDividerInsetNormal;
        // Antialiasing is turned off so the one-pixel divider stays sharp and does not blur across
        // two pixel rows.
        painter->setRenderHint(QPainter::Antialiasing, false);
        // Drawn across the full rect, from the inset, so in the selection mode it starts past the
        // tick box (60 pixels rather than 24).
        painter->fillRect(QRect(full.left() + inset, full.bottom(), full.width() - inset, 1),
                          ui::colors::rowDivider());
    }
    painter->restore();
}

bool KlientRowDelegate::editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                                    const QModelIndex& index)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    // Mouse events are refused, so the base delegate never toggles a check state on click; clicks
    // reach the view, which handles row activation.
    case QEvent::MouseMove: return false;
    // Other events, such as the Space key on a checkable row, go to the base delegate. It changes
    // the check state through the model's setData.
    default: return QStyledItemDelegate::editorEvent(event, model, option, index);
    }
}
