/*
 * Paints each deduction row from the model's roles and turns two gestures into deleteRequested: a
 * left-button release on the trash area, or Delete on the view's current row. The constructor
 * works out the row height once from the fonts, and sizeHint adds one pixel for the divider on
 * every row but the last. paint leaves that pixel out of the row, lays out a left column (date
 * over note) and a right column (total over detail) inside the padding, and draws the trash symbol
 * in the space beside them. editorEvent uses the same trashArea geometry that paint draws, so
 * clicks and drawing stay aligned.
 */
#include "DphOdpocetRowDelegate.h"

#include "DphOdpoctyListModel.h"

#include "Colors.h"
#include "Fonts.h"
#include "Icons.h"
#include "RowHover.h"

#include <QAbstractItemView>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace {
// These sizes are read both by the constructor's height sum and by paint, so a change in one place
// keeps the painted text inside the computed row.
constexpr int kDateSize = 15;
constexpr int kNoteSize = 14;
constexpr int kTotalSize = 16;
constexpr int kDetailSize = 13;
constexpr int kColumnGap = 16;
// The trash symbol takes clicks a little beyond its drawing, as a borderless button does.
constexpr int kTrashHitMargin = 8;
constexpr qreal kCardCornerRadius = 20;

// Delete on the view's current row. Backspace is not a deletion here: it deletes without a question,
// and Backspace is too easily pressed by a user who thinks a text field has the focus. A filter of its own: a
// delegate that filters the view's events would take the view for one of its editors and eat its Tab key.
class DeleteKeyFilter : public QObject
{
public:
    // Parented to the delegate, so the filter is deleted with it; the constructor installs it at
    // once.
    DeleteKeyFilter(QAbstractItemView* view, DphOdpocetRowDelegate* delegate)
        : QObject(delegate), m_view(view), m_delegate(delegate)
    {
        view->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Only key presses on the view itself are looked at; every other event goes on unchanged.
        if (watched == m_view && event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            const QModelIndex current = m_view->currentIndex();
            // With no valid current row (an empty list, or nothing current) Delete is left to the
            // view.
            if (key == Qt::Key_Delete && current.isValid()) {
                emit m_delegate->deleteRequested(current);
                // Returning true consumes the key, so the view does not also handle Delete.
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QAbstractItemView* m_view;
    DphOdpocetRowDelegate* m_delegate;
};

// The symbol's left x sits padding plus symbol width in from the right edge: for a row whose
// right() is 599, 600 - 24 - 13 = 563.
int trashLeft(const QRect& row)
{
    return row.right() + 1 - DphOdpocetRowDelegate::kHorizontalPadding - DphOdpocetRowDelegate::kTrashSize;
}
} // namespace

DphOdpocetRowDelegate::DphOdpocetRowDelegate(QAbstractItemView* view)
    : QStyledItemDelegate(view), m_hover(new ui::RowHover(view, kCardCornerRadius))
{
    // No pointer to the filter is kept; the delegate owns it through the QObject parent.
    new DeleteKeyFilter(view, this);
    // Each column is two lines with its own spacing; the row is the taller column plus the
    // vertical padding above and below.
    const int left = QFontMetrics(ui::font(kDateSize, QFont::DemiBold)).height() + kLeftLineSpacing +
                     QFontMetrics(ui::font(kNoteSize)).height();
    const int right = QFontMetrics(ui::font(kTotalSize, QFont::DemiBold)).height() + kRightLineSpacing +
                      QFontMetrics(ui::font(kDetailSize)).height();
    m_rowHeight = std::max(left, right) + 2 * kVerticalPadding;
}

QSize DphOdpocetRowDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // The extra pixel is the divider line that paint draws along the bottom of every non-last row.
    const int divider = index.data(DphOdpoctyListModel::LastRowRole).toBool() ? 0 : 1;
    return QSize(option.rect.width(), m_rowHeight + divider);
}

QRect DphOdpocetRowDelegate::trashArea(const QRect& rowRect)
{
    // The symbol is centred vertically, and the margin widens the hit area on each side: for
    // rowRect (0,0,600,61) the centre y is 30, the symbol is (563,24,13,13) and the area
    // (555,16,29,29).
    const QRect symbol(trashLeft(rowRect), rowRect.center().y() - kTrashSize / 2, kTrashSize, kTrashSize);
    return symbol.adjusted(-kTrashHitMargin, -kTrashHitMargin, kTrashHitMargin, kTrashHitMargin);
}

void DphOdpocetRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                  const QModelIndex& index) const
{
    const bool lastRow = index.data(DphOdpoctyListModel::LastRowRole).toBool();
    // The divider pixel is cut off the row so the hover fill does not cover the divider.
    const QRect row = option.rect.adjusted(0, 0, 0, lastRow ? 0 : -1);
    m_hover->paintBackground(painter, option, row, index);

    painter->save();
    const QFont date = ui::font(kDateSize, QFont::DemiBold);
    const QFont note = ui::font(kNoteSize);
    const QFont total = ui::font(kTotalSize, QFont::DemiBold);
    const QFont detail = ui::font(kDetailSize);
    const QFontMetrics dateMetrics(date);
    const QFontMetrics noteMetrics(note);
    const QFontMetrics totalMetrics(total);
    const QFontMetrics detailMetrics(detail);

    const int trashX = trashLeft(row);
    // The content runs from the left padding up to kPartSpacing plus kTrashExtraSpace before the
    // trash symbol: with trashX 563 on a row starting at 0, the width is 563 - 4 - 12 - 0 - 24 =
    // 523.
    const QRect content(row.left() + kHorizontalPadding, row.top() + kVerticalPadding,
                        trashX - kTrashExtraSpace - kPartSpacing - row.left() - kHorizontalPadding,
                        row.height() - 2 * kVerticalPadding);
    const QString celkem = index.data(DphOdpoctyListModel::CelkemRole).toString();
    const QString detailText = index.data(DphOdpoctyListModel::DetailRole).toString();
    // The right column is as wide as its wider text plus 2, but at most two thirds of the content,
    // so long totals are elided rather than squeezing out the note: 523 caps it at 348.
    const int rightWidth = std::min(
        std::max(totalMetrics.horizontalAdvance(celkem), detailMetrics.horizontalAdvance(detailText)) + 2,
        content.width() * 2 / 3);
    // The gap comes out of what is left, clamped at zero on very narrow rows: 523 - 348 - 16 =
    // 159.
    const int leftWidth = std::max(0, content.width() - rightWidth - kColumnGap);
    const int rightLeft = content.right() + 1 - rightWidth;

    const int leftHeight = dateMetrics.height() + kLeftLineSpacing + noteMetrics.height();
    // Each column is centred vertically on its own, since the two have different line heights and
    // spacing.
    int y = content.top() + (content.height() - leftHeight) / 2;
    painter->setPen(ui::colors::darkText());
    painter->setFont(date);
    painter->drawText(QRect(content.left(), y, leftWidth, dateMetrics.height()),
                      Qt::AlignLeft | Qt::AlignVCenter,
                      index.data(DphOdpoctyListModel::DatumRole).toString());
    y += dateMetrics.height() + kLeftLineSpacing;
    painter->setPen(ui::colors::secondaryText());
    painter->setFont(note);
    painter->drawText(QRect(content.left(), y, leftWidth, noteMetrics.height()),
                      Qt::AlignLeft | Qt::AlignVCenter,
                      noteMetrics.elidedText(index.data(DphOdpoctyListModel::PoznamkaRole).toString(),
                                             Qt::ElideRight, leftWidth));

    const int rightHeight = totalMetrics.height() + kRightLineSpacing + detailMetrics.height();
    y = content.top() + (content.height() - rightHeight) / 2;
    painter->setPen(ui::colors::darkText());
    painter->setFont(total);
    painter->drawText(QRect(rightLeft, y, rightWidth, totalMetrics.height()),
                      Qt::AlignRight | Qt::AlignVCenter,
                      totalMetrics.elidedText(celkem, Qt::ElideLeft, rightWidth));
    y += totalMetrics.height() + kRightLineSpacing;
    painter->setPen(ui::colors::secondaryText());
    painter->setFont(detail);
    painter->drawText(QRect(rightLeft, y, rightWidth, detailMetrics.height()),
                      Qt::AlignRight | Qt::AlignVCenter,
                      detailMetrics.elidedText(detailText, Qt::ElideLeft, rightWidth));

    // The pixmap is made at the device's pixel ratio, so the symbol stays sharp on high-density
    // screens.
    const QPixmap trash =
        platform::Icons::pixmap(QStringLiteral("trash"), kTrashSize, ui::colors::destructive(),
                                painter->device()->devicePixelRatioF());
    painter->drawPixmap(trashX, row.center().y() - kTrashSize / 2, trash);

    if (!lastRow) {
        // The divider fills the bottom pixel of the full option rectangle, the one left out of
        // row, indented on the left only.
        painter->fillRect(QRect(option.rect.left() + kDividerInset, option.rect.bottom(),
                                option.rect.width() - kDividerInset, 1),
                          ui::colors::rowDivider());
    }
    // Restores the pen and font so the view's later painting is unaffected.
    painter->restore();
}

bool DphOdpocetRowDelegate::editorEvent(QEvent* event, QAbstractItemModel* model,
                                        const QStyleOptionViewItem& option, const QModelIndex& index)
{
    // Press and release both land on the trash symbol; the release deletes. Taking the release here
    // keeps the view from reporting a click on the row, which would open the editor.
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease ||
        event->type() == QEvent::MouseButtonDblClick) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton &&
            trashArea(option.rect).contains(mouse->position().toPoint())) {
            // Only the release emits, so one click asks for exactly one deletion; the press is
            // still swallowed.
            if (event->type() == QEvent::MouseButtonRelease)
                emit deleteRequested(index);
            return true;
        }
    }
    // Anything outside the trash area goes to the default handling.
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}
