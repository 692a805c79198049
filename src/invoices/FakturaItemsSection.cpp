/*
 * Shows one PolozkaFakturyEditRow card per item of the view model, in item order, under a heading
 * with an add button. Cards are told their item's index, so m_rows must match polozky() position
 * for position. A polozkyReset discards every card and builds new ones, while polozkaChanged only
 * refreshes the card at that index. The add handler focuses the last card right after
 * addPolozka(), so it expects the rebuild to have run by then.
 */
#include "FakturaItemsSection.h"

#include "FakturaEditViewModel.h"
#include "PolozkaFakturyEditRow.h"

#include "Colors.h"
#include "Fonts.h"
#include "LabelledFormField.h"
#include "TextLabel.h"
#include "ZevoraButton.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <algorithm>

namespace {
constexpr int kAddLabelSize = 15;
constexpr int kAddSymbolSize = 15;
} // namespace

FakturaItemsSection::FakturaItemsSection(FakturaEditViewModel* viewModel, QWidget* parent)
    : QWidget(parent), m_viewModel(viewModel)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(kSpacing);

    auto* heading = new QHBoxLayout;
    heading->addWidget(ui::textLabel(QStringLiteral("Položky faktury"), kHeadingSize, QFont::DemiBold,
                                     palette().color(QPalette::WindowText), this));
    heading->addStretch(1);
    auto* add = new ZevoraButton(QStringLiteral("Přidat položku"), ZevoraButtonStyle::Style::secondary, this);
    add->setObjectName(QStringLiteral("addPolozkaButton"));
    add->setFont(ui::font(kAddLabelSize, QFont::Medium));
    add->setSymbol(QStringLiteral("plus"), kAddSymbolSize);
    // Without this, pressing Enter in a field of the dialog could press "Přidat položku" as the
    // dialog's default button.
    add->setAutoDefault(false);
    m_add = add;
    heading->addWidget(add);
    column->addLayout(heading);

    m_cards = new QVBoxLayout;
    m_cards->setContentsMargins(0, 0, 0, 0);
    m_cards->setSpacing(kSpacing);
    column->addLayout(m_cards);

    connect(add, &QPushButton::clicked, this, [this] {
        m_viewModel->addPolozka();
        // The new item's name is where the user types next.
        if (!m_rows.isEmpty())
            m_rows.last()->nazevField()->input()->setFocus(Qt::TabFocusReason);
    });
    connect(viewModel, &FakturaEditViewModel::polozkyReset, this, &FakturaItemsSection::rebuildRows);
    connect(viewModel, &FakturaEditViewModel::polozkaChanged, this, [this](int index) {
        // An index with no card, such as one outside m_rows, is ignored.
        if (index >= 0 && index < m_rows.size())
            m_rows.at(index)->refresh();
    });
    rebuildRows();
}

void FakturaItemsSection::rebuildRows()
{
    // A null focus widget is inside no card, so the check then finds nothing.
    QWidget* focused = QApplication::focusWidget();
    const bool focusInCards = std::any_of(
        m_rows.cbegin(), m_rows.cend(), [focused](const QWidget* row) { return row->isAncestorOf(focused); });
    // The focus leaves the old cards before they go, so Qt does not pass it along the chain.
    if (focusInCards)
        m_add->setFocus(Qt::OtherFocusReason);
    for (PolozkaFakturyEditRow* row : std::as_const(m_rows)) {
        row->hide();
        // hide() takes the card off screen at once. deleteLater() waits for the event loop, so a
        // card whose code is still running is not destroyed under it.
        row->deleteLater();
    }
    m_rows.clear();
    // Read once: every card of one rebuild agrees on whether items can be removed.
    const bool removable = m_viewModel->canRemovePolozky();
    for (int i = 0; i < m_viewModel->polozky().size(); ++i) {
        auto* row = new PolozkaFakturyEditRow(m_viewModel, i, removable, this);
        m_cards->addWidget(row);
        // Shown now rather than on the next turn of the event loop, so its fields take the focus at once.
        if (isVisible())
            row->show();
        m_rows.append(row);
    }
    emit rowsRebuilt();
}

ui::NumberField* FakturaItemsSection::commitNumbers()
{
    ui::NumberField* refused = nullptr;
    // Every card commits, even after one has refused, so no typed number is lost. Only the first
    // refusal is returned. If cards 1 and 2 both refuse, card 1's field is returned.
    for (PolozkaFakturyEditRow* row : std::as_const(m_rows)) {
        ui::NumberField* field = row->commitNumbers();
        if (!refused)
            refused = field;
    }
    return refused;
}

QList<QWidget*> FakturaItemsSection::focusChain() const
{
    // The add button comes first, then each card's own chain in card order.
    QList<QWidget*> chain{m_add};
    for (PolozkaFakturyEditRow* row : m_rows)
        chain += row->focusChain();
    return chain;
}
