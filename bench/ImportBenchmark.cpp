// The clients' CSV import: 100 000 new clients with every column the import reads (a text of 9.4 MB,
// within the size limit of an imported file), imported as the screen imports them (checked, then
// stored in turns of 20 ms in one transaction) into the company of the generated database, which has
// 2 000 clients already. After each run the imported clients are deleted outside the timing, so every
// run finds the same company. Usage: redadoro_bench_import [--db=PATH] [benchmark flags]; without --db
// the data is generated first.

#include "DataGenerator.h"

#include "DatabaseManager.h"
#include "ExportImport.h"
#include "KlientiImport.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <vector>

namespace {
constexpr qint64 kFirmaId = 1;
constexpr int kRows = 100000;
// The screen's turn: see KlientiViewModel.
constexpr std::chrono::milliseconds kTurn{20};

QString clientsCsv(int rows)
{
    QString csv = QStringLiteral("Název,IČO,DIČ,Adresa,Město,PSČ,Email,Telefon\n");
    for (int i = 0; i < rows; ++i) {
        const int ico = 30000000 + i;
        csv += QStringLiteral("Firma %1 s.r.o.,%2,CZ%2,Nádražní %3,Brno,602 00,firma%1@example.cz,777%4\n")
                   .arg(i)
                   .arg(ico)
                   .arg(i % 200 + 1)
                   .arg(100000 + i % 900000);
    }
    return csv;
}

qint64 lastKlientId()
{
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(DatabaseManager::shared().db(), "SELECT COALESCE(MAX(id), 0) FROM klienti", -1,
                       &statement, nullptr);
    const qint64 id = sqlite3_step(statement) == SQLITE_ROW ? sqlite3_column_int64(statement, 0) : -1;
    sqlite3_finalize(statement);
    return id;
}

void BM_importKlienti(benchmark::State& state)
{
    const QString csv = clientsCsv(kRows);
    const qint64 before = lastKlientId();
    for (auto _ : state) {
        KlientiImport import(csv, kFirmaId);
        if (!import.start()) {
            state.SkipWithError(qPrintable(import.result().message));
            return;
        }
        while (import.proceed(kTurn)) {
        }
        if (import.result().outcome != ExportImport::ImportOutcome::imported ||
            import.result().imported != kRows) {
            state.SkipWithError("the import did not store every row");
            return;
        }
        state.PauseTiming();
        const QByteArray remove = "DELETE FROM klienti WHERE id > " + QByteArray::number(before);
        sqlite3_exec(DatabaseManager::shared().db(), remove.constData(), nullptr, nullptr, nullptr);
        state.ResumeTiming();
    }
    state.counters["rows"] = kRows;
    state.counters["MB"] = double(csv.toUtf8().size()) / (1024.0 * 1024.0);
    state.counters["rows_per_s"] =
        benchmark::Counter(double(kRows), benchmark::Counter::kIsIterationInvariantRate);
}

BENCHMARK(BM_importKlienti)->Unit(benchmark::kMillisecond)->MinTime(5.0);
} // namespace

int main(int argc, char** argv)
{
    // Our own option first; the rest belongs to Google Benchmark.
    std::vector<char*> rest;
    const QString source = redadoro::bench::takeDatabaseOption(argc, argv, rest);
    int restCount = int(rest.size());
    QCoreApplication app(restCount, rest.data());

    QTemporaryDir scratch;
    if (!redadoro::bench::openBenchmarkDatabase(scratch.path(), source))
        return 1;
    // The generator writes without disk syncs; the import is timed on a connection as the application
    // opens it.
    DatabaseManager::resetSharedForTesting();
    DatabaseManager::shared();

    benchmark::Initialize(&restCount, rest.data());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    DatabaseManager::resetSharedForTesting();
    return 0;
}
