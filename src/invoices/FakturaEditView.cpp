/*
 * Builds the invoice editor sheet around an FakturaEditViewModel that the sheet owns, and keeps
 * the widgets and the model in step. Edits flow to the model through the sections and the note.
 * The model's signals flow back to refresh the sections, the summary amounts, the saved banner,
 * the save button, the alert and the line under the toolbar. The model is initialized on the first
 * show, not in the constructor, so the company id is read only once the sheet appears. Saving
 * first commits any number or date still being typed, then calls the model's save.
 */
#include "FakturaEditView.h"

#include "FakturaGeneralSection.h"
#include "FakturaItemsSection.h"
#include "PolozkaFakturyEditRow.h"

#include "Accessibility.h"
#include "Colors.h"
#include "DateField.h"
#include "Dialogs.h"
#include "EditorSheet.h"
#include "FadeScaleBanner.h"
#include "FocusInSight.h"
#include "Fonts.h"
#include "FormatCurrency.h"
#include "LabelledFormField.h"
#include "NumberField.h"
#include "SheetToolbar.h"
#include "TextLabel.h"
#include "ZevoraButton.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {
// Layout metrics in pixels, and font sizes passed to ui::textLabel.
constexpr int kContentPadding = 48;
constexpr int kSectionSpacing = 24;
constexpr int kSummarySpacing = 12;
constexpr int kHeadingSize = 20;
constexpr int kAmountSize = 16;
constexpr int kTotalSize = 18;
constexpr int kBodySize = 14;
constexpr int kNoteTextSize = 16;
constexpr int kNoteMinimumHeight = 100;
constexpr int kSaveRowTop = 16;
constexpr int kMessageSize = 14;
constexpr int kMessagePadding = 12;
// Row labels of the summary, in the order of the amounts in refreshSouhrn; they also prefix each
// amount's accessible name.
const QString kSouhrnLabels[] = {QStringLiteral("Celkem bez DPH:"), QStringLiteral("DPH:"),
                                 QStringLiteral("Celkem s DPH:")};

// A thin horizontal rule between the sections, drawn in the grey given here.
QFrame* divider(QWidget* parent)
{
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Plain);
    line->setStyleSheet(QStringLiteral("color: %1;").arg(ui::cssColor(ui::grey(0.0, 0.1))));
    return line;
}
} // namespace

FakturaEditView::FakturaEditView(const std::optional<Faktura>& faktura,
                                 FakturaEditViewModel::SaveCallback onSave, FirmaIdSource firmaId,
                                 QWidget* parent)
    : QDialog(parent), m_firmaId(std::move(firmaId))
{
    // The model is a child of the sheet, so it is destroyed with it; today's date fixes the issue
    // date, the due date and the proposed number of a new invoice.
    m_viewModel = new FakturaEditViewModel(faktura, std::move(onSave), QDate::currentDate(), this);
    const QString title = m_viewModel->title();
    setWindowTitle(title);
    setAccessibleName(title);
    setWindowModality(Qt::WindowModal);
    ui::EditorSheet::fixSize(this, QSize(kWidth, kHeight));

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    // The sheet's toolbar holds only "Zrušit" and the title: the invoice is saved by the button under
    // the form.
    auto* toolbar = new ui::SheetToolbar(title, this);
    // The toolbar's own save action stays hidden, so the only way to save is m_save.
    toolbar->setSaveVisible(false);
    m_cancel = toolbar->closeButton();
    m_cancel->setText(QStringLiteral("Zrušit"));
    m_cancel->setAccessibleName(QStringLiteral("Zrušit"));
    m_cancel->setObjectName(QStringLiteral("cancelButton"));
    column->addWidget(toolbar);

    // Under the toolbar, so it is in sight wherever the form is scrolled and wherever the focus went.
    m_saveMessage = ui::textLabel(QString(), kMessageSize, QFont::Normal, ui::colors::red(), this);
    m_saveMessage->setObjectName(QStringLiteral("saveMessage"));
    m_saveMessage->setWordWrap(true);
    m_saveMessage->setContentsMargins(kContentPadding, kMessagePadding, kContentPadding, kMessagePadding);
    // An opaque white background, so the line does not show the page behind it.
    m_saveMessage->setAutoFillBackground(true);
    QPalette messagePalette = m_saveMessage->palette();
    messagePalette.setColor(QPalette::Window, Qt::white);
    m_saveMessage->setPalette(messagePalette);
    // Hidden until showSaveMessage has text to show.
    ui::setAccessibleStatus(m_saveMessage);
    m_saveMessage->hide();
    column->addWidget(m_saveMessage);

    m_scroll = new QScrollArea(this);
    m_scroll->setFrameShape(QFrame::NoFrame);
    // The page takes the area's width, so the form only ever scrolls vertically.
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Tab goes from field to field and the area follows the focus; the area itself is no stop.
    m_scroll->setFocusPolicy(Qt::NoFocus);
    auto* page = new QWidget(m_scroll);
    page->setObjectName(QStringLiteral("editorPage"));
    page->setStyleSheet(QStringLiteral("QWidget#editorPage { background: white; }"));
    auto* content = new QVBoxLayout(page);
    content->setContentsMargins(kContentPadding, kContentPadding, kContentPadding, kContentPadding);
    content->setSpacing(kSectionSpacing);

    m_banner = new ui::FadeScaleBanner(QStringLiteral("checkmark.circle.fill"),
                                       QStringLiteral("Faktura úspěšně uložena!"), QString(),
                                       ui::colors::green(), page);
    m_banner->setObjectName(QStringLiteral("savedBanner"));
    content->addWidget(m_banner);

    m_general = new FakturaGeneralSection(m_viewModel, page);
    content->addWidget(m_general);
    content->addWidget(divider(page));
    m_items = new FakturaItemsSection(m_viewModel, page);
    content->addWidget(m_items);
    content->addWidget(divider(page));

    const QColor headingColor = palette().color(QPalette::WindowText);
    auto* summary = new QVBoxLayout;
    summary->setSpacing(kSummarySpacing);
    summary->addWidget(
        ui::textLabel(QStringLiteral("Souhrn"), kHeadingSize, QFont::DemiBold, headingColor, page));
    const QList<std::tuple<QString, int, QFont::Weight>> rows{
        {kSouhrnLabels[0], kAmountSize, QFont::DemiBold},
        {kSouhrnLabels[1], kAmountSize, QFont::DemiBold},
        {kSouhrnLabels[2], kTotalSize, QFont::Bold}};
    // Creates one label pair per summary row and appends each amount label to m_souhrn, so that
    // m_souhrn holds three labels in the order of kSouhrnLabels; refreshSouhrn relies on that
    // order.
    for (const auto& [label, size, weight] : rows) {
        auto* row = new QHBoxLayout;
        row->addWidget(ui::textLabel(label, kBodySize, QFont::Normal, headingColor, page));
        row->addStretch(1);
        QLabel* amount = ui::textLabel(QString(), size, weight, headingColor, page);
        // The object name numbers each amount by its position in m_souhrn before the append:
        // souhrn0, souhrn1 and souhrn2.
        amount->setObjectName(QStringLiteral("souhrn%1").arg(m_souhrn.size()));
        m_souhrn.append(amount);
        row->addWidget(amount);
        summary->addLayout(row);
    }
    content->addLayout(summary);
    content->addWidget(divider(page));

    auto* note = new QVBoxLayout;
    note->setSpacing(kSummarySpacing);
    note->addWidget(
        ui::textLabel(QStringLiteral("Poznámka"), kHeadingSize, QFont::DemiBold, headingColor, page));
    m_poznamka = LabelledFormField::noteInput(kNoteTextSize, kNoteMinimumHeight, page);
    note->addWidget(m_poznamka);
    content->addLayout(note);

    auto* saveRow = new QHBoxLayout;
    saveRow->setContentsMargins(0, kSaveRowTop, 0, 0);
    saveRow->addStretch(1);
    m_save = new ZevoraButton(QStringLiteral("Uložit fakturu"), ZevoraButtonStyle::Style::primary, page);
    m_save->setObjectName(QStringLiteral("saveButton"));
    // Keeps the button from being pressed as the dialog's default when Enter is pressed in a
    // field.
    m_save->setAutoDefault(false);
    saveRow->addWidget(m_save);
    content->addLayout(saveRow);
    content->addStretch(1);
    m_scroll->setWidget(page);
    column->addWidget(m_scroll, 1);

    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_save, &QPushButton::clicked, this, &FakturaEditView::save);
    // Every keystroke in the note goes to the model, which emits generalDataChanged only when the
    // text really differs.
    connect(m_poznamka, &QPlainTextEdit::textChanged, m_viewModel,
            [this] { m_viewModel->setPoznamka(m_poznamka->toPlainText()); });
    connect(m_viewModel, &FakturaEditViewModel::generalDataChanged, m_general,
            &FakturaGeneralSection::refresh);
    // Rewrites the note only when the model holds other text, for example after initialize loads
    // an edited invoice. Echoing each keystroke back through setPlainText would clear the undo
    // history and move the cursor.
    connect(m_viewModel, &FakturaEditViewModel::generalDataChanged, this, [this] {
        if (m_poznamka->toPlainText() != m_viewModel->poznamka())
            m_poznamka->setPlainText(m_viewModel->poznamka());
    });
    connect(m_viewModel, &FakturaEditViewModel::klientiChanged, m_general,
            &FakturaGeneralSection::refreshKlienti);
    connect(m_viewModel, &FakturaEditViewModel::souhrnChanged, this, &FakturaEditView::refreshSouhrn);
    // The banner sits at the top of the page, so it is scrolled into view when it appears after
    // saving further down.
    connect(m_viewModel, &FakturaEditViewModel::showSavedMessageChanged, this, [this](bool show) {
        m_banner->setShown(show);
        if (show)
            m_scroll->ensureWidgetVisible(m_banner);
    });
    connect(m_viewModel, &FakturaEditViewModel::saveEnabledChanged, m_save, &QPushButton::setEnabled);
    connect(m_viewModel, &FakturaEditViewModel::showAlertChanged, this, [this](bool show) {
        if (show)
            presentAlert();
    });
    connect(m_viewModel, &FakturaEditViewModel::saveMessageChanged, this, &FakturaEditView::showSaveMessage);
    // Fires when the banner's time is up after a stored save; Zrušit rejects instead.
    connect(m_viewModel, &FakturaEditViewModel::closeRequested, this, &QDialog::accept);
    // Rebuilt item rows are new widgets, so the tab order has to be set again whenever they
    // change.
    connect(m_items, &FakturaItemsSection::rowsRebuilt, this, &FakturaEditView::orderFocus);

    // Fills the amounts before the model's first souhrnChanged, with the totals of the default
    // items.
    refreshSouhrn();
    orderFocus();
}

// On the first show only, initializes the model with the current company, then puts the focus on
// the invoice number. A second show returns early, so the user's edits are not reloaded. Without a
// company source, company 1 is used.
void FakturaEditView::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (m_viewModel->isInitialized())
        return;
    m_viewModel->initialize(m_firmaId ? m_firmaId() : 1);
    m_general->cisloField()->input()->setFocus(Qt::OtherFocusReason);
}

QString FakturaEditView::souhrnText(int row) const
{
    // Returns an empty string for a row outside 0 to 2, since value() then yields a null pointer.
    return m_souhrn.value(row) ? m_souhrn.value(row)->text() : QString();
}

void FakturaEditView::refreshSouhrn()
{
    // Writes the three totals, without VAT, VAT and with VAT, into the labels by the same index.
    // The amounts array must match m_souhrn's three entries.
    const FakturaEditViewModel::Souhrn souhrn = m_viewModel->calculateSouhrn();
    const double amounts[] = {souhrn.bezDph, souhrn.dph, souhrn.sDph};
    for (int i = 0; i < m_souhrn.size(); ++i) {
        m_souhrn[i]->setText(formatCurrency(amounts[i]));
        // A screen reader reads the amount with what it is.
        m_souhrn[i]->setAccessibleName(kSouhrnLabels[i] + QLatin1Char(' ') + m_souhrn[i]->text());
    }
}

// Runs the two commits before the model's save, because the model only receives a typed value once
// it is committed. The first refused number or date stops the save and takes the focus. The
// company id is read at the moment of saving.
void FakturaEditView::save()
{
    // A number still being typed counts, as if its field had been left. One that was refused keeps the
    // invoice from being saved with the value it replaced: its line says why and the focus goes there.
    if (ui::NumberField* refused = m_items->commitNumbers()) {
        refused->setFocus();
        return;
    }
    // So is a date still being typed; one that was refused keeps the date it would have replaced.
    if (ui::DateField* refused = ui::DateField::commitAll(m_general)) {
        refused->setFocus();
        return;
    }
    m_viewModel->save(m_firmaId ? m_firmaId() : 1);
}

void FakturaEditView::showSaveMessage()
{
    // Shows the model's latest save message and sends the focus to the field it names. The field
    // keeps the message as its accessible description until the next message replaces it.
    const QString message = m_viewModel->saveMessage();
    m_saveMessage->setText(message);
    m_saveMessage->setAccessibleName(message);
    // Shown anew for every press, so a screen reader tells it again when the same reason holds.
    m_saveMessage->hide();
    m_saveMessage->setVisible(!message.isEmpty());
    // Clears the description left on the field named by the previous message, so the old reason is
    // not read with it.
    if (m_describedField) {
        m_describedField->setAccessibleDescription(QString());
        m_describedField = nullptr;
    }

    using Field = FakturaEditViewModel::MissingField;
    const int polozka = m_viewModel->saveMessagePolozka();
    // Null when the message names no item (index -1) or the rows no longer reach that index; the
    // item cases then find no target and return.
    PolozkaFakturyEditRow* row = m_items->rows().value(polozka);
    QWidget* target = nullptr;
    switch (m_viewModel->saveMessageField()) {
    // No field to visit, as after a stored save that left items out; the line alone tells it.
    case Field::none: return;
    case Field::cisloFaktury: target = m_general->cisloField()->input(); break;
    case Field::klient: target = m_general->klientPicker(); break;
    case Field::polozkaNazev: target = row ? row->nazevField()->input() : nullptr; break;
    case Field::polozkaPocet: target = row ? static_cast<QWidget*>(row->pocetField()) : nullptr; break;
    case Field::polozky: target = m_items->addButton(); break;
    }
    if (!target)
        return;
    // The field itself carries the reason too: focused, it is read with it.
    target->setAccessibleDescription(message);
    m_describedField = target;
    target->setFocus(Qt::OtherFocusReason);
    // Also where the field had the focus already, which moves nothing and so scrolls nothing by itself.
    ui::bringIntoSight(target);
}

// Tab order: Zrušit, the general fields, the item fields, the note, then the save button. Each
// widget is chained to the one before it.
void FakturaEditView::orderFocus()
{
    QList<QWidget*> chain{m_cancel};
    chain += m_general->focusChain();
    chain += m_items->focusChain();
    chain << m_poznamka << m_save;
    for (int i = 1; i < chain.size(); ++i)
        QWidget::setTabOrder(chain.at(i - 1), chain.at(i));
}

void FakturaEditView::presentAlert()
{
    // While the warning is up, the sheet may be destroyed. The guard then skips touching the
    // model, which is destroyed with the sheet as its child.
    const QPointer<FakturaEditView> alive(this);
    platform::dialogs().showWarning(this, m_viewModel->alertTitle(), m_viewModel->alertMessage());
    if (alive)
        m_viewModel->setShowAlert(false);
}
