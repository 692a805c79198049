#include "ClosedPopupAccessibility.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QWidget>

namespace {
constexpr const char* kPopupsOffBusProperty = "redadoroPopupsOffBusWhileClosed";

QAccessible::UpdateHandler previousHandler = nullptr;

// The object an event is about; a table cell is no object of its own, so an event about it built from
// its interface is taken as one about its view.
QObject* objectOf(QAccessibleEvent* event)
{
    if (QObject* object = event->object())
        return object;
    for (QAccessibleInterface* iface = event->accessibleInterface(); iface; iface = iface->parent()) {
        if (QObject* object = iface->object())
            return object;
    }
    return nullptr;
}

// The closed pop-up window of a marked owner that the event is about, or nullptr.
QWidget* closedPopupOf(QAccessibleEvent* event)
{
    QObject* object = objectOf(event);
    if (!object || !object->isWidgetType())
        return nullptr;
    QWidget* window = static_cast<QWidget*>(object)->window();
    const QWidget* owner = window->parentWidget();
    if (!owner || !owner->property(kPopupsOffBusProperty).toBool() || window->isVisible())
        return nullptr;
    return window;
}

void handOn(QAccessibleEvent* event)
{
    if (previousHandler) {
        previousHandler(event);
        return;
    }
    // Qt hands an event to the platform only while no filter is installed, so this one steps aside for
    // it. A table's model change is kept back: Qt has applied it to the table's interface before any
    // filter runs and the platform takes nothing more from it, while a second round would apply it twice.
    if (event->type() == QAccessible::TableModelChanged)
        return;
    const QAccessible::UpdateHandler current = QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(current);
}

// Qt reports a cell as focused whenever it is its view's current one, shown or not, so a cell that a
// screen reader still holds from the open drop-down would go on claiming the focus: the views'
// interfaces go, and the cells Qt made for them with them.
void forgetItemViews(QWidget* popup)
{
    const auto views = popup->findChildren<QAbstractItemView*>();
    for (QAbstractItemView* view : views) {
        if (QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(view))
            QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(iface));
    }
}

void filterUpdate(QAccessibleEvent* event)
{
    // That it went away lets a screen reader drop what it knew of it; the object is half gone already.
    if (event->type() == QAccessible::ObjectDestroyed) {
        handOn(event);
        return;
    }
    QWidget* closedPopup = closedPopupOf(event);
    // That it hid is told too, for the same reason; anything else waits until it opens.
    if (closedPopup && event->type() != QAccessible::ObjectHide)
        return;
    handOn(event);
    // The pop-up's own hide comes last, after its children's.
    if (closedPopup && event->object() == closedPopup)
        forgetItemViews(closedPopup);
}
} // namespace

namespace ui {
void keepPopupsOffBusWhileClosed(QWidget* owner)
{
    static const bool installed = [] {
        previousHandler = QAccessible::installUpdateHandler(filterUpdate);
        return true;
    }();
    Q_UNUSED(installed);
    owner->setProperty(kPopupsOffBusProperty, true);
}
} // namespace ui
