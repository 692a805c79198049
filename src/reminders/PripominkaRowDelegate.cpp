#include "PripominkaRowDelegate.h"

#include "PripominkyListModel.h"

#include "Colors.h"
#include "Fonts.h"
#include "RowHover.h"

#include <QAbstractItemView>
#include <QFontMetrics>
#include <QPainter>

namespace {
constexpr int kMainSize = 17;
constexpr int kDetailSize = 15;
constexpr int kColumnGap = 16;
constexpr qreal kCardCornerRadius = 20;
} // namespace

PripominkaRowDelegate::PripominkaRowDelegate(QAbstractItemView* view)
    : QStyledItemDelegate(view), m_hover(new ui::RowHover(view, kCardCornerRadius))
{
    m_rowHeight = QFontMetrics(ui::font(kMainSize, QFont::DemiBold)).height() + kLineSpacing +
                  QFontMetrics(ui::font(kDetailSize)).height() + 2 * kVerticalPadding;
}

QSize PripominkaRowDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const int divider = index.data(PripominkyListModel::LastRowRole).toBool() ? 0 : 1;
    return QSize(option.rect.width(), m_rowHeight + divider);
}

void PripominkaRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                  const QModelIndex& index) const
{
    const bool lastRow = index.data(PripominkyListModel::LastRowRole).toBool();
    const QRect row = option.rect.adjusted(0, 0, 0, lastRow ? 0 : -1);
    m_hover->paintBackground(painter, option, row, index);

    painter->save();
    const QFont main = ui::font(kMainSize, QFont::DemiBold);
    const QFont detail = ui::font(kDetailSize);
    const QFontMetrics mainMetrics(main);
    const QFontMetrics detailMetrics(detail);
    const QRect content =
        row.adjusted(kHorizontalPadding, kVerticalPadding, -kHorizontalPadding, -kVerticalPadding);
    const QString castka = index.data(PripominkyListModel::CastkaRole).toString();
    const QString splatnost = index.data(PripominkyListModel::SplatnostRole).toString();
    const int rightWidth = std::min(
        std::max(mainMetrics.horizontalAdvance(castka), detailMetrics.horizontalAdvance(splatnost)) + 2,
        content.width() / 2);
    const int leftWidth = content.width() - rightWidth - kColumnGap;
    const int top = content.top() +
                    (content.height() - (mainMetrics.height() + kLineSpacing + detailMetrics.height())) / 2;
    const int secondTop = top + mainMetrics.height() + kLineSpacing;
    const int rightLeft = content.right() + 1 - rightWidth;

    painter->setPen(ui::colors::darkText());
    painter->setFont(main);
    painter->drawText(QRect(content.left(), top, leftWidth, mainMetrics.height()),
                      Qt::AlignLeft | Qt::AlignVCenter,
                      mainMetrics.elidedText(index.data(PripominkyListModel::CisloRole).toString(),
                                             Qt::ElideRight, leftWidth));
    painter->drawText(QRect(rightLeft, top, rightWidth, mainMetrics.height()),
                      Qt::AlignRight | Qt::AlignVCenter,
                      mainMetrics.elidedText(castka, Qt::ElideLeft, rightWidth));
    painter->setFont(detail);
    painter->setPen(ui::colors::orange());
    painter->drawText(QRect(content.left(), secondTop, leftWidth, detailMetrics.height()),
                      Qt::AlignLeft | Qt::AlignVCenter,
                      detailMetrics.elidedText(index.data(PripominkyListModel::OverdueRole).toString(),
                                               Qt::ElideRight, leftWidth));
    painter->setPen(ui::colors::secondaryText());
    painter->drawText(QRect(rightLeft, secondTop, rightWidth, detailMetrics.height()),
                      Qt::AlignRight | Qt::AlignVCenter,
                      detailMetrics.elidedText(splatnost, Qt::ElideLeft, rightWidth));

    if (!lastRow) {
        painter->fillRect(QRect(option.rect.left() + kDividerInset, option.rect.bottom(),
                                option.rect.width() - kDividerInset, 1),
                          ui::colors::rowDivider());
    }
    painter->restore();
}
