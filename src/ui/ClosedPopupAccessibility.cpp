#include "ClosedPopupAccessibility.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QEvent>
#include <QWidget>

namespace {
constexpr const char* kOffBusWhileClosedProperty = "redadoroOffBusWhileClosed";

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

bool isFromClosedPopup(QAccessibleEvent* event)
{
    // That it hid or went away is what lets a screen reader drop what it knew of it.
    if (event->type() == QAccessible::ObjectHide || event->type() == QAccessible::ObjectDestroyed)
        return false;
    QObject* object = objectOf(event);
    if (!object || !object->isWidgetType())
        return false;
    const QWidget* window = static_cast<QWidget*>(object)->window();
    return window->property(kOffBusWhileClosedProperty).toBool() && !window->isVisible();
}

void filterUpdate(QAccessibleEvent* event)
{
    if (isFromClosedPopup(event))
        return;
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

// Drops the interfaces of the drop-down's item views when it closes, with the cells Qt made for them:
// Qt reports a cell as focused whenever it is its view's current one, shown or not, so a cell a screen
// reader still holds from the open drop-down would go on claiming the focus.
class ClosingWatcher : public QObject
{
public:
    explicit ClosingWatcher(QWidget* popup) : QObject(popup), m_popup(popup) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_popup && event->type() == QEvent::Hide) {
            const auto views = m_popup->findChildren<QAbstractItemView*>();
            for (QAbstractItemView* view : views) {
                if (QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(view))
                    QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(iface));
            }
        }
        return false;
    }

private:
    QWidget* m_popup;
};
} // namespace

namespace ui {
void keepOffBusWhileClosed(QWidget* popup)
{
    static const bool installed = [] {
        previousHandler = QAccessible::installUpdateHandler(filterUpdate);
        return true;
    }();
    Q_UNUSED(installed);
    popup->setProperty(kOffBusWhileClosedProperty, true);
    popup->installEventFilter(new ClosingWatcher(popup));
}
} // namespace ui
