// The two VAT filings of a quarter of the generated database (without the save panel), and the reports
// screen loading a whole year from the click on "Načíst" to the chart painted, against the repository
// read that load makes alone. Usage: redadoro_bench_reports [--db=PATH] [benchmark flags]; without --db
// the data is generated first (as redadoro_generate_data writes it).

#include "DataGenerator.h"

#include "AppStateHost.h"
#include "DatabaseManager.h"
#include "DatabaseRepository.h"
#include "MonthlyChartView.h"
#include "ReportyView.h"
#include "ReportyViewModel.h"
#include "ZevoraButton.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <vector>

namespace {
constexpr qint64 kFirmaId = 1;
constexpr int kYear = redadoro::bench::kFirstYear + 1;
constexpr int kQuarter = 2;

// The generated company gets what the filings require of a filer.
void makeCompanyReadyToFile()
{
    DatabaseRepository repository;
    Firma firma = repository.getFirma(kFirmaId).value_or(Firma{});
    firma.dic = QStringLiteral("CZ8001011234");
    firma.cUfo = QStringLiteral("451");
    firma.cPracufo = QStringLiteral("2001");
    firma.typDs = QStringLiteral("F");
    repository.updateFirma(kFirmaId, firma);
}

void filing(benchmark::State& state, ReportyViewModel::Filing kind)
{
    ReportyViewModel model;
    model.setTaxFrequency(TaxPeriodFrequency::quarterly);
    model.setSelectedYear(kYear);
    model.setSelectedQuarter(kQuarter);
    qsizetype size = 0;
    for (auto _ : state) {
        const ReportyViewModel::FilingDraft draft = model.prepareFiling(kind, kFirmaId);
        if (draft.stop) {
            state.SkipWithError(qPrintable(draft.stop->message));
            break;
        }
        size = draft.text.size();
        benchmark::DoNotOptimize(size);
    }
    state.counters["characters"] = double(size);
}

void BM_KontrolniHlaseniQuarter(benchmark::State& state)
{
    filing(state, ReportyViewModel::Filing::kontrolniHlaseni);
}
BENCHMARK(BM_KontrolniHlaseniQuarter)->Unit(benchmark::kMillisecond);

void BM_PriznaniDphQuarter(benchmark::State& state)
{
    filing(state, ReportyViewModel::Filing::priznaniDph);
}
BENCHMARK(BM_PriznaniDphQuarter)->Unit(benchmark::kMillisecond);

// What a load of the reports reads: all the company's invoices.
void BM_ReportsYearRepositoryRead(benchmark::State& state)
{
    DatabaseRepository repository;
    for (auto _ : state) {
        QList<Faktura> faktury = repository.getFaktury(kFirmaId);
        benchmark::DoNotOptimize(faktury);
        state.PauseTiming();
        faktury = {};
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ReportsYearRepositoryRead)->Unit(benchmark::kMillisecond);

// From the click on "Načíst" to the chart of the year painted.
void BM_ReportsYearScreen(benchmark::State& state)
{
    platform::AppStateHost host;
    auto* screen = new ReportyView;
    host.setContent(screen);
    host.resize(1400, 900);
    host.show();
    QApplication::processEvents();
    screen->viewModel()->setTaxFrequency(TaxPeriodFrequency::monthly);
    screen->viewModel()->setSelectedYear(kYear);
    screen->viewModel()->setSelectedMonth(0);
    for (auto _ : state) {
        const int painted = screen->chart()->paintCount();
        screen->loadButton()->click();
        while (screen->chart()->paintCount() == painted)
            QApplication::processEvents();
    }
}
BENCHMARK(BM_ReportsYearScreen)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv)
{
    // Our own option first; the rest belongs to Google Benchmark.
    std::vector<char*> rest;
    const QString source = redadoro::bench::takeDatabaseOption(argc, argv, rest);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    int restCount = int(rest.size());
    QApplication app(restCount, rest.data());

    QTemporaryDir scratch;
    if (!redadoro::bench::openBenchmarkDatabase(scratch.path(), source))
        return 1;
    makeCompanyReadyToFile();

    benchmark::Initialize(&restCount, rest.data());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    DatabaseManager::resetSharedForTesting();
    return 0;
}
