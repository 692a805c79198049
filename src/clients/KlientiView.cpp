/*
 * Builds the client list screen and sends every user action through KlientiViewModel. Buttons, the
 * search field and list rows set view-model state. The view model's show… flag signals then open
 * the editor, the import sheet or an alert, and each presenter clears its flag when it is done.
 * refreshRows copies the filtered clients and ticks into KlientiListModel, and refreshHeader swaps
 * between the normal and the selection action rows. Sheets open without blocking through open();
 * alerts go through platform::dialogs() and afterwards check with a QPointer that the screen still
 * exists.
 */
#include "KlientiView.h"

#include "Accessibility.h"
#include "ImportCSVView.h"
#include "KlientEditView.h"
#include "KlientRowDelegate.h"
#include "KlientiListModel.h"
#include "KlientiViewModel.h"
#include "ListScreenFrame.h"
#include "RowListView.h"

#include "AppState.h"
#include "Colors.h"
#include "DelayedCall.h"
#include "Dialogs.h"
#include "Fonts.h"
#include "HeaderButton.h"
#include "Icons.h"
#include "TextLabel.h"
#include "ZevoraButton.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPointer>
#include <QScrollBar>

namespace {
constexpr int kCountTextSize = 15;
} // namespace

KlientiView::KlientiView(QWidget* parent) : platform::Screen(parent)
{
    setAccessibleName(QStringLiteral("Klienti"));
    // Both models are children of this screen, so they are deleted with it.
    m_viewModel = new KlientiViewModel(this);
    m_listModel = new KlientiListModel(this);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    m_frame = new ListScreenFrame(QStringLiteral("Klienti"), ListScreenFrame::Search::shown, this);
    column->addWidget(m_frame);

    // Header, normal mode.
    auto* exportButton = ui::headerButton(QStringLiteral("Export"), ZevoraButtonStyle::Style::secondary,
                                          QStringLiteral("exportButton"));
    auto* importButton = ui::headerButton(QStringLiteral("Import"), ZevoraButtonStyle::Style::secondary,
                                          QStringLiteral("importButton"));
    auto* selectButton = ui::headerButton(QStringLiteral("Vybrat"), ZevoraButtonStyle::Style::secondary,
                                          QStringLiteral("selectButton"));
    auto* addButton = ui::headerButton(QStringLiteral("Přidat klienta"), ZevoraButtonStyle::Style::primary,
                                       QStringLiteral("addButton"), QStringLiteral("plus"));
    m_normalActions = ListScreenFrame::actionRow({exportButton, importButton, selectButton, addButton});

    // Header, selection mode.
    m_selectedCount = ui::textLabel(QString(), kCountTextSize, QFont::Medium, ui::colors::secondaryText());
    m_selectedCount->setObjectName(QStringLiteral("selectedCount"));
    auto* cancelSelection = ui::headerButton(QStringLiteral("Zrušit"), ZevoraButtonStyle::Style::secondary,
                                             QStringLiteral("cancelSelectionButton"));
    m_deleteSelected = ui::headerButton(QStringLiteral("Smazat (0)"), ZevoraButtonStyle::Style::primary,
                                        QStringLiteral("deleteSelectedButton"), QStringLiteral("trash"));
    m_selectionActions = ListScreenFrame::actionRow({m_selectedCount, cancelSelection, m_deleteSelected});
    m_frame->actionsLayout()->addWidget(m_normalActions);
    // Both action rows sit in the same layout; refreshHeader keeps exactly one of them visible.
    m_frame->actionsLayout()->addWidget(m_selectionActions);

    auto* addFirst =
        new ZevoraButton(QStringLiteral("Přidat prvního klienta"), ZevoraButtonStyle::Style::primary);
    addFirst->setObjectName(QStringLiteral("addFirstButton"));
    m_frame->setEmptyState(QStringLiteral("person.2.slash"), QStringLiteral("Žádní klienti"), addFirst);

    m_list = new ui::RowListView;
    m_list->setObjectName(QStringLiteral("klientiList"));
    m_list->setAccessibleName(QStringLiteral("Seznam klientů"));
    m_list->setModel(m_listModel);
    // Created after setModel, because the delegate's hover tracking needs the view's model to be
    // set.
    m_delegate = new KlientRowDelegate(m_list);
    m_list->setItemDelegate(m_delegate);
    m_list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setCursor(Qt::PointingHandCursor);
    ui::installRowContextMenu(m_list, [this](const QModelIndex& index, const QPoint& globalPos,
                                             bool byKeyboard) { showRowMenu(index, globalPos, byKeyboard); });
    m_frame->setList(m_list);
    // The keyboard goes through the header's buttons, then the search, then the list.
    QWidget* previous = nullptr;
    // Buttons of the hidden action row stay in the chain; Qt skips hidden widgets when moving
    // focus.
    for (QWidget* stop : QList<QWidget*>{exportButton, importButton, selectButton, addButton, cancelSelection,
                                         m_deleteSelected, m_frame->searchField(), m_list}) {
        if (previous)
            QWidget::setTabOrder(previous, stop);
        previous = stop;
    }

    connect(m_frame->searchField(), &QLineEdit::textChanged, m_viewModel, &KlientiViewModel::setSearchText);
    connect(exportButton, &QPushButton::clicked, this, &KlientiView::exportClients);
    // The buttons only raise view-model flags, so every route to a sheet goes through the one
    // show…Changed handler.
    connect(importButton, &QPushButton::clicked, this, [this] { m_viewModel->setShowImportDialog(true); });
    connect(selectButton, &QPushButton::clicked, this, [this] { m_viewModel->setIsSelectionMode(true); });
    connect(addButton, &QPushButton::clicked, this, [this] { m_viewModel->setShowAddDialog(true); });
    connect(addFirst, &QPushButton::clicked, this, [this] { m_viewModel->setShowAddDialog(true); });
    connect(cancelSelection, &QPushButton::clicked, m_viewModel, &KlientiViewModel::cancelSelection);
    connect(m_deleteSelected, &QPushButton::clicked, this, [this] {
        // With nothing ticked, no confirmation opens, even if the click gets through.
        if (!m_viewModel->selectedKlientIds().isEmpty())
            m_viewModel->setShowDeleteConfirmation(true);
    });
    connect(m_list, &ui::RowListView::rowActivated, this, &KlientiView::rowClicked);
    // A tick from Space or a screen reader reaches the view model. Its selectionChanged then runs
    // refreshHeader, which hands the new ticks back to the list model.
    connect(m_listModel, &KlientiListModel::tickToggled, m_viewModel,
            [this](qint64 id) { m_viewModel->toggleSelection(id); });

    connect(m_viewModel, &KlientiViewModel::klientiChanged, this, &KlientiView::refreshRows);
    connect(m_viewModel, &KlientiViewModel::searchTextChanged, this, &KlientiView::refreshRows);
    connect(m_viewModel, &KlientiViewModel::selectionChanged, this, &KlientiView::refreshHeader);
    // Only the raise to true opens a sheet; the reset to false after it closes does nothing.
    connect(m_viewModel, &KlientiViewModel::showAddDialogChanged, this, [this](bool show) {
        if (show)
            presentEditor(true);
    });
    connect(m_viewModel, &KlientiViewModel::showEditDialogChanged, this, [this](bool show) {
        if (show)
            presentEditor(false);
    });
    connect(m_viewModel, &KlientiViewModel::showImportDialogChanged, this, [this](bool show) {
        if (show)
            presentImportSheet();
    });
    connect(m_viewModel, &KlientiViewModel::showDeleteConfirmationChanged, this, [this](bool show) {
        if (show)
            presentDeleteConfirmation();
    });
    connect(m_viewModel, &KlientiViewModel::showDuplicateErrorChanged, this, [this](bool show) {
        if (show)
            presentDuplicateError();
    });
    connect(m_viewModel, &KlientiViewModel::showErrorChanged, this, [this](bool show) {
        if (show)
            presentError();
    });
    connect(m_viewModel, &KlientiViewModel::showImportResultChanged, this, [this](bool show) {
        if (show)
            presentImportResult();
    });

    // Sets up the list, the empty state and the header for whatever the view model holds before
    // the first load.
    refreshRows();
    refreshHeader();
}

KlientiView::~KlientiView()
{
    // The sheets belong to the window, but their callbacks reach this screen's view model.
    delete m_editor;
    delete m_importSheet;
}

KlientEditView* KlientiView::openEditor() const
{
    return m_editor;
}

ImportCSVView* KlientiView::openImportSheet() const
{
    return m_importSheet;
}

void KlientiView::cameOnScreen()
{
    // Reloads on every arrival on screen, for the firm that is current at that moment.
    m_viewModel->loadKlienti(currentFirmaId());
}

qint64 KlientiView::currentFirmaId() const
{
    const AppState* state = appState();
    // Without app state, firm 1 is used.
    return state ? state->currentFirmaId() : 1;
}

QWidget* KlientiView::alertParent() const
{
    // A warning raised while a sheet is open, such as a duplicate from the editor's save, is
    // parented to that sheet.
    if (m_editor && m_editor->isVisible())
        return m_editor;
    if (m_importSheet && m_importSheet->isVisible())
        return m_importSheet;
    // The method is const but must return a mutable widget to parent the alert.
    return const_cast<KlientiView*>(this);
}

void KlientiView::refreshRows()
{
    m_listModel->setKlienti(m_viewModel->filteredKlienti());
    m_listModel->setSelection(m_viewModel->isSelectionMode(), m_viewModel->selectedKlientIds());
    // Driven by the full list, not the filtered one, so a search with no matches shows an empty
    // list rather than the "Žádní klienti" state.
    m_frame->setShowsEmptyState(m_viewModel->klienti().isEmpty());
    m_frame->updateListHeight();
}

void KlientiView::refreshHeader()
{
    const bool selecting = m_viewModel->isSelectionMode();
    // With three ticked clients this gives "Vybráno: 3" and "Smazat (3)".
    const QString count = QString::number(m_viewModel->selectedKlientIds().size());
    m_normalActions->setVisible(!selecting);
    m_selectionActions->setVisible(selecting);
    m_selectedCount->setText(QStringLiteral("Vybráno: ") + count);
    m_selectedCount->setAccessibleName(m_selectedCount->text());
    const QString deleteText = QStringLiteral("Smazat (") + count + QLatin1Char(')');
    m_deleteSelected->setLabel(deleteText);
    m_deleteSelected->setEnabled(!m_viewModel->selectedKlientIds().isEmpty());
    // Ticks do not pass through refreshRows, so the list model gets them here too.
    m_listModel->setSelection(selecting, m_viewModel->selectedKlientIds());
}

void KlientiView::rowClicked(const QModelIndex& index)
{
    if (!index.isValid())
        return;
    const Klient klient = m_listModel->klient(index.row());
    if (m_viewModel->isSelectionMode()) {
        // A client without an id counts as id 0, like its tick box.
        m_viewModel->toggleSelection(klient.id.value_or(0));
        return;
    }
    // In the normal mode a click opens the editor for that client.
    m_viewModel->setSelectedKlient(klient);
    m_viewModel->setShowEditDialog(true);
}

void KlientiView::showRowMenu(const QModelIndex& index, const QPoint& globalPos, bool byKeyboard)
{
    // The selection mode has no row menu; clicks there only tick.
    if (!index.isValid() || m_viewModel->isSelectionMode())
        return;
    const Klient klient = m_listModel->klient(index.row());
    QMenu menu(this);
    menu.setAccessibleName(QStringLiteral("Akce klienta"));
    QAction* edit = menu.addAction(QStringLiteral("Upravit"));
    menu.addSeparator();
    QAction* remove = menu.addAction(platform::Icons::icon(QStringLiteral("trash"), ui::colors::red()),
                                     QStringLiteral("Smazat"));
    // Closing the menu without a choice matches neither action and changes nothing.
    const QAction* chosen = ui::execMenu(menu, globalPos, byKeyboard);
    if (chosen == edit) {
        m_viewModel->setSelectedKlient(klient);
        m_viewModel->setShowEditDialog(true);
    } else if (chosen == remove) {
        m_viewModel->setKlientToDelete(klient);
        m_viewModel->setShowDeleteConfirmation(true);
    }
}

void KlientiView::exportClients()
{
    platform::FilePanel panel;
    panel.suggestedName = QStringLiteral("klienti.csv");
    panel.nameFilters = {QStringLiteral("CSV (*.csv)")};
    panel.defaultSuffix = QStringLiteral("csv");
    // The save panel may keep the screen alive only so long; if the screen is gone or no path came
    // back, nothing is exported.
    const QPointer<KlientiView> alive(this);
    const QString path = platform::dialogs().savePanel(this, panel);
    if (!alive || path.isEmpty())
        return;
    m_viewModel->exportKlienti(currentFirmaId(), path);
}

void KlientiView::presentEditor(bool forNewClient)
{
    std::optional<Klient> klient;
    if (!forNewClient) {
        klient = m_viewModel->selectedKlient();
        // An edit request with no selected client clears its flag and opens nothing.
        if (!klient) {
            m_viewModel->setShowEditDialog(false);
            return;
        }
    }
    KlientEditView::SaveCallback onSave;
    if (forNewClient) {
        // The firm is read when Uložit is pressed, not when the editor opens.
        onSave = [this](const Klient& k) { return m_viewModel->addKlient(k, currentFirmaId()); };
    } else {
        onSave = [this](const Klient& k) { return m_viewModel->updateKlient(k); };
    }
    // Parented to the window so the sheet covers the whole window. WA_DeleteOnClose frees it once
    // it closes.
    m_editor = new KlientEditView(klient, onSave, window());
    m_editor->setAttribute(Qt::WA_DeleteOnClose);
    // finished fires on both accept and reject, so the matching flag is always cleared.
    connect(m_editor, &QDialog::finished, this, [this, forNewClient] {
        if (forNewClient)
            m_viewModel->setShowAddDialog(false);
        else
            m_viewModel->setShowEditDialog(false);
    });
    m_editor->open();
}

void KlientiView::presentImportSheet()
{
    auto* sheet = new ImportCSVView(
        [this](const QString& csv) { m_viewModel->startImport(currentFirmaId(), csv); }, window());
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    m_importSheet = sheet;
    // The sheet is the connection's context, so the connection ends when the sheet is deleted.
    // Until then, every import state change updates its status.
    connect(m_viewModel, &KlientiViewModel::importStateChanged, sheet, [this, sheet] {
        sheet->showImportState(m_viewModel->isImporting(), m_viewModel->importStatus());
        const std::optional<ExportImport::ImportResult>& last = m_viewModel->lastImportResult();
        // Closed once the clients are stored; after a cancel or a failure it stays with the text.
        if (!m_viewModel->isImporting() && last && last->outcome == ExportImport::ImportOutcome::imported)
            sheet->accept();
    });
    connect(sheet, &ImportCSVView::cancelImportRequested, m_viewModel, &KlientiViewModel::cancelImport);
    connect(sheet, &QDialog::finished, this, [this] {
        // However the sheet closed, no import goes on without it.
        m_viewModel->cancelImport();
        m_viewModel->setShowImportDialog(false);
    });
    sheet->open();
}

void KlientiView::presentDeleteConfirmation()
{
    const QPointer<KlientiView> alive(this);
    // The flag is cleared after either answer, but only while the screen still exists.
    const bool confirmed = platform::dialogs().confirmDestructive(this, QStringLiteral("Smazat klienta?"),
                                                                  m_viewModel->deleteConfirmationMessage());
    if (!alive)
        return;
    if (confirmed)
        m_viewModel->confirmDeletion(currentFirmaId());
    else
        m_viewModel->cancelDeletion();
    m_viewModel->setShowDeleteConfirmation(false);
}

void KlientiView::presentDuplicateError()
{
    const QPointer<KlientiView> alive(this);
    // The flag is cleared only if the screen survived the warning.
    platform::dialogs().showWarning(alertParent(), QStringLiteral("Duplicitní záznam"),
                                    m_viewModel->duplicateErrorMessage());
    if (alive)
        m_viewModel->setShowDuplicateError(false);
}

void KlientiView::presentError()
{
    const QPointer<KlientiView> alive(this);
    // The same alertParent rule applies, so an error raised during a sheet shows over that sheet.
    platform::dialogs().showWarning(alertParent(), m_viewModel->errorTitle(), m_viewModel->errorMessage());
    if (alive)
        m_viewModel->setShowError(false);
}

void KlientiView::presentImportResult()
{
    // Shown once the import sheet has closed, over the list that now holds the imported clients.
    platform::runSoon(this, [this] {
        // The guard is created inside the deferred call, where the blocking information dialog
        // runs.
        const QPointer<KlientiView> alive(this);
        platform::dialogs().showInformation(this, QStringLiteral("Import dokončen"),
                                            m_viewModel->importResultMessage());
        if (alive)
            m_viewModel->setShowImportResult(false);
    });
}
