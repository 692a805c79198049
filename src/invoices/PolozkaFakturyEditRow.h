#pragma once
// The card of one invoice item in the editor: its title ("Položka " and the name), the delete button
// while the invoice has more than one item, the name, the four number and unit fields, and the item's
// two totals. Every edit goes straight to the editor's state at the card's position.

#include <QWidget>

class FakturaEditViewModel;
class LabelledFormField;
class QLabel;
class QPushButton;

namespace ui {
class NumberField;
}

class PolozkaFakturyEditRow : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kPadding = 16;
    static constexpr int kSpacing = 12;
    static constexpr int kCornerRadius = 12;
    static constexpr int kTitleSize = 16;
    static constexpr int kTotalsTop = 8;

    // The card of the item at index; with a delete button when removable.
    PolozkaFakturyEditRow(FakturaEditViewModel* viewModel, int index, bool removable,
                          QWidget* parent = nullptr);

    int index() const { return m_index; }
    // Shows the title and totals of the item as the state holds it now.
    void refresh();
    // Commits a number still being typed, so it counts. The first field whose text was refused (its
    // line says why), or nullptr.
    ui::NumberField* commitNumbers();
    // The inputs in the order Tab visits them.
    QList<QWidget*> focusChain() const;

    LabelledFormField* nazevField() const { return m_nazev; }
    ui::NumberField* pocetField() const { return m_pocet; }
    LabelledFormField* jednotkaField() const { return m_jednotka; }
    ui::NumberField* cenaField() const { return m_cena; }
    ui::NumberField* sazbaField() const { return m_sazba; }
    QPushButton* deleteButton() const { return m_delete; }
    QLabel* titleLabel() const { return m_title; }
    QLabel* bezDphLabel() const { return m_bezDph; }
    QLabel* sDphLabel() const { return m_sDph; }

private:
    FakturaEditViewModel* m_viewModel;
    int m_index;
    QLabel* m_title = nullptr;
    QPushButton* m_delete = nullptr;
    LabelledFormField* m_nazev = nullptr;
    ui::NumberField* m_pocet = nullptr;
    LabelledFormField* m_jednotka = nullptr;
    ui::NumberField* m_cena = nullptr;
    ui::NumberField* m_sazba = nullptr;
    QLabel* m_bezDph = nullptr;
    QLabel* m_sDph = nullptr;
};
