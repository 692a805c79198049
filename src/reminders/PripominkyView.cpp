/*
 * Wires the reminders screen together: the view model loads and filters invoices, the list model
 * copies its list for the row delegate, and the list frame shows either the rows or the empty
 * state. Both loading on arrival and the header button end in pripominkyChanged, which refreshes
 * the rows.
 */
#include "PripominkyView.h"

#include "PripominkaRowDelegate.h"
#include "PripominkyListModel.h"
#include "PripominkyViewModel.h"

#include "AppState.h"
#include "HeaderButton.h"
#include "ListScreenFrame.h"
#include "RowListView.h"

#include <QVBoxLayout>

PripominkyView::PripominkyView(QWidget* parent) : platform::Screen(parent)
{
    setAccessibleName(QStringLiteral("Připomínky"));
    m_viewModel = new PripominkyViewModel(this);
    m_listModel = new PripominkyListModel(this);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    m_frame = new ListScreenFrame(QStringLiteral("Připomínky"), ListScreenFrame::Search::none, this);
    column->addWidget(m_frame);

    auto* checkButton =
        ui::headerButton(QStringLiteral("Zkontrolovat splatné"), ZevoraButtonStyle::Style::primary,
                         QStringLiteral("checkButton"), QStringLiteral("checkmark.circle"));
    m_frame->actionsLayout()->addWidget(checkButton);
    // The empty state has no action of its own: the header's button checks again.
    auto* noAction = new QWidget;
    noAction->setFixedSize(0, 0);
    m_frame->setEmptyState(QStringLiteral("bell.slash"), QStringLiteral("Žádné připomínky"), noAction);

    m_list = new ui::RowListView;
    m_list->setObjectName(QStringLiteral("pripominkyList"));
    m_list->setAccessibleName(QStringLiteral("Faktury po splatnosti"));
    m_list->setModel(m_listModel);
    m_list->setItemDelegate(new PripominkaRowDelegate(m_list));
    m_list->setPreferredRows(1);
    m_frame->setList(m_list);

    connect(checkButton, &QPushButton::clicked, this,
            [this] { m_viewModel->checkSplatneFaktury(currentFirmaId()); });
    connect(m_viewModel, &PripominkyViewModel::pripominkyChanged, this, &PripominkyView::refreshRows);
    // Shows the empty state until the first load, because the view model starts with no reminders.
    refreshRows();
}

qint64 PripominkyView::currentFirmaId() const
{
    const AppState* state = appState();
    return state ? state->currentFirmaId() : 1;
}

void PripominkyView::cameOnScreen()
{
    m_viewModel->loadPripominky(currentFirmaId());
}

void PripominkyView::refreshRows()
{
    // The list model keeps its own copy, so the view model can rebuild its list at the next load.
    m_listModel->setPripominky(m_viewModel->pripominky());
    m_frame->setShowsEmptyState(m_viewModel->pripominky().isEmpty());
    m_frame->updateListHeight();
}
