/*
 * Lays out one checkable push button per option inside a painted rounded grey track. All buttons
 * sit in one exclusive QButtonGroup whose ids are the segment indexes. A segment's toggled signal
 * becomes currentIndexChanged unless m_settingIndex is raised; setCurrentIndex raises it around
 * its own setChecked, so a choice made in code stays silent. The event filter on every segment
 * turns Return, Enter and the arrow keys into choices. paintEvent draws only the track; the
 * buttons' style sheet draws the white chosen segment and the focus border.
 */
#include "SegmentedPicker.h"

#include "Colors.h"
#include "Fonts.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>

namespace ui {
namespace {
constexpr int kTrackInset = 2;
} // namespace

SegmentedPicker::SegmentedPicker(const QString& name, const QStringList& options, QWidget* parent)
    : QWidget(parent), m_group(new QButtonGroup(this))
{
    setAccessibleName(name);
    setFixedHeight(kHeight);
    auto* row = new QHBoxLayout(this);
    // Using the inset as both margin and spacing leaves a 2 px band of grey track around and
    // between the segments.
    row->setContentsMargins(kTrackInset, kTrackInset, kTrackInset, kTrackInset);
    row->setSpacing(kTrackInset);
    m_group->setExclusive(true);
    // The segment radius is the track radius less the inset (7 - 2 = 5 px), so a white segment's
    // corners follow the track's curve 2 px inside it.
    const QString style =
        QStringLiteral("QPushButton { border: none; border-radius: %1px; background: transparent; color: %2;"
                       " padding: 0 12px; }"
                       "QPushButton:checked { background: white; }"
                       "QPushButton:focus { border: 2px solid %3; }")
            .arg(kCornerRadius - kTrackInset)
            .arg(cssColor(colors::darkText()), cssColor(colors::blue()));
    for (int i = 0; i < options.size(); ++i) {
        auto* segment = new QPushButton(options.at(i), this);
        segment->setCheckable(true);
        segment->setAutoExclusive(true);
        segment->setFocusPolicy(Qt::StrongFocus);
        segment->setAccessibleName(options.at(i));
        segment->setFont(ui::font(kTextSize, QFont::Medium));
        segment->setStyleSheet(style);
        segment->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        segment->installEventFilter(this);
        // The id i is what checkedId returns, so currentIndex is the chosen segment's position in
        // options.
        m_group->addButton(segment, i);
        m_segments.append(segment);
        row->addWidget(segment);
        // toggled, not clicked: the accessibility action and the arrow keys check without a click.
        connect(segment, &QPushButton::toggled, this, [this, i](bool checked) {
            if (checked && !m_settingIndex)
                emit currentIndexChanged(i);
        });
    }
    // The first option starts chosen; this emits currentIndexChanged(0) before any caller can have
    // connected. With no options nothing is checked and currentIndex returns -1.
    if (!m_segments.isEmpty())
        m_segments.first()->setChecked(true);
}

int SegmentedPicker::currentIndex() const
{
    return m_group->checkedId();
}

void SegmentedPicker::setCurrentIndex(int index)
{
    // An index out of range, -1 included, changes nothing and keeps the current choice.
    if (index < 0 || index >= m_segments.size())
        return;
    // The flag is only up during this one setChecked, so the toggled handler skips the emit for
    // exactly this change.
    m_settingIndex = true;
    m_segments.at(index)->setChecked(true);
    m_settingIndex = false;
}

bool SegmentedPicker::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* button = qobject_cast<QPushButton*>(watched);
        const int key = static_cast<QKeyEvent*>(event)->key();
        // indexOf gives -1 for an object that is not one of the segments; the arrow branch then
        // finds no neighbour.
        const int index = m_segments.indexOf(button);
        // Return and Enter check the focused segment and are consumed. Space is not matched here
        // and goes on to the button itself.
        if (button && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
            button->setChecked(true);
            return true;
        }
        // Left and Up step back, Right and Down step forward; any other key gives 0 and falls
        // through to the base filter.
        const int step = key == Qt::Key_Left || key == Qt::Key_Up      ? -1
                         : key == Qt::Key_Right || key == Qt::Key_Down ? 1
                                                                       : 0;
        if (button && step != 0) {
            const int next = index + step;
            // At either end the key is still consumed, so focus stays in the group. For example,
            // Left on segment 0 gives next = -1 and nothing moves.
            if (next >= 0 && next < m_segments.size()) {
                // Focus moves before the check, with a keyboard reason rather than a mouse one.
                m_segments.at(next)->setFocus(Qt::TabFocusReason);
                m_segments.at(next)->setChecked(true);
            }
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Only the track is painted here, in the field fill made slightly darker by darker(104); the
// segments draw themselves.
void SegmentedPicker::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath track;
    track.addRoundedRect(QRectF(rect()), kCornerRadius, kCornerRadius);
    painter.fillPath(track, colors::fieldFill().darker(104));
}
} // namespace ui
