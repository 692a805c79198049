#pragma once
// The sheet in which the user enters a received invoice or corrects one: supplier, supplier's VAT id,
// document number, issue and taxable-supply dates, the base with VAT and total at 21 % (or the VAT by
// hand), and a note, under "Zavřít" and "Uložit". It builds the record and hands it to the save
// callback; when the callback says it was not stored, a warning says so and the sheet stays open
// with everything typed.

#include "PrijataFakturaForm.h"
#include "SaveOutcome.h"

#include <QDialog>

#include <functional>
#include <memory>
#include <optional>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace ui {
class DateField;
class SheetToolbar;
} // namespace ui

namespace received {
class VatAmountsEditor;
}

class PrijataFakturaEditView : public QDialog
{
    Q_OBJECT

public:
    static constexpr int kMinimumWidth = 720;
    static constexpr int kMinimumHeight = 640;
    static constexpr int kNoteMinimumHeight = 100;

    using SaveCallback = std::function<SaveOutcome(const PrijataFaktura&)>;

    // faktura: the invoice to correct, or none for a new one; today: the dates of a new one.
    PrijataFakturaEditView(const std::optional<PrijataFaktura>& faktura, SaveCallback onSave,
                           QWidget* parent = nullptr, const QDate& today = QDate::currentDate());
    ~PrijataFakturaEditView() override;

    const received::PrijataFakturaForm& form() const { return m_form; }
    QPushButton* saveButton() const;
    QPushButton* closeButton() const;

    QSize sizeHint() const override { return m_sizeHint; }

    // What "Uložit" does: hands the record on, then closes, or warns and stays open.
    void save();

private:
    QWidget* buildForm();
    void updateSaveButton();

    received::PrijataFakturaForm m_form;
    SaveCallback m_onSave;
    QSize m_sizeHint;

    ui::SheetToolbar* m_toolbar = nullptr;
    QLineEdit* m_dodavatel = nullptr;
    QLineEdit* m_dic = nullptr;
    QLineEdit* m_cislo = nullptr;
    ui::DateField* m_vystaveni = nullptr;
    ui::DateField* m_zdanPlneni = nullptr;
    received::VatAmountsEditor* m_castky = nullptr;
    QPlainTextEdit* m_poznamka = nullptr;
};
