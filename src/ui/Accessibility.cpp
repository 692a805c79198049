/*
 * Gives marked widgets their own accessible interfaces and wires keyboard context menus for item
 * views. Setters store a role, a selected flag or a status flag as dynamic properties on the
 * widget, and the factory reads them when Qt asks for an interface. The factory builds an
 * activatable interface for rows and role-marked widgets, a notification interface for status
 * widgets, and otherwise defers to the combo-popup and scroll-area helpers. A startup function
 * installs the factory when the application object is made, before any window exists.
 */
#include "Accessibility.h"

#include "ComboPopupAccessibility.h"
#include "FieldWheel.h"
#include "FocusInSight.h"
#include "FocusableRow.h"
#include "ScrollAreaAccessibility.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAccessibleWidget>
#include <QApplication>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QMenu>
#include <QShortcut>
#include <QTimer>

namespace {
// These properties are the only link between the setters below and the interfaces the factory
// makes, so a rename must cover both sides.
constexpr const char* kRoleProperty = "redadoroAccessibleRole";
constexpr const char* kSelectedProperty = "redadoroAccessibleSelected";
constexpr const char* kStatusProperty = "redadoroAccessibleStatus";

// A button or a row whose default action does what a click does.
class AccessibleActivatable : public QAccessibleWidget
{
public:
    // The role is fixed when the interface is built, so a role set later only shows once the
    // cached interface is dropped, which setAccessibleRole does.
    explicit AccessibleActivatable(QWidget* widget) : QAccessibleWidget(widget, roleOf(widget)) {}

    // The role property wins; without it a FocusableRow is a list item and anything else a button.
    static QAccessible::Role roleOf(QWidget* widget)
    {
        const QVariant role = widget->property(kRoleProperty);
        if (role.isValid())
            return QAccessible::Role(role.toInt());
        return qobject_cast<ui::FocusableRow*>(widget) ? QAccessible::ListItem : QAccessible::Button;
    }

    // For page tabs and radio buttons, checked mirrors the selected property, so a screen reader
    // announces the open section as checked.
    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.focusable = true;
        state.selectable = true;
        const bool selected = ui::isAccessibleSelected(widget());
        state.selected = selected;
        if (role() == QAccessible::PageTab || role() == QAccessible::RadioButton) {
            state.checkable = true;
            state.checked = selected;
        }
        return state;
    }

    // Press comes first as the default action; only a FocusableRow also offers Show Menu.
    QStringList actionNames() const override
    {
        QStringList names{pressAction()};
        if (qobject_cast<ui::FocusableRow*>(widget()))
            names << showMenuAction();
        names << setFocusAction();
        return names;
    }

    // Press on a widget that is neither a button nor a FocusableRow does nothing. Show Menu
    // focuses the row first, so the menu opens for that row.
    void doAction(const QString& actionName) override
    {
        if (actionName == pressAction()) {
            if (auto* button = qobject_cast<QAbstractButton*>(widget()))
                button->click();
            else if (auto* row = qobject_cast<ui::FocusableRow*>(widget()))
                row->activate();
        } else if (actionName == showMenuAction()) {
            if (auto* row = qobject_cast<ui::FocusableRow*>(widget())) {
                row->setFocus(Qt::OtherFocusReason);
                row->requestContextMenu();
            }
        } else {
            QAccessibleWidget::doAction(actionName);
        }
    }

    QStringList keyBindingsForAction(const QString& actionName) const override
    {
        if (actionName == pressAction())
            return {QStringLiteral("Return"), QStringLiteral("Space")};
        if (actionName == showMenuAction())
            return {QStringLiteral("Shift+F10")};
        return QAccessibleWidget::keyBindingsForAction(actionName);
    }
};

// A status message: no focus stop, no action, only its text, announced when it appears.
class AccessibleStatus : public QAccessibleWidget
{
public:
    explicit AccessibleStatus(QWidget* widget) : QAccessibleWidget(widget, QAccessible::Notification) {}

    // With no accessible name set, a label's own text is what gets announced.
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty()) {
            if (auto* label = qobject_cast<QLabel*>(widget()))
                return label->text();
        }
        return QAccessibleWidget::text(t);
    }
};

// Returning null leaves the object to the next factory. The combo popup's list is tried first. A
// widget with neither a row type nor a role goes to the scroll-area helper, which gets the class
// name too.
QAccessibleInterface* activatableFactory(const QString& className, QObject* object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    if (QAccessibleInterface* popupList = ui::comboPopupAccessible(object))
        return popupList;
    auto* widget = static_cast<QWidget*>(object);
    if (widget->property(kStatusProperty).toBool())
        return new AccessibleStatus(widget);
    if (!qobject_cast<ui::FocusableRow*>(widget) && !widget->property(kRoleProperty).isValid())
        return ui::scrollAreaAccessible(className, object);
    return new AccessibleActivatable(widget);
}

// visualRect is in viewport coordinates, so the centre is mapped from the viewport, not the view.
QPoint rowMenuPoint(QAbstractItemView* view, const QModelIndex& index)
{
    const QRect rect = view->visualRect(index);
    return view->viewport()->mapToGlobal(rect.center());
}

// Opens the row menu of an item view for right clicks on the viewport and keyboard requests on the view.
class RowMenuFilter : public QObject
{
public:
    RowMenuFilter(QAbstractItemView* view, ui::RowMenuOpener open)
        : QObject(view), m_view(view), m_open(std::move(open))
    {}

    // With no current row, the first row of the root in column 0 is used; an empty model opens
    // nothing. The scroll comes first so the point lies on the visible row.
    void openForCurrentRow()
    {
        QModelIndex index = m_view->currentIndex();
        if (!index.isValid() && m_view->model() && m_view->model()->rowCount(m_view->rootIndex()) > 0)
            index = m_view->model()->index(0, 0, m_view->rootIndex());
        if (!index.isValid())
            return;
        m_view->scrollTo(index);
        m_open(index, rowMenuPoint(m_view, index), true);
    }

protected:
    // The filter sits on both the view and its viewport. indexAt takes viewport coordinates, so a
    // position from the view is mapped first. The event is consumed even when no row is under the
    // pointer, so no other menu opens.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::ContextMenu)
            return false;
        auto* menuEvent = static_cast<QContextMenuEvent*>(event);
        if (menuEvent->reason() == QContextMenuEvent::Keyboard) {
            openForCurrentRow();
        } else {
            const QPoint viewportPos = watched == m_view->viewport()
                                           ? menuEvent->pos()
                                           : m_view->viewport()->mapFrom(m_view, menuEvent->pos());
            const QModelIndex index = m_view->indexAt(viewportPos);
            if (index.isValid())
                m_open(index, menuEvent->globalPos(), false);
        }
        event->accept();
        return true;
    }

private:
    QAbstractItemView* m_view;
    ui::RowMenuOpener m_open;
};
} // namespace

namespace ui {
void installAccessibilityFactory()
{
    // The factory installed last is asked first. Put again at the end, the kit's factory comes before
    // Qt's own widget factory, which the application object installs after the start-up one: a plain
    // label or button that the kit marks gets the kit's interface.
    QAccessible::removeFactory(activatableFactory);
    QAccessible::installFactory(activatableFactory);
}

// A cached interface of another type is dropped so the next query builds the notification
// interface.
void setAccessibleStatus(QWidget* widget)
{
    installAccessibilityFactory();
    widget->setProperty(kStatusProperty, true);
    QAccessibleInterface* existing = QAccessible::queryAccessibleInterface(widget);
    if (existing && !dynamic_cast<AccessibleStatus*>(existing))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(existing));
}

// The name is the title plus the Czech suffix, e.g. "Dashboard – posouvání obsahu".
void nameScrollStop(QAbstractScrollArea* area, const QString& title)
{
    area->setAccessibleName(title + QStringLiteral(" – posouvání obsahu"));
    area->setAccessibleDescription(QStringLiteral("Šipky, Page Up a Page Down posouvají obsah."));
}

void setAccessibleRole(QWidget* widget, QAccessible::Role role)
{
    installAccessibilityFactory();
    widget->setProperty(kRoleProperty, int(role));
    // An interface Qt made for the widget before it had its role (setting a name or a check state
    // already makes one) would be used from its cache: drop it, so the next query makes ours.
    QAccessibleInterface* existing = QAccessible::queryAccessibleInterface(widget);
    if (existing && !dynamic_cast<AccessibleActivatable*>(existing))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(existing));
}

// An unchanged value returns without an event. The change event flags both selected and checked,
// because tabs and radio buttons report checked from the same property.
void setAccessibleSelected(QWidget* widget, bool selected)
{
    installAccessibilityFactory();
    if (widget->property(kSelectedProperty).toBool() == selected)
        return;
    widget->setProperty(kSelectedProperty, selected);
    if (QAccessible::isActive()) {
        QAccessible::State changed;
        changed.selected = true;
        changed.checked = true;
        QAccessibleStateChangeEvent event(widget, changed);
        QAccessible::updateAccessibility(&event);
    }
}

bool isAccessibleSelected(const QWidget* widget)
{
    return widget && widget->property(kSelectedProperty).toBool();
}

// The target is the focus widget if it lies inside widget, else widget itself. The Keyboard reason
// makes receivers such as RowMenuFilter treat this like the Menu key.
void addContextMenuShortcut(QWidget* widget)
{
    auto* shortcut = new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F10), widget);
    shortcut->setContext(Qt::WidgetWithChildrenShortcut);
    QObject::connect(shortcut, &QShortcut::activated, widget, [widget] {
        QWidget* target = QApplication::focusWidget();
        if (!target || (target != widget && !widget->isAncestorOf(target)))
            target = widget;
        const QPoint pos = target->rect().center();
        QContextMenuEvent event(QContextMenuEvent::Keyboard, pos, target->mapToGlobal(pos));
        QCoreApplication::sendEvent(target, &event);
    });
}

namespace {
// The first enabled, visible, non-separator action is made active; a menu with none gets no active
// item.
void activateFirstItem(QMenu* menu)
{
    for (QAction* action : menu->actions()) {
        if (!action->isSeparator() && action->isEnabled() && action->isVisible()) {
            menu->setActiveAction(action);
            return;
        }
    }
}
} // namespace

// popup does not block, so the first item can be activated straight after it.
void popupMenu(QMenu* menu, const QPoint& globalPos, bool byKeyboard)
{
    menu->popup(globalPos);
    if (byKeyboard)
        activateFirstItem(menu);
}

// exec blocks until the menu closes, so the activation is queued and runs inside exec's own event
// loop once the menu is up. The timer is tied to the menu, so it does not fire if the menu is
// gone.
QAction* execMenu(QMenu& menu, const QPoint& globalPos, bool byKeyboard)
{
    if (byKeyboard)
        QTimer::singleShot(0, &menu, [&menu] { activateFirstItem(&menu); });
    return menu.exec(globalPos);
}

// The filter is a child of the view and lives as long as it does. DefaultContextMenu makes Qt send
// ContextMenu events. The view gets keyboard requests, the viewport gets pointer clicks, and the
// Shift+F10 shortcut fires only while the view itself has focus.
void installRowContextMenu(QAbstractItemView* view, RowMenuOpener open)
{
    auto* filter = new RowMenuFilter(view, std::move(open));
    view->setContextMenuPolicy(Qt::DefaultContextMenu);
    view->installEventFilter(filter);
    view->viewport()->installEventFilter(filter);
    auto* shortcut = new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F10), view);
    shortcut->setContext(Qt::WidgetShortcut);
    QObject::connect(shortcut, &QShortcut::activated, filter, [filter] { filter->openForCurrentRow(); });
}
} // namespace ui

namespace {
// Before the first window: an interface Qt made for a picker's list is kept for the list's lifetime,
// the focus of the first window is already kept in sight, and the wheel over its fields already
// scrolls past them.
void installAtStart()
{
    ui::installAccessibilityFactory();
    ui::keepFocusInSight();
    ui::keepWheelForFocusedFields();
}
} // namespace
// Runs when the application object is constructed, so the factory is in place before any widget is
// queried.
Q_COREAPP_STARTUP_FUNCTION(installAtStart)
