/*
 * Sets up the scratch database that the benchmarks run on. useScratchDatabase points the data
 * folder at `dataHome` and the key at a MemoryKeyStore, and it must run before the first
 * DatabaseManager::shared(). takeDatabaseOption removes --db=PATH from the command line.
 * openBenchmarkDatabase either copies that file to Zeravoze/zeravoze.db under `dataHome` before
 * the manager opens, or opens an empty database and fills it through generateData. generateData
 * writes every client first, then invoices that point at the returned client ids. All values come
 * from one std::mt19937 with a fixed seed, so the same counts always give the same rows.
 */
#include "DataGenerator.h"

#include "DatabaseManager.h"
#include "DatabaseRepository.h"
#include "MemoryKeyStore.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QStringList>

#include <sqlite3.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <random>

namespace redadoro::bench {
namespace {
// The fixed seed makes every pick() below draw the same sequence in every run.
constexpr unsigned kSeed = 20240501;
// Every generated client and invoice belongs to this one company id.
constexpr qint64 kFirmaId = 1;
// The due date is the issue date plus this many days.
constexpr int kDueDays = 14;
// VAT percent: an item of 3 × 500 = 1500 without VAT carries 1500 × 1.21 = 1815 with VAT.
constexpr double kVatRate = 21.0;

// pick() draws an index into these lists, so none of them may be empty.
const QStringList kStreets{"Hlavní", "Nádražní", "Školní", "Zahradní", "Polní", "Lesní", "Krátká"};
const QStringList kCities{"Praha", "Brno", "Ostrava", "Plzeň", "Olomouc", "Liberec", "České Budějovice"};
const QStringList kItems{"Programování", "Konzultace", "Licence", "Školení", "Podpora", "Hosting"};
} // namespace

void useScratchDatabase(const QString& dataHome)
{
    // Changes the environment of the whole process, so every later DatabaseManager in this process
    // sees this folder.
    qputenv("XDG_DATA_HOME", dataHome.toUtf8());
    DatabaseManager::setKeyStore(std::make_shared<MemoryKeyStore>());
}

QString takeDatabaseOption(int argc, char** argv, std::vector<char*>& rest)
{
    // sizeof(kOption) - 1 is 5, the length without the terminating NUL, so the compare matches
    // only the prefix and the path starts just after "=".
    static constexpr char kOption[] = "--db=";
    QString source;
    // Assigning replaces anything the caller left in `rest`; argv[0] stays first because Google
    // Benchmark expects the program name there.
    rest = {argv[0]};
    for (int i = 1; i < argc; ++i) {
        // A repeated --db= keeps the last one; "--db=" with nothing after it gives an empty path,
        // which means generated data.
        if (std::strncmp(argv[i], kOption, sizeof(kOption) - 1) == 0)
            source = QString::fromLocal8Bit(argv[i] + sizeof(kOption) - 1);
        else
            rest.push_back(argv[i]);
    }
    return source;
}

bool openBenchmarkDatabase(const QString& dataHome, const QString& source)
{
    useScratchDatabase(dataHome);
    const QString folder = QDir(dataHome).filePath(QStringLiteral("Zeravoze"));
    // QFile::copy does not create the folder and fails if the target already exists, so `dataHome`
    // must be fresh.
    QDir().mkpath(folder);
    if (!source.isEmpty() && !QFile::copy(source, QDir(folder).filePath(QStringLiteral("zeravoze.db")))) {
        std::fprintf(stderr, "Cannot read %s\n", qPrintable(source));
        return false;
    }
    // Opens the manager only after the copy, so it opens the copied file rather than creating a
    // new one.
    DatabaseManager::shared();
    if (source.isEmpty() && !generateData()) {
        std::fprintf(stderr, "Generating the data failed\n");
        return false;
    }
    return true;
}

bool generateData(int invoiceCount, int clientCount)
{
    // The data is scratch data: skip the disk syncs that would make 20 000 transactions take minutes.
    sqlite3_exec(DatabaseManager::shared().db(), "PRAGMA synchronous = OFF; PRAGMA journal_mode = MEMORY;",
                 nullptr, nullptr, nullptr);
    DatabaseRepository repository;
    std::mt19937 random(kSeed);
    // Returns 0 to count - 1 from the shared generator; count must be positive. Draws happen in
    // order, so inserting a pick() changes all later data.
    auto pick = [&](int count) { return int(random() % unsigned(count)); };

    QList<qint64> klienti;
    for (int i = 0; i < clientCount; ++i) {
        // Braced initializers are evaluated left to right, which fixes the order of the picks. For
        // i = 0 this gives "Klient 0001 s.r.o.", IČO 10000000 and DIČ CZ10000000.
        const Klient klient{
            .firmaId = kFirmaId,
            .nazev = QStringLiteral("Klient %1 s.r.o.").arg(i + 1, 4, 10, QChar(u'0')),
            .ico = QString::number(10000000 + i),
            .dic = QStringLiteral("CZ%1").arg(10000000 + i),
            .adresa = QStringLiteral("%1 %2").arg(kStreets.at(pick(kStreets.size()))).arg(pick(200) + 1),
            .mesto = kCities.at(pick(kCities.size())),
            .psc = QString::number(10000 + pick(89999)),
            .email = QStringLiteral("fakturace%1@example.cz").arg(i + 1),
            .telefon = QStringLiteral("+420 6%1").arg(pick(100000000), 8, 10, QChar(u'0'))};
        const qint64 id = repository.addKlient(klient);
        // Stops at the first failed write; rows already written stay.
        if (id <= 0)
            return false;
        klienti.append(id);
    }

    const QDate firstDay(kFirstYear, 1, 1);
    // The number of days in the whole range, e.g. 1096 for three years with one leap year.
    const int days = int(firstDay.daysTo(QDate(kFirstYear + kYears, 1, 1)));
    QList<int> perYear(kYears, 0);
    for (int i = 0; i < invoiceCount; ++i) {
        const QDate vystaveni = firstDay.addDays(pick(days));
        // Numbering restarts every year: the first invoice of each year gets 1.
        const int number = ++perYear[vystaveni.year() - kFirstYear];
        QList<PolozkaFaktury> polozky;
        double bezDph = 0.0;
        for (int p = 0; p < kItemsPerInvoice; ++p) {
            // Quantity is 1 to 10, and the unit price is 100 to 5000 in steps of 100.
            const double pocet = 1 + pick(10);
            const double cena = 100.0 * (1 + pick(50));
            polozky.append(PolozkaFaktury{.nazev = kItems.at(pick(kItems.size())),
                                          .pocet = pocet,
                                          .jednotka = p % 2 ? QStringLiteral("hod") : QStringLiteral("ks"),
                                          .cenaBezDph = cena,
                                          .sazbaDph = kVatRate,
                                          .celkemBezDph = pocet * cena,
                                          .celkemSDph = pocet * cena * (1 + kVatRate / 100)});
            bezDph += pocet * cena;
        }
        // VAT is computed on the invoice sum: without VAT 10000 gives dph 2100 and a total of
        // 12100.
        const double dph = bezDph * kVatRate / 100;
        // Invoices of every year but the last are paid; in the last year about one in three is
        // sent and the rest are issued.
        const StavFaktury stav = vystaveni.year() < kFirstYear + kYears - 1 ? StavFaktury::uhrazena
                                 : pick(3) == 0                             ? StavFaktury::odeslana
                                                                            : StavFaktury::vystavena;
        // The year followed by the number padded to five digits, e.g. the 7th invoice of a year
        // ends in 00007. The same string serves as the variable symbol.
        const QString cislo = QString::asprintf("%d%05d", vystaveni.year(), number);
        const Faktura faktura{.firmaId = kFirmaId,
                              .cisloFaktury = cislo,
                              .klientId = klienti.at(pick(klienti.size())),
                              .datumVystaveni = vystaveni,
                              .datumSplatnosti = vystaveni.addDays(kDueDays),
                              .datumZdanPlneni = vystaveni,
                              .celkovaCastka = bezDph + dph,
                              .dphCastka = dph,
                              .bezDphCastka = bezDph,
                              .stav = stav,
                              .poznamka = QString(),
                              .variabilni = cislo,
                              .konstantni = QStringLiteral("0308"),
                              .zpusobPlatby = QStringLiteral("Převodem")};
        if (repository.addFaktura(faktura, polozky) <= 0)
            return false;
    }
    return true;
}
} // namespace redadoro::bench
