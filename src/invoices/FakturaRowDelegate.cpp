#include "FakturaRowDelegate.h"

#include "FakturyListModel.h"

#include "Colors.h"
#include "Fonts.h"
#include "RowHover.h"
#include "StavColor.h"

#include <QAbstractItemView>
#include <QFontMetrics>
#include <QPainter>

namespace {
constexpr int kGap = 16;

QFont mainFont()
{
    return ui::font(FakturaRowDelegate::kMainSize, QFont::DemiBold);
}

QFont detailFont()
{
    return ui::font(FakturaRowDelegate::kDetailSize);
}
} // namespace

FakturaRowDelegate::FakturaRowDelegate(QAbstractItemView* view)
    : QStyledItemDelegate(view), m_hover(new ui::RowHover(view, kCardCornerRadius))
{}

QSize FakturaRowDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const
{
    const int lines = QFontMetrics(mainFont()).height() + kLineSpacing + QFontMetrics(detailFont()).height();
    // One pixel for the divider on every row, so all rows are alike.
    return QSize(option.rect.width(), lines + 2 * kVerticalPadding + 1);
}

void FakturaRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                               const QModelIndex& index) const
{
    const QRect full = option.rect;
    const QRect row(full.left(), full.top(), full.width(), full.height() - 1);
    m_hover->paintBackground(painter, option, row, index);

    painter->save();
    const QFont main = mainFont();
    const QFont detail = detailFont();
    const QFontMetrics mainMetrics(main);
    const QFontMetrics detailMetrics(detail);
    const QRect content =
        row.adjusted(kHorizontalPadding, kVerticalPadding, -kHorizontalPadding, -kVerticalPadding);
    const int mainTop = content.top();
    const int detailTop = mainTop + mainMetrics.height() + kLineSpacing;

    const QString castka = index.data(FakturyListModel::CastkaTextRole).toString();
    const QString stav = index.data(FakturyListModel::StavTextRole).toString();
    const int rightWidth =
        std::min(std::max(mainMetrics.horizontalAdvance(castka), detailMetrics.horizontalAdvance(stav)),
                 content.width() / 2);
    const int leftWidth = content.width() - rightWidth - kGap;

    painter->setPen(ui::colors::darkText());
    painter->setFont(main);
    painter->drawText(QRect(content.left(), mainTop, leftWidth, mainMetrics.height()),
                      Qt::AlignLeft | Qt::AlignVCenter,
                      mainMetrics.elidedText(index.data(FakturyListModel::CisloRole).toString(),
                                             Qt::ElideRight, leftWidth));
    painter->drawText(QRect(content.right() - rightWidth + 1, mainTop, rightWidth, mainMetrics.height()),
                      Qt::AlignRight | Qt::AlignVCenter, castka);

    painter->setFont(detail);
    painter->setPen(ui::colors::secondaryText());
    painter->drawText(QRect(content.left(), detailTop, leftWidth, detailMetrics.height()),
                      Qt::AlignLeft | Qt::AlignVCenter, index.data(FakturyListModel::TypTextRole).toString());
    painter->setPen(stavColor(StavFaktury(index.data(FakturyListModel::StavRole).toInt())));
    painter->drawText(QRect(content.right() - rightWidth + 1, detailTop, rightWidth, detailMetrics.height()),
                      Qt::AlignRight | Qt::AlignVCenter, stav);

    if (!index.data(FakturyListModel::LastRowRole).toBool())
        painter->fillRect(QRect(full.left() + kDividerInset, full.bottom(), full.width() - kDividerInset, 1),
                          ui::colors::rowDivider());
    painter->restore();
}
