/*
 * Shows the company list screen: a header with two interchangeable button rows, a banner naming
 * the active company, an empty state, and a scrolling rounded card of FirmaRow lines.
 * FirmyViewModel holds the companies and the screen's flags; the view listens to its change
 * signals and rebuilds or refreshes just the part concerned, and presents the editor and alerts
 * from queued calls when a show flag changes. AppState, fetched the first time the screen comes on
 * screen, holds the application's current company id, which the view pushes into the model and
 * updates after adds, activations and deletions.
 */
#include "FirmyView.h"

#include "Accessibility.h"
#include "AppState.h"
#include "Card.h"
#include "Colors.h"
#include "DelayedCall.h"
#include "Dialogs.h"
#include "ElidedLabel.h"
#include "FirmaEditView.h"
#include "FirmaRow.h"
#include "FirmyViewModel.h"
#include "Fonts.h"
#include "HeaderButton.h"
#include "Icons.h"
#include "ListScreenFrame.h"
#include "TextLabel.h"
#include "ZevoraButton.h"

#include <QBitmap>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMetaObject>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// The frame's side margin, so the banner and the card line up with the header.
constexpr int kScreenInset = ListScreenFrame::kSideMargin;
constexpr int kHeaderTextSize = 15;
constexpr int kBannerPadding = 20;
constexpr int kBannerBottom = 24;
constexpr int kBannerSymbolSize = 16;
constexpr int kBannerCornerRadius = 16;
constexpr int kCardCornerRadius = 20;
// Room under the card so its shadow is not cut off at the end of the scroll area.
constexpr int kListBottom = 24;
constexpr int kRowSpacing = 12;
// The checkbox column's inset from the card's edge in selection mode.
constexpr int kSelectionIndent = 24;
constexpr int kDividerIndent = 24;
// Dividers start further in, at 60 instead of 24, while the checkboxes push the rows right.
constexpr int kSelectionDividerIndent = 60;
constexpr int kCheckboxSize = 20;

const QString kDeleteTitle = QStringLiteral("Smazat firmu?");
const QString kDuplicateTitle = QStringLiteral("Duplicitní záznam");
const QString kSaveErrorTitle = QStringLiteral("Chyba při ukládání");

// Renders the icon at the given device pixel ratio so it stays sharp on high-density screens.
QLabel* symbolLabel(const QString& symbol, int size, const QColor& color, qreal devicePixelRatio)
{
    auto* label = new QLabel;
    label->setPixmap(platform::Icons::pixmap(symbol, size, color, devicePixelRatio));
    return label;
}

// For example a count of 3 gives "Smazat (3)".
QString deleteButtonText(qsizetype count)
{
    return QStringLiteral("Smazat (") + QString::number(count) + QLatin1Char(')');
}
} // namespace

// The view model is a child of the screen and is deleted with it.
FirmyView::FirmyView(QWidget* parent) : platform::Screen(parent), m_viewModel(new FirmyViewModel(this))
{
    setObjectName(QStringLiteral("FirmyView"));
    setAccessibleName(QStringLiteral("Firmy"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The frame must exist before the header, banner, empty state and list are built into it.
    m_frame = new ListScreenFrame(QStringLiteral("Firmy"), ListScreenFrame::Search::none, this);
    layout->addWidget(m_frame);
    buildHeader();
    m_frame->addAboveContent(buildBanner());
    buildEmptyState();
    m_frame->setContent(buildList());

    // A change of selection mode rebuilds the rows, since the checkbox column and indents exist
    // only in selection mode.
    connect(m_viewModel, &FirmyViewModel::firmyChanged, this, &FirmyView::rebuildList);
    connect(m_viewModel, &FirmyViewModel::aktivniFirmaChanged, this, &FirmyView::refreshBanner);
    connect(m_viewModel, &FirmyViewModel::isSelectionModeChanged, this, [this] {
        refreshHeader();
        rebuildList();
    });
    // A change of selected ids needs no new rows: only the count, the delete button and the box
    // icons follow it.
    connect(m_viewModel, &FirmyViewModel::selectedFirmaIdsChanged, this, [this] {
        refreshHeader();
        refreshCheckboxes();
    });
    // Sheets and alerts open from the event loop, after the step that raised their flag has finished.
    const auto later = [this](void (FirmyView::*present)(bool)) {
        // Wraps a present method into a slot that posts the call, with the flag value it received,
        // to the event loop.
        return [this, present](bool shown) {
            QMetaObject::invokeMethod(
                this, [this, present, shown] { (this->*present)(shown); }, Qt::QueuedConnection);
        };
    };
    connect(m_viewModel, &FirmyViewModel::showAddDialogChanged, this, later(&FirmyView::presentAddDialog));
    connect(m_viewModel, &FirmyViewModel::showEditDialogChanged, this, later(&FirmyView::presentEditDialog));
    connect(m_viewModel, &FirmyViewModel::showDeleteConfirmationChanged, this,
            later(&FirmyView::presentDeleteConfirmation));
    connect(m_viewModel, &FirmyViewModel::showDuplicateErrorChanged, this,
            later(&FirmyView::presentDuplicateError));
    connect(m_viewModel, &FirmyViewModel::showSaveErrorChanged, this, later(&FirmyView::presentSaveError));

    // Brings header, banner and rows to the model's starting state before any load.
    refreshHeader();
    refreshBanner();
    rebuildList();
}

void FirmyView::buildHeader()
{
    auto* vybrat = ui::headerButton(QStringLiteral("Vybrat"), ZevoraButtonStyle::Style::secondary,
                                    QStringLiteral("selectButton"));
    connect(vybrat, &QPushButton::clicked, this, [this] { m_viewModel->setIsSelectionMode(true); });
    auto* pridat = ui::headerButton(QStringLiteral("Přidat firmu"), ZevoraButtonStyle::Style::primary,
                                    QStringLiteral("addButton"), QStringLiteral("plus"));
    connect(pridat, &QPushButton::clicked, this, [this] { m_viewModel->setShowAddDialog(true); });
    // Both rows are added to the header; refreshHeader keeps exactly one of them visible.
    m_normalButtons = ListScreenFrame::actionRow({vybrat, pridat});

    m_countLabel = ui::textLabel(QString(), kHeaderTextSize, QFont::Medium, ui::colors::secondaryText());
    m_countLabel->setObjectName(QStringLiteral("selectionCount"));
    auto* zrusit = ui::headerButton(QStringLiteral("Zrušit"), ZevoraButtonStyle::Style::secondary,
                                    QStringLiteral("cancelSelectionButton"));
    connect(zrusit, &QPushButton::clicked, this, [this] { m_viewModel->clearSelection(); });
    m_deleteButton = ui::headerButton(deleteButtonText(0), ZevoraButtonStyle::Style::primary,
                                      QStringLiteral("deleteSelectedButton"), QStringLiteral("trash"));
    // With nothing selected the button raises no confirmation; refreshHeader also disables it at a
    // count of 0.
    connect(m_deleteButton, &QPushButton::clicked, this, [this] {
        if (!m_viewModel->selectedFirmaIds().isEmpty())
            m_viewModel->setShowDeleteConfirmation(true);
    });
    m_selectionButtons = ListScreenFrame::actionRow({m_countLabel, zrusit, m_deleteButton});
    m_frame->actionsLayout()->addWidget(m_normalButtons);
    m_frame->actionsLayout()->addWidget(m_selectionButtons);
}

QWidget* FirmyView::buildBanner()
{
    // Built once; refreshBanner shows it only while there is an active company.
    m_banner = new QWidget;
    m_banner->setObjectName(QStringLiteral("activeBanner"));
    auto* outer = new QVBoxLayout(m_banner);
    // Same side inset as the card, plus 24 below before the list.
    outer->setContentsMargins(kScreenInset, 0, kScreenInset, kBannerBottom);
    auto* tinted = new QFrame;
    tinted->setObjectName(QStringLiteral("activeBannerFace"));
    // Scoped by object name so the tint and radius do not spread to the child labels and button.
    tinted->setStyleSheet(QStringLiteral("QFrame#activeBannerFace { background: %1; border-radius: %2px; }")
                              .arg(ui::cssColor(ui::colors::activeTint()))
                              .arg(kBannerCornerRadius));
    auto* layout = new QHBoxLayout(tinted);
    layout->setContentsMargins(kBannerPadding, kBannerPadding, kBannerPadding, kBannerPadding);
    layout->addWidget(symbolLabel(QStringLiteral("info.circle.fill"), kBannerSymbolSize, ui::colors::blue(),
                                  devicePixelRatioF()));
    // A long company name wraps instead of widening the screen.
    m_bannerText = ui::wrappingLabel(QString(), kHeaderTextSize, QFont::Medium, ui::colors::darkText());
    m_bannerText->setObjectName(QStringLiteral("activeBannerText"));
    layout->addWidget(m_bannerText);
    layout->addStretch();
    auto* upravit =
        new ZevoraButton(QStringLiteral("Upravit nastavení"), ZevoraButtonStyle::Style::secondary);
    upravit->setObjectName(QStringLiteral("editActiveButton"));
    // Editing the active company takes the same path as a row's pencil: selected company first,
    // then the edit flag.
    connect(upravit, &QPushButton::clicked, this, [this] {
        m_viewModel->setSelectedFirma(m_viewModel->aktivniFirma());
        m_viewModel->setShowEditDialog(true);
    });
    layout->addWidget(upravit);
    outer->addWidget(tinted);
    return m_banner;
}

void FirmyView::buildEmptyState()
{
    auto* pridat = new ZevoraButton(QStringLiteral("Přidat první firmu"), ZevoraButtonStyle::Style::primary);
    pridat->setObjectName(QStringLiteral("addFirstButton"));
    connect(pridat, &QPushButton::clicked, this, [this] { m_viewModel->setShowAddDialog(true); });
    // The frame shows this instead of the card while the list is empty.
    m_frame->setEmptyState(QStringLiteral("building.2.slash"), QStringLiteral("Žádné firmy"), pridat,
                           QStringLiteral("Přidejte svou první firmu pro začátek práce"));
}

QWidget* FirmyView::buildList()
{
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("companyList"));
    ui::nameScrollStop(scroll, QStringLiteral("Firmy"));
    scroll->setFrameShape(QFrame::NoFrame);
    // Resizable content with no horizontal bar: the card follows the screen's width and only
    // scrolls vertically.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The scroll area, viewport and page stay transparent so the window background shows around
    // the card.
    scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    scroll->viewport()->setAutoFillBackground(false);

    auto* page = new QWidget;
    page->setAutoFillBackground(false);
    auto* pageLayout = new QVBoxLayout(page);
    pageLayout->setContentsMargins(kScreenInset, 0, kScreenInset, kListBottom);
    auto* card = new ui::Card(nullptr, kCardCornerRadius);
    auto* cardLayout = new QVBoxLayout(card);
    cardLayout->setContentsMargins(0, 0, 0, 0);
    // The rows sit in a clipped layer, so the tint of the first and last row keeps the card's corners.
    m_cardContent = new QWidget;
    // Resizes of the row layer are watched to refit its rounded mask.
    m_cardContent->installEventFilter(this);
    m_cardLayout = new QVBoxLayout(m_cardContent);
    m_cardLayout->setContentsMargins(0, 0, 0, 0);
    m_cardLayout->setSpacing(0);
    cardLayout->addWidget(m_cardContent);
    pageLayout->addWidget(card);
    // The stretch keeps the card as tall as its rows, at the top of the page.
    pageLayout->addStretch();
    scroll->setWidget(page);
    return scroll;
}

bool FirmyView::eventFilter(QObject* watched, QEvent* event)
{
    // On each resize to a non-empty size, draws the card's rounded rectangle into a 1-bit mask and
    // clips the rows to it; antialiasing is off since a bitmap holds only set or clear pixels, and
    // an empty size is skipped.
    if (watched == m_cardContent && event->type() == QEvent::Resize && !m_cardContent->size().isEmpty()) {
        QBitmap mask(m_cardContent->size());
        mask.fill(Qt::color0);
        QPainter painter(&mask);
        painter.setRenderHint(QPainter::Antialiasing, false);
        QPainterPath path;
        path.addRoundedRect(QRectF(m_cardContent->rect()), kCardCornerRadius, kCardCornerRadius);
        painter.fillPath(path, Qt::color1);
        painter.end();
        m_cardContent->setMask(mask);
    }
    // The base filter still runs, so the resize is never swallowed here.
    return platform::Screen::eventFilter(watched, event);
}

// AppState is looked up lazily; the connection is made only once, and if the lookup returns null
// it is tried again on the next showing.
void FirmyView::cameOnScreen()
{
    if (!m_appState) {
        m_appState = appState();
        if (m_appState) {
            connect(m_appState, &AppState::currentFirmaIdChanged, this, [this](qint64 id) {
                m_viewModel->setCurrentFirmaId(id);
                m_viewModel->loadFirmy();
            });
        }
    }
    // Every showing syncs the model to the application's current company and reloads.
    if (m_appState)
        m_viewModel->setCurrentFirmaId(m_appState->currentFirmaId());
    m_viewModel->loadFirmy();
}

void FirmyView::refreshHeader()
{
    const bool selecting = m_viewModel->isSelectionMode();
    m_normalButtons->setVisible(!selecting);
    m_selectionButtons->setVisible(selecting);
    const qsizetype count = m_viewModel->selectedFirmaIds().size();
    m_countLabel->setText(QStringLiteral("Vybráno: ") + QString::number(count));
    // The count label's accessible name mirrors its text so screen readers announce the new count.
    m_countLabel->setAccessibleName(m_countLabel->text());
    m_deleteButton->setLabel(deleteButtonText(count));
    m_deleteButton->setEnabled(count > 0);
}

void FirmyView::refreshBanner()
{
    const std::optional<Firma>& aktivni = m_viewModel->aktivniFirma();
    // With no active company the banner is hidden and its old text left as it was.
    m_banner->setVisible(aktivni.has_value());
    if (aktivni) {
        m_bannerText->setText(QStringLiteral("Aktivní firma: ") + aktivni->nazev);
        m_bannerText->setAccessibleName(m_bannerText->text());
    }
}

// The empty state follows the list on every call, before the check below may return early.
void FirmyView::rebuildList()
{
    const QList<Firma>& firmy = m_viewModel->firmy();
    m_frame->setShowsEmptyState(firmy.isEmpty());

    const bool selecting = m_viewModel->isSelectionMode();
    // AppState's id is preferred when the screen has one; the model's id stands in before that.
    const qint64 activeId = m_appState ? m_appState->currentFirmaId() : m_viewModel->currentFirmaId();
    QJsonArray shown;
    for (const Firma& firma : firmy)
        shown.append(firma.toJson());
    // If the companies, active id and selection mode all equal what the rows were built from, the
    // existing row widgets stay, with their hover and focus; a reload with unchanged data rebuilds
    // nothing.
    if (m_rowsBuilt && shown == m_shownFirmy && activeId == m_shownActiveId && selecting == m_shownSelecting)
        return;
    m_rowsBuilt = true;
    m_shownFirmy = shown;
    m_shownActiveId = activeId;
    m_shownSelecting = selecting;

    // Old lines are hidden at once and deleted from the event loop, so a row whose own signal led
    // here is not destroyed while that signal is still running.
    while (QLayoutItem* item = m_cardLayout->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
    m_rows.clear();
    m_checkboxes.clear();

    // A divider follows every row whose id differs from the last row's: for ids 4, 7, 9 dividers
    // follow 4 and 7, none after 9.
    const std::optional<qint64> lastId = firmy.isEmpty() ? std::nullopt : firmy.last().id;
    for (qsizetype i = 0; i < firmy.size(); ++i) {
        // Copied so each connection below captures its own Firma.
        const Firma firma = firmy.at(i);
        auto* line = new QWidget;
        auto* lineLayout = new QHBoxLayout(line);
        lineLayout->setContentsMargins(selecting ? kSelectionIndent : 0, 0, 0, 0);
        lineLayout->setSpacing(kRowSpacing);
        if (selecting) {
            auto* checkbox = new QToolButton;
            checkbox->setObjectName(QStringLiteral("selectionBox"));
            checkbox->setAutoRaise(true);
            checkbox->setIconSize(QSize(kCheckboxSize, kCheckboxSize));
            checkbox->setStyleSheet(
                QStringLiteral("QToolButton { border: none; background: transparent; }"
                               "QToolButton:focus { border: 2px solid %1; border-radius: 4px; }")
                    .arg(ui::cssColor(ui::colors::blue())));
            checkbox->setAccessibleName(QStringLiteral("Vybrat firmu ") + firma.nazev);
            // The id kept on the box for refreshCheckboxes; a company without id is stored as 0.
            checkbox->setProperty("firmaId", firma.id.value_or(0));
            checkbox->setCheckable(true);
            // A click and a screen reader's "Toggle" (which emits no click) both come here; the boxes
            // are also set from the selection, which must not count as a change.
            connect(checkbox, &QToolButton::toggled, this, [this, id = firma.id](bool checked) {
                // Only a box state that differs from the selection toggles it: refreshCheckboxes
                // ticking an already selected id finds contains true and changes nothing.
                if (id && checked != m_viewModel->selectedFirmaIds().contains(*id))
                    m_viewModel->toggleSelection(id);
            });
            lineLayout->addWidget(checkbox);
            m_checkboxes.append(checkbox);
        }
        // The row is active when its id equals the active id; a company without id never is.
        auto* row = new FirmaRow(firma, firma.id && *firma.id == activeId);
        connect(row, &FirmaRow::editRequested, this, [this, firma] { openEditorFor(firma); });
        connect(row, &FirmaRow::activated, this, [this, firma] { rowClicked(firma); });
        connect(
            row, &FirmaRow::contextMenuRequested, this,
            [this, firma](const QPoint& pos, bool byKeyboard) { showContextMenu(firma, pos, byKeyboard); });
        lineLayout->addWidget(row, 1);
        m_rows.append(row);
        m_cardLayout->addWidget(line);

        if (firma.id != lastId) {
            auto* divider = new QWidget;
            auto* dividerLayout = new QHBoxLayout(divider);
            dividerLayout->setContentsMargins(selecting ? kSelectionDividerIndent : kDividerIndent, 0, 0, 0);
            auto* rule = new QFrame;
            rule->setObjectName(QStringLiteral("divider"));
            rule->setFixedHeight(1);
            rule->setStyleSheet(QStringLiteral("QFrame { border: none; background: %1; }")
                                    .arg(ui::cssColor(ui::colors::companyDivider())));
            dividerLayout->addWidget(rule);
            m_cardLayout->addWidget(divider);
        }
    }
    // The new boxes take their icons and ticks from the current selection.
    refreshCheckboxes();
}

void FirmyView::refreshCheckboxes()
{
    const QSet<qint64>& selected = m_viewModel->selectedFirmaIds();
    for (QToolButton* checkbox : std::as_const(m_checkboxes)) {
        const bool ticked = selected.contains(checkbox->property("firmaId").toLongLong());
        checkbox->setIcon(
            ticked ? platform::Icons::icon(QStringLiteral("checkmark.square.fill"), ui::colors::blue())
                   : platform::Icons::icon(QStringLiteral("square"), ui::colors::secondaryText()));
        checkbox->setCheckable(true);
        // setChecked emits toggled only on a real change, and the handler above ignores states
        // matching the selection.
        checkbox->setChecked(ticked);
    }
}

void FirmyView::rowClicked(const Firma& firma)
{
    // In selection mode a click ticks or unticks the company instead of making it active.
    if (m_viewModel->isSelectionMode())
        m_viewModel->toggleSelection(firma.id);
    else
        makeActive(firma);
}

void FirmyView::makeActive(const Firma& firma)
{
    // A company without id cannot be found again; company 1 stands in for it as at start.
    if (m_appState)
        m_appState->setCurrentFirmaId(firma.id.value_or(1));
    // Reloads so the rows and banner show the new active company.
    m_viewModel->loadFirmy();
}

void FirmyView::openEditorFor(const Firma& firma)
{
    m_viewModel->setSelectedFirma(firma);
    m_viewModel->setShowEditDialog(true);
}

void FirmyView::showContextMenu(const Firma& firma, const QPoint& globalPos, bool byKeyboard)
{
    // No row menu while selecting.
    if (m_viewModel->isSelectionMode())
        return;
    // Only one row menu at a time: an open one is closed first, and WA_DeleteOnClose frees each
    // menu as it closes.
    if (m_contextMenu)
        m_contextMenu->close();
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("rowMenu"));
    menu->setAccessibleName(firma.nazev);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->addAction(QStringLiteral("Upravit"), this, [this, firma] { openEditorFor(firma); });
    menu->addAction(QStringLiteral("Nastavit jako aktivní"), this, [this, firma] { makeActive(firma); });
    menu->addSeparator();
    QAction* smazat = menu->addAction(platform::Icons::icon(QStringLiteral("trash"), ui::colors::red()),
                                      QStringLiteral("Smazat"));
    // Deletion from the menu names the single company, then raises the same confirmation as the
    // header button.
    connect(smazat, &QAction::triggered, this, [this, firma] {
        m_viewModel->setFirmaToDelete(firma);
        m_viewModel->setShowDeleteConfirmation(true);
    });
    m_contextMenu = menu;
    ui::popupMenu(menu, globalPos, byKeyboard);
}

void FirmyView::presentAddDialog(bool shown)
{
    // A queued call whose flag no longer matches the model is dropped: if the flag went true then
    // false before the event loop ran, the true call does nothing.
    if (shown != m_viewModel->showAddDialog())
        return;
    if (shown)
        presentEditor(std::nullopt, true);
    else if (m_editor && m_editor->isVisible() && m_editor->property("isAdd").toBool())
        m_editor->close();
}

void FirmyView::presentEditDialog(bool shown)
{
    if (shown != m_viewModel->showEditDialog())
        return;
    if (!shown) {
        if (m_editor && m_editor->isVisible() && !m_editor->property("isAdd").toBool())
            m_editor->close();
        return;
    }
    // With no company chosen the edit flag is lowered again instead of opening an empty editor.
    if (!m_viewModel->selectedFirma()) {
        m_viewModel->setShowEditDialog(false);
        return;
    }
    presentEditor(m_viewModel->selectedFirma(), false);
}

void FirmyView::presentEditor(const std::optional<Firma>& firma, bool isAdd)
{
    // At most one editor at a time: a request while one exists is ignored.
    if (m_editor)
        return;
    FirmaEditView::SaveCallback callback;
    if (isAdd)
        callback = [this](const Firma& saved) { return addCallback(saved); };
    else
        callback = [this](const Firma& saved) { return editCallback(saved); };
    auto* editor = new FirmaEditView(firma, std::move(callback), this);
    // Lets the present methods tell an add editor from an edit one when a flag is lowered.
    editor->setProperty("isAdd", isAdd);
    // However the editor closes, it is freed from the event loop and its flag lowered, so the
    // model never keeps showing a closed dialog.
    connect(editor, &QDialog::finished, this, [this, editor, isAdd] {
        editor->deleteLater();
        if (isAdd)
            m_viewModel->setShowAddDialog(false);
        else
            m_viewModel->setShowEditDialog(false);
    });
    m_editor = editor;
    // open() shows the editor window-modal and returns at once.
    editor->open();
}

SaveOutcome FirmyView::addCallback(const Firma& firma)
{
    // A further save in the same add dialog carries the id its first save created: an update.
    if (firma.id) {
        const SaveOutcome outcome = m_viewModel->updateFirma(firma);
        m_viewModel->loadFirmy();
        return outcome;
    }
    const SaveOutcome outcome = m_viewModel->addFirma(firma);
    // A newly stored company becomes the application's current company.
    if (outcome.isSaved() && m_appState)
        m_appState->setCurrentFirmaId(*outcome.id);
    // The reload after an add runs after kAddReloadDelay, tied to the view model's lifetime.
    platform::runAfter(m_viewModel, kAddReloadDelay, [model = m_viewModel] { model->loadFirmy(); });
    return outcome;
}

SaveOutcome FirmyView::editCallback(const Firma& firma)
{
    const SaveOutcome outcome = m_viewModel->updateFirma(firma);
    m_viewModel->loadFirmy();
    return outcome;
}

QWidget* FirmyView::alertParent()
{
    // Alerts raised while an editor is open appear over the editor rather than over the list.
    if (m_editor)
        return m_editor;
    return this;
}

void FirmyView::presentDeleteConfirmation(bool shown)
{
    // Runs only for a raised flag still raised in the model.
    if (!shown || !m_viewModel->showDeleteConfirmation())
        return;
    QString message;
    // A single company from the row menu takes precedence; otherwise the message counts the
    // selected companies.
    if (const std::optional<Firma>& firma = m_viewModel->firmaToDelete())
        message = QStringLiteral("Opravdu chcete smazat firmu \"") + firma->nazev +
                  QStringLiteral("\"? Tato akce je nevratná.");
    else if (!m_viewModel->selectedFirmaIds().isEmpty())
        message = QStringLiteral("Opravdu chcete smazat ") +
                  QString::number(m_viewModel->selectedFirmaIds().size()) +
                  QStringLiteral(" vybraných firem? Tato akce je nevratná.");
    const QPointer<FirmyView> alive(this);
    // The confirmation waits for an answer, and the screen may be destroyed meanwhile, so the
    // guard is checked before touching any member.
    const bool confirmed = platform::dialogs().confirmDestructive(this, kDeleteTitle, message);
    if (!alive)
        return;
    // The flag is lowered whatever the answer; a refusal also forgets the single company so a
    // later header delete counts the selection.
    m_viewModel->setShowDeleteConfirmation(false);
    if (confirmed)
        confirmDeletion();
    else
        m_viewModel->setFirmaToDelete(std::nullopt);
}

void FirmyView::confirmDeletion()
{
    // The same precedence as the message: a named company is deleted alone, otherwise the
    // selection, otherwise nothing and AppState is left untouched.
    if (const std::optional<Firma> firma = m_viewModel->firmaToDelete()) {
        m_viewModel->deleteFirma(*firma);
        m_viewModel->setFirmaToDelete(std::nullopt);
    } else if (!m_viewModel->selectedFirmaIds().isEmpty()) {
        m_viewModel->deleteSelectedFirmy();
    } else {
        return;
    }
    // The deletion moved the current company to a successor (or to the restored default company):
    // the whole application follows it.
    if (m_appState && m_viewModel->currentFirmaId() != m_appState->currentFirmaId())
        m_appState->setCurrentFirmaId(m_viewModel->currentFirmaId());
}

void FirmyView::presentDuplicateError(bool shown)
{
    // Only a raised flag still raised in the model shows the alert.
    if (!shown || !m_viewModel->showDuplicateError())
        return;
    const QPointer<FirmyView> alive(this);
    platform::dialogs().showWarning(alertParent(), kDuplicateTitle, m_viewModel->duplicateErrorMessage());
    // The flag is lowered only if the screen survived the alert.
    if (alive)
        m_viewModel->setShowDuplicateError(false);
}

void FirmyView::presentSaveError(bool shown)
{
    // Only a raised flag still raised in the model shows the alert, over the editor when one is
    // open.
    if (!shown || !m_viewModel->showSaveError())
        return;
    const QPointer<FirmyView> alive(this);
    platform::dialogs().showWarning(alertParent(), kSaveErrorTitle, m_viewModel->saveErrorMessage());
    if (alive)
        m_viewModel->setShowSaveError(false);
}
