/*
 * Builds the received-invoice sheet over a PrijataFakturaForm that holds every value: each widget
 * starts from the form's text and writes each change back to it. Supplier, document number and the
 * amounts editor re-evaluate whether "Uložit" is offered; the other fields just store their value.
 * save checks in order: the offer rule, pending dates, readable amounts, then the callback's
 * outcome.
 */
#include "PrijataFakturaEditView.h"

#include "VatAmountsEditor.h"

#include "Colors.h"
#include "DateField.h"
#include "Dialogs.h"
#include "EditorSheet.h"
#include "Fonts.h"
#include "LabelledFormField.h"
#include "SheetToolbar.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
constexpr int kPairSpacing = 16;
constexpr int kNoteTextSize = 16;

} // namespace

PrijataFakturaEditView::PrijataFakturaEditView(const std::optional<PrijataFaktura>& faktura,
                                               SaveCallback onSave, QWidget* parent, const QDate& today)
    : QDialog(parent), m_form(faktura, today), m_onSave(std::move(onSave))
{
    const QString title =
        m_form.isNew() ? QStringLiteral("Nová přijatá faktura") : QStringLiteral("Upravit přijatou fakturu");
    // Tab goes from field to field and the area follows the focus; the area itself is no stop.
    const ui::EditorSheet sheet =
        ui::EditorSheet::frame(this, title, buildForm(), ui::EditorSheet::ScrollFocus::none);
    m_toolbar = sheet.toolbar;
    connect(m_toolbar->saveButton(), &QPushButton::clicked, this, &PrijataFakturaEditView::save);
    m_sizeHint = sheet.fit(this, QSize(kMinimumWidth, kMinimumHeight));

    // Sets the button for the loaded values, since no field signal has fired yet.
    updateSaveButton();
    m_dodavatel->setFocus();
}

PrijataFakturaEditView::~PrijataFakturaEditView() = default;

QPushButton* PrijataFakturaEditView::saveButton() const
{
    return m_toolbar->saveButton();
}

QPushButton* PrijataFakturaEditView::closeButton() const
{
    return m_toolbar->closeButton();
}

QWidget* PrijataFakturaEditView::buildForm()
{
    QVBoxLayout* column = ui::EditorSheet::formColumn();

    auto* dodavatel = new LabelledFormField(QStringLiteral("Dodavatel *"), QStringLiteral("dodavatelField"));
    auto* dic = new LabelledFormField(QStringLiteral("DIČ dodavatele"), QStringLiteral("dicField"));
    auto* cislo =
        new LabelledFormField(QStringLiteral("Číslo dokladu *"), QStringLiteral("cisloDokladuField"));
    m_dodavatel = dodavatel->input();
    m_dic = dic->input();
    m_cislo = cislo->input();
    // The texts are set before the connections below, so loading an invoice does not run the
    // change handlers.
    m_dodavatel->setText(m_form.dodavatelNazev);
    m_dic->setText(m_form.dodavatelDic);
    m_cislo->setText(m_form.cisloDokladu);

    m_vystaveni = new ui::DateField(m_form.datumVystaveni, QStringLiteral("Datum vystavení"));
    m_vystaveni->setObjectName(QStringLiteral("datumVystaveniField"));
    m_zdanPlneni = new ui::DateField(m_form.datumZdanPlneni, QStringLiteral("Datum zdanitelného plnění"));
    m_zdanPlneni->setObjectName(QStringLiteral("datumZdanPlneniField"));
    // Both dates share one row with equal stretch, so each takes half the width.
    auto* dates = new QWidget;
    auto* datesRow = new QHBoxLayout(dates);
    datesRow->setContentsMargins(0, 0, 0, 0);
    datesRow->setSpacing(kPairSpacing);
    datesRow->addWidget(LabelledFormField::captioned(QStringLiteral("Datum vystavení *"), m_vystaveni), 1);
    datesRow->addWidget(LabelledFormField::captioned(QStringLiteral("Datum zdan. plnění"), m_zdanPlneni), 1);

    // The editor works directly on the form's castky, so the form always holds the current amount
    // texts.
    m_castky = new received::VatAmountsEditor(&m_form.castky, QStringLiteral("Základ DPH 21 % *"), this);

    m_poznamka = LabelledFormField::noteInput(kNoteTextSize, kNoteMinimumHeight);
    m_poznamka->setPlainText(m_form.poznamka);

    // The blocks are stacked top to bottom in this order, with the stretch keeping them at the
    // top.
    for (QWidget* block : {static_cast<QWidget*>(dodavatel), static_cast<QWidget*>(dic),
                           static_cast<QWidget*>(cislo), dates, m_castky->baseBlock(), m_castky->vatBlock(),
                           LabelledFormField::captioned(QStringLiteral("Poznámka"), m_poznamka)})
        column->addWidget(block);
    column->addStretch(1);

    // Supplier and document number are required, so their changes re-evaluate the button; DIČ,
    // dates and note do not affect it.
    connect(m_dodavatel, &QLineEdit::textChanged, this, [this](const QString& text) {
        m_form.dodavatelNazev = text;
        updateSaveButton();
    });
    connect(m_dic, &QLineEdit::textChanged, this,
            [this](const QString& text) { m_form.dodavatelDic = text; });
    connect(m_cislo, &QLineEdit::textChanged, this, [this](const QString& text) {
        m_form.cisloDokladu = text;
        updateSaveButton();
    });
    connect(m_vystaveni, &QDateEdit::dateChanged, this,
            [this](const QDate& date) { m_form.datumVystaveni = date; });
    connect(m_zdanPlneni, &QDateEdit::dateChanged, this,
            [this](const QDate& date) { m_form.datumZdanPlneni = date; });
    connect(m_castky, &received::VatAmountsEditor::edited, this, &PrijataFakturaEditView::updateSaveButton);
    connect(m_poznamka, &QPlainTextEdit::textChanged, this,
            [this] { m_form.poznamka = m_poznamka->toPlainText(); });
    return column->parentWidget();
}

void PrijataFakturaEditView::updateSaveButton()
{
    // Offered once the required fields are typed, readable or not: pressing it tells what is wrong,
    // where a disabled button would leave the Tab order without a word.
    m_toolbar->setSaveEnabled(m_form.isSaveOffered());
}

void PrijataFakturaEditView::save()
{
    // save is public and can be called without the button, so the offer rule is checked again
    // here.
    if (!m_form.isSaveOffered())
        return;
    // A date still being typed counts, as if its field had been left; a refused one stops the save,
    // its line saying why.
    if (ui::DateField* refused = ui::DateField::commitAll(this)) {
        refused->setFocus();
        return;
    }
    // Dates are committed before the amounts are checked, so a bad date is reported first.
    if (!m_form.canSave()) {
        m_castky->showUnreadable();
        return;
    }
    // A missing callback counts as a failed save and ends in the warning.
    const SaveOutcome outcome = m_onSave ? m_onSave(m_form.record()) : SaveOutcome::failed();
    if (outcome.isSaved()) {
        // accept closes the sheet with an accepted result; on failure it stays open below.
        accept();
        return;
    }
    // The database did not take the invoice: nothing typed is lost, and the user can try again.
    platform::dialogs().showWarning(this, QStringLiteral("Faktura nebyla uložena"),
                                    QStringLiteral("Přijatou fakturu se nepodařilo uložit do databáze. Údaje "
                                                   "zůstávají ve formuláři, můžete to zkusit znovu."));
}
