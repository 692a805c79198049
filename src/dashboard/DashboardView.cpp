/*
 * Builds the dashboard as a scrolling column: the title, a slot for the getting-started card, the
 * statistics grid and the recent-invoices section. The view model fills the grid and the list
 * through its change signals, and cameOnScreen asks it to load the current company. The
 * getting-started card follows AppState's first-launch flag: it is built when the flag is true and
 * removed when it is false, and its own button clears the flag. The connection to AppState is made
 * once, either in the constructor or, if no state exists yet, on a later cameOnScreen.
 */
#include "DashboardView.h"

#include "AppState.h"
#include "Card.h"
#include "Colors.h"
#include "DashboardViewModel.h"
#include "Fonts.h"
#include "Padded.h"
#include "RecentInvoicesList.h"
#include "ScreenTitle.h"
#include "ScrollingPage.h"
#include "StatsGridView.h"
#include "TextLabel.h"
#include "ZevoraButton.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {
constexpr int kSideInset = 48;
constexpr int kCardBottomInset = 32;
constexpr int kGridBottomInset = 48;
constexpr int kSectionBottomInset = 48;
constexpr int kHeadingBottomInset = 24;
constexpr int kCardSpacing = 12;
constexpr qreal kCardHeadingSize = 22;
constexpr qreal kGuideTextSize = 14;

// One string whose numbered steps are separated by line breaks, shown in a single label.
const QString kGuideText = QStringLiteral("1. Vytvoř si firmu v sekci „Firmy“.\n"
                                          "2. Přidej klienty.\n"
                                          "3. Vystav první fakturu v „Faktury vydané“.\n"
                                          "4. Přijaté faktury pro odpočet DPH zadáš v „Faktury přijaté“.\n"
                                          "5. V „Reporty“ pak vygeneruješ XML pro DPH a kontrolní hlášení.");

} // namespace

DashboardView::DashboardView(QWidget* parent)
    : platform::Screen(parent), m_viewModel(new DashboardViewModel(this))
{
    setAccessibleName(QStringLiteral("Dashboard"));
    const ui::ScrollingPage page =
        ui::makeFilledScrollingPage(this, QStringLiteral("Dashboard"), Qt::ScrollBarAlwaysOff);
    m_scrollArea = page.area;
    QVBoxLayout* stack = page.column;
    // The column's parent is the scrolled content widget, which becomes the parent of every
    // section.
    QWidget* content = stack->parentWidget();
    stack->addWidget(new ui::ScreenTitle(QStringLiteral("Dashboard"), content));

    // The slot keeps the card's place above the grid whatever the order of show and hide. Its
    // layout has zero margins, so while empty it takes no space.
    m_gettingStartedSlot = new QWidget(content);
    auto* slotLayout = new QVBoxLayout(m_gettingStartedSlot);
    slotLayout->setContentsMargins(0, 0, 0, 0);
    stack->addWidget(m_gettingStartedSlot);

    // The grid and the list start empty and are filled when the view model emits its signals.
    m_statsGrid = new StatsGridView({}, content);
    stack->addWidget(ui::padded(m_statsGrid, QMargins(kSideInset, 0, kSideInset, kGridBottomInset), content));

    auto* recentSection = new QWidget(content);
    auto* recentLayout = new QVBoxLayout(recentSection);
    recentLayout->setContentsMargins(0, 0, 0, kSectionBottomInset);
    recentLayout->setSpacing(0);
    QLabel* heading = ui::sectionHeading(QStringLiteral("Poslední faktury"), recentSection);
    recentLayout->addWidget(
        ui::padded(heading, QMargins(kSideInset, 0, kSideInset, kHeadingBottomInset), recentSection));
    m_recentInvoices = new RecentInvoicesList({}, recentSection);
    recentLayout->addWidget(
        ui::padded(m_recentInvoices, QMargins(kSideInset, 0, kSideInset, 0), recentSection));
    stack->addWidget(recentSection);
    stack->addStretch(1);

    // Each signal replaces the whole grid or list with the view model's current values.
    connect(m_viewModel, &DashboardViewModel::statsChanged, this,
            [this] { m_statsGrid->setStats(m_viewModel->stats()); });
    connect(m_viewModel, &DashboardViewModel::recentFakturyChanged, this,
            [this] { m_recentInvoices->setFaktury(m_viewModel->recentFaktury()); });
    connectState();
}

void DashboardView::connectState()
{
    AppState* state = appState();
    // The flag prevents a second connection, which would run showGettingStarted twice for every
    // change.
    if (!state || m_stateConnected)
        return;
    m_stateConnected = true;
    connect(state, &AppState::isFirstLaunchChanged, this, &DashboardView::showGettingStarted);
    // The signal only reports later changes, so the current value is applied here.
    showGettingStarted(state->isFirstLaunch());
}

void DashboardView::cameOnScreen()
{
    connectState();
    // The data is read again on each appearance, so it follows whichever company is current at
    // that moment.
    if (AppState* state = appState())
        m_viewModel->loadData(state->currentFirmaId());
}

void DashboardView::showGettingStarted(bool shown)
{
    if (!shown) {
        // The click that hides the card comes from a button inside it: delete it once that click is over.
        if (m_gettingStarted) {
            m_gettingStarted->hide();
            m_gettingStarted->deleteLater();
            // The pointer is cleared at once, so a later true builds a new card instead of reusing
            // the one awaiting deletion.
            m_gettingStarted = nullptr;
        }
        return;
    }
    // Repeated true values leave the existing card alone, so cards never pile up.
    if (m_gettingStarted)
        return;
    auto* card = new ui::Card;
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(ui::Card::kPadding, ui::Card::kPadding, ui::Card::kPadding,
                               ui::Card::kPadding);
    column->setSpacing(kCardSpacing);
    column->addWidget(ui::textLabel(QStringLiteral("Začínáme s Ruvavezeru"),
                                    ui::font(kCardHeadingSize, QFont::DemiBold), ui::colors::darkText(),
                                    card));
    column->addWidget(ui::textLabel(kGuideText, ui::font(kGuideTextSize), ui::colors::guideText(), card));
    auto* hide =
        new ZevoraButton(QStringLiteral("Skrýt tyto tipy"), ZevoraButtonStyle::Style::secondary, card);
    // The button only clears the flag; the card is removed through the flag's change signal, which
    // reaches showGettingStarted(false).
    connect(hide, &QAbstractButton::clicked, this, [this] {
        if (AppState* state = appState())
            state->setIsFirstLaunch(false);
    });
    column->addWidget(hide, 0, Qt::AlignLeft);

    m_gettingStarted =
        ui::padded(card, QMargins(kSideInset, 0, kSideInset, kCardBottomInset), m_gettingStartedSlot);
    m_gettingStarted->setAccessibleName(QStringLiteral("Začínáme s Ruvavezeru"));
    m_gettingStartedSlot->layout()->addWidget(m_gettingStarted);
    // A widget added to a parent that is already visible stays hidden until it is shown. If the
    // slot is not visible yet, the card appears together with it.
    if (m_gettingStartedSlot->isVisible())
        m_gettingStarted->show();
}
