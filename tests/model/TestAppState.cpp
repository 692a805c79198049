/*
 * Tests AppState against QSettings, which init clears so that each test starts as a first run.
 * Each construction of AppState reads the launch key and, on a first run, writes it, so the order
 * in which instances are built matters.
 */
#include "TestMain.h"

#include "AppState.h"

#include <QSettings>
#include <QSignalSpy>

class TestAppState : public QObject
{
    Q_OBJECT

private slots:
    void init() { QSettings().clear(); }

    void firstRunWritesTheLaunchKey()
    {
        AppState state;
        QVERIFY(state.isFirstLaunch());
        // Building the first instance stores the key, which is why the next instance no longer
        // sees a first run.
        QCOMPARE(QSettings().value(AppState::kHasLaunchedKey).toBool(), true);
        AppState next;
        QVERIFY(!next.isFirstLaunch());
    }

    void launchKeyStoredFalseStillCountsAsEarlierLaunch()
    {
        // The key's presence decides; a stored false still counts as an earlier launch.
        QSettings().setValue(AppState::kHasLaunchedKey, false);
        AppState state;
        QVERIFY(!state.isFirstLaunch());
    }

    void taxFrequencyDefaultsToMonthly()
    {
        // With no stored frequency the preference is monthly.
        QVERIFY(!AppState().preferredTaxFrequencyIsQuarterly());
        QSettings().setValue(AppState::kPreferredTaxFrequencyKey, true);
        QVERIFY(AppState().preferredTaxFrequencyIsQuarterly());
    }

    void everyRunStartsOnDashboardWithCompanyOne()
    {
        AppState state;
        QCOMPARE(state.currentFirmaId(), 1);
        QCOMPARE(state.selectedView(), AppState::AppView::dashboard);
    }

    void writesAnnounceTheChange()
    {
        AppState state;
        QSignalSpy spy(&state, &AppState::currentFirmaIdChanged);
        state.setCurrentFirmaId(4);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.first().first().toLongLong(), 4);
    }
};

REDADORO_TEST_MAIN(TestAppState)
#include "TestAppState.moc"
