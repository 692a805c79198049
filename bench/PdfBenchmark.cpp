// Time to make one invoice PDF without the 2 s layout pause, cold (the first in the process, with the
// engine start) and warm (the tenth), and the resident memory after 50 PDFs against after 1.
// Usage: bench_pdf [folder]  (with a folder, the first short and a long invoice PDF are written there
// for a look at the layout).

#include "PDFGenerator.h"

#include <QApplication>
#include <QDir>
#include <QFile>

#include <chrono>
#include <clocale>
#include <cstdio>
#include <fstream>
#include <string>

using namespace std::chrono_literals;

namespace {
// The run whose time is reported as warm.
constexpr int kWarmRun = 10;
// The total number of PDFs made; resident memory is read after the last one.
constexpr int kMemoryRuns = 50;
// Item count of the long invoice, written only when a folder is given.
constexpr int kLongInvoiceItems = 80;

using Clock = std::chrono::steady_clock;

long residentKiB()
{
    // VmRSS is the current resident set in kB; this gives -1 when the file can't be read or has no
    // such line.
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stol(line.substr(6));
    return -1;
}

QList<PolozkaFaktury> items(int count)
{
    QList<PolozkaFaktury> list;
    // Every third item is at 12 %: 2.5 × 850 = 2125, and 2125 × 1.12 = 2380; the others give 2125
    // × 1.21 = 2571.25.
    for (int i = 1; i <= count; ++i)
        list << PolozkaFaktury{.nazev = QStringLiteral("Montáž a doprava, položka %1").arg(i),
                               .pocet = 2.5,
                               .jednotka = "hod",
                               .cenaBezDph = 850,
                               .sazbaDph = i % 3 == 0 ? 12.0 : 21.0,
                               .celkemBezDph = 2125,
                               .celkemSDph = i % 3 == 0 ? 2380 : 2571.25};
    return list;
}

void writeFile(const QString& path, const std::optional<QByteArray>& bytes)
{
    QFile file(path);
    // Writes nothing when generation gave no bytes or the file cannot be opened.
    if (bytes && file.open(QIODevice::WriteOnly))
        file.write(*bytes);
}
} // namespace

int main(int argc, char** argv)
{
    PDFGenerator::prepareApplication();
    QApplication app(argc, argv);
    // On Unix, QApplication sets the locale from the environment; this restores "C" for numbers so
    // the decimal separator is a point.
    std::setlocale(LC_NUMERIC, "C");
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();

    // The total matches items(3): two items at 2571.25 and one at 2380 give 7522.5.
    const Faktura faktura{.cisloFaktury = "2025042",
                          .datumVystaveni = QDate(2025, 5, 2),
                          .datumSplatnosti = QDate(2025, 5, 16),
                          .celkovaCastka = 7522.5,
                          .konstantni = "0308",
                          .zpusobPlatby = "Bankovním převodem"};
    const Firma firma{.nazev = "Stolařství Dvořák",
                      .ico = "12345678",
                      .dic = "CZ12345678",
                      .adresa = "Lipová 14",
                      .mesto = "Jihlava",
                      .psc = "586 01",
                      .email = "dvorak@example.cz",
                      .telefon = "+420 604 111 222",
                      .bankaUcet = "19-2000145399/0800"};
    const Klient klient{.nazev = "Hotel U Zlaté lodi s.r.o.",
                        .ico = "87654321",
                        .dic = "CZ87654321",
                        .adresa = "Masarykovo náměstí 1",
                        .mesto = "Telč",
                        .psc = "588 56"};
    const QList<PolozkaFaktury> polozky = items(3);
    // A zero pause turns off the layout wait, so only generation is timed.
    const PDFGenerator generator(0ms);

    double coldSeconds = 0;
    double warmSeconds = 0;
    long afterOne = 0;
    for (int run = 1; run <= kMemoryRuns; ++run) {
        const auto start = Clock::now();
        const std::optional<QByteArray> pdf = generator.generateFakturaPDF(faktura, firma, klient, polozky);
        const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
        if (!pdf) {
            std::fprintf(stderr, "PDF %d failed\n", run);
            return 1;
        }
        // Only the first run is cold; memory read here is the baseline for growth.
        if (run == 1) {
            coldSeconds = elapsed;
            afterOne = residentKiB();
            if (!folder.isEmpty())
                writeFile(QDir(folder).filePath("faktura_kratka.pdf"), pdf);
        }
        if (run == kWarmRun)
            warmSeconds = elapsed;
    }
    const long afterFifty = residentKiB();

    // Made after the measurements, so the long PDF affects neither the timings nor the memory
    // figures.
    if (!folder.isEmpty())
        writeFile(QDir(folder).filePath("faktura_dlouha.pdf"),
                  generator.generateFakturaPDF(faktura, firma, klient, items(kLongInvoiceItems)));

    std::printf("cold (1st PDF):   %.3f s\n", coldSeconds);
    std::printf("warm (10th PDF):  %.3f s\n", warmSeconds);
    std::printf("resident after 1:  %ld KiB\n", afterOne);
    // Growth is the resident set after all runs minus the baseline read after the first.
    std::printf("resident after %d: %ld KiB (growth %ld KiB)\n", kMemoryRuns, afterFifty,
                afterFifty - afterOne);
    return 0;
}
