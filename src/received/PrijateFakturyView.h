#pragma once
// The screen of the "Faktury přijaté" section: the active company's received invoices with a search
// over supplier and document number, and below them its VAT deductions entered without an invoice.
// It owns its view model and opens the received-invoice and deduction editors as sheets while the
// view model's flags say so; a deduction's trash symbol deletes it at once.

#include "Screen.h"

#include <QPointer>

class DphOdpocetEditView;
class DphOdpocetRowDelegate;
class DphOdpoctyListModel;
class ListScreenFrame;
class PrijataFakturaEditView;
class PrijataFakturaRowDelegate;
class PrijateFakturyListModel;
class PrijateFakturyViewModel;
class QLabel;
class QStackedWidget;
class QWidget;

namespace ui {
class Card;
class RowListView;
} // namespace ui

class PrijateFakturyView : public platform::Screen
{
    Q_OBJECT

public:
    static constexpr int kSectionTop = 32;
    static constexpr int kSectionBottom = 40;
    static constexpr int kSectionSpacing = 12;
    // The deduction card asks for this many rows' height and gives way to one row in a small window;
    // the invoices take the rest.
    static constexpr int kDeductionRowsShown = 2;

    explicit PrijateFakturyView(QWidget* parent = nullptr);
    ~PrijateFakturyView() override;

    PrijateFakturyViewModel* viewModel() const { return m_viewModel; }
    // The open editors, for tests and the screenshots.
    PrijataFakturaEditView* openFakturaEditor() const;
    DphOdpocetEditView* openOdpocetEditor() const;

protected:
    void cameOnScreen() override;

private:
    qint64 currentFirmaId() const;
    QWidget* buildDeductionSection();

    void refreshFaktury();
    void refreshOdpocty();
    // After Delete in the deductions: the focus stays with them rather than falling to the sidebar.
    void keepFocusInOdpocty(int deletedRow);

    void presentFakturaEditor(bool forNewInvoice);
    void presentOdpocetEditor(bool forNewItem);

    PrijateFakturyViewModel* m_viewModel = nullptr;
    PrijateFakturyListModel* m_fakturyModel = nullptr;
    DphOdpoctyListModel* m_odpoctyModel = nullptr;

    ListScreenFrame* m_frame = nullptr;
    ui::RowListView* m_fakturyList = nullptr;
    PrijataFakturaRowDelegate* m_fakturyDelegate = nullptr;

    QStackedWidget* m_odpoctyContent = nullptr;
    QWidget* m_odpoctyEmpty = nullptr;
    ui::Card* m_odpoctyCard = nullptr;
    ui::RowListView* m_odpoctyList = nullptr;
    QWidget* m_odpoctyAddButton = nullptr;
    DphOdpocetRowDelegate* m_odpoctyDelegate = nullptr;

    QPointer<PrijataFakturaEditView> m_fakturaEditor;
    QPointer<DphOdpocetEditView> m_odpocetEditor;
};
