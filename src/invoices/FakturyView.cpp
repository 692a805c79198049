/*
 * The invoice list screen. Typing in the search field goes to FakturyViewModel; its fakturyChanged
 * and searchTextChanged signals refill the list model from filteredFaktury(). Dialogs follow flags
 * on the view model. Setting a flag makes the view model's change signal open the detail sheet,
 * the editor or the export result, and each dialog's finished signal clears its flag again. The
 * open sheets are kept in m_detail and m_editor, delete themselves on close, and are deleted by
 * the destructor if still held.
 */
#include "FakturyView.h"

#include "FakturaDetailView.h"
#include "FakturaEditView.h"
#include "FakturaRowDelegate.h"
#include "FakturyListModel.h"
#include "FakturyViewModel.h"

#include "AppState.h"
#include "Colors.h"
#include "DelayedCall.h"
#include "Dialogs.h"
#include "ElidedLabel.h"
#include "HeaderButton.h"
#include "ListScreenFrame.h"
#include "Padded.h"
#include "RowListView.h"
#include "ZevoraButton.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QListView>
#include <QPointer>

namespace {
constexpr int kUnreadableTextSize = 15;
constexpr int kUnreadableBottom = 16;
} // namespace

FakturyView::FakturyView(QWidget* parent) : platform::Screen(parent)
{
    setAccessibleName(QStringLiteral("Faktury vydané"));
    // Both models are children of the screen and go with it.
    m_viewModel = new FakturyViewModel(this);
    m_listModel = new FakturyListModel(this);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    m_frame = new ListScreenFrame(QStringLiteral("Faktury"), ListScreenFrame::Search::shown, this);
    column->addWidget(m_frame);

    auto* exportButton = ui::headerButton(QStringLiteral("Export"), ZevoraButtonStyle::Style::secondary,
                                          QStringLiteral("exportButton"));
    auto* addButton = ui::headerButton(QStringLiteral("Nová faktura"), ZevoraButtonStyle::Style::primary,
                                       QStringLiteral("addButton"), QStringLiteral("plus"));
    m_frame->actionsLayout()->addWidget(ListScreenFrame::actionRow({exportButton, addButton}));

    auto* addFirst =
        new ZevoraButton(QStringLiteral("Vytvořit první fakturu"), ZevoraButtonStyle::Style::primary);
    addFirst->setObjectName(QStringLiteral("addFirstButton"));
    m_frame->setEmptyState(QStringLiteral("doc.text.slash"), QStringLiteral("Žádné faktury"), addFirst);

    // Shown only while some stored invoices cannot be read, so the list never hides them without a word.
    m_unreadableText =
        ui::wrappingLabel(QString(), kUnreadableTextSize, QFont::Medium, ui::colors::darkText());
    m_unreadableText->setObjectName(QStringLiteral("unreadableText"));
    m_unreadableLine =
        ui::padded(m_unreadableText, QMargins(ListScreenFrame::kSideMargin, 0, ListScreenFrame::kSideMargin,
                                              kUnreadableBottom));
    // Hidden until refreshRows() finds some unreadable-invoice text.
    m_unreadableLine->setVisible(false);
    m_frame->addAboveContent(m_unreadableLine);

    m_list = new ui::RowListView;
    m_list->setObjectName(QStringLiteral("fakturyList"));
    m_list->setAccessibleName(QStringLiteral("Seznam faktur"));
    m_list->setModel(m_listModel);
    // Created after setModel, as the delegate expects the view's model to be set.
    m_delegate = new FakturaRowDelegate(m_list);
    m_list->setItemDelegate(m_delegate);
    // Every row is as tall as the first, so 20 000 rows lay out without asking each one.
    m_list->setUniformItemSizes(true);
    m_frame->setList(m_list);

    // Every keystroke updates the search; the view model answers with searchTextChanged, which
    // refills the rows.
    connect(m_frame->searchField(), &QLineEdit::textChanged, m_viewModel, &FakturyViewModel::setSearchText);
    connect(exportButton, &QPushButton::clicked, this, &FakturyView::exportInvoices);
    // Only sets the flag; the editor opens from showAddDialogChanged(true).
    connect(addButton, &QPushButton::clicked, this, [this] { m_viewModel->setShowAddDialog(true); });
    connect(addFirst, &QPushButton::clicked, this, [this] { m_viewModel->setShowAddDialog(true); });
    connect(m_list, &ui::RowListView::rowActivated, this, &FakturyView::rowActivated);

    connect(m_viewModel, &FakturyViewModel::fakturyChanged, this, &FakturyView::refreshRows);
    connect(m_viewModel, &FakturyViewModel::searchTextChanged, this, &FakturyView::refreshRows);
    connect(m_viewModel, &FakturyViewModel::showAddDialogChanged, this, [this](bool show) {
        if (show)
            presentEditor(true);
    });
    connect(m_viewModel, &FakturyViewModel::showDetailDialogChanged, this, [this](bool show) {
        // A flag set to false closes a sheet that is still open.
        if (show)
            presentDetail();
        else if (m_detail)
            m_detail->close();
    });
    connect(m_viewModel, &FakturyViewModel::showEditDialogChanged, this, [this](bool show) {
        if (show)
            presentEditor(false);
    });
    connect(m_viewModel, &FakturyViewModel::showExportResultChanged, this, [this](bool show) {
        if (show)
            presentExportResult();
    });

    // Fills the list and empty state from whatever the view model holds at construction.
    refreshRows();
}

FakturyView::~FakturyView()
{
    // The sheet belongs to the window, but its callback reaches this screen's view model.
    delete m_editor;
    delete m_detail;
}

FakturaEditView* FakturyView::openEditor() const
{
    return m_editor;
}

FakturaDetailView* FakturyView::openDetail() const
{
    return m_detail;
}

void FakturyView::presentDetail()
{
    const std::optional<Faktura> selected = m_viewModel->selectedFaktura();
    // Without a selection the flag is cleared so it does not stay set. With a sheet already open,
    // a second activation opens nothing.
    if (!selected || m_detail) {
        if (!selected)
            m_viewModel->setShowDetailDialog(false);
        return;
    }
    // Both callbacks keep the invoice the sheet was opened with; the company is read when they run.
    const Faktura faktura = *selected;
    auto onDelete = [this, faktura] { m_viewModel->deleteFaktura(faktura, currentFirmaId()); };
    auto onEdit = [this, faktura] { editFaktura(faktura); };
    // A child of the screen, so that the sheet finds the AppState for an invoice without a company.
    m_detail = new FakturaDetailView(faktura, onDelete, onEdit, this);
    m_detail->setAttribute(Qt::WA_DeleteOnClose);
    // Closing the sheet in any way clears the flag.
    connect(m_detail, &QDialog::finished, this, [this] { m_viewModel->setShowDetailDialog(false); });
    m_detail->open();
}

void FakturyView::cameOnScreen()
{
    // Reloads on every appearance, for the company current at that moment.
    m_viewModel->loadFaktury(currentFirmaId());
}

qint64 FakturyView::currentFirmaId() const
{
    const AppState* state = appState();
    // Without an AppState, company id 1 is used.
    return state ? state->currentFirmaId() : 1;
}

void FakturyView::refreshRows()
{
    // The list shows the filtered invoices, but the empty state looks at all of them. A search
    // matching nothing shows an empty list, not "Žádné faktury".
    m_listModel->setFaktury(m_viewModel->filteredFaktury());
    m_frame->setShowsEmptyState(m_viewModel->faktury().isEmpty());
    const QString unreadable = m_viewModel->unreadableText();
    m_unreadableText->setText(unreadable);
    m_unreadableText->setAccessibleName(unreadable);
    // Shown only while there is text to show.
    m_unreadableLine->setVisible(!unreadable.isEmpty());
    // Called after the model reset so the frame can size the list to the new row count.
    m_frame->updateListHeight();
}

void FakturyView::rowActivated(const QModelIndex& index)
{
    // Ignores an index that no longer names a row of the model.
    if (index.isValid() && index.row() < m_listModel->rowCount())
        activateFaktura(m_listModel->faktura(index.row()));
}

void FakturyView::activateFaktura(const Faktura& faktura)
{
    m_viewModel->setSelectedFaktura(faktura);
    m_viewModel->setShowDetailDialog(true);
    // Emitted after the flags are set, so the sheet is already opening.
    emit fakturaActivated(faktura);
}

void FakturyView::editFaktura(const Faktura& faktura)
{
    // Closes the detail sheet first and opens the editor only after kDetailToEditorDelay. The
    // invoice is captured by value, so the copy outlives the sheet whose callback called this.
    m_viewModel->setShowDetailDialog(false);
    platform::runAfter(this, kDetailToEditorDelay, [this, faktura] {
        // The invoice first: the editor opens on the flag and takes the selection then.
        m_viewModel->setSelectedFakturaForEdit(faktura);
        m_viewModel->setShowEditDialog(true);
    });
}

void FakturyView::exportInvoices()
{
    // The file panel is handed over as a callback, so the view model decides whether and when to
    // ask for a path.
    m_viewModel->exportFaktury(currentFirmaId(), [this] {
        platform::FilePanel panel;
        panel.suggestedName = QStringLiteral("faktury.csv");
        panel.nameFilters = {QStringLiteral("CSV (*.csv)")};
        panel.defaultSuffix = QStringLiteral("csv");
        return platform::dialogs().savePanel(this, panel);
    });
}

void FakturyView::presentExportResult()
{
    // Tracks whether this screen still exists once the message returns. The flag is cleared only
    // if it does.
    const QPointer<FakturyView> alive(this);
    if (m_viewModel->exportFailed())
        platform::dialogs().showWarning(this, m_viewModel->exportResultTitle(),
                                        m_viewModel->exportResultMessage());
    else
        platform::dialogs().showInformation(this, m_viewModel->exportResultTitle(),
                                            m_viewModel->exportResultMessage());
    if (alive)
        m_viewModel->setShowExportResult(false);
}

void FakturyView::presentEditor(bool forNewInvoice)
{
    std::optional<Faktura> faktura;
    // Editing needs the invoice chosen for edit; without one the flag is cleared and nothing
    // opens.
    if (!forNewInvoice) {
        faktura = m_viewModel->selectedFakturaForEdit();
        if (!faktura) {
            m_viewModel->setShowEditDialog(false);
            return;
        }
    }
    // The company is read when the editor saves, not when it opens.
    FakturaEditViewModel::SaveCallback onSave;
    if (forNewInvoice) {
        onSave = [this](const Faktura& f, const QList<PolozkaFaktury>& polozky) {
            return m_viewModel->addFaktura(f, polozky, currentFirmaId());
        };
    } else {
        onSave = [this](const Faktura& f, const QList<PolozkaFaktury>& polozky) {
            return m_viewModel->updateFaktura(f, polozky, currentFirmaId());
        };
    }
    // For a new invoice the editor gets no invoice. It is a child of the window, not of this
    // screen, and gets a callback that reads the current company.
    m_editor = new FakturaEditView(
        faktura, std::move(onSave), [this] { return currentFirmaId(); }, window());
    m_editor->setAttribute(Qt::WA_DeleteOnClose);
    // Clears whichever flag opened this editor, as told by the captured forNewInvoice.
    connect(m_editor, &QDialog::finished, this, [this, forNewInvoice] {
        if (forNewInvoice)
            m_viewModel->setShowAddDialog(false);
        else
            m_viewModel->setShowEditDialog(false);
    });
    m_editor->open();
}
