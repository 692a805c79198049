/*
 * Builds a row of checkable push buttons in an exclusive QButtonGroup whose ids are their indexes,
 * over a rounded track painted by paintEvent(). A segment checked by the user emits
 * currentIndexChanged through its toggled signal, while setCurrentIndex() raises m_settingIndex so
 * a change from code emits nothing. An event filter on each button makes Return and Enter check
 * it.
 */
#include "SegmentedControl.h"

#include "Colors.h"
#include "Fonts.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>

namespace {
QString segmentStyleSheet()
{
    // The checked segment shows white on the track, and a focused one of either state gets a 2 px
    // blue border in place of the focus outline.
    return QStringLiteral("QPushButton { background: transparent; border: none; border-radius: %1px;"
                          " color: %2; padding: 0 %3px; }"
                          "QPushButton:checked { background: white; }"
                          "QPushButton:focus { outline: none; }"
                          "QPushButton:checked:focus { border: 2px solid %4; }"
                          "QPushButton:!checked:focus { border: 2px solid %4; }")
        .arg(ui::SegmentedControl::kSegmentCornerRadius)
        .arg(ui::cssColor(ui::colors::darkText()))
        .arg(ui::SegmentedControl::kSegmentPadding)
        .arg(ui::cssColor(ui::colors::blue()));
}
} // namespace

namespace ui {
SegmentedControl::SegmentedControl(const QStringList& segments, const QString& accessibleName,
                                   QWidget* parent)
    : QWidget(parent), m_group(new QButtonGroup(this))
{
    setAccessibleName(accessibleName);
    auto* row = new QHBoxLayout(this);
    // The inset leaves a margin of track visible around the segments.
    row->setContentsMargins(kTrackInset, kTrackInset, kTrackInset, kTrackInset);
    row->setSpacing(0);
    m_group->setExclusive(true);
    for (int i = 0; i < segments.size(); ++i) {
        auto* button = new QPushButton(segments.at(i), this);
        button->setCheckable(true);
        button->setAutoExclusive(true);
        // Not auto-default, so Enter in a dialog does not press a segment as the default button.
        button->setAutoDefault(false);
        button->setFocusPolicy(Qt::StrongFocus);
        button->setFont(ui::font(kTextSize, QFont::Medium));
        button->setFixedHeight(kSegmentHeight);
        button->setMinimumWidth(0);
        // Expanding with no minimum width, the segments share the row's width among them.
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        button->setCursor(Qt::PointingHandCursor);
        button->setAccessibleName(segments.at(i));
        button->setStyleSheet(segmentStyleSheet());
        button->installEventFilter(this);
        // The id is the index, so checkedId() gives the current index, or -1 when none is checked.
        m_group->addButton(button, i);
        m_segments.append(button);
        row->addWidget(button);
        // toggled, not clicked: the arrows and the accessibility action "Toggle" check a segment
        // without a click.
        connect(button, &QPushButton::toggled, this, [this, i](bool checked) {
            if (checked && !m_settingIndex)
                emit currentIndexChanged(i);
        });
    }
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

int SegmentedControl::currentIndex() const
{
    return m_group->checkedId();
}

void SegmentedControl::setCurrentIndex(int index)
{
    m_settingIndex = true;
    if (index >= 0 && index < m_segments.size()) {
        m_segments.at(index)->setChecked(true);
    } else if (QAbstractButton* checked = m_group->checkedButton()) {
        // An exclusive group and an auto-exclusive button both refuse to uncheck the checked
        // button, so both are lifted around the uncheck and restored.
        m_group->setExclusive(false);
        checked->setAutoExclusive(false);
        checked->setChecked(false);
        checked->setAutoExclusive(true);
        m_group->setExclusive(true);
    }
    m_settingIndex = false;
}

QPushButton* SegmentedControl::segment(int index) const
{
    // Out of range, QList::value gives nullptr.
    return m_segments.value(index);
}

int SegmentedControl::count() const
{
    return int(m_segments.size());
}

bool SegmentedControl::eventFilter(QObject* watched, QEvent* event)
{
    // A push button takes Space by itself; Enter only as a default button, which these are not.
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (auto* button = qobject_cast<QPushButton*>(watched); button && !button->isChecked())
                button->setChecked(true);
            // Enter is taken either way, so it never reaches the window or a default button.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void SegmentedControl::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath track;
    track.addRoundedRect(QRectF(rect()), kTrackCornerRadius, kTrackCornerRadius);
    painter.fillPath(track, colors::segmentTrack());
}
} // namespace ui
