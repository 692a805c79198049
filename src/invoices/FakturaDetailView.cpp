/*
 * Shows one invoice in a window-modal sheet: its header fields, its items, its totals, and buttons
 * to render a PDF, e-mail it, edit it or delete it. The view keeps a copy of the invoice and owns
 * a FakturaDetailViewModel. Items are requested on the first show, and the view model's signals
 * drive rebuildItems, updateActions and updateResultLine. PDF and e-mail runs start from a
 * zero-delay timer. While the view model is busy, every action and the close button are disabled,
 * and a close asked for during a run cancels it and completes once the run is idle.
 */
#include "FakturaDetailView.h"

#include "FakturaDetailViewModel.h"

#include "Accessibility.h"
#include "AppState.h"
#include "AppStateLookup.h"
#include "Colors.h"
#include "CzechDate.h"
#include "Dialogs.h"
#include "EditorSheet.h"
#include "Fonts.h"
#include "FormatCurrency.h"
#include "Icons.h"
#include "NumberField.h"
#include "RowListView.h"
#include "SheetToolbar.h"
#include "StavFaktury.h"
#include "TextLabel.h"
#include "TypFaktury.h"
#include "ZevoraButton.h"

#include <QAbstractListModel>
#include <QCoreApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QVBoxLayout>

namespace {
// Spacing and font sizes shared by every block of the page.
constexpr int kPadding = 16;
constexpr int kStackSpacing = 20;
constexpr int kLineSpacing = 8;
constexpr int kActionSpacing = 12;
constexpr int kActionTopPadding = 16;
constexpr int kEmphasisSize = 16;
constexpr int kBodySize = 14;
constexpr int kResultSize = 14;
constexpr int kResultIconSize = 16;
// The item list shows at most this many rows at once and scrolls the rest.
constexpr int kVisibleItemRows = 12;

QFrame* divider(QWidget* parent)
{
    // QFrame draws a plain HLine in the palette's WindowText colour, so setting that role colours
    // the rule.
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Plain);
    QPalette palette = line->palette();
    palette.setColor(QPalette::WindowText, ui::colors::toolbarDivider());
    line->setPalette(palette);
    return line;
}

QLabel* line(const QString& text, const QString& objectName, bool emphasis, QWidget* parent)
{
    // Emphasis picks the larger demi-bold font used for the invoice number, the headings and the
    // grand total. Every line can be selected with the mouse.
    QLabel* label = emphasis ? ui::textLabel(text, ui::font(kEmphasisSize, QFont::DemiBold),
                                             ui::colors::darkText(), parent)
                             : ui::textLabel(text, ui::font(kBodySize), ui::colors::darkText(), parent);
    label->setObjectName(objectName);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

// Caption on the left, value on the right, as the totals and the item rows show them.
QWidget* spreadRow(QLabel* left, QLabel* right, QWidget* parent)
{
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(left);
    layout->addStretch(1);
    layout->addWidget(right);
    // Right alignment makes values of different widths end at the same edge.
    right->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return row;
}

bool isPresent(const std::optional<QString>& text)
{
    // An absent value and an empty one both count as missing, so the optional symbol and payment
    // lines are left out for either.
    return text && !text->isEmpty();
}

// The invoice's items, one row each: an invoice can hold tens of thousands of them (a backup or a sync
// file can bring one in), and the list view builds only the rows in sight. A screen reader reads the
// name and then the item line.
class ItemsModel : public QAbstractListModel
{
public:
    using QAbstractListModel::QAbstractListModel;

    void setItems(const QList<PolozkaFaktury>& items)
    {
        // A full reset rather than row inserts: the list drops its rows and asks rowCount again,
        // which stays cheap for any count.
        beginResetModel();
        m_items = items;
        endResetModel();
    }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override
    {
        // A flat list: any valid parent has no children.
        return parent.isValid() ? 0 : int(m_items.size());
    }

    QVariant data(const QModelIndex& index, int role) const override
    {
        // An index past the end after a reset that shrank the list gives an empty value.
        if (!index.isValid() || index.row() >= m_items.size())
            return {};
        const PolozkaFaktury& polozka = m_items.at(index.row());
        switch (role) {
        // The name serves display and screen readers. The amount line serves the delegate's own
        // role and the accessible description, so each reads the same text.
        case Qt::DisplayRole:
        case Qt::AccessibleTextRole: return polozka.nazev;
        case FakturaDetailView::kItemLineRole:
        case Qt::AccessibleDescriptionRole:
            return FakturaDetailView::itemLine(polozka.pocet, polozka.jednotka, polozka.cenaBezDph,
                                               polozka.celkemSDph);
        default: return {};
        }
    }

    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        // Rows are enabled and selectable so keyboard focus can move along them.
        return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
    }

private:
    QList<PolozkaFaktury> m_items;
};

int itemRowHeight()
{
    // Shared by sizeHint and the list's fixed height, so the rows and the space given to them
    // agree.
    return QFontMetrics(ui::font(kBodySize)).height() + kLineSpacing;
}

// An item row as the totals show theirs: the name on the left (giving way with "…"), the item line on
// the right, in the body font.
class ItemRowDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const QFont font = ui::font(kBodySize);
        const QFontMetrics metrics(font);
        const QString amounts = index.data(FakturaDetailView::kItemLineRole).toString();
        const int amountsWidth = metrics.horizontalAdvance(amounts);
        // Splits kLineSpacing above and below the text: 8 gives 4 on top and 4 at the bottom, and
        // an odd value puts the extra pixel at the bottom.
        const QRect area = option.rect.adjusted(0, kLineSpacing / 2, 0, -(kLineSpacing - kLineSpacing / 2));
        painter->save();
        painter->setFont(font);
        painter->setPen(ui::colors::darkText());
        // Only a focus frame is drawn; a selected row gets no highlight.
        if (option.state & QStyle::State_HasFocus) {
            QStyleOptionFocusRect focus;
            focus.QStyleOption::operator=(option);
            option.widget->style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, option.widget);
        }
        // The amounts are drawn first at their full width, so they always show. The name gets what
        // is left minus kActionSpacing, elided, down to zero width on a narrow row.
        painter->drawText(area, Qt::AlignRight | Qt::AlignVCenter, amounts);
        const int nameWidth = std::max(0, area.width() - amountsWidth - kActionSpacing);
        const QString name =
            metrics.elidedText(index.data(Qt::DisplayRole).toString(), Qt::ElideRight, nameWidth);
        painter->drawText(QRect(area.left(), area.top(), nameWidth, area.height()),
                          Qt::AlignLeft | Qt::AlignVCenter, name);
        painter->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        // Width 0 leaves the width to the list. Every row has this one height, matching
        // setUniformItemSizes.
        return QSize(0, itemRowHeight());
    }
};
} // namespace

// Either callback may be empty, which leaves its button out. The view model is a child of the
// dialog and goes with it.
FakturaDetailView::FakturaDetailView(const Faktura& faktura, Callback onDelete, Callback onEdit,
                                     QWidget* parent)
    : QDialog(parent), m_faktura(faktura), m_onDelete(std::move(onDelete)), m_onEdit(std::move(onEdit)),
      m_viewModel(new FakturaDetailViewModel(this))
{
    const QString title = QStringLiteral("Detail faktury");
    setWindowTitle(title);
    setAccessibleName(title);
    setObjectName(QStringLiteral("fakturaDetail"));
    setWindowModality(Qt::WindowModal);
    ui::EditorSheet::fixSize(this, QSize(kWidth, kHeight));
    // The view model asks for a save location through this callback, so the panel opens over this
    // sheet.
    m_viewModel->setSavePanel(
        [this](const platform::FilePanel& panel) { return platform::dialogs().savePanel(this, panel); });

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(buildToolbar());

    auto* scroll = new QScrollArea(this);
    m_scroll = scroll;
    ui::nameScrollStop(scroll, title);
    scroll->setFrameShape(QFrame::NoFrame);
    // The page follows the viewport's width and horizontal scrolling is off, so long lines must
    // wrap or elide within it.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* page = new QWidget(scroll);
    page->setObjectName(QStringLiteral("detailPage"));
    page->setStyleSheet(
        QStringLiteral("QWidget#detailPage { background: %1; }").arg(ui::colors::windowBackground().name()));
    auto* stack = new QVBoxLayout(page);
    stack->setContentsMargins(kPadding, kPadding, kPadding, kPadding);
    stack->setSpacing(kStackSpacing);
    stack->addWidget(buildDataBlock(page));
    stack->addWidget(divider(page));
    // The items and their divider appear here once the view model has items.
    m_itemsSlot = new QVBoxLayout;
    m_itemsSlot->setContentsMargins(0, 0, 0, 0);
    m_itemsSlot->setSpacing(kStackSpacing);
    stack->addLayout(m_itemsSlot);
    stack->addWidget(buildTotalsBlock(page));
    stack->addWidget(buildActionBlock(page));
    stack->addStretch(1);
    scroll->setWidget(page);
    column->addWidget(scroll, 1);

    // Connected after every widget exists, because each slot touches buttons or lines built above.
    connect(m_viewModel, &FakturaDetailViewModel::polozkyChanged, this, &FakturaDetailView::rebuildItems);
    connect(m_viewModel, &FakturaDetailViewModel::isGeneratingPDFChanged, this,
            &FakturaDetailView::updateActions);
    // After a close asked for during a run (see reject), the dialog closes as soon as the view
    // model stops being busy.
    connect(m_viewModel, &FakturaDetailViewModel::isBusyChanged, this, [this] {
        updateActions();
        if (m_closeWhenIdle && !m_viewModel->isBusy())
            QDialog::reject();
    });
    connect(m_viewModel, &FakturaDetailViewModel::pdfGenerationErrorChanged, this,
            &FakturaDetailView::updateResultLine);
    connect(m_viewModel, &FakturaDetailViewModel::pdfGenerationSuccessChanged, this,
            &FakturaDetailView::updateResultLine);
    connect(m_viewModel, &FakturaDetailViewModel::mailNoticeChanged, this,
            &FakturaDetailView::updateResultLine);
    // Sets the buttons and result lines from the view model's current state before any signal
    // arrives.
    updateActions();
    updateResultLine();
}

FakturaDetailView::~FakturaDetailView() = default;

QString FakturaDetailView::dateText(const QDate& date)
{
    // The month named in Czech, as beside it everything else is, whatever the desktop's locale.
    return ui::longDate(date);
}

QString FakturaDetailView::itemLine(double pocet, const QString& jednotka, double cenaBezDph,
                                    double celkemSDph)
{
    // The quantity with the decimals it has, in Czech form as its field shows it (printf's "%lf" gave
    // "2.500000" beside Czech amounts); the amounts as every screen shows them.
    return ui::NumberField::format(ui::NumberField::Kind::quantity, pocet) + QLatin1Char(' ') + jednotka +
           QStringLiteral(" x ") + formatCurrency(cenaBezDph) + QStringLiteral(" = ") +
           formatCurrency(celkemSDph);
}

QWidget* FakturaDetailView::buildToolbar()
{
    auto* toolbar = new ui::SheetToolbar(windowTitle(), this);
    toolbar->setSaveVisible(false);
    m_close = toolbar->closeButton();
    // Nothing to confirm here: Return on the focused "Zavřít" closes the sheet.
    m_close->setAutoDefault(true);
    // Goes to this class's reject, so a close during a run cancels the run instead of closing
    // under it.
    connect(m_close, &QPushButton::clicked, this, &FakturaDetailView::reject);
    return toolbar;
}

QWidget* FakturaDetailView::buildDataBlock(QWidget* parent)
{
    auto* block = new QWidget(parent);
    auto* lines = new QVBoxLayout(block);
    lines->setContentsMargins(0, 0, 0, 0);
    lines->setSpacing(kLineSpacing);
    const Faktura& f = m_faktura;
    auto add = [&](const QString& caption, const QString& value, const QString& name, bool emphasis = false) {
        // Caption and value share one label, so a screen reader reads them as one line.
        lines->addWidget(line(caption + value, name, emphasis, block));
    };
    add(QStringLiteral("Číslo faktury: "), f.cisloFaktury, QStringLiteral("cisloLine"), true);
    add(QStringLiteral("Typ: "), TypFakturyInfo::displayName(f.typ), QStringLiteral("typLine"));
    add(QStringLiteral("Stav: "), StavFakturyInfo::displayName(f.stav), QStringLiteral("stavLine"));
    add(QStringLiteral("Datum vystavení: "), dateText(f.datumVystaveni), QStringLiteral("vystaveniLine"));
    // The taxable supply date shows only when set; the issue and due dates always show.
    if (f.datumZdanPlneni)
        add(QStringLiteral("Datum zdan. plnění: "), dateText(*f.datumZdanPlneni),
            QStringLiteral("zdanPlneniLine"));
    add(QStringLiteral("Datum splatnosti: "), dateText(f.datumSplatnosti), QStringLiteral("splatnostLine"));
    if (isPresent(f.variabilni))
        add(QStringLiteral("Variabilní symbol: "), *f.variabilni, QStringLiteral("variabilniLine"));
    if (isPresent(f.konstantni))
        add(QStringLiteral("Konstantní symbol: "), *f.konstantni, QStringLiteral("konstantniLine"));
    if (isPresent(f.zpusobPlatby))
        add(QStringLiteral("Způsob platby: "), *f.zpusobPlatby, QStringLiteral("zpusobPlatbyLine"));
    return block;
}

QWidget* FakturaDetailView::buildTotalsBlock(QWidget* parent)
{
    auto* block = new QWidget(parent);
    block->setObjectName(QStringLiteral("totals"));
    auto* rows = new QVBoxLayout(block);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(kLineSpacing);
    auto add = [&](const QString& caption, double amount, const QString& name, bool emphasis) {
        // Each total is two labels. The caption's object name adds "Caption" to the amount's name,
        // so each can be found apart.
        QLabel* left = line(caption, name + QStringLiteral("Caption"), emphasis, block);
        QLabel* right = line(formatCurrency(amount), name, emphasis, block);
        rows->addWidget(spreadRow(left, right, block));
    };
    add(QStringLiteral("Celkem bez DPH:"), m_faktura.bezDphCastka, QStringLiteral("bezDphAmount"), false);
    add(QStringLiteral("DPH:"), m_faktura.dphCastka, QStringLiteral("dphAmount"), false);
    add(QStringLiteral("Celkem s DPH:"), m_faktura.celkovaCastka, QStringLiteral("celkemAmount"), true);
    return block;
}

QWidget* FakturaDetailView::buildActionBlock(QWidget* parent)
{
    auto* block = new QWidget(parent);
    auto* column = new QVBoxLayout(block);
    column->setContentsMargins(0, kActionTopPadding, 0, 0);
    column->setSpacing(kActionSpacing);

    // The four buttons are wider together than the sheet, so the document's actions (PDF, e-mail) and
    // the record's (edit, delete) take a row each.
    auto* documentRow = new QHBoxLayout;
    documentRow->setSpacing(kActionSpacing);
    m_pdfButton = new ZevoraButton(QStringLiteral("Generovat PDF"), ZevoraButtonStyle::Style::primary, block);
    m_pdfButton->setObjectName(QStringLiteral("pdfButton"));
    m_emailButton =
        new ZevoraButton(QStringLiteral("Odeslat e\u2011mailem"), ZevoraButtonStyle::Style::secondary, block);
    m_emailButton->setObjectName(QStringLiteral("emailButton"));
    m_emailButton->setSymbol(QStringLiteral("envelope"));
    documentRow->addWidget(m_pdfButton);
    documentRow->addWidget(m_emailButton);
    documentRow->addStretch(1);
    column->addLayout(documentRow);
    connect(m_pdfButton, &QPushButton::clicked, this, &FakturaDetailView::startPDF);
    connect(m_emailButton, &QPushButton::clicked, this, &FakturaDetailView::startEmail);

    auto* recordRow = new QHBoxLayout;
    recordRow->setSpacing(kActionSpacing);
    // The edit and delete buttons exist only when their callback was given, so updateActions
    // checks them for null.
    if (m_onEdit) {
        m_editButton =
            new ZevoraButton(QStringLiteral("Upravit"), ZevoraButtonStyle::Style::secondary, block);
        m_editButton->setObjectName(QStringLiteral("editButton"));
        recordRow->addWidget(m_editButton);
        connect(m_editButton, &QPushButton::clicked, this, [this] { m_onEdit(); });
    }
    if (m_onDelete) {
        m_deleteButton =
            new ZevoraButton(QStringLiteral("Smazat"), ZevoraButtonStyle::Style::secondary, block);
        m_deleteButton->setObjectName(QStringLiteral("deleteButton"));
        m_deleteButton->setLabelColor(ui::colors::red());
        recordRow->addWidget(m_deleteButton);
        connect(m_deleteButton, &QPushButton::clicked, this, &FakturaDetailView::askToDelete);
    }
    recordRow->addStretch(1);
    column->addLayout(recordRow);

    // The error, notice and success lines are hidden or shown by updateResultLine, first from the
    // constructor. Each is marked as a status for assistive technology.
    m_errorLine = ui::textLabel(QString(), ui::font(kResultSize), ui::colors::red(), block);
    m_errorLine->setObjectName(QStringLiteral("errorLine"));
    m_errorLine->setWordWrap(true);
    m_errorLine->setContentsMargins(kPadding, 0, kPadding, 0);
    ui::setAccessibleStatus(m_errorLine);
    column->addWidget(m_errorLine);

    m_noticeLine = ui::textLabel(QString(), ui::font(kResultSize), ui::colors::orange(), block);
    m_noticeLine->setObjectName(QStringLiteral("noticeLine"));
    m_noticeLine->setWordWrap(true);
    m_noticeLine->setContentsMargins(kPadding, 0, kPadding, 0);
    ui::setAccessibleStatus(m_noticeLine);
    column->addWidget(m_noticeLine);

    m_successLine = new QWidget(block);
    m_successLine->setObjectName(QStringLiteral("successLine"));
    auto* success = new QHBoxLayout(m_successLine);
    success->setContentsMargins(kPadding, 0, kPadding, 0);
    auto* icon = new QLabel(m_successLine);
    icon->setPixmap(platform::Icons::pixmap(QStringLiteral("checkmark.circle.fill"), kResultIconSize,
                                            ui::colors::green(), devicePixelRatioF()));
    success->addWidget(icon);
    success->addWidget(ui::textLabel(QStringLiteral("PDF úspěšně vygenerováno"), ui::font(kResultSize),
                                     ui::colors::green(), m_successLine));
    success->addStretch(1);
    m_successLine->setAccessibleName(QStringLiteral("PDF úspěšně vygenerováno"));
    ui::setAccessibleStatus(m_successLine);
    column->addWidget(m_successLine);
    return block;
}

void FakturaDetailView::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Items are requested once, on the first show, and only for an invoice that has an id. Later
    // shows do not reload them.
    if (!m_itemsRequested && m_faktura.id) {
        m_itemsRequested = true;
        m_viewModel->loadPolozky(*m_faktura.id);
    }
}

void FakturaDetailView::rebuildItems()
{
    const QList<PolozkaFaktury>& polozky = m_viewModel->polozky();
    // Nothing is built while there are no items. Once the block exists, an empty list hides it
    // instead of removing it.
    if (!m_itemsBlock && polozky.isEmpty())
        return;
    if (!m_itemsBlock) {
        // Made once and then only refilled: its rows may be on the accessibility bus, and nothing a
        // screen reader may still ask about is torn down under it.
        QWidget* page = m_itemsSlot->parentWidget();
        m_itemsBlock = new QWidget(page);
        m_itemsBlock->setObjectName(QStringLiteral("items"));
        auto* rows = new QVBoxLayout(m_itemsBlock);
        rows->setContentsMargins(0, 0, 0, 0);
        rows->setSpacing(kLineSpacing);
        rows->addWidget(line(QStringLiteral("Položky"), QStringLiteral("itemsHeading"), true, m_itemsBlock));
        // The model is a child of the dialog, not of the block.
        m_itemsModel = new ItemsModel(this);
        m_itemList = new ui::RowListView(m_itemsBlock);
        m_itemList->setObjectName(QStringLiteral("itemList"));
        m_itemList->setAccessibleName(QStringLiteral("Položky"));
        m_itemList->setFrameShape(QFrame::NoFrame);
        m_itemList->viewport()->setAutoFillBackground(false);
        m_itemList->setAutoFillBackground(false);
        // Its rows open nothing.
        m_itemList->unsetCursor();
        m_itemList->viewport()->unsetCursor();
        m_itemList->setUniformItemSizes(true);
        m_itemList->setItemDelegate(new ItemRowDelegate(m_itemList));
        m_itemList->setModel(m_itemsModel);
        rows->addWidget(m_itemList);
        m_itemsDivider = divider(page);
        m_itemsSlot->addWidget(m_itemsBlock);
        m_itemsSlot->addWidget(m_itemsDivider);
    }
    // The cast relies on m_itemsModel being the ItemsModel created above.
    static_cast<ItemsModel*>(m_itemsModel)->setItems(polozky);
    // As tall as its rows up to a limit, set now: the page below it is laid out at once (a result line
    // is scrolled into sight by where it lies).
    const int shownRows = int(std::min<qsizetype>(polozky.size(), kVisibleItemRows));
    // Three items give three rows of height; 500 give twelve rows and the list scrolls. The frame
    // width is added for the top and bottom edges.
    m_itemList->setFixedHeight(shownRows * itemRowHeight() + 2 * m_itemList->frameWidth());
    // Added to a page that is already on screen: shown now, not on the layout's next turn.
    m_itemsBlock->setVisible(!polozky.isEmpty());
    m_itemsDivider->setVisible(!polozky.isEmpty());
}

void FakturaDetailView::updateActions()
{
    const bool generating = m_viewModel->isGeneratingPDF();
    const bool busy = m_viewModel->isBusy();
    // The accessible name follows the text, so a screen reader hears the same "Generuji..." the
    // button shows.
    m_pdfButton->setText(generating ? QStringLiteral("Generuji...") : QStringLiteral("Generovat PDF"));
    m_pdfButton->setBusy(generating);
    m_pdfButton->setAccessibleName(m_pdfButton->text());
    // Nothing else may start while a run turns the event loop: not a second run, not an edit, not a
    // deletion of the invoice being rendered, not the close that would take the view model away.
    m_pdfButton->setEnabled(!generating && !busy);
    m_emailButton->setEnabled(!generating && !busy);
    // The edit and delete buttons may be null. The close button is disabled too, so it cannot be
    // pressed while busy.
    for (QWidget* button : {static_cast<QWidget*>(m_editButton), static_cast<QWidget*>(m_deleteButton),
                            static_cast<QWidget*>(m_close)}) {
        if (button)
            button->setEnabled(!busy);
    }
}

void FakturaDetailView::updateResultLine()
{
    const std::optional<QString>& error = m_viewModel->pdfGenerationError();
    m_errorLine->setText(error.value_or(QString()));
    m_errorLine->setAccessibleName(error.value_or(QString()));
    m_errorLine->setVisible(error.has_value());
    const std::optional<QString>& notice = m_viewModel->mailNotice();
    m_noticeLine->setText(notice.value_or(QString()));
    m_noticeLine->setAccessibleName(notice.value_or(QString()));
    m_noticeLine->setVisible(notice.has_value());
    // Success shows only when there is no error. An error and a notice can both show at once.
    const bool success = !error && m_viewModel->pdfGenerationSuccess();
    m_successLine->setVisible(success);
    if (success || error || notice) {
        // Under the buttons, below the sheet's edge when the page is scrolled to the top: brought into
        // sight at once, with the buttons it tells of.
        QWidget* shown = success ? m_successLine : error ? static_cast<QWidget*>(m_errorLine) : m_noticeLine;
        // The layout is run now so that the newly shown line already has its place when the page
        // is scrolled.
        m_scroll->widget()->layout()->activate();
        // The page takes its new height (the line it grew by) before it is scrolled.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        m_scroll->ensureWidgetVisible(shown, 0, kPadding);
    }
}

qint64 FakturaDetailView::firmaId() const
{
    // The invoice's own company id wins when positive. Otherwise the app state found from the
    // parent gives the current company, or 0 when none is found.
    if (m_faktura.firmaId > 0)
        return m_faktura.firmaId;
    const AppState* state = platform::findAppState(parentWidget());
    return state ? state->currentFirmaId() : 0;
}

void FakturaDetailView::startPDF()
{
    // Started from the event loop, not inside the click: the renderer turns the loop, and the button
    // must be done with its click before anything else can happen.
    QTimer::singleShot(0, m_viewModel, [this] { m_viewModel->generatePDF(m_faktura, firmaId()); });
}

void FakturaDetailView::startEmail()
{
    // Deferred from the click like startPDF, for the same reason.
    QTimer::singleShot(0, m_viewModel, [this] { m_viewModel->emailPDF(m_faktura, firmaId()); });
}

void FakturaDetailView::askToDelete()
{
    // The confirmation dialog runs a nested event loop. The guarded pointer shows whether the
    // sheet was destroyed meanwhile, so nothing touches it afterwards.
    const QPointer<FakturaDetailView> alive(this);
    const bool confirmed = platform::dialogs().confirmDestructive(
        this, QStringLiteral("Smazat fakturu?"),
        QStringLiteral("Opravdu chcete smazat fakturu ") + m_faktura.cisloFaktury +
            QStringLiteral("? Tato akce je nevratná."));
    // A cancelled confirmation or a failed deletion leaves the sheet open. On success onDelete
    // runs before accept, while the sheet still exists.
    if (!alive || !confirmed || !m_viewModel->deleteFaktura(m_faktura))
        return;
    if (m_onDelete)
        m_onDelete();
    QDialog::accept();
}

void FakturaDetailView::reject()
{
    // A running PDF or e-mail is cancelled rather than closed under. The close then finishes from
    // the isBusyChanged handler once the view model is idle.
    if (m_viewModel->isBusy()) {
        m_viewModel->cancelRun();
        m_closeWhenIdle = true;
        return;
    }
    QDialog::reject();
}
