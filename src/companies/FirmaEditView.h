#pragma once
// The company editor: a window-modal dialog in which the user enters a company's identification,
// address, contact, bank and VAT data. A save hands the built record to the callback, which stores
// it and answers what became of it; the dialog stays open and shows a success banner for a stored
// save, and binds itself to the company that its first stored save created.

#include "Firma.h"
#include "FirmyViewModel.h"
#include "SaveOutcome.h"

#include <QDialog>

#include <chrono>
#include <functional>
#include <optional>

class FormSection;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QKeyEvent;

namespace ui {
class FadeScaleBanner;
class NumberField;
class SheetToolbar;
} // namespace ui

class FirmaEditView : public QDialog
{
    Q_OBJECT

public:
    using SaveCallback = std::function<SaveOutcome(const Firma&)>;

    static constexpr std::chrono::milliseconds kSavedBannerDuration{3000};
    static constexpr int kSize = 800;
    // The captions of the tax office group; field() finds the three codes by them.
    static inline const QString kCUfoLabel = QStringLiteral("Kód finančního úřadu");
    static inline const QString kCPracufoLabel = QStringLiteral("Kód územního pracoviště");
    static inline const QString kCOkecLabel = QStringLiteral("Kód hlavní činnosti (CZ-NACE)");
    static inline const QString kTypDsLabel = QStringLiteral("Typ daňového subjektu");

    FirmaEditView(const std::optional<Firma>& firma, SaveCallback onSave, QWidget* parent = nullptr);

    // The id that the next save hands over: absent while the editor creates a new company.
    std::optional<qint64> currentFirmaId() const { return m_currentFirmaId; }
    bool isSavedMessageShown() const { return m_showSavedMessage; }
    // False while the name is blank.
    bool canSave() const;

    QLineEdit* field(const QString& label) const;
    QCheckBox* plavecDphSwitch() const { return m_plavecDph; }
    ui::NumberField* sazbaDphField() const { return m_sazbaDph; }
    QComboBox* typDsPicker() const { return m_typDs; }
    QPushButton* saveButton() const;
    QPushButton* closeButton() const;
    ui::FadeScaleBanner* savedBanner() const { return m_banner; }

    // The action of "Uložit".
    void save();

protected:
    // Escape does not close the editor: typed data is only dropped through "Zavřít".
    void keyPressEvent(QKeyEvent* event) override;

private:
    QWidget* buildForm();
    // A captioned text field, remembered under its caption for field().
    QWidget* textField(const QString& label);
    // "Údaje pro finanční úřad": the office codes, the activity code and the kind of person.
    void addTaxOfficeGroup(FormSection* section);
    void fillFrom(const Firma& firma);
    void updateSaveButton();
    void setSavedMessageShown(bool shown);
    QWidget* checkedFieldWidget(FirmyViewModel::CheckedField checked) const;

    std::optional<Firma> m_firma;
    SaveCallback m_onSave;
    std::optional<qint64> m_currentFirmaId;
    bool m_showSavedMessage = false;

    QList<std::pair<QString, QLineEdit*>> m_fields;
    QLineEdit* m_nazev = nullptr;
    QCheckBox* m_plavecDph = nullptr;
    ui::NumberField* m_sazbaDph = nullptr;
    QComboBox* m_typDs = nullptr;
    ui::SheetToolbar* m_toolbar = nullptr;
    ui::FadeScaleBanner* m_banner = nullptr;
};
