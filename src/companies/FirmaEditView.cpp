#include "FirmaEditView.h"

#include "FirmyViewModel.h"

#include "Accessibility.h"
#include "Colors.h"
#include "Dialogs.h"
#include "EditorSheet.h"
#include "FadeScaleBanner.h"
#include "Fonts.h"
#include "FormSection.h"
#include "LabelledFormField.h"
#include "NumberField.h"
#include "Picker.h"
#include "SheetToolbar.h"
#include "SwitchToggle.h"
#include "TextLabel.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include <chrono>
#include <cmath>

using namespace std::chrono_literals;

namespace {
constexpr int kRateTextWidth = 140;
constexpr int kRateLabelSize = 15;
constexpr double kDefaultSazbaDph = 21.0;
constexpr int kTaxOfficeHeadingSize = 16;
// The form's own inset: the floating banner lines up with the form's blocks.
constexpr int kBannerInset = 32;

// The saved record holds absent rather than a blank text, so blank fields store as NULL.
std::optional<QString> cleanString(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    return trimmed;
}

} // namespace

FirmaEditView::FirmaEditView(const std::optional<Firma>& firma, SaveCallback onSave, QWidget* parent)
    : QDialog(parent), m_firma(firma), m_onSave(std::move(onSave))
{
    const QString title = m_firma ? QStringLiteral("Nastavení firmy") : QStringLiteral("Nová firma");
    ui::EditorSheet::fixSize(this, QSize(kSize, kSize));
    // The long form keeps its scroll area as a Tab stop after "Uložit", where Page Down scrolls it.
    const ui::EditorSheet sheet =
        ui::EditorSheet::frame(this, title, buildForm(), ui::EditorSheet::ScrollFocus::tabStop);
    m_toolbar = sheet.toolbar;
    ui::nameScrollStop(sheet.scroll, title);
    // The banner floats at the top of the visible part of the form: a save pressed with the form
    // scrolled to its end is confirmed where the user looks, next to the toolbar's "Uložit".
    m_banner->floatOver(sheet.scroll, kBannerInset, ui::colors::windowBackground());
    connect(m_toolbar->saveButton(), &QPushButton::clicked, this, &FirmaEditView::save);

    if (m_firma)
        fillFrom(*m_firma);
    connect(m_nazev, &QLineEdit::textChanged, this, &FirmaEditView::updateSaveButton);
    updateSaveButton();
    // The keyboard starts in the name, as in the client editor, not on "Zavřít".
    m_nazev->setFocus();
}

QPushButton* FirmaEditView::saveButton() const
{
    return m_toolbar->saveButton();
}

QPushButton* FirmaEditView::closeButton() const
{
    return m_toolbar->closeButton();
}

QWidget* FirmaEditView::buildForm()
{
    QVBoxLayout* layout = ui::EditorSheet::formColumn();
    m_banner = new ui::FadeScaleBanner(
        QStringLiteral("checkmark.circle.fill"), QStringLiteral("Nastavení úspěšně uloženo!"),
        QStringLiteral("Všechna data byla uložena do databáze"), ui::colors::green());
    m_banner->setObjectName(QStringLiteral("savedBanner"));

    auto* zakladni = new FormSection(QStringLiteral("Základní údaje"));
    zakladni->addRow({textField(QStringLiteral("Název firmy *"))});
    zakladni->addRow({textField(QStringLiteral("IČO")), textField(QStringLiteral("DIČ"))});
    m_nazev = field(QStringLiteral("Název firmy *"));
    auto* adresa = new FormSection(QStringLiteral("Adresa"));
    adresa->addRow({textField(QStringLiteral("Adresa"))});
    adresa->addRow({textField(QStringLiteral("Město")), textField(QStringLiteral("PSČ"))});
    auto* kontakt = new FormSection(QStringLiteral("Kontakt"));
    kontakt->addRow({textField(QStringLiteral("Email")), textField(QStringLiteral("Telefon"))});
    auto* banka = new FormSection(QStringLiteral("Bankovní údaje"));
    banka->addRow({textField(QStringLiteral("Název banky"))});
    banka->addRow({textField(QStringLiteral("Číslo účtu")), textField(QStringLiteral("IBAN"))});
    banka->addRow({textField(QStringLiteral("SWIFT"))});

    m_plavecDph = new SwitchToggle(QStringLiteral("Plátce DPH"));
    m_plavecDph->setObjectName(QStringLiteral("plavecDph"));
    m_plavecDph->setChecked(true);

    m_sazbaDph = new ui::NumberField(ui::NumberField::Kind::rate, kDefaultSazbaDph);
    m_sazbaDph->setObjectName(QStringLiteral("sazbaDph"));
    m_sazbaDph->setAccessibleName(QStringLiteral("Sazba DPH"));
    LabelledFormField::styleInput(m_sazbaDph);
    m_sazbaDph->setFixedWidth(kRateTextWidth + 2 * LabelledFormField::kPadding);
    auto* rateRow = new QWidget;
    auto* rateLayout = new QHBoxLayout(rateRow);
    rateLayout->setContentsMargins(0, 0, 0, 0);
    QLabel* rateCaption =
        ui::textLabel(QStringLiteral("Sazba DPH"), kRateLabelSize, QFont::Normal, ui::colors::darkText());
    rateCaption->setBuddy(m_sazbaDph);
    rateLayout->addWidget(rateCaption);
    rateLayout->addStretch();
    rateLayout->addWidget(m_sazbaDph);
    rateLayout->addWidget(
        ui::textLabel(QStringLiteral("%"), kRateLabelSize, QFont::Normal, ui::colors::darkText()));
    auto* dph = new FormSection(QStringLiteral("DPH"));
    dph->addRow({m_plavecDph});
    // The rate field says under the row, at its right end, why a typed rate was not taken.
    auto* rateBlock = new QWidget;
    auto* rateColumn = new QVBoxLayout(rateBlock);
    rateColumn->setContentsMargins(0, 0, 0, 0);
    rateColumn->addWidget(rateRow);
    rateColumn->addWidget(m_sazbaDph->messageLabel(), 0, Qt::AlignRight);
    dph->addRow({rateBlock});
    addTaxOfficeGroup(dph);

    for (FormSection* section : {zakladni, adresa, kontakt, banka, dph})
        layout->addWidget(section);
    layout->addStretch();
    return layout->parentWidget();
}

void FirmaEditView::addTaxOfficeGroup(FormSection* section)
{
    // What the tax office knows the company by; the VAT filings write it.
    auto* heading = ui::textLabel(QStringLiteral("Údaje pro finanční úřad"), kTaxOfficeHeadingSize,
                                  QFont::DemiBold, ui::colors::darkText());
    heading->setObjectName(QStringLiteral("taxOfficeHeading"));
    section->addRow({heading});
    const auto digitsField = [this](const QString& label, int digits) {
        QWidget* field = textField(label);
        QLineEdit* input = this->field(label);
        input->setValidator(new QRegularExpressionValidator(
            QRegularExpression(QStringLiteral("[0-9]{0,%1}").arg(digits)), input));
        // Shorter codes are real (the specialised tax office is 13). "3 číslice", "4 číslice", but
        // "6 číslic": Czech counts 2 to 4 in the nominative.
        input->setPlaceholderText(
            QString::fromUtf8(digits <= 4 ? "nejvýše %1 číslice" : "nejvýše %1 číslic").arg(digits));
        return field;
    };
    section->addRow({digitsField(kCUfoLabel, 3), digitsField(kCPracufoLabel, 4)});

    m_typDs = new ui::Picker;
    m_typDs->setObjectName(QStringLiteral("typDs"));
    m_typDs->setAccessibleName(kTypDsLabel);
    m_typDs->addItem(QStringLiteral("Nevyplněno"), QString());
    m_typDs->addItem(QStringLiteral("Fyzická osoba"), QStringLiteral("F"));
    m_typDs->addItem(QStringLiteral("Právnická osoba"), QStringLiteral("P"));
    auto* typDsField = new LabelledFormField(kTypDsLabel, m_typDs, LabelledFormField::Size::regular);
    section->addRow({digitsField(kCOkecLabel, 6), typDsField});
}

QWidget* FirmaEditView::textField(const QString& label)
{
    auto* field = new LabelledFormField(label, QString());
    m_fields.append({label, field->input()});
    return field;
}

QLineEdit* FirmaEditView::field(const QString& label) const
{
    for (const auto& [name, field] : m_fields)
        if (name == label)
            return field;
    return nullptr;
}

void FirmaEditView::fillFrom(const Firma& firma)
{
    m_currentFirmaId = firma.id;
    m_nazev->setText(firma.nazev);
    const auto fill = [this](const char* label, const std::optional<QString>& value) {
        field(QString::fromUtf8(label))->setText(value.value_or(QString()));
    };
    fill("IČO", firma.ico);
    fill("DIČ", firma.dic);
    fill("Adresa", firma.adresa);
    fill("Město", firma.mesto);
    fill("PSČ", firma.psc);
    fill("Email", firma.email);
    fill("Telefon", firma.telefon);
    fill("Název banky", firma.bankaNazev);
    fill("Číslo účtu", firma.bankaUcet);
    fill("IBAN", firma.bankaIban);
    fill("SWIFT", firma.bankaSwift);
    m_plavecDph->setChecked(firma.plavecDph);
    m_sazbaDph->setValue(firma.sazbaDph);
    field(kCUfoLabel)->setText(firma.cUfo.value_or(QString()));
    field(kCPracufoLabel)->setText(firma.cPracufo.value_or(QString()));
    field(kCOkecLabel)->setText(firma.cOkec.value_or(QString()));
    const int typDs = m_typDs->findData(firma.typDs.value_or(QString()).trimmed().toUpper());
    m_typDs->setCurrentIndex(typDs >= 0 ? typDs : 0);
}

bool FirmaEditView::canSave() const
{
    return !m_nazev->text().trimmed().isEmpty();
}

void FirmaEditView::updateSaveButton()
{
    m_toolbar->setSaveEnabled(canSave());
}

void FirmaEditView::save()
{
    if (!canSave())
        return;
    // A rate still being typed counts. One that was refused keeps the company unsaved rather than
    // saving the rate it replaced: the line under the field says why and the focus goes there.
    if (!m_sazbaDph->commit()) {
        m_sazbaDph->setFocus();
        return;
    }

    Firma record;
    record.id = m_currentFirmaId;
    record.nazev = m_nazev->text().trimmed();
    record.ico = cleanString(field(QStringLiteral("IČO"))->text());
    record.dic = cleanString(field(QStringLiteral("DIČ"))->text());
    record.adresa = cleanString(field(QStringLiteral("Adresa"))->text());
    record.mesto = cleanString(field(QStringLiteral("Město"))->text());
    record.psc = cleanString(field(QStringLiteral("PSČ"))->text());
    record.email = cleanString(field(QStringLiteral("Email"))->text());
    record.telefon = cleanString(field(QStringLiteral("Telefon"))->text());
    record.bankaNazev = cleanString(field(QStringLiteral("Název banky"))->text());
    record.bankaUcet = cleanString(field(QStringLiteral("Číslo účtu"))->text());
    record.bankaIban = cleanString(field(QStringLiteral("IBAN"))->text());
    record.bankaSwift = cleanString(field(QStringLiteral("SWIFT"))->text());
    record.plavecDph = m_plavecDph->isChecked();
    record.sazbaDph = m_sazbaDph->value();
    record.cUfo = cleanString(field(kCUfoLabel)->text());
    record.cPracufo = cleanString(field(kCPracufoLabel)->text());
    record.cOkec = cleanString(field(kCOkecLabel)->text());
    record.typDs = cleanString(m_typDs->currentData().toString());
    record.aktivni = m_firma ? m_firma->aktivni : true;
    record.vytvoreno = std::nullopt;

    if (const std::optional<FirmyViewModel::Refusal> refusal = FirmyViewModel::refusal(record)) {
        // Nothing is stored: the user mends the named field, which has the focus when the alert closes.
        platform::dialogs().showWarning(this, QStringLiteral("Firma nebyla uložena"), refusal->message);
        checkedFieldWidget(refusal->field)->setFocus();
        return;
    }

    const SaveOutcome outcome = m_onSave ? m_onSave(record) : SaveOutcome::failed();
    // A refused or failed save leaves the editor as it was: the screen tells the user why, and the
    // editor stays bound to nothing it did not create.
    if (!outcome.isSaved())
        return;
    if (!m_currentFirmaId)
        m_currentFirmaId = outcome.id;

    setSavedMessageShown(true);
    // Each save hides the banner once; a later save does not restart an earlier save's timer.
    QTimer::singleShot(kSavedBannerDuration, this, [this] { setSavedMessageShown(false); });
}

QWidget* FirmaEditView::checkedFieldWidget(FirmyViewModel::CheckedField checked) const
{
    switch (checked) {
    case FirmyViewModel::CheckedField::dic: return field(QStringLiteral("DIČ"));
    case FirmyViewModel::CheckedField::sazbaDph: return m_sazbaDph;
    case FirmyViewModel::CheckedField::cUfo: return field(kCUfoLabel);
    case FirmyViewModel::CheckedField::cPracufo: return field(kCPracufoLabel);
    case FirmyViewModel::CheckedField::cOkec: return field(kCOkecLabel);
    }
    return nullptr;
}

void FirmaEditView::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void FirmaEditView::setSavedMessageShown(bool shown)
{
    m_showSavedMessage = shown;
    m_banner->setShown(shown);
}
