// The "Faktury vydané" section on the generated database (20 000 invoices), run by hand:
// 1. Opening the section: from the sidebar's selection (what a click on "Faktury vydané" does) to the
//    invoice list painted, against the repository read of the same invoices alone, as a ratio of the
//    medians of one run. Goal: within 1.5×.
// 2. Scrolling the whole list one wheel step (three rows) per frame, each frame painted at once.
//    Goal: 60 frames a second, under 16 ms a frame at the median.
// Usage: redadoro_bench_invoices [--db=PATH] [--runs=N]; without --db the data is generated first.

#include "DataGenerator.h"

#include "AppState.h"
#include "DatabaseManager.h"
#include "DatabaseRepository.h"
#include "FakturyView.h"
#include "LightLook.h"
#include "MainWindow.h"
#include "RowListView.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QListView>
#include <QScrollBar>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {
constexpr int kDefaultRuns = 15;
constexpr int kWheelRows = 3;
constexpr QSize kWindowSize(1400, 900);
constexpr double kGoalRatio = 1.5;
constexpr double kGoalFrameMs = 16.0;

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? 0 : values.at(values.size() / 2);
}

double percentile(QList<double> values, double fraction)
{
    std::sort(values.begin(), values.end());
    return values.isEmpty()
               ? 0
               : values.at(std::min<qsizetype>(values.size() - 1, qsizetype(values.size() * fraction)));
}

// Notes the first paint of a widget after it is armed.
class PaintWatch : public QObject
{
public:
    bool painted = false;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            painted = true;
        return QObject::eventFilter(watched, event);
    }
};

double msSince(const QElapsedTimer& clock)
{
    return double(clock.nsecsElapsed()) / 1e6;
}

// One opening of the section, in milliseconds, ending when the list's rows have been painted.
double openSection(AppState& state, MainWindow& window, FakturyView** screen)
{
    state.setSelectedView(AppState::AppView::dashboard);
    QCoreApplication::processEvents();
    QElapsedTimer clock;
    clock.start();
    state.setSelectedView(AppState::AppView::faktury);
    *screen = window.findChild<FakturyView*>();
    if (!*screen)
        return -1;
    PaintWatch watch;
    (*screen)->list()->viewport()->installEventFilter(&watch);
    while (!watch.painted)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    // The paint events of this round are flushed before the next turn.
    QCoreApplication::processEvents();
    const double elapsed = msSince(clock);
    (*screen)->list()->viewport()->removeEventFilter(&watch);
    return elapsed;
}
} // namespace

int main(int argc, char** argv)
{
    QString source;
    int runs = kDefaultRuns;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--db=", 5) == 0)
            source = QString::fromLocal8Bit(argv[i] + 5);
        else if (std::strncmp(argv[i], "--runs=", 7) == 0)
            runs = std::max(1, std::atoi(argv[i] + 7));
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    platform::applyLightLook();

    QTemporaryDir scratch;
    if (!redadoro::bench::openBenchmarkDatabase(scratch.path(), source))
        return 1;

    AppState state;
    state.setIsFirstLaunch(false);
    MainWindow window(&state);
    window.resize(kWindowSize);
    window.show();
    QCoreApplication::processEvents();

    // Warm-up: the first opening pays for fonts and caches that every later one finds ready.
    FakturyView* screen = nullptr;
    openSection(state, window, &screen);

    QList<double> opens;
    QList<double> reads;
    DatabaseRepository repository;
    qsizetype rowCount = 0;
    for (int run = 0; run < runs; ++run) {
        opens.append(openSection(state, window, &screen));
        QElapsedTimer clock;
        clock.start();
        // The list is freed after the clock is read: the opening frees the previous screen's list
        // outside its time too (when the section is left).
        const QList<Faktura> read = repository.getFaktury(state.currentFirmaId());
        reads.append(msSince(clock));
        rowCount = read.size();
    }
    const double openMs = median(opens);
    const double readMs = median(reads);
    std::printf("Opening \"Faktury vydané\" with %lld invoices (median of %d runs)\n",
                static_cast<long long>(rowCount), runs);
    std::printf(
        "  click to list painted: %.1f ms\n  repository read alone: %.1f ms\n  ratio: %.2f (goal %.1f)\n",
        openMs, readMs, openMs / readMs, kGoalRatio);

    // Scrolling the whole list from the top, one wheel step per frame.
    QListView* list = screen->list();
    QScrollBar* bar = list->verticalScrollBar();
    const int step = kWheelRows * list->sizeHintForRow(0);
    bar->setValue(0);
    QCoreApplication::processEvents();
    QList<double> frames;
    while (bar->value() < bar->maximum()) {
        QElapsedTimer clock;
        clock.start();
        bar->setValue(std::min(bar->maximum(), bar->value() + step));
        list->viewport()->repaint();
        frames.append(msSince(clock));
    }
    std::printf(
        "Scrolling the whole list: %lld frames of %d px\n  median frame: %.3f ms\n  95th percentile: %.3f "
        "ms\n  slowest: %.3f ms\n  goal: under %.0f ms at the median\n",
        static_cast<long long>(frames.size()), step, median(frames), percentile(frames, 0.95),
        percentile(frames, 1.0), kGoalFrameMs);

    window.close();
    DatabaseManager::resetSharedForTesting();
    return 0;
}
