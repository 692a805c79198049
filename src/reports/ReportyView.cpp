/*
 * Builds the reports screen as one scrolling column: a title, a row of period pickers with a load
 * button, then an export section, a monthly chart section and a statistics grid, and the last
 * three stay hidden until a load fills them. The pickers only push a choice into the view model.
 * The model's periodChanged comes back to showPeriod, which resets every picker from the model, so
 * the pickers always mirror it. offeredYearsChanged refills the year picker, and reportChanged
 * shows the loaded figures. Each resize runs fitControls, which moves the period picker and the
 * load button between two rows.
 */
#include "ReportyView.h"

#include "AppState.h"
#include "Card.h"
#include "Colors.h"
#include "Fonts.h"
#include "MonthlyChartView.h"
#include "Padded.h"
#include "Picker.h"
#include "ReportyViewModel.h"
#include "ScreenTitle.h"
#include "ScrollingPage.h"
#include "SegmentedControl.h"
#include "StatsGridView.h"
#include "TextLabel.h"
#include "ZevoraButton.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

namespace {
// Pixel sizes of the layout; kSideInset is the left and right margin every section shares, and
// fitControls counts it twice in the width the first row needs.
constexpr int kSideInset = 48;
constexpr int kControlsBottomInset = 32;
constexpr int kControlsSpacing = 12;
constexpr int kPickerInset = 12;
constexpr int kPickerCornerRadius = 12;
constexpr int kPickerLabelSpacing = 8;
constexpr int kSectionBottomInset = 32;
constexpr int kExportSpacing = 16;
constexpr int kOverviewSpacing = 20;
constexpr int kGridBottomInset = 48;
constexpr qreal kExportTextSize = 15;
constexpr int kExportSymbolSize = 14;

// Indexed by quarter minus one; each item's data is its quarter number 1–4, which is what
// showPeriod looks the selection up by.
const QStringList kQuarterNames{
    QStringLiteral("1. čtvrtletí (leden–březen)"), QStringLiteral("2. čtvrtletí (duben–červen)"),
    QStringLiteral("3. čtvrtletí (červenec–září)"), QStringLiteral("4. čtvrtletí (říjen–prosinec)")};

// The caller adds the button to a layout; parent owns it.
ZevoraButton* exportButton(const QString& text, const QString& symbol, ZevoraButtonStyle::Style style,
                           QWidget* parent)
{
    auto* button = new ZevoraButton(text, style, parent);
    button->setSymbol(symbol, kExportSymbolSize);
    button->setFont(ui::font(kExportTextSize, QFont::DemiBold));
    return button;
}

// A section that shows nothing until the first load, as the screen's first frame has only the header
// and the pickers.
QWidget* section(QWidget* parent, int spacing, QVBoxLayout** column)
{
    // column is an out-parameter: the caller fills the section through it after the call, and the
    // bottom margin separates the section from the next one.
    auto* widget = new QWidget(parent);
    *column = new QVBoxLayout(widget);
    (*column)->setContentsMargins(0, 0, 0, kSectionBottomInset);
    (*column)->setSpacing(spacing);
    widget->hide();
    return widget;
}
} // namespace

// The view model is a child of the view, so Qt deletes it with the screen.
ReportyView::ReportyView(QWidget* parent) : platform::Screen(parent), m_viewModel(new ReportyViewModel(this))
{
    setAccessibleName(QStringLiteral("Reporty"));
    // A narrow window scrolls the pickers' row sideways rather than squeezing it.
    const ui::ScrollingPage page =
        ui::makeFilledScrollingPage(this, QStringLiteral("Reporty"), Qt::ScrollBarAsNeeded);
    m_scrollArea = page.area;
    QVBoxLayout* stack = page.column;
    // The scrolling page's content widget is the parent of every section, so all of them scroll
    // together.
    QWidget* content = stack->parentWidget();
    stack->addWidget(new ui::ScreenTitle(QStringLiteral("Reporty"), content));
    // AlignLeft keeps the controls at their natural width instead of stretching them across the
    // page.
    stack->addWidget(buildControls(content), 0, Qt::AlignLeft);

    // Reused as the out-parameter of each section call, so it always points to the latest
    // section's column.
    QVBoxLayout* column = nullptr;
    m_exportSection = section(content, kExportSpacing, &column);
    column->addWidget(ui::padded(ui::sectionHeading(QStringLiteral("Exporty"), m_exportSection),
                                 QMargins(kSideInset, 0, kSideInset, 0), m_exportSection));
    auto* buttons = new QWidget(m_exportSection);
    auto* buttonRow = new QHBoxLayout(buttons);
    buttonRow->setContentsMargins(kSideInset, 0, kSideInset, 0);
    buttonRow->setSpacing(kControlsSpacing);
    m_kontrolniHlaseniButton =
        exportButton(QStringLiteral("Kontrolní hlášení (XML)"), QStringLiteral("doc.text"),
                     ZevoraButtonStyle::Style::primary, buttons);
    m_priznaniButton =
        exportButton(QStringLiteral("Přiznání k DPH (XML)"), QStringLiteral("chart.bar.doc.horizontal"),
                     ZevoraButtonStyle::Style::secondary, buttons);
    buttonRow->addWidget(m_kontrolniHlaseniButton);
    buttonRow->addWidget(m_priznaniButton);
    buttonRow->addStretch(1);
    column->addWidget(buttons);
    stack->addWidget(m_exportSection);

    m_overviewSection = section(content, kOverviewSpacing, &column);
    column->addWidget(ui::padded(ui::sectionHeading(QStringLiteral("Měsíční přehled"), m_overviewSection),
                                 QMargins(kSideInset, 0, kSideInset, 0), m_overviewSection));
    // Starts with no data; showReport hands it the twelve monthly amounts after a load.
    m_chart = new MonthlyChartView({}, m_overviewSection);
    column->addWidget(ui::padded(m_chart, QMargins(kSideInset, 0, kSideInset, 0), m_overviewSection), 0,
                      Qt::AlignLeft);
    stack->addWidget(m_overviewSection);

    // The padded wrapper, not the grid itself, is what showReport shows and hides; its bottom
    // margin ends the page.
    m_statsGrid = new StatsGridView({}, content);
    m_gridSection = ui::padded(m_statsGrid, QMargins(kSideInset, 0, kSideInset, kGridBottomInset), content);
    m_gridSection->hide();
    stack->addWidget(m_gridSection);
    // The stretch takes the spare height below the sections, so hidden sections leave the header
    // at the top.
    stack->addStretch(1);

    // A picker's choice reaches a setter, the setter emits periodChanged, and showPeriod resets
    // every picker, including which period card shows after a mode change.
    connect(m_viewModel, &ReportyViewModel::periodChanged, this, &ReportyView::showPeriod);
    connect(m_viewModel, &ReportyViewModel::offeredYearsChanged, this, &ReportyView::fillYears);
    connect(m_viewModel, &ReportyViewModel::reportChanged, this, &ReportyView::showReport);
    // Each click reads firmaId afresh, so a company switched in the app state applies to the next
    // load or export.
    connect(m_loadButton, &QPushButton::clicked, this, [this] { m_viewModel->loadReporty(firmaId()); });
    connect(m_kontrolniHlaseniButton, &QPushButton::clicked, this,
            [this] { m_viewModel->exportKontrolniHlaseni(firmaId(), this); });
    connect(m_priznaniButton, &QPushButton::clicked, this,
            [this] { m_viewModel->exportMesicniDPH(firmaId(), this); });
    // The years must be present before the period is shown, since showPeriod finds the selected
    // year among the items.
    fillYears();
    showPeriod();
}

// Stores each picker, both rows and the load button in members for showPeriod and fitControls; the
// caller places the returned widget.
QWidget* ReportyView::buildControls(QWidget* parent)
{
    auto* controls = new QWidget(parent);
    auto* rows = new QVBoxLayout(controls);
    rows->setContentsMargins(kSideInset, 0, kSideInset, kControlsBottomInset);
    rows->setSpacing(kControlsSpacing);
    auto* row = new QHBoxLayout;
    row->setSpacing(kControlsSpacing);
    rows->addLayout(row);
    m_firstRow = row;
    // Empty, and so of no height, until a narrow screen moves the period's picker and "Načíst" here.
    m_secondRow = new QHBoxLayout;
    m_secondRow->setSpacing(kControlsSpacing);
    rows->addLayout(m_secondRow);

    // The segments follow TaxPeriodFrequencyInfo::allCases, so the index from currentIndexChanged
    // maps straight back to a frequency.
    QStringList modes;
    for (TaxPeriodFrequency frequency : TaxPeriodFrequencyInfo::allCases)
        modes << TaxPeriodFrequencyInfo::displayName(frequency);
    m_modePicker = new ui::SegmentedControl(modes, QStringLiteral("Režim"), controls);
    connect(m_modePicker, &ui::SegmentedControl::currentIndexChanged, this, [this](int index) {
        m_viewModel->setTaxFrequency(TaxPeriodFrequencyInfo::allCases.at(std::size_t(index)));
    });
    row->addWidget(pickerCard(QStringLiteral("Režim"), m_modePicker, kModePickerWidth, controls));

    m_yearPicker = new ui::Picker(controls);
    // activated fires only on a user's choice, not on setCurrentIndex, so showPeriod's updates do
    // not write back into the model.
    connect(m_yearPicker, &QComboBox::activated, this,
            [this](int index) { m_viewModel->setSelectedYear(m_yearPicker->itemData(index).toInt()); });
    row->addWidget(pickerCard(QStringLiteral("Rok"), m_yearPicker, kYearPickerWidth, controls));

    m_monthPicker = new ui::Picker(controls);
    // Data 0 is the whole year, matching the model's selectedMonth of 0.
    m_monthPicker->addItem(QStringLiteral("Celý rok"), 0);
    for (int month = 1; month <= 12; ++month)
        m_monthPicker->addItem(ReportyViewModel::monthName(month), month);
    connect(m_monthPicker, &QComboBox::activated, this,
            [this](int index) { m_viewModel->setSelectedMonth(m_monthPicker->itemData(index).toInt()); });
    // Kept as a member: showPeriod toggles the month and quarter cards, and fitControls moves them
    // between rows.
    m_monthCard = pickerCard(QStringLiteral("Měsíc"), m_monthPicker, kMonthPickerWidth, controls);
    row->addWidget(m_monthCard);

    m_quarterPicker = new ui::Picker(controls);
    for (int quarter = 1; quarter <= 4; ++quarter)
        m_quarterPicker->addItem(kQuarterNames.at(quarter - 1), quarter);
    connect(m_quarterPicker, &QComboBox::activated, this,
            [this](int index) { m_viewModel->setSelectedQuarter(m_quarterPicker->itemData(index).toInt()); });
    m_quarterCard = pickerCard(QStringLiteral("Čtvrtletí"), m_quarterPicker, kQuarterPickerWidth, controls);
    row->addWidget(m_quarterCard);

    // Last in the row before the stretch, which fitControls takes out and adds again as it moves
    // widgets.
    m_loadButton = new ZevoraButton(QStringLiteral("Načíst"), ZevoraButtonStyle::Style::primary, controls);
    row->addWidget(m_loadButton);
    row->addStretch(1);
    return controls;
}

// setBuddy and the accessible name tie the caption to the picker, so the picker is named for
// keyboard and assistive use.
QWidget* ReportyView::pickerCard(const QString& label, QWidget* picker, int width, QWidget* parent)
{
    auto* card = new ui::Card(parent, kPickerCornerRadius, ui::Card::lightShadow());
    // At least the width of the design; a longer item (a quarter with its months) widens it.
    card->setMinimumWidth(width + 2 * kPickerInset);
    // Minimum lets the card grow past that width but not shrink below it; for example, the year
    // card is at least 140 + 2 × 12 = 164 pixels wide.
    card->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    auto* row = new QHBoxLayout(card);
    row->setContentsMargins(kPickerInset, kPickerInset, kPickerInset, kPickerInset);
    row->setSpacing(kPickerLabelSpacing);
    QLabel* caption = ui::textLabel(label, ui::font(13), ui::colors::darkText(), card);
    caption->setBuddy(picker);
    picker->setAccessibleName(label);
    // A pop-up picker is one stop; the mode picker's stops are its segments, not the row around them.
    if (qobject_cast<QComboBox*>(picker))
        picker->setFocusPolicy(Qt::StrongFocus);
    row->addWidget(caption);
    row->addWidget(picker, 1);
    return card;
}

// Clearing drops the current index, so showPeriod has to reselect the model's year among the new
// items.
void ReportyView::fillYears()
{
    m_yearPicker->clear();
    for (int year : m_viewModel->offeredYears())
        m_yearPicker->addItem(QString::number(year), year);
    showPeriod();
}

// findData gives -1 for a value that is not offered, which leaves that combo box with no
// selection.
void ReportyView::showPeriod()
{
    const bool quarterly = m_viewModel->taxFrequency() == TaxPeriodFrequency::quarterly;
    m_modePicker->setCurrentIndex(quarterly ? 1 : 0);
    m_yearPicker->setCurrentIndex(m_yearPicker->findData(m_viewModel->selectedYear()));
    m_monthPicker->setCurrentIndex(m_monthPicker->findData(m_viewModel->selectedMonth()));
    m_quarterPicker->setCurrentIndex(m_quarterPicker->findData(m_viewModel->selectedQuarter()));
    // Only the current mode's period card is visible; the hidden one keeps its place in the rows.
    m_monthCard->setVisible(!quarterly);
    m_quarterCard->setVisible(quarterly);
    // The visible card changed, and the month and quarter cards differ in width (at least 160
    // against 220), so the needed width is counted again.
    fitControls();
}

void ReportyView::resizeEvent(QResizeEvent* event)
{
    // The base class handles the resize first, so width() is already the new width when
    // fitControls runs.
    platform::Screen::resizeEvent(event);
    fitControls();
}

void ReportyView::fitControls()
{
    // isVisibleTo(this) asks whether the card would show with the screen, so the check works
    // before the screen is first shown.
    QWidget* periodCard = m_quarterCard->isVisibleTo(this) ? m_quarterCard : m_monthCard;
    // The side insets and the three gaps between the four controls: 2 × 48 + 3 × 12 = 132 pixels
    // before any control is counted.
    int needed = 2 * kSideInset + 3 * kControlsSpacing;
    for (const QWidget* control :
         {static_cast<QWidget*>(m_modePicker->parentWidget()), m_yearPicker->parentWidget(), periodCard,
          static_cast<QWidget*>(m_loadButton)})
        needed += std::max(control->sizeHint().width(), control->minimumWidth()); // as the row lays it out
    // The screen's width less a vertical scroll bar's, whether shown yet or not.
    const bool split = width() - m_scrollArea->verticalScrollBar()->sizeHint().width() < needed;
    // Nothing moves when the layout already matches, because the second row holds items only while
    // split. For example, with a 680-pixel screen, a 15-pixel bar and 700 needed, 665 < 700, so
    // the row splits.
    if (split == (m_secondRow->count() > 0))
        return;
    // Each row's trailing stretch comes out first, so moved widgets land before it.
    for (QHBoxLayout* row : {m_firstRow, m_secondRow}) {
        if (row->count() > 0 && row->itemAt(row->count() - 1)->spacerItem())
            delete row->takeAt(row->count() - 1);
    }
    QHBoxLayout* to = split ? m_secondRow : m_firstRow;
    // Both period cards move, the hidden one too, so it is already in the right row when the mode
    // changes; the load button stays after them.
    for (QWidget* moved : {m_monthCard, m_quarterCard, static_cast<QWidget*>(m_loadButton)}) {
        (split ? m_firstRow : m_secondRow)->removeWidget(moved);
        to->addWidget(moved);
    }
    // The first row always ends in a stretch, but the second row gets one only while it holds
    // widgets, so it stays empty, and of no height, when the controls are not split.
    m_firstRow->addStretch(1);
    if (split)
        m_secondRow->addStretch(1);
}

void ReportyView::showReport()
{
    // After any load the stats hold six entries even when every sum is zero, so they are empty
    // only before the first load.
    const bool loaded = !m_viewModel->reportStats().isEmpty();
    m_exportSection->setVisible(loaded);
    m_gridSection->setVisible(loaded);
    m_statsGrid->setStats(m_viewModel->reportStats());
    m_overviewSection->setVisible(!m_viewModel->monthlyData().isEmpty());
    m_chart->setData(m_viewModel->monthlyData());
}

qint64 ReportyView::firmaId() const
{
    const AppState* state = appState();
    // Falls back to company id 1 when there is no app state.
    return state ? state->currentFirmaId() : 1;
}

// With an app state, each showing resets the mode to the preferred frequency, replacing one chosen
// in the picker, and then reloads.
void ReportyView::cameOnScreen()
{
    if (const AppState* state = appState()) {
        m_viewModel->setTaxFrequency(state->preferredTaxFrequencyIsQuarterly() ? TaxPeriodFrequency::quarterly
                                                                               : TaxPeriodFrequency::monthly);
    }
    m_viewModel->loadReporty(firmaId());
}
