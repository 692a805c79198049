/*
 * Builds the received-invoices screen. It is a scrolling column with the framed, searchable
 * invoice list above a section of VAT deductions, both fed from one view model. User actions only
 * set the view model's flags, selection and search, or call its writes. The view model's signals
 * then rebuild the two list models and present the editors. A sheet opens only when its flag rises
 * to true, and its finished handler sets the flag back to false. The active company's id is read
 * from the app state again for every load and write.
 */
#include "PrijateFakturyView.h"

#include "DphOdpocetEditView.h"
#include "DphOdpocetRowDelegate.h"
#include "DphOdpoctyListModel.h"
#include "PrijataFakturaEditView.h"
#include "PrijataFakturaRowDelegate.h"
#include "PrijateFakturyListModel.h"
#include "PrijateFakturyViewModel.h"

#include "AppState.h"
#include "Card.h"
#include "Colors.h"
#include "Fonts.h"
#include "HeaderButton.h"
#include "ListScreenFrame.h"
#include "RowListView.h"
#include "TextLabel.h"
#include "ZevoraButton.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace {
constexpr int kHeadingSize = 20;
constexpr int kNoteSize = 13;
constexpr int kEmptyTextSize = 14;
constexpr int kEmptyPadding = 16;
constexpr int kEmptyCornerRadius = 14;
// "Přidat položku" is smaller than the header's buttons: 14 point text, 13 point symbol, inset 16 by 8.
constexpr int kAddItemTextSize = 14;
constexpr int kAddItemSymbolSize = 13;
constexpr QSize kAddItemInsets{16, 8};

// A list without a frame whose background and viewport are transparent, so the card or screen
// behind it shows through.
ui::RowListView* listView(const QString& objectName, const QString& accessibleName)
{
    auto* list = new ui::RowListView;
    list->setObjectName(objectName);
    list->setAccessibleName(accessibleName);
    list->setFrameShape(QFrame::NoFrame);
    list->setStyleSheet(QStringLiteral("QAbstractItemView { background: transparent; }"));
    list->viewport()->setAutoFillBackground(false);
    return list;
}
} // namespace

PrijateFakturyView::PrijateFakturyView(QWidget* parent) : platform::Screen(parent)
{
    setAccessibleName(QStringLiteral("Faktury přijaté"));
    m_viewModel = new PrijateFakturyViewModel(this);
    m_fakturyModel = new PrijateFakturyListModel(this);
    m_odpoctyModel = new DphOdpoctyListModel(this);

    // The screen fills the window; a window too short for both lists scrolls the screen as a whole
    // rather than squeezing its parts.
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    // Tab goes to the controls inside, not to the scroll area itself.
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    auto* body = new QWidget(scroll);
    body->setObjectName(QStringLiteral("prijateFakturyBody"));
    body->setAutoFillBackground(false);
    scroll->setWidget(body);
    scroll->viewport()->setAutoFillBackground(false);
    outer->addWidget(scroll);

    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // The frame shows the search field and holds either the invoice list or the empty state.
    m_frame = new ListScreenFrame(QStringLiteral("Faktury přijaté"), ListScreenFrame::Search::shown, body);
    column->addWidget(m_frame, 1);

    auto* addFaktura =
        ui::headerButton(QStringLiteral("Nová přijatá faktura"), ZevoraButtonStyle::Style::primary,
                         QStringLiteral("addFakturaButton"), QStringLiteral("plus"));
    auto* addOdpocet = ui::headerButton(QStringLiteral("Přidat odpočet DPH (bez faktury)"),
                                        ZevoraButtonStyle::Style::secondary,
                                        QStringLiteral("addOdpocetButton"), QStringLiteral("minus.circle"));
    m_frame->actionsLayout()->addWidget(ListScreenFrame::actionRow({addFaktura, addOdpocet}));
    m_frame->searchField()->setPlaceholderText(
        QStringLiteral("Vyhledávání podle dodavatele nebo čísla dokladu..."));

    auto* addFirst = new ZevoraButton(QStringLiteral("Vytvořit první přijatou fakturu"),
                                      ZevoraButtonStyle::Style::primary);
    addFirst->setObjectName(QStringLiteral("addFirstButton"));
    // The empty state with its own button stands in for the list; refreshFaktury decides which one
    // is shown.
    m_frame->setEmptyState(QStringLiteral("tray"), QStringLiteral("Žádné přijaté faktury"), addFirst);

    m_fakturyList = listView(QStringLiteral("fakturyList"), QStringLiteral("Přijaté faktury"));
    m_fakturyList->setModel(m_fakturyModel);
    // The invoices take whatever room the deductions leave; asking for more would make the screen
    // scroll in a window of ordinary height.
    m_fakturyList->setPreferredRows(1);
    m_fakturyDelegate = new PrijataFakturaRowDelegate(m_fakturyList);
    m_fakturyList->setItemDelegate(m_fakturyDelegate);
    m_frame->setList(m_fakturyList);

    // Must run before the connections below: it creates m_odpoctyList and m_odpoctyDelegate, which
    // are still null until then.
    column->addWidget(buildDeductionSection());

    // Tab goes along the screen from the top: header buttons, search, the invoices (or the empty
    // state's button), then the deductions' button and list.
    setTabOrder(addFaktura, addOdpocet);
    setTabOrder(addOdpocet, m_frame->searchField());
    // addFirst sits between the search and the list in the order, but only one of the two is
    // visible at a time, and Tab skips the hidden one.
    setTabOrder(m_frame->searchField(), addFirst);
    setTabOrder(addFirst, m_fakturyList);

    // Every keystroke goes to the view model. Its searchTextChanged then leads back to
    // refreshFaktury, which refilters the rows.
    connect(m_frame->searchField(), &QLineEdit::textChanged, m_viewModel,
            &PrijateFakturyViewModel::setSearchText);
    // Both buttons raise the same flag. While an add sheet is open the flag stays true, so raising
    // it again presents nothing more.
    connect(addFaktura, &QPushButton::clicked, this, [this] { m_viewModel->setShowAddDialog(true); });
    connect(addFirst, &QPushButton::clicked, this, [this] { m_viewModel->setShowAddDialog(true); });
    connect(addOdpocet, &QPushButton::clicked, this, [this] { m_viewModel->setShowAddOdpocetDialog(true); });
    connect(m_fakturyList, &ui::RowListView::rowActivated, this, [this](const QModelIndex& index) {
        if (!index.isValid())
            return;
        // The invoice is stored as the selection before the flag rises, because
        // presentFakturaEditor reads the selection when the flag's signal arrives.
        m_viewModel->setSelectedFaktura(m_fakturyModel->faktura(index.row()));
        m_viewModel->setShowEditDialog(true);
    });
    connect(m_odpoctyList, &ui::RowListView::rowActivated, this, [this](const QModelIndex& index) {
        if (!index.isValid())
            return;
        // The same order applies here: the selection first, then the flag that presents the editor
        // reading it.
        m_viewModel->setSelectedOdpocet(m_odpoctyModel->polozka(index.row()));
        m_viewModel->setShowEditOdpocetDialog(true);
    });
    // Deleted on the first request, without a question.
    connect(m_odpoctyDelegate, &DphOdpocetRowDelegate::deleteRequested, this,
            [this](const QModelIndex& index) {
                if (!index.isValid())
                    return;
                const int row = index.row();
                // Focus is checked before the delete, since the refresh that follows can hide the
                // card and take focus away. The row number is kept for the same reason, before the
                // rows shift.
                const bool hadFocus = m_odpoctyList->hasFocus();
                m_viewModel->deleteOdpocet(m_odpoctyModel->polozka(row), currentFirmaId());
                if (hadFocus)
                    keepFocusInOdpocty(row);
            });

    // Both new data and a new search rebuild the invoice rows.
    connect(m_viewModel, &PrijateFakturyViewModel::fakturyChanged, this, &PrijateFakturyView::refreshFaktury);
    connect(m_viewModel, &PrijateFakturyViewModel::searchTextChanged, this,
            &PrijateFakturyView::refreshFaktury);
    connect(m_viewModel, &PrijateFakturyViewModel::dphOdpoctyChanged, this,
            &PrijateFakturyView::refreshOdpocty);
    // Only a rise to true presents a sheet. The false that the finished handler sets back is
    // ignored here.
    connect(m_viewModel, &PrijateFakturyViewModel::showAddDialogChanged, this, [this](bool show) {
        if (show)
            presentFakturaEditor(true);
    });
    connect(m_viewModel, &PrijateFakturyViewModel::showEditDialogChanged, this, [this](bool show) {
        if (show)
            presentFakturaEditor(false);
    });
    connect(m_viewModel, &PrijateFakturyViewModel::showAddOdpocetDialogChanged, this, [this](bool show) {
        if (show)
            presentOdpocetEditor(true);
    });
    connect(m_viewModel, &PrijateFakturyViewModel::showEditOdpocetDialogChanged, this, [this](bool show) {
        if (show)
            presentOdpocetEditor(false);
    });

    // The view model has loaded nothing yet, so this first fill shows the empty states. The data
    // arrives in cameOnScreen.
    refreshFaktury();
    refreshOdpocty();
}

PrijateFakturyView::~PrijateFakturyView()
{
    // The sheets belong to the window, but their callbacks reach this screen's view model.
    delete m_fakturaEditor;
    delete m_odpocetEditor;
}

// The QPointer turns null once the sheet, deleted on close, is gone, so this returns null while no
// invoice editor is open.
PrijataFakturaEditView* PrijateFakturyView::openFakturaEditor() const
{
    return m_fakturaEditor;
}

DphOdpocetEditView* PrijateFakturyView::openOdpocetEditor() const
{
    return m_odpocetEditor;
}

QWidget* PrijateFakturyView::buildDeductionSection()
{
    auto* section = new QWidget;
    section->setObjectName(QStringLiteral("odpoctySection"));
    auto* column = new QVBoxLayout(section);
    column->setContentsMargins(ListScreenFrame::kSideMargin, kSectionTop, ListScreenFrame::kSideMargin,
                               kSectionBottom);
    column->setSpacing(kSectionSpacing);

    auto* heading = new QHBoxLayout;
    heading->setContentsMargins(0, 0, 0, 0);
    QLabel* title = ui::textLabel(QStringLiteral("Drobné odpočty DPH (bez celé faktury)"), kHeadingSize,
                                  QFont::DemiBold, ui::colors::darkText());
    title->setObjectName(QStringLiteral("odpoctyHeading"));
    heading->addWidget(title);
    heading->addStretch(1);
    auto* addItem = new HeaderButton(QStringLiteral("Přidat položku"), ZevoraButtonStyle::Style::secondary,
                                     kAddItemInsets);
    // Kept for keepFocusInOdpocty, which moves focus here once the last item has been deleted.
    m_odpoctyAddButton = addItem;
    addItem->setObjectName(QStringLiteral("addPolozkaButton"));
    addItem->setFont(ui::font(kAddItemTextSize, QFont::DemiBold));
    addItem->setSymbol(QStringLiteral("plus"), kAddItemSymbolSize);
    heading->addWidget(addItem);
    column->addLayout(heading);

    QLabel* note = ui::textLabel(
        QStringLiteral(
            "Ideální pro malé nákupy do 10 000 Kč vč. DPH, kde nechceš vyplňovat celou fakturu. Do DPH "
            "a kontrolního hlášení se promítnou souhrnně."),
        kNoteSize, QFont::Normal, ui::colors::secondaryText());
    note->setObjectName(QStringLiteral("odpoctyNote"));
    note->setWordWrap(true);
    column->addWidget(note);

    // Both the empty card and the list card are added to the section; refreshOdpocty shows exactly
    // one of them.
    m_odpoctyEmpty = new ui::Card(section, kEmptyCornerRadius, ui::Card::lightShadow());
    m_odpoctyEmpty->setObjectName(QStringLiteral("odpoctyEmpty"));
    auto* emptyRow = new QHBoxLayout(m_odpoctyEmpty);
    emptyRow->setContentsMargins(kEmptyPadding, kEmptyPadding, kEmptyPadding, kEmptyPadding);
    QLabel* emptyText = ui::textLabel(QStringLiteral("Zatím žádné položky odpočtu."), kEmptyTextSize,
                                      QFont::Normal, ui::colors::placeholderSymbol());
    emptyText->setObjectName(QStringLiteral("odpoctyEmptyText"));
    emptyRow->addWidget(emptyText, 1);
    column->addWidget(m_odpoctyEmpty);

    m_odpoctyCard = new ui::Card(section);
    auto* cardLayout = new QVBoxLayout(m_odpoctyCard);
    cardLayout->setContentsMargins(0, 0, 0, 0);
    m_odpoctyList = listView(QStringLiteral("odpoctyList"), QStringLiteral("Položky odpočtu DPH"));
    m_odpoctyList->setModel(m_odpoctyModel);
    // Two rows are asked for; refreshOdpocty's minimum lets the card shrink to one row in a short
    // window.
    m_odpoctyList->setPreferredRows(kDeductionRowsShown);
    m_odpoctyDelegate = new DphOdpocetRowDelegate(m_odpoctyList);
    m_odpoctyList->setItemDelegate(m_odpoctyDelegate);
    cardLayout->addWidget(m_odpoctyList);
    column->addWidget(m_odpoctyCard);

    connect(addItem, &QPushButton::clicked, this, [this] { m_viewModel->setShowAddOdpocetDialog(true); });
    return section;
}

// Each time the screen is shown, both lists are read again for the active company, because
// loadFaktury also loads the deductions.
void PrijateFakturyView::cameOnScreen()
{
    m_viewModel->loadFaktury(currentFirmaId());
}

qint64 PrijateFakturyView::currentFirmaId() const
{
    const AppState* state = appState();
    // Without app state the screen works with company 1.
    return state ? state->currentFirmaId() : 1;
}

void PrijateFakturyView::refreshFaktury()
{
    // The rows follow the search, while the empty-state decision below looks at the unfiltered
    // list.
    m_fakturyModel->setFaktury(m_viewModel->filteredFaktury());
    // The empty state is for a company without received invoices, not for a search without results.
    m_frame->setShowsEmptyState(m_viewModel->faktury().isEmpty());
    m_frame->updateListHeight();
}

void PrijateFakturyView::refreshOdpocty()
{
    m_odpoctyModel->setPolozky(m_viewModel->dphOdpocty());
    const bool empty = m_viewModel->dphOdpocty().isEmpty();
    m_odpoctyEmpty->setVisible(empty);
    m_odpoctyCard->setVisible(!empty);
    // As tall as its rows when there is room, at least one row tall, scrolling the rest.
    int height = 0;
    // Example: three rows of 60 give a maximum of 180 and a minimum of 60. A layout that offers
    // less than 180 leaves the list to scroll.
    for (int row = 0; row < m_odpoctyModel->rowCount(); ++row)
        height += m_odpoctyList->sizeHintForRow(row);
    m_odpoctyCard->setMaximumHeight(height);
    // With no items the minimum is 0, so the hidden card claims no height.
    m_odpoctyCard->setMinimumHeight(empty ? 0 : m_odpoctyList->sizeHintForRow(0));
    m_odpoctyList->updateGeometry();
}

void PrijateFakturyView::keepFocusInOdpocty(int deletedRow)
{
    // The row that took the deleted one's place, else the one above it; with no row left the list is
    // hidden, and the section's own "Přidat položku" is the nearest stop.
    const int rows = m_odpoctyModel->rowCount();
    if (rows == 0) {
        m_odpoctyAddButton->setFocus(Qt::OtherFocusReason);
        return;
    }
    // Deleting row 0 of 3 leaves 2 rows and selects index 0, the former row 1. Deleting row 2 of 3
    // gives min(2, 1) = 1, the new last row.
    m_odpoctyList->setCurrentIndex(m_odpoctyModel->index(std::min(deletedRow, rows - 1), 0));
    m_odpoctyList->setFocus(Qt::OtherFocusReason);
}

void PrijateFakturyView::presentFakturaEditor(bool forNewInvoice)
{
    // An edit with no selected invoice lowers the flag at once, so the next raise can present
    // again.
    std::optional<PrijataFaktura> faktura;
    if (!forNewInvoice) {
        faktura = m_viewModel->selectedFaktura();
        if (!faktura) {
            m_viewModel->setShowEditDialog(false);
            return;
        }
    }
    PrijataFakturaEditView::SaveCallback onSave;
    if (forNewInvoice) {
        // Each callback reads the company when the save happens, not when the sheet opens.
        onSave = [this](const PrijataFaktura& f) { return m_viewModel->addFaktura(f, currentFirmaId()); };
    } else {
        onSave = [this](const PrijataFaktura& f) { return m_viewModel->updateFaktura(f, currentFirmaId()); };
    }
    // The sheet's parent is the window, so it covers the whole window. WA_DeleteOnClose frees it
    // once it is done, which turns m_fakturaEditor null.
    m_fakturaEditor = new PrijataFakturaEditView(faktura, onSave, window());
    m_fakturaEditor->setAttribute(Qt::WA_DeleteOnClose);
    // finished lowers the matching flag, whatever the sheet's result, so the same action can open
    // a sheet again.
    connect(m_fakturaEditor, &QDialog::finished, this, [this, forNewInvoice] {
        if (forNewInvoice)
            m_viewModel->setShowAddDialog(false);
        else
            m_viewModel->setShowEditDialog(false);
    });
    // open() shows the sheet window-modal and returns at once; the save and close arrive later
    // through the callback and finished.
    m_fakturaEditor->open();
}

// Works the same way as presentFakturaEditor, but for a deduction item and its two flags.
void PrijateFakturyView::presentOdpocetEditor(bool forNewItem)
{
    std::optional<DphOdpocetPolozka> polozka;
    if (!forNewItem) {
        polozka = m_viewModel->selectedOdpocet();
        if (!polozka) {
            m_viewModel->setShowEditOdpocetDialog(false);
            return;
        }
    }
    DphOdpocetEditView::SaveCallback onSave;
    if (forNewItem) {
        onSave = [this](const DphOdpocetPolozka& p) { return m_viewModel->addOdpocet(p, currentFirmaId()); };
    } else {
        onSave = [this](const DphOdpocetPolozka& p) {
            return m_viewModel->updateOdpocet(p, currentFirmaId());
        };
    }
    m_odpocetEditor = new DphOdpocetEditView(polozka, onSave, window());
    m_odpocetEditor->setAttribute(Qt::WA_DeleteOnClose);
    connect(m_odpocetEditor, &QDialog::finished, this, [this, forNewItem] {
        if (forNewItem)
            m_viewModel->setShowAddOdpocetDialog(false);
        else
            m_viewModel->setShowEditOdpocetDialog(false);
    });
    m_odpocetEditor->open();
}
