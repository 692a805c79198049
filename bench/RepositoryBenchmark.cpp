// The repository's reads against the same SQL run in a bare prepare/step/column loop that builds the
// same records. Each benchmark reports the repository's time and, as the counter "ratio", repository
// time over bare-loop time. Usage: redadoro_bench_repository [--db=PATH] [benchmark flags]; without
// --db the data is generated first (as redadoro_generate_data writes it).

#include "DataGenerator.h"

#include "DatabaseManager.h"
#include "DatabaseRepository.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <vector>

namespace {
using Clock = std::chrono::steady_clock;
// Every firm-scoped read on both sides uses this id, so the repository and the bare loop read the
// same rows.
constexpr qint64 kFirmaId = 1;
// sampleInvoiceIds derives its stride from this count, so each iteration reads the items of about
// this many invoices on each side.
constexpr int kItemReadsPerIteration = 100;

const QString kFakturySql = QStringLiteral("SELECT f.*, k.nazev as klient_nazev \n"
                                           "FROM faktury f\n"
                                           "LEFT JOIN klienti k ON f.klient_id = k.id\n"
                                           "WHERE f.firma_id = ?\n"
                                           "ORDER BY f.datum_vystaveni DESC, f.cislo_faktury DESC");
// The bare loops find columns by name, so SELECT * must keep giving the names that bareKlienti and
// barePolozky look up.
const QString kKlientiSql = QStringLiteral("SELECT * FROM klienti WHERE firma_id = ? ORDER BY nazev");
const QString kPolozkySql = QStringLiteral("SELECT * FROM polozky_faktury WHERE faktura_id = ? ORDER BY id");
// COALESCE turns each sum over no matching rows into 0, so the six result columns are never NULL
// and bareStatistiky can read them by position. NOT INDEXED stops SQLite from using any index on
// faktury here.
const QString kStatistikySql =
    QStringLiteral("SELECT \n"
                   "    COALESCE(SUM(celkova_castka), 0) as celkem_trzby,\n"
                   "    COALESCE(SUM(bez_dph_castka), 0) as bez_dph,\n"
                   "    COALESCE(SUM(dph_castka), 0) as dph,\n"
                   "    COUNT(*) as pocet_faktur,\n"
                   "    COALESCE(SUM(CASE WHEN stav != 'uhrazena' THEN celkova_castka ELSE 0 END), 0) as "
                   "neuhrazene_celkem,\n"
                   "    COALESCE(SUM(CASE WHEN stav = 'uhrazena' THEN celkova_castka ELSE 0 END), 0) as "
                   "uhrazene_celkem\n"
                   "FROM faktury NOT INDEXED\n"
                   "WHERE firma_id = ?");

// A bare statement: prepared, bound with one integer, stepped, finalized.
class BareStatement
{
public:
    // Prepares on the shared DatabaseManager connection and binds the parameter to placeholder 1.
    // Each SQL text in this file has exactly one placeholder.
    BareStatement(const QString& sql, qint64 parameter)
    {
        sqlite3_prepare_v2(DatabaseManager::shared().db(), sql.toUtf8().constData(), -1, &m_statement,
                           nullptr);
        sqlite3_bind_int64(m_statement, 1, parameter);
    }
    // The statement is finalized when the read function returns, so every call prepares afresh.
    // Each of the 100 item reads per iteration pays for a prepare.
    ~BareStatement() { sqlite3_finalize(m_statement); }
    // True only for a row. SQLITE_DONE and any error code both end the caller's loop the same way.
    bool step() { return sqlite3_step(m_statement) == SQLITE_ROW; }
    // A linear search over the result's column names, returning -1 when none matches. The read
    // functions call it once before stepping, so the per-row work only indexes.
    int column(const char* name) const
    {
        for (int c = 0; c < sqlite3_column_count(m_statement); ++c)
            if (std::strcmp(sqlite3_column_name(m_statement, c), name) == 0)
                return c;
        return -1;
    }
    qint64 integer(int c) const { return sqlite3_column_int64(m_statement, c); }
    double real(int c) const { return sqlite3_column_double(m_statement, c); }
    bool isNull(int c) const { return sqlite3_column_type(m_statement, c) == SQLITE_NULL; }
    // Passes the byte count to QString, so the text is not cut at an embedded NUL.
    QString text(int c) const
    {
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(m_statement, c)),
                                 sqlite3_column_bytes(m_statement, c));
    }
    std::optional<QString> optionalText(int c) const
    {
        // Only SQL NULL becomes nullopt. An empty text stays an empty QString.
        return isNull(c) ? std::nullopt : std::optional(text(c));
    }
    std::optional<QDate> date(int c) const
    {
        // A NULL column gives nullopt without parsing. Any other text is handed to the
        // repository's own date parser.
        return isNull(c) ? std::nullopt : DatabaseRepository::parseDateText(text(c));
    }

private:
    sqlite3_stmt* m_statement = nullptr;
};

// Resolves each column index once, then builds one Faktura per row. An unknown typ falls back to
// TypFaktury::faktura and an unknown stav to StavFaktury::vystavena. klientId goes through
// sqlite3_column_int64, which yields 0 for NULL.
QList<Faktura> bareFaktury()
{
    BareStatement s(kFakturySql, kFirmaId);
    const int id = s.column("id"), firma = s.column("firma_id"), cislo = s.column("cislo_faktury"),
              typ = s.column("typ"), klient = s.column("klient_id"), vystaveni = s.column("datum_vystaveni"),
              splatnosti = s.column("datum_splatnosti"), zdan = s.column("datum_zdan_plneni"),
              uhrazeni = s.column("datum_uhrazeni"), celkova = s.column("celkova_castka"),
              dph = s.column("dph_castka"), bez = s.column("bez_dph_castka"), mena = s.column("mena"),
              stav = s.column("stav"), poznamka = s.column("poznamka"),
              souvisejici = s.column("souvisejici_faktura_id"), variabilni = s.column("variabilni"),
              konstantni = s.column("konstantni"), zpusob = s.column("zpusob_platby");
    QList<Faktura> list;
    while (s.step()) {
        // souvisejiciFakturaId checks for NULL first, so a missing link stays nullopt instead of
        // becoming 0.
        list.append(Faktura{
            .id = s.integer(id),
            .firmaId = s.integer(firma),
            .cisloFaktury = s.text(cislo),
            .typ = TypFakturyInfo::fromRaw(s.text(typ)).value_or(TypFaktury::faktura),
            .klientId = s.integer(klient),
            .datumVystaveni = *s.date(vystaveni),
            .datumSplatnosti = *s.date(splatnosti),
            .datumZdanPlneni = s.date(zdan),
            .datumUhrazeni = s.date(uhrazeni),
            .celkovaCastka = s.real(celkova),
            .dphCastka = s.real(dph),
            .bezDphCastka = s.real(bez),
            .mena = s.text(mena),
            .stav = StavFakturyInfo::fromRaw(s.text(stav)).value_or(StavFaktury::vystavena),
            .poznamka = s.optionalText(poznamka),
            .souvisejiciFakturaId =
                s.isNull(souvisejici) ? std::nullopt : std::optional(s.integer(souvisejici)),
            .variabilni = s.optionalText(variabilni),
            .konstantni = s.optionalText(konstantni),
            .zpusobPlatby = s.optionalText(zpusob),
        });
    }
    return list;
}

// Only nazev is read as required text; every other text column maps NULL to nullopt.
QList<Klient> bareKlienti()
{
    BareStatement s(kKlientiSql, kFirmaId);
    const int id = s.column("id"), firma = s.column("firma_id"), nazev = s.column("nazev"),
              ico = s.column("ico"), dic = s.column("dic"), adresa = s.column("adresa"),
              mesto = s.column("mesto"), psc = s.column("psc"), email = s.column("email"),
              telefon = s.column("telefon"), poznamka = s.column("poznamka");
    QList<Klient> list;
    while (s.step()) {
        list.append(Klient{.id = s.integer(id),
                           .firmaId = s.integer(firma),
                           .nazev = s.text(nazev),
                           .ico = s.optionalText(ico),
                           .dic = s.optionalText(dic),
                           .adresa = s.optionalText(adresa),
                           .mesto = s.optionalText(mesto),
                           .psc = s.optionalText(psc),
                           .email = s.optionalText(email),
                           .telefon = s.optionalText(telefon),
                           .poznamka = s.optionalText(poznamka)});
    }
    return list;
}

// Called once per sampled invoice, each call preparing, binding and finalizing its own statement.
QList<PolozkaFaktury> barePolozky(qint64 fakturaId)
{
    BareStatement s(kPolozkySql, fakturaId);
    const int id = s.column("id"), faktura = s.column("faktura_id"), nazev = s.column("nazev"),
              pocet = s.column("pocet"), jednotka = s.column("jednotka"), cena = s.column("cena_bez_dph"),
              sazba = s.column("sazba_dph"), bez = s.column("celkem_bez_dph"),
              sDph = s.column("celkem_s_dph");
    QList<PolozkaFaktury> list;
    while (s.step()) {
        list.append(PolozkaFaktury{.id = s.integer(id),
                                   .fakturaId = s.integer(faktura),
                                   .nazev = s.text(nazev),
                                   .pocet = s.real(pocet),
                                   .jednotka = s.text(jednotka),
                                   .cenaBezDph = s.real(cena),
                                   .sazbaDph = s.real(sazba),
                                   .celkemBezDph = s.real(bez),
                                   .celkemSDph = s.real(sDph)});
    }
    return list;
}

// Reads the single aggregate row by column position, in the SELECT's order. pocet_faktur is read
// as an integer and the rest as reals. If no row comes back, the map stays empty.
QVariantMap bareStatistiky()
{
    BareStatement s(kStatistikySql, kFirmaId);
    QVariantMap map;
    if (s.step()) {
        map.insert(QStringLiteral("celkem_trzby"), s.real(0));
        map.insert(QStringLiteral("bez_dph"), s.real(1));
        map.insert(QStringLiteral("dph"), s.real(2));
        map.insert(QStringLiteral("pocet_faktur"), s.integer(3));
        map.insert(QStringLiteral("neuhrazene_celkem"), s.real(4));
        map.insert(QStringLiteral("uhrazene_celkem"), s.real(5));
    }
    return map;
}

// With 20 000 invoices the step is 20 000 / 100 = 200, giving ids 1, 201, …, 19 801: exactly 100
// ids. With 150 invoices the step is 1 and all 150 ids are read.
std::vector<qint64> sampleInvoiceIds()
{
    std::vector<qint64> ids;
    const qint64 step = redadoro::bench::kInvoiceCount / kItemReadsPerIteration;
    for (qint64 id = 1; id <= redadoro::bench::kInvoiceCount; id += step)
        ids.push_back(id);
    return ids;
}

// Times the repository call as the benchmark's own time and the bare loop beside it for the ratio.
template <typename Repository, typename Bare>
void compare(benchmark::State& state, Repository&& repositoryRead, Bare&& bareRead)
{
    // Both totals run over all iterations. Within an iteration the repository read always runs
    // first and the bare read right after, back to back.
    double repositorySeconds = 0.0;
    double bareSeconds = 0.0;
    for (auto _ : state) {
        const auto start = Clock::now();
        // DoNotOptimize keeps each result alive, so the compiler cannot drop either read.
        benchmark::DoNotOptimize(repositoryRead());
        const auto middle = Clock::now();
        benchmark::DoNotOptimize(bareRead());
        const auto end = Clock::now();
        const double repositoryTime = std::chrono::duration<double>(middle - start).count();
        repositorySeconds += repositoryTime;
        bareSeconds += std::chrono::duration<double>(end - middle).count();
        // Under UseManualTime this is the time Google Benchmark reports, so the benchmark's own
        // figure holds the repository read alone.
        state.SetIterationTime(repositoryTime);
    }
    // For example, 3.0 s of repository time against 2.0 s of bare time gives a ratio of 1.5. Zero
    // bare time reports 0 rather than dividing by zero.
    state.counters["ratio"] = bareSeconds > 0 ? repositorySeconds / bareSeconds : 0.0;
    // The mean bare time per iteration in milliseconds, for example 0.5 s over 250 iterations
    // gives 2 ms.
    state.counters["bare_ms"] =
        benchmark::Counter(bareSeconds * 1000.0 / double(state.iterations()), benchmark::Counter::kDefaults);
}

// The repository is constructed outside the timed loop, so its setup is not timed.
void BM_getFaktury(benchmark::State& state)
{
    DatabaseRepository repository;
    compare(
        state, [&] { return repository.getFaktury(kFirmaId); }, [] { return bareFaktury(); });
    // One extra untimed read after the loop supplies the row count, showing the size of the result
    // each iteration produced.
    state.counters["rows"] = double(repository.getFaktury(kFirmaId).size());
}

void BM_getStatistiky(benchmark::State& state)
{
    DatabaseRepository repository;
    compare(
        state, [&] { return repository.getStatistiky(kFirmaId); }, [] { return bareStatistiky(); });
}

void BM_getKlienti(benchmark::State& state)
{
    DatabaseRepository repository;
    compare(
        state, [&] { return repository.getKlienti(kFirmaId); }, [] { return bareKlienti(); });
    state.counters["rows"] = double(repository.getKlienti(kFirmaId).size());
}

// Both sides walk the same sampled ids and return the summed row count. That sum depends on every
// read, so DoNotOptimize keeps all of them.
void BM_getPolozkyFaktury(benchmark::State& state)
{
    DatabaseRepository repository;
    const std::vector<qint64> ids = sampleInvoiceIds();
    compare(
        state,
        [&] {
            qsizetype rows = 0;
            for (qint64 id : ids)
                rows += repository.getPolozkyFaktury(id).size();
            return rows;
        },
        [&] {
            qsizetype rows = 0;
            for (qint64 id : ids)
                rows += barePolozky(id).size();
            return rows;
        });
    // Records how many invoices each iteration read items for, so the per-invoice cost can be
    // derived from the reported time.
    state.counters["invoices"] = double(ids.size());
}

// Each benchmark reports the manually set time, in milliseconds.
BENCHMARK(BM_getFaktury)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_getStatistiky)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_getKlienti)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_getPolozkyFaktury)->UseManualTime()->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv)
{
    // Our own option first; the rest belongs to Google Benchmark.
    std::vector<char*> rest;
    // Takes out the --db option. Only what it leaves in rest reaches QCoreApplication and the
    // benchmark library.
    const QString source = redadoro::bench::takeDatabaseOption(argc, argv, rest);
    int restCount = int(rest.size());
    // QCoreApplication keeps a reference to restCount, which lives until main returns.
    QCoreApplication app(restCount, rest.data());

    QTemporaryDir scratch;
    // Hands the scratch path to openBenchmarkDatabase and stops with status 1 before any benchmark
    // runs if opening fails.
    if (!redadoro::bench::openBenchmarkDatabase(scratch.path(), source))
        return 1;

    // Consumes the benchmark flags left in rest; RunSpecifiedBenchmarks then runs those the flags
    // select.
    benchmark::Initialize(&restCount, rest.data());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Runs explicitly before return, so the shared database is reset while the scratch directory
    // and the application still exist; both are destroyed only when main returns.
    DatabaseManager::resetSharedForTesting();
    return 0;
}
