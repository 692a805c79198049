#include "FocusInSight.h"

#include "NumberField.h"

#include <QApplication>
#include <QFocusEvent>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QVariant>

#include <algorithm>

namespace ui {
namespace {
// Room kept between the shown widget and the area's edge: enough to see where the block ends, little
// enough for the short form of a low screen.
constexpr int kSightMargin = 16;
// The caption may name the focused widget or the control it sits in (a picker's own line edit).
constexpr int kCaptionLevels = 2;
constexpr const char* kFocusOnLeavingProperty = "redadoroFocusOnLeaving";
constexpr const char* kFilterName = "redadoroFocusInSight";

QRect rectIn(const QWidget* part, const QWidget* content)
{
    return QRect(part->mapTo(content, QPoint(0, 0)), part->size());
}

// What belongs to widget on the screen: the widget, the caption that names it and a number field's
// warning line, in content's coordinates.
QRect sightRect(QWidget* widget, const QWidget* content)
{
    QRect rect = rectIn(widget, content);
    const auto unite = [&rect, content](const QWidget* part) {
        if (part && part->isVisible())
            rect |= rectIn(part, content);
    };
    QWidget* named = widget;
    for (int level = 0; level < kCaptionLevels && named != content; ++level, named = named->parentWidget()) {
        const QList<QLabel*> labels =
            named->parentWidget()->findChildren<QLabel*>(Qt::FindDirectChildrenOnly);
        const auto caption = std::find_if(labels.cbegin(), labels.cend(),
                                          [named](const QLabel* label) { return label->buddy() == named; });
        if (caption != labels.cend()) {
            unite(*caption);
            break;
        }
    }
    if (auto* number = qobject_cast<NumberField*>(widget))
        unite(number->messageLabel());
    return rect;
}

// The scroll value that shows [start, start + length) in a view of the given size now showing
// [value, value + view).
int valueInSight(int value, int view, int start, int length)
{
    const int end = start + length;
    if (start >= value && end <= value + view)
        return value;
    if (length > view) {
        // What fills the whole view is in sight already; otherwise its top comes first.
        if (start <= value && end >= value + view)
            return value;
        return start - std::min(kSightMargin, view / 4);
    }
    const int room = std::min(kSightMargin, (view - length) / 2);
    return start < value ? start - room : end - view + room;
}

void scrollToSight(QScrollArea* area, const QRect& target)
{
    const QWidget* content = area->widget();
    const QRect visible(-content->pos(), area->viewport()->size());
    const int x = valueInSight(visible.x(), visible.width(), target.x(), target.width());
    const int y = valueInSight(visible.y(), visible.height(), target.y(), target.height());
    if (x != visible.x())
        area->horizontalScrollBar()->setValue(x);
    if (y != visible.y())
        area->verticalScrollBar()->setValue(y);
}

class FocusInSightFilter : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if ((type != QEvent::FocusIn && type != QEvent::FocusOut) || !watched->isWidgetType())
            return false;
        auto* widget = static_cast<QWidget*>(watched);
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (type == QEvent::FocusOut) {
            // Remembered to tell a window coming back to the same place from one whose code moved the
            // focus while it was away (a field focused after an alert closed).
            if (reason == Qt::ActiveWindowFocusReason)
                widget->window()->setProperty(kFocusOnLeavingProperty,
                                              QVariant::fromValue(QPointer<QWidget>(widget)));
            return false;
        }
        if (widget != QApplication::focusWidget())
            return false;
        switch (reason) {
        // A click goes where the pointer is, and the focus coming back from a menu or a picker's list
        // returns to where it was: the user already sees it, or scrolled away on purpose.
        case Qt::MouseFocusReason:
        case Qt::PopupFocusReason: return false;
        case Qt::ActiveWindowFocusReason: {
            const QVariant left = widget->window()->property(kFocusOnLeavingProperty);
            if (left.isValid() && left.value<QPointer<QWidget>>() == widget)
                return false;
            break;
        }
        default: break;
        }
        bringIntoSight(widget);
        return false;
    }
};
} // namespace

void keepFocusInSight()
{
    // Called while the application object is still being made, when it is not yet known as a
    // QApplication: the filter looks at widgets only.
    QCoreApplication* app = QCoreApplication::instance();
    const QString name = QString::fromLatin1(kFilterName);
    if (!app || app->findChild<QObject*>(name, Qt::FindDirectChildrenOnly))
        return;
    auto* filter = new FocusInSightFilter(app);
    filter->setObjectName(name);
    app->installEventFilter(filter);
}

void bringIntoSight(QWidget* widget)
{
    if (!widget->isVisible())
        return;
    QList<QScrollArea*> areas;
    for (QWidget* up = widget->parentWidget(); up; up = up->isWindow() ? nullptr : up->parentWidget()) {
        auto* area = qobject_cast<QScrollArea*>(up);
        // The area's own viewport and scroll bars are not what it scrolls.
        if (area && area->widget() && area->widget()->isAncestorOf(widget))
            areas.append(area);
    }
    if (areas.isEmpty())
        return;
    // A field that has just been added or shown gets its place in the form first.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    if (!widget->isVisible())
        return;

    QList<const QWidget*> innerViewports;
    for (QScrollArea* area : std::as_const(areas)) {
        const QWidget* content = area->widget();
        QRect target = sightRect(widget, content);
        // Only the part an inner area shows can be brought into the outer one's sight.
        for (const QWidget* viewport : std::as_const(innerViewports))
            target &= rectIn(viewport, content);
        if (!target.isEmpty())
            scrollToSight(area, target);
        innerViewports.append(area->viewport());
    }
}
} // namespace ui
