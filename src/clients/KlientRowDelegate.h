#pragma once
// Paints one client row of the list: name with the city below it on the left, the e-mail on the right,
// the tick box in the selection mode, the divider below every row but the last, and the light hover
// fill that fades in and out as the pointer enters and leaves a row.

#include <QElapsedTimer>
#include <QHash>
#include <QPersistentModelIndex>
#include <QStyledItemDelegate>
#include <QTimer>

#include <chrono>

class QAbstractItemView;

class KlientRowDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    static constexpr int kHorizontalPadding = 24;
    static constexpr int kVerticalPadding = 18;
    static constexpr int kSelectionInset = 24;
    static constexpr int kCheckBoxSize = 20;
    static constexpr int kCheckBoxSpacing = 12;
    static constexpr int kDividerInsetNormal = 24;
    static constexpr int kDividerInsetSelection = 60;
    static constexpr auto kHoverFadeDuration = std::chrono::milliseconds(200);

    // Watches the view's pointer for the hover fill; the view must outlive nothing of the delegate.
    explicit KlientRowDelegate(QAbstractItemView* view);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // The row under the pointer (invalid when none); the fill of this row fades towards full.
    QModelIndex hoveredIndex() const { return m_hovered; }
    // How far the hover fill of a row has faded in, 0 to 1.
    qreal hoverLevel(const QModelIndex& index) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setHovered(const QModelIndex& index);
    void stepFade();

    QAbstractItemView* m_view;
    QPersistentModelIndex m_hovered;
    // Fade level of each row that is fading or lit, by row id; the fade follows an ease-in-ease-out curve
    // over the linear progress kept here.
    QHash<qint64, qreal> m_progress;
    QTimer m_fadeTimer;
    QElapsedTimer m_fadeClock;
};
