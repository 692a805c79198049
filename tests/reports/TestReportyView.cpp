// The reports screen: what it shows before and after a load, pickers that change nothing until
// "Načíst", the chart's bar heights, and every control reached and used by keyboard.

#include "MonthlyChartView.h"
#include "ReportsFixture.h"
#include "ReportyView.h"
#include "ReportyViewModel.h"

#include "AppState.h"
#include "AppStateHost.h"
#include "ScriptedDialogs.h"
#include "SegmentedControl.h"
#include "StatCard.h"
#include "StatsGridView.h"
#include "TestMain.h"
#include "ZevoraButton.h"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTest>

using namespace reportstest;

namespace {
// Hosts a ReportyView in an AppStateHost. The preferred tax frequency is set before the view is
// created, so the view starts in that mode. With show false the window is never shown, which lets
// a test inspect the screen before showing triggers a load.
struct HostedScreen
{
    platform::AppStateHost host;
    ReportyView* screen = nullptr;

    explicit HostedScreen(bool quarterly, bool show = true)
    {
        host.appState()->setPreferredTaxFrequencyIsQuarterly(quarterly);
        screen = new ReportyView;
        host.setContent(screen);
        host.resize(1200, 900);
        if (show) {
            host.show();
            QVERIFY(QTest::qWaitForWindowExposed(&host));
        }
    }
};

// Builds chart data from a list of amounts, naming entry i by monthName(i + 1), so the first entry
// is leden.
QList<ReportyViewModel::MonthAmount> months(const QList<double>& amounts)
{
    QList<ReportyViewModel::MonthAmount> data;
    for (int i = 0; i < amounts.size(); ++i)
        data.append({ReportyViewModel::monthName(i + 1), amounts.at(i)});
    return data;
}
} // namespace

class TestReportyView : public QObject
{
    Q_OBJECT

private slots:
    void init() { startWithFreshDatabase(); }

    void firstFrameShowsOnlyTheHeaderAndPickers()
    {
        // The screen is never shown, so nothing has been loaded: both sections stay hidden and the
        // stats are empty.
        HostedScreen hosted(false, false);
        QVERIFY(hosted.screen->exportSection()->isHidden());
        QVERIFY(hosted.screen->overviewSection()->isHidden());
        QVERIFY(hosted.screen->viewModel()->reportStats().isEmpty());
    }

    void showingLoadsThePreferredPeriod_data()
    {
        QTest::addColumn<bool>("quarterly");
        QTest::newRow("quarterly") << true;
        QTest::newRow("monthly") << false;
    }
    void showingLoadsThePreferredPeriod()
    {
        QFETCH(bool, quarterly);
        // An invoice dated today, 1000 plus 21 % VAT; showing the screen alone must count it, with
        // no press of the load button.
        storeFaktura(QStringLiteral("1"), QDate::currentDate(), 1000);
        HostedScreen hosted(quarterly);
        ReportyView* screen = hosted.screen;
        QCOMPARE(screen->quarterPicker()->isVisible(), quarterly);
        QCOMPARE(screen->monthPicker()->isVisible(), !quarterly);
        QCOMPARE(screen->modePicker()->currentIndex(), quarterly ? 1 : 0);
        // Quarter of the current month, e.g. May gives (5 − 1) / 3 + 1 = 2.
        const int quarter = (QDate::currentDate().month() - 1) / 3 + 1;
        if (quarterly)
            QCOMPARE(screen->quarterPicker()->currentText(), screen->quarterPicker()->itemText(quarter - 1));
        else
            QCOMPARE(screen->monthPicker()->currentText(), QStringLiteral("Celý rok"));
        QCOMPARE(screen->yearPicker()->currentText(), QString::number(QDate::currentDate().year()));
        QVERIFY(screen->exportSection()->isVisible());
        QVERIFY(screen->overviewSection()->isVisible());
        QCOMPARE(screen->chart()->data().size(), 12);
        QCOMPARE(screen->statsGrid()->stats().value("pocet_faktur").toLongLong(), qint64(1));
    }

    void pickersChangeNothingUntilLoad()
    {
        // The invoice is in 2024, not the current year the screen loads first, so the count stays
        // 0 until 2024 is picked and then loaded.
        storeFaktura(QStringLiteral("1"), QDate(2024, 3, 5), 1000);
        HostedScreen hosted(false);
        ReportyView* screen = hosted.screen;
        QCOMPARE(screen->statsGrid()->stats().value("pocet_faktur").toLongLong(), qint64(0));
        screen->yearPicker()->setFocus();
        const int index = screen->yearPicker()->findText(QStringLiteral("2024"));
        QVERIFY(index >= 0);
        // The index is set and activated is emitted, as a user's pick does both; this must change
        // only the model's selected year, not the shown stats.
        screen->yearPicker()->setCurrentIndex(index);
        emit screen->yearPicker()->activated(index);
        QCOMPARE(screen->viewModel()->selectedYear(), 2024);
        QCOMPARE(screen->statsGrid()->stats().value("pocet_faktur").toLongLong(), qint64(0));
        screen->loadButton()->setFocus();
        QTest::keyClick(screen->loadButton(), Qt::Key_Space);
        QCOMPARE(screen->statsGrid()->stats().value("pocet_faktur").toLongLong(), qint64(1));
        // March is index 2 of the chart, and 1000 at 21 % gives 1210.
        QCOMPARE(screen->chart()->data().at(2).amount, 1210.0);
    }

    // For March 2024, invoice 1 is paid at 1210 and invoice 2 is unpaid at 6763.39 + 21 % =
    // 8183.7019, shown as 8 183,70. That gives totals of 9 393,70, a base of 7 763,39 and VAT of
    // 210 + 1 420,31 = 1 630,31. Invoice 3 is in April and counts nowhere.
    void gridShowsThePeriodsUnpaidAndPaidSums()
    {
        storeFaktura(QStringLiteral("1"), QDate(2024, 3, 2), 1000, 21, std::nullopt, TypFaktury::faktura,
                     StavFaktury::uhrazena);
        storeFaktura(QStringLiteral("2"), QDate(2024, 3, 9), 6763.39);
        storeFaktura(QStringLiteral("3"), QDate(2024, 4, 1), 3000); // another month
        HostedScreen hosted(false);
        ReportyView* screen = hosted.screen;
        // The period is set on the view model directly; the load button then reads it.
        screen->viewModel()->setSelectedYear(2024);
        screen->viewModel()->setSelectedMonth(3);
        screen->loadButton()->setFocus();
        QTest::keyClick(screen->loadButton(), Qt::Key_Space);
        // Czech amounts group digits and part the currency with no-break spaces; shown here as spaces.
        QStringList shown;
        for (const StatCard* card : screen->statsGrid()->cards()) {
            QString line = card->label() + QStringLiteral(": ") + card->value();
            shown << line.replace(QChar(0x00A0), QLatin1Char(' '));
        }
        QCOMPARE(shown, (QStringList{"Celkové tržby: 9 393,70 Kč", "Bez DPH: 7 763,39 Kč", "DPH: 1 630,31 Kč",
                                     "Počet faktur: 2", "Neuhrazené: 8 183,70 Kč", "Uhrazené: 1 210,00 Kč"}));
    }

    void modePickerSwapsMonthForQuarterByKeyboard()
    {
        HostedScreen hosted(false);
        ReportyView* screen = hosted.screen;
        QPushButton* monthly = screen->modePicker()->segment(0);
        monthly->setFocus();
        // The right arrow on the first segment selects quarterly and moves focus to the second
        // segment, which swaps the month picker for the quarter picker.
        QTest::keyClick(monthly, Qt::Key_Right);
        QCOMPARE(screen->viewModel()->taxFrequency(), TaxPeriodFrequency::quarterly);
        QVERIFY(screen->quarterPicker()->isVisible() && !screen->monthPicker()->isVisible());
        QPushButton* quarterly = screen->modePicker()->segment(1);
        QCOMPARE(QApplication::focusWidget(), quarterly);
        monthly->setFocus();
        QTest::keyClick(monthly, Qt::Key_Return);
        QCOMPARE(screen->viewModel()->taxFrequency(), TaxPeriodFrequency::monthly);
        QCOMPARE(monthly->accessibleName(), QStringLiteral("Měsíčně"));
    }

    // Six Tab presses from the first mode segment must visit exactly these controls in this order.
    // The second segment is not in the Tab chain, and the quarter picker is hidden in monthly
    // mode.
    void everyControlIsReachedByTabAndNamed()
    {
        HostedScreen hosted(false);
        ReportyView* screen = hosted.screen;
        screen->modePicker()->segment(0)->setFocus();
        QList<QWidget*> reached;
        for (int i = 0; i < 6; ++i) {
            reached.append(QApplication::focusWidget());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        const QList<QWidget*> expected{screen->modePicker()->segment(0),
                                       screen->yearPicker(),
                                       screen->monthPicker(),
                                       screen->loadButton(),
                                       screen->kontrolniHlaseniButton(),
                                       screen->priznaniButton()};
        QCOMPARE(reached, expected);
        for (QWidget* control : expected)
            QVERIFY2(!control->accessibleName().isEmpty(), control->metaObject()->className());
        QCOMPARE(screen->yearPicker()->accessibleName(), QStringLiteral("Rok"));
        QCOMPARE(screen->kontrolniHlaseniButton()->accessibleName(),
                 QStringLiteral("Kontrolní hlášení (XML)"));
    }

    // The screen starts on the whole year (month 0), for which neither filing can be made: each
    // button gives one information alert, and no save panel opens.
    void exportButtonsAnswerTheWholeYearByKeyboard()
    {
        HostedScreen hosted(false);
        platform::ScriptedDialogs dialogs;
        for (ZevoraButton* button :
             {hosted.screen->kontrolniHlaseniButton(), hosted.screen->priznaniButton()}) {
            button->setFocus();
            QTest::keyClick(button, Qt::Key_Space);
        }
        QCOMPARE(dialogs.alerts().size(), 2);
        for (const auto& alert : dialogs.alerts()) {
            QCOMPARE(alert.style, platform::AlertStyle::information);
            QCOMPARE(alert.title, QStringLiteral("Vyberte měsíc nebo čtvrtletí"));
        }
        QVERIFY(dialogs.savePanels().isEmpty());
    }

    // The heights are consistent with 200 × amount / largest month, with a floor of 20. For
    // example, 50 of 100 gives 100, 5 gives 10 and is raised to 20, and zero or negative months
    // get the floor.
    void barHeightsFollowTheLargestMonth_data()
    {
        QTest::addColumn<QList<double>>("amounts");
        QTest::addColumn<QList<qreal>>("heights");
        QTest::newRow("proportional") << QList<double>{100, 50, 5, 0} << QList<qreal>{200, 100, 20, 20};
        QTest::newRow("all zero") << QList<double>{0, 0, 0} << QList<qreal>{20, 20, 20};
        QTest::newRow("negative month") << QList<double>{100, -40} << QList<qreal>{200, 20};
    }
    void barHeightsFollowTheLargestMonth()
    {
        QFETCH(QList<double>, amounts);
        QFETCH(QList<qreal>, heights);
        MonthlyChartView chart(months(amounts));
        for (int i = 0; i < amounts.size(); ++i)
            QCOMPARE(chart.barHeight(amounts.at(i)), heights.at(i));
        // An empty chart reports a largest amount of 1.0, not 0.
        QCOMPARE(MonthlyChartView().maxAmount(), 1.0);
        // The chart's accessible description lists the months, starting with the first month's
        // name.
        QVERIFY(chart.accessibleDescription().startsWith(QStringLiteral("leden: ")));
    }
};

REDADORO_TEST_MAIN(TestReportyView)
#include "TestReportyView.moc"
