#pragma once
// The read-only sheet of one issued invoice: its number, type, state, dates, symbols, items and totals,
// with the actions PDF, e-mail, edit and delete. The work is the view model's; the edit and delete
// callbacks belong to the list screen that presented the sheet.

#include "Faktura.h"

#include <QDialog>

#include <functional>

class FakturaDetailViewModel;
class QAbstractListModel;
class QLabel;
class QScrollArea;
class QPushButton;
class QVBoxLayout;
class QWidget;
class ZevoraButton;
namespace ui {
class RowListView;
}

class FakturaDetailView : public QDialog
{
    Q_OBJECT

public:
    static constexpr int kWidth = 600;
    static constexpr int kHeight = 500;
    // The role of the items' model that holds an item's right-hand line.
    static constexpr int kItemLineRole = Qt::UserRole + 1;

    using Callback = std::function<void()>;

    // onDelete runs after a successful deletion, before the sheet closes; onEdit runs on "Upravit".
    // Either one absent hides its button. The sheet takes the company from faktura, or from the
    // AppState of its parent's window when the invoice names none.
    FakturaDetailView(const Faktura& faktura, Callback onDelete, Callback onEdit, QWidget* parent = nullptr);
    ~FakturaDetailView() override;

    FakturaDetailViewModel* viewModel() const { return m_viewModel; }
    const Faktura& faktura() const { return m_faktura; }

    // The texts of the sheet, also for tests: the date in Czech ("1. dubna 2025") whatever the desktop's
    // locale, and an item's right-hand line.
    static QString dateText(const QDate& date);
    static QString itemLine(double pocet, const QString& jednotka, double cenaBezDph, double celkemSDph);

public slots:
    // Closes the sheet; while a PDF or an e-mail is being prepared the run is cancelled first and the
    // sheet closes as soon as the renderer has returned.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* buildToolbar();
    QWidget* buildDataBlock(QWidget* parent);
    QWidget* buildTotalsBlock(QWidget* parent);
    QWidget* buildActionBlock(QWidget* parent);
    void rebuildItems();
    void updateActions();
    void updateResultLine();
    qint64 firmaId() const;
    void startPDF();
    void startEmail();
    void askToDelete();

    Faktura m_faktura;
    Callback m_onDelete;
    Callback m_onEdit;
    FakturaDetailViewModel* m_viewModel = nullptr;
    bool m_itemsRequested = false;
    bool m_closeWhenIdle = false;

    QPushButton* m_close = nullptr;
    QVBoxLayout* m_itemsSlot = nullptr;
    QWidget* m_itemsBlock = nullptr;
    QWidget* m_itemsDivider = nullptr;
    QAbstractListModel* m_itemsModel = nullptr;
    ui::RowListView* m_itemList = nullptr;
    ZevoraButton* m_pdfButton = nullptr;
    ZevoraButton* m_emailButton = nullptr;
    ZevoraButton* m_editButton = nullptr;
    ZevoraButton* m_deleteButton = nullptr;
    QLabel* m_errorLine = nullptr;
    // Says that the e-mail draft opened without the client's address.
    QLabel* m_noticeLine = nullptr;
    QWidget* m_successLine = nullptr;
    QScrollArea* m_scroll = nullptr;
};
