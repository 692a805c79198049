#pragma once
// The screen of the "Faktury vydané" section: the active company's issued invoices in a list searched
// by number, from which the user exports them to CSV, issues a new invoice and opens one, and a line
// saying how many stored invoices cannot be shown. It owns its view model and shows the editor sheets
// while the view model's flags say so.

#include "Faktura.h"
#include "Screen.h"

#include <QPointer>

#include <chrono>

class FakturaDetailView;
class FakturaEditView;
class FakturaRowDelegate;
class FakturyListModel;
class FakturyViewModel;
class ListScreenFrame;
class QLabel;
class QModelIndex;

namespace ui {
class RowListView;
}

class FakturyView : public platform::Screen
{
    Q_OBJECT

public:
    // Between closing the detail and opening the editor, so the one sheet is gone before the next comes.
    static constexpr auto kDetailToEditorDelay = std::chrono::milliseconds(300);

    explicit FakturyView(QWidget* parent = nullptr);
    ~FakturyView() override;

    FakturyViewModel* viewModel() const { return m_viewModel; }
    ui::RowListView* list() const { return m_list; }
    FakturyListModel* listModel() const { return m_listModel; }
    // The open editor sheet (new or edit), for tests and the screenshots.
    FakturaEditView* openEditor() const;
    // The open detail sheet, for tests.
    FakturaDetailView* openDetail() const;
    qint64 currentFirmaId() const;

public slots:
    // Opens an invoice as a row click or Enter on its row does: it becomes the selected invoice and
    // the detail flag is raised (the detail sheet presents itself on that flag).
    void activateFaktura(const Faktura& faktura);
    // The detail's hand-off to the editor: the detail flag is lowered, and a moment later the editor
    // opens with the invoice.
    void editFaktura(const Faktura& faktura);

signals:
    // A row was clicked, Enter or Space was pressed on it, or a screen reader activated it.
    void fakturaActivated(const Faktura& faktura);

protected:
    void cameOnScreen() override;

private:
    void refreshRows();
    void rowActivated(const QModelIndex& index);
    void exportInvoices();
    void presentEditor(bool forNewInvoice);
    void presentDetail();
    void presentExportResult();

    FakturyViewModel* m_viewModel = nullptr;
    FakturyListModel* m_listModel = nullptr;
    ListScreenFrame* m_frame = nullptr;
    ui::RowListView* m_list = nullptr;
    FakturaRowDelegate* m_delegate = nullptr;
    QWidget* m_unreadableLine = nullptr;
    QLabel* m_unreadableText = nullptr;
    QPointer<FakturaEditView> m_editor;
    QPointer<FakturaDetailView> m_detail;
};
