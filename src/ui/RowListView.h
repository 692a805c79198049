#pragma once
// Kit: the list view of a list card whose rows open something (an editor, a detail). A row opens by a
// click, by Return, Enter or Space on the current row, and through the accessibility bus, where
// selecting a row (the "Toggle" action of a list item) opens it; all three emit rowActivated. Rows
// are never shown as selected: arrows move the current row and nothing else. Rows that the model
// makes checkable (ticks for a bulk action) are read with their checked state, and a change of the
// check state is announced to screen readers.

#include <QListView>

namespace ui {
class RowListView : public QListView
{
    Q_OBJECT

public:
    explicit RowListView(QWidget* parent = nullptr);

    void setModel(QAbstractItemModel* model) override;

    // The height the list asks for: its first rows rows (all of them when fewer); 0 leaves
    // QListView's own size hint.
    void setPreferredRows(int rows);
    QSize sizeHint() const override;

signals:
    void rowActivated(const QModelIndex& index);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    // Mouse and keyboard never select; only an assistive technology does, through the selection model.
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event = nullptr) const override;

private:
    void selectionArrived(const QItemSelection& selected);
    void announceCheckStates(const QModelIndex& first, const QModelIndex& last, const QList<int>& roles);

    int m_preferredRows = 0;
};
} // namespace ui
