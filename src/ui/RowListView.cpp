/*
 * Turns clicks, Return, Enter or Space, and selections made through the selection model, into
 * rowActivated, while selectionCommand() keeps mouse and keys from selecting. setModel() wires the
 * selection model to selectionArrived() and the model's dataChanged to announceCheckStates().
 * sizeHint() measures the first preferred rows.
 */
#include "RowListView.h"

#include <QAccessible>
#include <QKeyEvent>

namespace ui {
RowListView::RowListView(QWidget* parent) : QListView(parent)
{
    // Strong focus lets Tab and a click give the list the keys handled below.
    setFocusPolicy(Qt::StrongFocus);
    // Single selection so that an assistive technology can select a row; see selectionCommand().
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setCursor(Qt::PointingHandCursor);
    connect(this, &QListView::clicked, this, &RowListView::rowActivated);
}

void RowListView::setModel(QAbstractItemModel* model)
{
    // The old model is disconnected first, or a later replacement would announce its changes too.
    if (this->model())
        disconnect(this->model(), &QAbstractItemModel::dataChanged, this, nullptr);
    QListView::setModel(model);
    if (selectionModel())
        connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
                [this](const QItemSelection& selected) { selectionArrived(selected); });
    if (model)
        connect(model, &QAbstractItemModel::dataChanged, this,
                [this](const QModelIndex& first, const QModelIndex& last, const QList<int>& roles) {
                    announceCheckStates(first, last, roles);
                });
}

void RowListView::setPreferredRows(int rows)
{
    m_preferredRows = rows;
    updateGeometry();
}

QSize RowListView::sizeHint() const
{
    QSize hint = QListView::sizeHint();
    if (m_preferredRows <= 0 || !model())
        return hint;
    int height = 0;
    // Five preferred rows over a model of three rows of 40 give 120, plus the frame at top and
    // bottom.
    for (int row = 0; row < std::min(m_preferredRows, model()->rowCount()); ++row)
        height += sizeHintForRow(row);
    hint.setHeight(height + 2 * frameWidth());
    return hint;
}

void RowListView::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        // The keypad's Enter carries KeypadModifier, which is ignored; Shift+Enter and the like
        // fall to QListView.
        if (currentIndex().isValid() && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            emit rowActivated(currentIndex());
            return;
        }
        break;
    default: break;
    }
    QListView::keyPressEvent(event);
}

QItemSelectionModel::SelectionFlags RowListView::selectionCommand(const QModelIndex&, const QEvent*) const
{
    return QItemSelectionModel::NoUpdate;
}

void RowListView::selectionArrived(const QItemSelection& selected)
{
    // Clearing the selection below comes back here with nothing selected, which stops at this
    // return.
    if (selected.isEmpty())
        return;
    const QModelIndex index = selected.indexes().first();
    // The selection only carries the request; it is cleared before the row opens.
    selectionModel()->clearSelection();
    emit rowActivated(index);
}

void RowListView::announceCheckStates(const QModelIndex& first, const QModelIndex& last,
                                      const QList<int>& roles)
{
    // Screen readers keep the states they were told; a tick changed by the model is told here.
    if (!QAccessible::isActive() || (!roles.isEmpty() && !roles.contains(Qt::CheckStateRole)))
        return;
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(this);
    if (!list)
        return;
    // The list's accessible children are taken by row number, one event per row in the changed
    // range.
    for (int row = first.row(); row <= last.row(); ++row) {
        QAccessibleInterface* cell = list->child(row);
        if (!cell)
            continue;
        QAccessible::State changed;
        // The state marks which states changed, not their values; the screen reader reads the new
        // tick itself.
        changed.checkable = true;
        changed.checked = true;
        QAccessibleStateChangeEvent event(cell, changed);
        QAccessible::updateAccessibility(&event);
    }
}
} // namespace ui
