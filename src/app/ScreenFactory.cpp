#include "ScreenFactory.h"

#include "DashboardView.h"
#include "FakturyView.h"
#include "FirmyView.h"
#include "KlientiView.h"
#include "NastaveniView.h"
#include "PlaceholderView.h"
#include "PrijateFakturyView.h"
#include "PripominkyView.h"
#include "ReportyView.h"
#include "SyncView.h"

// One line per section. A section whose screen is not built yet shows its title on an empty screen.
QWidget* createScreen(AppState::AppView view)
{
    switch (view) {
    case AppState::AppView::dashboard: return new DashboardView;
    case AppState::AppView::klienti: return new KlientiView;
    case AppState::AppView::faktury: return new FakturyView;
    case AppState::AppView::prijateFaktury: return new PrijateFakturyView;
    case AppState::AppView::reporty: return new ReportyView;
    case AppState::AppView::pripominky: return new PripominkyView;
    case AppState::AppView::firmy: return new FirmyView;
    case AppState::AppView::sync: return new SyncView;
    case AppState::AppView::nastaveni: return new NastaveniView;
    }
    return new PlaceholderView(QString());
}
