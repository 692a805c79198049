// Writes the benchmark database, a plain SQLite file, to the path given.
// Usage: redadoro_generate_data [--invoices=N] [--clients=N] PATH
// (by default the benchmarks' size: 20 000 invoices and 2 000 clients).

#include "DataGenerator.h"

#include "DatabaseManager.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryDir>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QStringList arguments = app.arguments().mid(1);
    int invoices = redadoro::bench::kInvoiceCount;
    int clients = redadoro::bench::kClientCount;
    bool argumentsOk = true;
    while (argumentsOk && !arguments.isEmpty() && arguments.first().startsWith(QLatin1String("--"))) {
        const QString option = arguments.takeFirst();
        int* count = option.startsWith(QLatin1String("--invoices="))  ? &invoices
                     : option.startsWith(QLatin1String("--clients=")) ? &clients
                                                                      : nullptr;
        if (count)
            *count = option.section(QLatin1Char('='), 1).toInt(&argumentsOk);
        argumentsOk = argumentsOk && count && *count > 0;
    }
    if (!argumentsOk || arguments.size() != 1) {
        std::fprintf(stderr, "Usage: redadoro_generate_data [--invoices=N] [--clients=N] PATH\n");
        return 2;
    }
    const QString target = QFileInfo(arguments.at(0)).absoluteFilePath();

    // The manager keeps its file under the data folder: give it a scratch one with a key of its own,
    // then move the result. Neither the user's database nor the desktop keyring is touched.
    QTemporaryDir scratch;
    redadoro::bench::useScratchDatabase(scratch.path());
    DatabaseManager::shared();
    if (!redadoro::bench::generateData(invoices, clients)) {
        std::fprintf(stderr, "Generating the data failed\n");
        return 1;
    }
    const QString source = DatabaseManager::shared().dbPath();
    DatabaseManager::resetSharedForTesting();

    // QSaveFile writes beside the target and renames over it, so an interrupted run never leaves half
    // a file at the path.
    QFile in(source);
    QSaveFile out(target);
    if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly) ||
        out.write(in.readAll()) != in.size() || !out.commit()) {
        std::fprintf(stderr, "Cannot write %s\n", qPrintable(target));
        return 1;
    }
    std::printf("%s\n", qPrintable(target));
    return 0;
}
