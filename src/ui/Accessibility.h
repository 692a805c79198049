#pragma once
// Kit: the keyboard and screen-reader wiring every screen shares. A widget that Qt does not describe
// well by itself gets a role, a selected state and a Press action from the kit's accessibility
// factory (installed on first use); an item view gets its row context menu for the pointer, the Menu
// key and Shift+F10 alike. Rows that are widgets derive from FocusableRow, which uses the same factory.
// Status messages are announced; pop-up pickers' items are chosen by their Press action; a scroll
// area answers a question for a child past its last with none (ScrollAreaAccessibility.h).

#include <QAccessible>
#include <QModelIndex>
#include <QPoint>

#include <functional>

class QAbstractItemView;
class QAbstractScrollArea;
class QAction;
class QMenu;
class QWidget;

namespace ui {
// Reports widget (a button or a FocusableRow) with role; its default action "Press" does what a click
// does. The sidebar's sections are page tabs, for example.
void setAccessibleRole(QWidget* widget, QAccessible::Role role);
// The selected state a screen reader announces (the open section, the active company).
void setAccessibleSelected(QWidget* widget, bool selected);
bool isAccessibleSelected(const QWidget* widget);
// Marks widget (a line of text or a banner) as a status message: a screen reader is told of it when it
// appears, by its accessible name, as a notification rather than as text to find on the page.
void setAccessibleStatus(QWidget* widget);
// A scroll area that stays a Tab stop, so the keyboard can scroll what has no stop of its own (a
// chart, a list of texts): named by what it shows ("Dashboard – posouvání obsahu") and described by
// what its keys do, so the stop says what it is for.
void nameScrollStop(QAbstractScrollArea* area, const QString& title);
// Installs the factory; the functions above and FocusableRow call it themselves, and it is installed
// when the application object is made, so every pop-up picker's list has it (ComboPopupAccessibility.h).
void installAccessibilityFactory();

// Shift+F10 sends the focus widget inside widget the keyboard context-menu event of the Menu key.
void addContextMenuShortcut(QWidget* widget);

// The context menu of an item view's rows: open(index, globalPos, byKeyboard) runs for the row under
// the pointer on a right click, and for the current row (placed at the row) on the Menu key or
// Shift+F10.
using RowMenuOpener = std::function<void(const QModelIndex& index, const QPoint& globalPos, bool byKeyboard)>;
void installRowContextMenu(QAbstractItemView* view, RowMenuOpener open);

// Shows a context menu at globalPos. Opened from the keyboard, its first item is made active at once,
// so the arrows start there and a screen reader announces the menu with that item (a popup menu is
// not in the window tree; screen readers follow its focused item).
void popupMenu(QMenu* menu, const QPoint& globalPos, bool byKeyboard);
QAction* execMenu(QMenu& menu, const QPoint& globalPos, bool byKeyboard);
} // namespace ui
