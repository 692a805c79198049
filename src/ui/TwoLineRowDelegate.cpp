/*
 * Serves as the base delegate whose subclass supplies a Row for each index through row(). sizeHint
 * and paint share one fixed row height, measured once from the two fonts, plus 1 px for the
 * divider. paint sizes the right column from the wider of its two lines and gives the left column
 * the rest. It then draws four texts centred vertically and a divider under every row that is not
 * the last. The hover fill is left to a RowHover made on the view.
 */
#include "TwoLineRowDelegate.h"

#include "Colors.h"
#include "Fonts.h"
#include "RowHover.h"

#include <QAbstractItemView>
#include <QFontMetrics>
#include <QPainter>

namespace ui {
namespace {
QFont mainFont()
{
    return font(TwoLineRowDelegate::kMainSize, QFont::DemiBold);
}

QFont detailFont()
{
    return font(TwoLineRowDelegate::kDetailSize);
}
} // namespace

TwoLineRowDelegate::TwoLineRowDelegate(QAbstractItemView* view, int lastRowRole, Layout layout)
    : QStyledItemDelegate(view), m_hover(new RowHover(view, kCardCornerRadius)), m_lastRowRole(lastRowRole),
      m_layout(layout)
{
    // A row is the main line's height plus 6 px plus the detail line's height plus 18 px above and
    // 18 px below.
    m_rowHeight = QFontMetrics(mainFont()).height() + kLineSpacing + QFontMetrics(detailFont()).height() +
                  2 * kVerticalPadding;
}

QSize TwoLineRowDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // sizeHint reads the last-row flag straight from the model's lastRowRole. Without
    // dividerSpaceOnEveryRow, the last row is 1 px shorter than the others.
    const bool divider = m_layout.dividerSpaceOnEveryRow || !index.data(m_lastRowRole).toBool();
    return QSize(option.rect.width(), m_rowHeight + (divider ? 1 : 0));
}

void TwoLineRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                               const QModelIndex& index) const
{
    const Row shown = row(index);
    const bool divider = m_layout.dividerSpaceOnEveryRow || !shown.lastRow;
    // The row rectangle leaves out the divider's pixel, so the hover fill does not cover the line.
    const QRect rowRect = option.rect.adjusted(0, 0, 0, divider ? -1 : 0);
    m_hover->paintBackground(painter, option, rowRect, index);

    painter->save();
    const QFont main = mainFont();
    const QFont detail = detailFont();
    const QFontMetrics mainMetrics(main);
    const QFontMetrics detailMetrics(detail);
    const QRect content =
        rowRect.adjusted(kHorizontalPadding, kVerticalPadding, -kHorizontalPadding, -kVerticalPadding);
    // The right column is the wider of its two lines plus the slack, capped at half the content
    // width. For example, with content 600 px wide, an amount of 120 px, a detail of 90 px and
    // slack 2, the right column is 122 px and the left gets 600 - 122 - 16 = 462 px.
    const int rightWidth = std::min(std::max(mainMetrics.horizontalAdvance(shown.amount),
                                             detailMetrics.horizontalAdvance(shown.amountDetail)) +
                                        m_layout.rightColumnSlack,
                                    content.width() / 2);
    const int leftWidth = content.width() - rightWidth - kColumnGap;
    // Centres the two-line block in the content area; at the sizeHint height the content is
    // exactly the block's height, so the offset is zero.
    const int top = content.top() +
                    (content.height() - (mainMetrics.height() + kLineSpacing + detailMetrics.height())) / 2;
    const int secondTop = top + mainMetrics.height() + kLineSpacing;
    // QRect::right() is the last pixel inside the rectangle, so adding 1 gives the outer edge from
    // which the column's width is taken.
    const int rightLeft = content.right() + 1 - rightWidth;
    const auto rightText = [this](const QFontMetrics& metrics, const QString& text, int width) {
        // ElideLeft keeps the end of a right-column text visible; with eliding off, the text is
        // drawn whole.
        return m_layout.elideRightColumn ? metrics.elidedText(text, Qt::ElideLeft, width) : text;
    };

    painter->setPen(colors::darkText());
    painter->setFont(main);
    painter->drawText(QRect(content.left(), top, leftWidth, mainMetrics.height()),
                      Qt::AlignLeft | Qt::AlignVCenter,
                      mainMetrics.elidedText(shown.title, Qt::ElideRight, leftWidth));
    painter->drawText(QRect(rightLeft, top, rightWidth, mainMetrics.height()),
                      Qt::AlignRight | Qt::AlignVCenter, rightText(mainMetrics, shown.amount, rightWidth));
    painter->setFont(detail);
    painter->setPen(shown.detailColor);
    painter->drawText(QRect(content.left(), secondTop, leftWidth, detailMetrics.height()),
                      Qt::AlignLeft | Qt::AlignVCenter,
                      detailMetrics.elidedText(shown.detail, Qt::ElideRight, leftWidth));
    painter->setPen(shown.amountDetailColor);
    painter->drawText(QRect(rightLeft, secondTop, rightWidth, detailMetrics.height()),
                      Qt::AlignRight | Qt::AlignVCenter,
                      rightText(detailMetrics, shown.amountDetail, rightWidth));

    // The divider takes the bottom pixel reserved for it, running from 24 px in to the right edge.
    // With dividerSpaceOnEveryRow the last row keeps that pixel empty.
    if (!shown.lastRow) {
        painter->fillRect(QRect(option.rect.left() + kDividerInset, option.rect.bottom(),
                                option.rect.width() - kDividerInset, 1),
                          colors::rowDivider());
    }
    // Restoring the painter undoes the font and pen changes, so the view continues with its own
    // painter state.
    painter->restore();
}
} // namespace ui
