#pragma once
// The sheet in which the user enters a VAT deduction without an invoice or corrects one: the date of
// taxable supply, the base with VAT and total at 21 % (or the VAT by hand), and a note, under
// "Zavřít" and "Uložit". It builds the item and hands it to the save callback; when the callback says
// it was not stored, a warning says so and the sheet stays open with everything typed.

#include "DphOdpocetForm.h"
#include "SaveOutcome.h"

#include <QDialog>

#include <functional>
#include <optional>

class QPlainTextEdit;
class QPushButton;

namespace ui {
class DateField;
class SheetToolbar;
} // namespace ui

namespace received {
class VatAmountsEditor;
}

class DphOdpocetEditView : public QDialog
{
    Q_OBJECT

public:
    static constexpr int kMinimumWidth = 600;
    static constexpr int kMinimumHeight = 420;
    static constexpr int kNoteMinimumHeight = 80;

    using SaveCallback = std::function<SaveOutcome(const DphOdpocetPolozka&)>;

    // polozka: the item to correct, or none for a new one; today: the date of a new one.
    DphOdpocetEditView(const std::optional<DphOdpocetPolozka>& polozka, SaveCallback onSave,
                       QWidget* parent = nullptr, const QDate& today = QDate::currentDate());
    ~DphOdpocetEditView() override;

    const received::DphOdpocetForm& form() const { return m_form; }
    QPushButton* saveButton() const;
    QPushButton* closeButton() const;

    QSize sizeHint() const override { return m_sizeHint; }

    // What "Uložit" does: hands the item on, then closes, or warns and stays open.
    void save();

private:
    QWidget* buildForm();
    void updateSaveButton();

    received::DphOdpocetForm m_form;
    SaveCallback m_onSave;
    QSize m_sizeHint;

    ui::SheetToolbar* m_toolbar = nullptr;
    ui::DateField* m_datum = nullptr;
    received::VatAmountsEditor* m_castky = nullptr;
    QPlainTextEdit* m_poznamka = nullptr;
};
