#include "DphOdpocetEditView.h"

#include "VatAmountsEditor.h"

#include "Colors.h"
#include "DateField.h"
#include "Dialogs.h"
#include "EditorSheet.h"
#include "Fonts.h"
#include "LabelledFormField.h"
#include "NumberField.h"
#include "SheetToolbar.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
constexpr int kNoteTextSize = 16;

} // namespace

DphOdpocetEditView::DphOdpocetEditView(const std::optional<DphOdpocetPolozka>& polozka, SaveCallback onSave,
                                       QWidget* parent, const QDate& today)
    : QDialog(parent), m_form(polozka, today), m_onSave(std::move(onSave))
{
    const QString title =
        m_form.isNew() ? QStringLiteral("Položka odpočtu DPH") : QStringLiteral("Upravit položku odpočtu");
    // Tab goes from field to field and the area follows the focus; the area itself is no stop.
    const ui::EditorSheet sheet =
        ui::EditorSheet::frame(this, title, buildForm(), ui::EditorSheet::ScrollFocus::none);
    m_toolbar = sheet.toolbar;
    connect(m_toolbar->saveButton(), &QPushButton::clicked, this, &DphOdpocetEditView::save);
    m_sizeHint = sheet.fit(this, QSize(kMinimumWidth, kMinimumHeight));

    updateSaveButton();
    m_castky->baseField()->setFocus();
}

DphOdpocetEditView::~DphOdpocetEditView() = default;

QPushButton* DphOdpocetEditView::saveButton() const
{
    return m_toolbar->saveButton();
}

QPushButton* DphOdpocetEditView::closeButton() const
{
    return m_toolbar->closeButton();
}

QWidget* DphOdpocetEditView::buildForm()
{
    QVBoxLayout* column = ui::EditorSheet::formColumn();

    m_datum = new ui::DateField(m_form.datumPlneni, QStringLiteral("Datum zdanitelného plnění"));
    m_datum->setObjectName(QStringLiteral("datumPlneniField"));
    m_castky = new received::VatAmountsEditor(&m_form.castky, QStringLiteral("Základ DPH 21 % *"), this);

    m_poznamka = LabelledFormField::noteInput(kNoteTextSize, kNoteMinimumHeight);
    m_poznamka->setPlainText(m_form.poznamka);

    column->addWidget(LabelledFormField::captioned(QStringLiteral("Datum zdanitelného plnění *"), m_datum));
    column->addWidget(m_castky->baseBlock());
    column->addWidget(m_castky->vatBlock());
    column->addWidget(LabelledFormField::captioned(
        QStringLiteral("Poznámka (např. „drobný nákup kancelářských potřeb“)"), m_poznamka));
    column->addStretch(1);

    connect(m_datum, &QDateEdit::dateChanged, this, [this](const QDate& date) { m_form.datumPlneni = date; });
    connect(m_castky, &received::VatAmountsEditor::edited, this, &DphOdpocetEditView::updateSaveButton);
    connect(m_poznamka, &QPlainTextEdit::textChanged, this,
            [this] { m_form.poznamka = m_poznamka->toPlainText(); });
    return column->parentWidget();
}

void DphOdpocetEditView::updateSaveButton()
{
    // Offered once the required fields are typed, readable or not: pressing it tells what is wrong,
    // where a disabled button would leave the Tab order without a word.
    m_toolbar->setSaveEnabled(m_form.isSaveOffered());
}

void DphOdpocetEditView::save()
{
    if (!m_form.isSaveOffered())
        return;
    // A date still being typed counts, as if its field had been left; a refused one stops the save,
    // its line saying why.
    if (ui::DateField* refused = ui::DateField::commitAll(this)) {
        refused->setFocus();
        return;
    }
    if (!m_form.canSave()) {
        m_castky->showUnreadable();
        return;
    }
    const SaveOutcome outcome = m_onSave ? m_onSave(m_form.record()) : SaveOutcome::failed();
    if (outcome.isSaved()) {
        accept();
        return;
    }
    // The database did not take the item: nothing typed is lost, and the user can try again.
    platform::dialogs().showWarning(
        this, QStringLiteral("Položka nebyla uložena"),
        QStringLiteral("Položku odpočtu DPH se nepodařilo uložit do databáze. Údaje "
                       "zůstávají ve formuláři, můžete to zkusit znovu."));
}
