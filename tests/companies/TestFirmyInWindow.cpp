/*
 * Checks, inside the application's main window, that the company chosen on the companies screen is
 * the one whose invoices the dashboard loads. The test stores Beta with one invoice on a fresh
 * database, switches screens through AppState and finds each screen by type. QTRY is used because
 * the rows and the dashboard list are checked after the view switch rather than assumed to be
 * there at once.
 */
#include "TestMain.h"

#include "AppState.h"
#include "DashboardView.h"
#include "DashboardViewModel.h"
#include "FirmaRow.h"
#include "FirmyView.h"
#include "FreshDatabase.h"
#include "MainWindow.h"

using namespace companiestest;

// The companies screen inside the application's window: the company made active here is the one
// whose data the other screens load.
class TestFirmyInWindow : public QObject
{
    Q_OBJECT

private slots:
    void init() { startWithFreshDatabase(); }

    void activeCompanyChosenOnTheCompaniesScreenDrivesTheDashboard()
    {
        const qint64 betaId = storeFirma("Beta s.r.o.");
        Faktura faktura;
        faktura.firmaId = betaId;
        faktura.cisloFaktury = "B-1";
        faktura.datumVystaveni = QDate(2025, 1, 5);
        faktura.datumSplatnosti = QDate(2025, 1, 19);
        faktura.celkovaCastka = 605;
        QVERIFY(DatabaseRepository().addFaktura(faktura, {}) > 0);

        AppState state;
        MainWindow window(&state);
        window.resize(1000, 700);
        window.show();
        state.setSelectedView(AppState::AppView::firmy);
        FirmyView* screen = nullptr;
        // The assignment inside QTRY_VERIFY keeps the screen found on the passing try; two rows
        // are Beta and the default Moje firma, and the next lines require Beta to come first.
        QTRY_VERIFY((screen = window.findChild<FirmyView*>()) && screen->rows().size() == 2);
        FirmaRow* beta = screen->rows().first();
        QCOMPARE(beta->firma().nazev, QString("Beta s.r.o."));

        // (5, 5) lies inside the row, away from its pencil button; the plain QCOMPARE after it
        // requires the click to set the active company at once.
        QTest::mouseClick(beta, Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(state.currentFirmaId(), betaId);

        state.setSelectedView(AppState::AppView::dashboard);
        DashboardView* dashboard = nullptr;
        QTRY_VERIFY((dashboard = window.findChild<DashboardView*>()));
        // Size 1 shows the dashboard reads Beta's invoices, since B-1 is the only invoice stored
        // here.
        QTRY_COMPARE(dashboard->viewModel()->recentFaktury().size(), 1);
        QCOMPARE(dashboard->viewModel()->recentFaktury().first().cisloFaktury, QString("B-1"));
    }
};

REDADORO_TEST_MAIN(TestFirmyInWindow)
#include "TestFirmyInWindow.moc"
