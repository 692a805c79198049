#pragma once
// The second block of the invoice editor, "Položky faktury": the heading with "Přidat položku" and one
// card per item, in order. Items are known by their position: the cards are built again whenever items
// are added or removed.

#include <QList>
#include <QWidget>

class FakturaEditViewModel;
namespace ui {
class NumberField;
}
class PolozkaFakturyEditRow;
class QPushButton;
class QVBoxLayout;

class FakturaItemsSection : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kSpacing = 16;
    static constexpr int kHeadingSize = 20;

    explicit FakturaItemsSection(FakturaEditViewModel* viewModel, QWidget* parent = nullptr);

    QPushButton* addButton() const { return m_add; }
    const QList<PolozkaFakturyEditRow*>& rows() const { return m_rows; }
    // Commits the numbers still being typed; the first field whose text was refused, or nullptr.
    ui::NumberField* commitNumbers();
    // The inputs in the order Tab visits them.
    QList<QWidget*> focusChain() const;

signals:
    // The cards were built again; the editor orders Tab anew.
    void rowsRebuilt();

private:
    void rebuildRows();

    FakturaEditViewModel* m_viewModel;
    QPushButton* m_add = nullptr;
    QVBoxLayout* m_cards = nullptr;
    QList<PolozkaFakturyEditRow*> m_rows;
};
