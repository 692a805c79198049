#pragma once
// The sheet in which the user creates a client or edits one: nine texts in four sections, "Zrušit"
// and "Uložit". It builds the client and hands it to the save callback; it stays open, with the
// user's typing, when the callback says the client was not stored.

#include "Klient.h"
#include "SaveOutcome.h"

#include <QDialog>

#include <functional>
#include <optional>

class LabelledFormField;
class QPlainTextEdit;
class QPushButton;

class KlientEditView : public QDialog
{
    Q_OBJECT

public:
    static constexpr int kWidth = 800;
    static constexpr int kHeight = 800;

    // Answers what became of the save; the editor closes only for a stored client.
    using SaveCallback = std::function<SaveOutcome(const Klient&)>;

    KlientEditView(const std::optional<Klient>& klient, SaveCallback onSave, QWidget* parent = nullptr);

    // The client that "Uložit" would pass on: the typed texts, an empty optional text as absent.
    Klient builtKlient() const;
    QPushButton* saveButton() const { return m_save; }
    QPushButton* cancelButton() const { return m_cancel; }

private:
    void fillForm();
    void save();
    void updateSaveButton();

    std::optional<Klient> m_klient;
    SaveCallback m_onSave;

    LabelledFormField* m_nazev = nullptr;
    LabelledFormField* m_ico = nullptr;
    LabelledFormField* m_dic = nullptr;
    LabelledFormField* m_adresa = nullptr;
    LabelledFormField* m_mesto = nullptr;
    LabelledFormField* m_psc = nullptr;
    LabelledFormField* m_email = nullptr;
    LabelledFormField* m_telefon = nullptr;
    QPlainTextEdit* m_poznamka = nullptr;
    QPushButton* m_save = nullptr;
    QPushButton* m_cancel = nullptr;
};
