#pragma once
// The first screen: the title, the getting-started card during the first run, the six figures of the
// active company and its ten most recent invoices. It loads each time it comes on screen.

#include "Screen.h"

class DashboardViewModel;
class RecentInvoicesList;
class StatsGridView;
class QScrollArea;

class DashboardView : public platform::Screen
{
    Q_OBJECT

public:
    explicit DashboardView(QWidget* parent = nullptr);

    DashboardViewModel* viewModel() const { return m_viewModel; }
    StatsGridView* statsGrid() const { return m_statsGrid; }
    RecentInvoicesList* recentInvoices() const { return m_recentInvoices; }
    // The getting-started card, or nullptr while it is not shown.
    QWidget* gettingStartedCard() const { return m_gettingStarted; }

protected:
    void cameOnScreen() override;

private:
    void connectState();
    void showGettingStarted(bool shown);

    DashboardViewModel* m_viewModel = nullptr;
    QScrollArea* m_scrollArea = nullptr;
    QWidget* m_gettingStartedSlot = nullptr;
    QWidget* m_gettingStarted = nullptr;
    StatsGridView* m_statsGrid = nullptr;
    RecentInvoicesList* m_recentInvoices = nullptr;
    bool m_stateConnected = false;
};
