/*
 * Supplies the accessibility interface of a QComboBox's pop-up list: comboPopupAccessible
 * recognises the list by its frame and wraps it in ComboPopupList, which acts as both the list and
 * a one-column table. The list creates a ComboPopupItem per row on demand, registers it with
 * QAccessible and keeps its id by row, deleting them all when it goes. Items hold only their list
 * and row and read text, area and state from the model and view at each call. Pressing an item and
 * selecting a row both go through choose(), which acts as a click on the row.
 */
#include "ComboPopupAccessibility.h"

#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QHash>
#include <QPointer>

namespace {
class ComboPopupList;

// One row of the list. It holds no data of its own: it reads the row from the model when asked, so a
// row that changed shows what it holds now.
class ComboPopupItem : public QAccessibleInterface,
                       public QAccessibleActionInterface,
                       public QAccessibleTableCellInterface
{
public:
    // The list registers each item with QAccessible, which then owns it; m_list is not owned.
    ComboPopupItem(ComboPopupList* list, int row) : m_list(list), m_row(row) {}

    bool isValid() const override;
    QObject* object() const override { return nullptr; }
    QWindow* window() const override;
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override;
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override;
    // Only the action and table-cell interfaces are offered; any other type gets nullptr.
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::ActionInterface)
            return static_cast<QAccessibleActionInterface*>(this);
        if (type == QAccessible::TableCellInterface)
            return static_cast<QAccessibleTableCellInterface*>(this);
        return nullptr;
    }

    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& actionName) override;
    QStringList keyBindingsForAction(const QString& actionName) const override
    {
        return actionName == pressAction() ? QStringList{QStringLiteral("Return")} : QStringList{};
    }

    int columnExtent() const override { return 1; }
    QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
    int columnIndex() const override { return 0; }
    int rowExtent() const override { return 1; }
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    int rowIndex() const override { return m_row; }
    bool isSelected() const override;
    QAccessibleInterface* table() const override;

    int row() const { return m_row; }

private:
    QModelIndex index() const;

    ComboPopupList* m_list;
    // Fixed at creation: an item stands for a row number, not its data, so once row 1 is removed
    // the item of row 1 reads what was row 2.
    int m_row;
};

// The list itself, named as its picker, with the items as children and as the rows of a one-column
// table whose selection is the picker's choice.
class ComboPopupList : public QAccessibleWidget, public QAccessibleTableInterface
{
public:
    ComboPopupList(QAbstractItemView* view, QComboBox* combo)
        : QAccessibleWidget(view, QAccessible::List), m_combo(combo)
    {}

    // Items keep a raw pointer to this list, so every registered item is deleted with it.
    ~ComboPopupList() override { forgetItems(); }

    QAbstractItemView* view() const { return static_cast<QAbstractItemView*>(widget()); }
    QComboBox* combo() const { return m_combo; }
    // m_combo is a QPointer, so a destroyed picker makes the list invalid instead of leaving a
    // dangling pointer.
    bool isValid() const override { return QAccessibleWidget::isValid() && m_combo && view()->model(); }

    QModelIndex modelIndex(int row) const
    {
        if (!isValid())
            return {};
        // Uses the picker's own model column under its root index, so the rows match what the
        // picker lists, e.g. column 2 for a picker whose modelColumn is 2.
        return view()->model()->index(row, m_combo->modelColumn(), m_combo->rootModelIndex());
    }

    int rows() const { return isValid() ? view()->model()->rowCount(m_combo->rootModelIndex()) : 0; }

    // What a click on the row does: the picker takes the item, tells it as activated and closes.
    void choose(int row)
    {
        const QModelIndex index = modelIndex(row);
        // A missing or disabled row, or a disabled picker, chooses nothing.
        if (!index.isValid() || !index.flags().testFlag(Qt::ItemIsEnabled) || !m_combo->isEnabled())
            return;
        // From here on only this local pointer is read: hiding the pop-up can delete this
        // interface, as ClosedPopupAccessibility.cpp does with a marked owner's hidden pop-up
        // views.
        QComboBox* combo = m_combo;
        combo->hidePopup();
        // setCurrentIndex alone emits no activation, so both activation signals are emitted by
        // hand, as a user's click would give them.
        combo->setCurrentIndex(row);
        emit combo->activated(row);
        emit combo->textActivated(combo->itemText(row));
    }

    ComboPopupItem* item(int row) const
    {
        // Out of range, row -1 for no choice included, gives nullptr.
        if (row < 0 || row >= rows())
            return nullptr;
        if (const auto found = m_items.constFind(row); found != m_items.constEnd()) {
            // A cached id whose interface was deleted elsewhere gives nullptr here and falls
            // through to a fresh item, whose id replaces the old entry.
            if (auto* known = static_cast<ComboPopupItem*>(QAccessible::accessibleInterface(*found)))
                return known;
        }
        // item() is const so the const accessors can call it; the new item needs a non-const list.
        auto* created = new ComboPopupItem(const_cast<ComboPopupList*>(this), row);
        m_items.insert(row, QAccessible::registerAccessibleInterface(created));
        return created;
    }

    // The picker is reported as parent, so the list sits under it rather than under the pop-up
    // frame.
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(m_combo); }
    int childCount() const override { return rows(); }
    QAccessibleInterface* child(int index) const override { return item(index); }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        // Parent and role are checked before the cast, since only this list's items name it as
        // parent with the ListItem role.
        if (!child || child->parent() != this || child->role() != QAccessible::ListItem)
            return -1;
        return static_cast<const ComboPopupItem*>(child)->row();
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        if (!isValid())
            return nullptr;
        const QModelIndex index = view()->indexAt(view()->viewport()->mapFromGlobal(QPoint(x, y)));
        return index.isValid() ? item(index.row()) : nullptr;
    }
    QAccessibleInterface* focusChild() const override
    {
        // No child has focus while the view lacks it; with no current index the row is -1 and
        // item() gives nullptr.
        if (!isValid() || !view()->hasFocus())
            return nullptr;
        return item(view()->currentIndex().row());
    }
    QString text(QAccessible::Text t) const override
    {
        // The list takes the picker's name when it has none of its own.
        if (t == QAccessible::Name && m_combo && view()->accessibleName().isEmpty())
            return m_combo->accessibleName();
        return QAccessibleWidget::text(t);
    }
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TableInterface)
            return static_cast<QAccessibleTableInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QAccessibleInterface* cellAt(int row, int column) const override
    {
        return column == 0 ? item(row) : nullptr;
    }
    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QString columnDescription(int) const override { return {}; }
    QString rowDescription(int) const override { return {}; }
    int columnCount() const override { return 1; }
    int rowCount() const override { return rows(); }
    int selectedCellCount() const override { return chosenRow() >= 0 ? 1 : 0; }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return selectedCellCount(); }
    QList<QAccessibleInterface*> selectedCells() const override
    {
        ComboPopupItem* chosen = item(chosenRow());
        return chosen ? QList<QAccessibleInterface*>{chosen} : QList<QAccessibleInterface*>{};
    }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override
    {
        return chosenRow() >= 0 ? QList<int>{chosenRow()} : QList<int>{};
    }
    bool isColumnSelected(int) const override { return false; }
    // The row >= 0 test keeps row -1 from matching the -1 that chosenRow() gives for no choice.
    bool isRowSelected(int row) const override { return row >= 0 && row == chosenRow(); }
    // Selecting a row is choosing it; a picker always holds one item, so nothing unselects.
    bool selectRow(int row) override
    {
        choose(row);
        // Reports whether the choice took: a disabled row stays unselected and gives false.
        return isRowSelected(row);
    }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    // The items read their row when asked, so they stay: a screen reader that holds one keeps a live
    // object (invalid once its row is gone) rather than a path that leads nowhere.
    void modelChange(QAccessibleTableModelChangeEvent*) override {}

    int chosenRow() const
    {
        if (!m_combo)
            return -1;
        const int current = m_combo->currentIndex();
        // A current index beyond the model's rows counts as none, e.g. index 5 with 3 rows gives
        // -1.
        return current < rows() ? current : -1;
    }

private:
    void forgetItems()
    {
        for (const QAccessible::Id id : std::as_const(m_items))
            QAccessible::deleteAccessibleInterface(id);
        m_items.clear();
    }

    QPointer<QComboBox> m_combo;
    mutable QHash<int, QAccessible::Id> m_items;
};

QModelIndex ComboPopupItem::index() const
{
    return m_list->modelIndex(m_row);
}

bool ComboPopupItem::isValid() const
{
    // m_row is never negative, since item() rejects such rows; a list that shrinks to 2 rows makes
    // the item of row 3 invalid.
    return m_list->isValid() && m_row < m_list->rows();
}

QWindow* ComboPopupItem::window() const
{
    return m_list->window();
}

QAccessibleInterface* ComboPopupItem::parent() const
{
    return m_list;
}

QString ComboPopupItem::text(QAccessible::Text t) const
{
    const QModelIndex row = index();
    if (!row.isValid())
        return {};
    switch (t) {
    case QAccessible::Name: {
        const QString accessible = row.data(Qt::AccessibleTextRole).toString();
        // The model's accessible text wins over the displayed text; other kinds of text are empty.
        return accessible.isEmpty() ? row.data(Qt::DisplayRole).toString() : accessible;
    }
    case QAccessible::Description: return row.data(Qt::AccessibleDescriptionRole).toString();
    default: return {};
    }
}

QRect ComboPopupItem::rect() const
{
    const QModelIndex row = index();
    QAbstractItemView* view = m_list->view();
    // No area while the pop-up is hidden or the row is gone.
    if (!row.isValid() || !view->isVisible())
        return {};
    const QRect local = view->visualRect(row);
    return QRect(view->viewport()->mapToGlobal(local.topLeft()), local.size());
}

QAccessible::State ComboPopupItem::state() const
{
    QAccessible::State state;
    const QModelIndex row = index();
    if (!row.isValid()) {
        state.invalid = true;
        return state;
    }
    QAbstractItemView* view = m_list->view();
    state.selectable = true;
    state.focusable = true;
    state.selected = isSelected();
    // Focused only while the view has focus and this row is current; active follows focus.
    state.focused = view->hasFocus() && view->currentIndex() == row;
    state.active = state.focused;
    if (!view->isVisible()) {
        state.invisible = true;
        state.offscreen = true;
    }
    if (!row.flags().testFlag(Qt::ItemIsEnabled))
        state.disabled = true;
    return state;
}

bool ComboPopupItem::isSelected() const
{
    return m_list->isRowSelected(m_row);
}

QAccessibleInterface* ComboPopupItem::table() const
{
    return m_list;
}

void ComboPopupItem::doAction(const QString& actionName)
{
    if (actionName == pressAction())
        m_list->choose(m_row);
}

QComboBox* comboOfPopupList(QObject* object)
{
    auto* view = qobject_cast<QAbstractItemView*>(object);
    if (!view)
        return nullptr;
    // The pop-up's frame sits between the list and its picker.
    QWidget* frame = view->parentWidget();
    // The frame's class is private to Qt, so it is recognised by its class name.
    if (!frame || !frame->inherits("QComboBoxPrivateContainer"))
        return nullptr;
    auto* combo = qobject_cast<QComboBox*>(frame->parentWidget());
    // The picker must own this very view, so another item view placed in such a frame is refused.
    return combo && combo->view() == view ? combo : nullptr;
}
} // namespace

namespace ui {
QAccessibleInterface* comboPopupAccessible(QObject* object)
{
    QComboBox* combo = comboOfPopupList(object);
    if (!combo)
        return nullptr;
    return new ComboPopupList(static_cast<QAbstractItemView*>(object), combo);
}
} // namespace ui
