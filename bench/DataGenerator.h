#pragma once
// Fills the open database with a realistic volume for the benchmarks: the default company, 2 000
// clients, 20 000 invoices over three years and 100 000 items, always the same data (fixed seed).

#include <QString>
#include <QtGlobal>

#include <vector>

namespace redadoro::bench {
constexpr int kClientCount = 2000;
constexpr int kInvoiceCount = 20000;
constexpr int kItemsPerInvoice = 5;
constexpr int kFirstYear = 2022;
constexpr int kYears = 3;

// Points the database manager at `dataHome` as its data folder and at a key held in memory, so that a
// benchmark run never opens the user's own database nor reads or writes the desktop keyring. Call it
// before the first DatabaseManager::shared().
void useScratchDatabase(const QString& dataHome);

// Opens DatabaseManager::shared() on scratch data under `dataHome` (see useScratchDatabase): a copy of the
// database file `source` when one is given (a benchmark's --db=PATH), else freshly generated data. Says
// on stderr why and returns false when it cannot.
bool openBenchmarkDatabase(const QString& dataHome, const QString& source);

// Takes a benchmark's own option --db=PATH off its command line: returns the path (empty without the
// option) and leaves argv[0] and every other argument, for Google Benchmark, in `rest`.
QString takeDatabaseOption(int argc, char** argv, std::vector<char*>& rest);

// Writes through the repository into DatabaseManager::shared(); returns false when a write failed.
// Smaller databases (the kill test's) take fewer invoices and clients; the same seed gives the same data.
bool generateData(int invoiceCount = kInvoiceCount, int clientCount = kClientCount);
} // namespace redadoro::bench
