#pragma once
// The screen of the "Klienti" section: the active company's clients in a searchable list, from which
// the user adds, edits, deletes (one or a selection), exports and imports clients. It owns its view
// model and shows the editor, the import sheet and the alerts while the view model's flags say so.

#include "Screen.h"

#include <QPointer>

class ImportCSVView;
class KlientEditView;
class KlientiListModel;
class KlientiViewModel;
class KlientRowDelegate;
class ListScreenFrame;
class QLabel;
class QWidget;
class HeaderButton;
namespace ui {
class RowListView;
}

class KlientiView : public platform::Screen
{
    Q_OBJECT

public:
    explicit KlientiView(QWidget* parent = nullptr);
    ~KlientiView() override;

    KlientiViewModel* viewModel() const { return m_viewModel; }
    // The open editor or import sheet, for tests and the screenshots.
    KlientEditView* openEditor() const;
    ImportCSVView* openImportSheet() const;

protected:
    void cameOnScreen() override;

private:
    qint64 currentFirmaId() const;
    // The window an alert belongs to: the open editor while one is shown, else the screen.
    QWidget* alertParent() const;

    void refreshRows();
    void refreshHeader();
    void rowClicked(const QModelIndex& index);
    void showRowMenu(const QModelIndex& index, const QPoint& globalPos, bool byKeyboard);
    void exportClients();

    void presentEditor(bool forNewClient);
    void presentImportSheet();
    void presentDeleteConfirmation();
    void presentDuplicateError();
    void presentError();
    void presentImportResult();

    KlientiViewModel* m_viewModel = nullptr;
    KlientiListModel* m_listModel = nullptr;
    ListScreenFrame* m_frame = nullptr;
    ui::RowListView* m_list = nullptr;
    KlientRowDelegate* m_delegate = nullptr;

    QWidget* m_normalActions = nullptr;
    QWidget* m_selectionActions = nullptr;
    QLabel* m_selectedCount = nullptr;
    HeaderButton* m_deleteSelected = nullptr;

    QPointer<KlientEditView> m_editor;
    QPointer<ImportCSVView> m_importSheet;
};
