#pragma once
// The sheet in which the user issues a new invoice or edits one: the general data, the items, the VAT
// summary, the note, "Uložit fakturu" and "Zrušit". It builds the invoice and hands it to the save
// callback; only a stored invoice shows the saved banner and closes the sheet 2 s later. A refused
// number or a failure is told in an alert, and everything typed stays. A form that cannot be saved
// yet says why in a line under the toolbar and sends the focus to the missing field.

#include "FakturaEditViewModel.h"

#include <QDialog>
#include <QPointer>

#include <functional>
#include <optional>

class FakturaGeneralSection;
class FakturaItemsSection;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;

namespace ui {
class FadeScaleBanner;
}

class FakturaEditView : public QDialog
{
    Q_OBJECT

public:
    static constexpr int kWidth = 900;
    static constexpr int kHeight = 800;

    // The active company at the moment of asking: read when the sheet first shows and when it saves.
    using FirmaIdSource = std::function<qint64()>;

    FakturaEditView(const std::optional<Faktura>& faktura, FakturaEditViewModel::SaveCallback onSave,
                    FirmaIdSource firmaId, QWidget* parent = nullptr);

    FakturaEditViewModel* viewModel() const { return m_viewModel; }
    FakturaGeneralSection* generalSection() const { return m_general; }
    FakturaItemsSection* itemsSection() const { return m_items; }
    QPushButton* saveButton() const { return m_save; }
    QPushButton* cancelButton() const { return m_cancel; }
    QPlainTextEdit* noteField() const { return m_poznamka; }
    ui::FadeScaleBanner* savedBanner() const { return m_banner; }
    // Why the last press of "Uložit fakturu" stored nothing, or which items it left out; hidden while
    // there is nothing to tell.
    QLabel* saveMessageLine() const { return m_saveMessage; }
    // The three amounts of the summary as shown.
    QString souhrnText(int row) const;

    // The action of "Uložit fakturu": commits a number still being typed, then saves.
    void save();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void refreshSouhrn();
    void orderFocus();
    void presentAlert();
    void showSaveMessage();

    FakturaEditViewModel* m_viewModel = nullptr;
    FirmaIdSource m_firmaId;
    QScrollArea* m_scroll = nullptr;
    ui::FadeScaleBanner* m_banner = nullptr;
    QLabel* m_saveMessage = nullptr;
    QPointer<QWidget> m_describedField;
    FakturaGeneralSection* m_general = nullptr;
    FakturaItemsSection* m_items = nullptr;
    QList<QLabel*> m_souhrn;
    QPlainTextEdit* m_poznamka = nullptr;
    QPushButton* m_save = nullptr;
    QPushButton* m_cancel = nullptr;
};
