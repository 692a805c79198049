// The reports' period state, the report of a period, and the whole export of both filings through the
// scripted dialogs: the alerts that stop it, the proposed file name, the written file and its schema.

#include "ReportsFixture.h"
#include "ReportyViewModel.h"
#include "VatFilingReader.h"

#include "Log.h"
#include "ScriptedDialogs.h"
#include "TestMain.h"
#include "XmlSchemaCheck.h"

#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace reportstest;
using redadoro::test::elementAttributes;
using redadoro::test::FilingSchema;
using redadoro::test::schemaErrorsOfFile;
using Filing = ReportyViewModel::Filing;

namespace {
// The model takes today in its constructor; this fixed day sets its default year and the year
// picker's range in every test here.
const QDate kToday(2026, 5, 10);

// Returns an empty string when the file cannot be opened, so a missing file shows up as empty text
// in failure messages.
QString readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Sets the frequency first, then year and month; month 0 selects the whole year, which has no
// filing period.
void selectMonth(ReportyViewModel& model, int year, int month)
{
    model.setTaxFrequency(TaxPeriodFrequency::monthly);
    model.setSelectedYear(year);
    model.setSelectedMonth(month);
}

void selectQuarter(ReportyViewModel& model, int year, int quarter)
{
    model.setTaxFrequency(TaxPeriodFrequency::quarterly);
    model.setSelectedYear(year);
    model.setSelectedQuarter(quarter);
}

// Exports the filing of company 1 for the model's period, as its button on the screen does.
void exportFiling(ReportyViewModel& model, Filing filing)
{
    // Only kontrolniHlaseni has its own export; every other Filing value goes to exportMesicniDPH.
    if (filing == Filing::kontrolniHlaseni)
        model.exportKontrolniHlaseni(1);
    else
        model.exportMesicniDPH(1);
}

// Exports the filing of March 2026 of company 1, the save panel answering filing.xml in folder; returns
// that path.
QString exportMarch(Filing filing, const QTemporaryDir& folder, platform::ScriptedDialogs& dialogs)
{
    ReportyViewModel model(kToday);
    selectMonth(model, 2026, 3);
    const QString path = folder.filePath(QStringLiteral("filing.xml"));
    // The answer is queued before the export because the export opens the save panel itself; the
    // path is returned whether or not a file was written.
    dialogs.nextSavePanelReturns(path);
    exportFiling(model, filing);
    return path;
}

// Each filing is checked against its own schema: dphkh1 for the statement, dphdp3 for the return.
FilingSchema schemaOf(Filing filing)
{
    return filing == Filing::kontrolniHlaseni ? FilingSchema::dphkh1 : FilingSchema::dphdp3;
}

// One record of company 1 of the kind a table row names: an issued invoice ("vydana") of 1 000 Kč at
// 21 %, a received invoice ("prijata") or a deduction ("odpocet") of 100 Kč with 21 Kč VAT. A null
// zdanPlneni leaves the supply date out (a deduction has only the one date).
bool storeRecord(const QString& kind, const QDate& vystaveni, const QDate& zdanPlneni)
{
    // An invalid QDate, such as the default-constructed ones in the data tables, becomes no supply
    // date.
    const std::optional<QDate> supply = zdanPlneni.isValid() ? std::optional(zdanPlneni) : std::nullopt;
    DatabaseRepository repository;
    if (kind == QLatin1String("vydana"))
        return storeFaktura(QStringLiteral("1"), vystaveni, 1000, 21, supply) > 0;
    // FP-1 and Dodavatel are the names the alerts quote for this record in the spoiled-records
    // test.
    if (kind == QLatin1String("prijata")) {
        return repository.addPrijataFaktura(PrijataFaktura{.firmaId = 1,
                                                           .dodavatelNazev = QStringLiteral("Dodavatel"),
                                                           .cisloDokladu = QStringLiteral("FP-1"),
                                                           .datumVystaveni = vystaveni,
                                                           .datumZdanPlneni = supply,
                                                           .celkovaCastka = 121,
                                                           .dphCastka = 21,
                                                           .bezDphCastka = 100}) > 0;
    }
    // Any kind other than vydana or prijata stores a deduction dated at vystaveni; zdanPlneni is
    // ignored for it.
    return repository.addDphOdpocet(DphOdpocetPolozka{
               .firmaId = 1, .datumPlneni = vystaveni, .zakladCastka = 100, .dphCastka = 21}) > 0;
}
} // namespace

class TestReportyViewModel : public QObject
{
    Q_OBJECT

private slots:
    void init() { startWithFreshDatabase(); }

    // Quarter boundaries: 1 April starts quarter 2, 30 September still ends quarter 3, and 31
    // December is quarter 4.
    void startsWithTheCurrentYearAndQuarter_data()
    {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<int>("quarter");
        QTest::newRow("15 February") << QDate(2026, 2, 15) << 1;
        QTest::newRow("1 April") << QDate(2026, 4, 1) << 2;
        QTest::newRow("30 September") << QDate(2026, 9, 30) << 3;
        QTest::newRow("31 December") << QDate(2026, 12, 31) << 4;
    }
    void startsWithTheCurrentYearAndQuarter()
    {
        QFETCH(QDate, today);
        QFETCH(int, quarter);
        // A new model is monthly on the whole year (month 0) with today's quarter preselected, and
        // it holds no data until loaded.
        const ReportyViewModel model(today);
        QCOMPARE(model.selectedYear(), today.year());
        QCOMPARE(model.selectedQuarter(), quarter);
        QCOMPARE(model.selectedMonth(), 0);
        QCOMPARE(model.taxFrequency(), TaxPeriodFrequency::monthly);
        QVERIFY(model.monthlyData().isEmpty() && model.reportStats().isEmpty());
    }

    // The rows are consistent with these rules. In monthly mode, month 0 spans 1–12, is labelled
    // celorocni and has no filing period, while any other month spans only itself and is
    // zero-padded in the label. In quarterly mode the month is ignored, quarter q spans 3q − 2 to
    // 3q (3 gives 7–9) and is labelled Qq. A quarter outside 1–4 falls back to the whole year but
    // keeps its label and has no filing period.
    void periodRules_data()
    {
        QTest::addColumn<bool>("quarterly");
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("quarter");
        QTest::addColumn<int>("firstMonth");
        QTest::addColumn<int>("lastMonth");
        QTest::addColumn<QString>("label");
        QTest::addColumn<bool>("filing");
        QTest::newRow("whole year") << false << 0 << 3 << 1 << 12 << "celorocni" << false;
        QTest::newRow("July") << false << 7 << 3 << 7 << 7 << "07" << true;
        QTest::newRow("March") << false << 3 << 1 << 3 << 3 << "03" << true;
        QTest::newRow("third quarter") << true << 5 << 3 << 7 << 9 << "Q3" << true;
        QTest::newRow("second quarter") << true << 0 << 2 << 4 << 6 << "Q2" << true;
        QTest::newRow("no such quarter") << true << 0 << 5 << 1 << 12 << "Q5" << false;
    }
    void periodRules()
    {
        QFETCH(bool, quarterly);
        QFETCH(int, month);
        QFETCH(int, quarter);
        QFETCH(int, firstMonth);
        QFETCH(int, lastMonth);
        QFETCH(QString, label);
        QFETCH(bool, filing);
        ReportyViewModel model(kToday);
        model.setTaxFrequency(quarterly ? TaxPeriodFrequency::quarterly : TaxPeriodFrequency::monthly);
        // Each row sets both month and quarter, so the test shows which one the chosen frequency
        // ignores.
        model.setSelectedMonth(month);
        model.setSelectedQuarter(quarter);
        QCOMPARE(model.monthRangeForCurrentSelection(), std::make_pair(firstMonth, lastMonth));
        QCOMPARE(model.periodLabelForFilename(), label);
        const std::optional<VatPeriod> period = model.filingPeriod();
        QCOMPARE(period.has_value(), filing);
        if (period) {
            // A filing period carries only the unit of its frequency; the other field is 0.
            QCOMPARE(period->month, quarterly ? 0 : month);
            QCOMPARE(period->quarter, quarterly ? quarter : 0);
        }
    }

    void monthNamesAndModes()
    {
        // Month names are 1-based, with an empty string outside 1–12. fromRaw matches the raw text
        // case-sensitively, so Monthly is rejected.
        QCOMPARE(ReportyViewModel::monthName(1), QStringLiteral("leden"));
        QCOMPARE(ReportyViewModel::monthName(12), QStringLiteral("prosinec"));
        QCOMPARE(ReportyViewModel::monthName(0), QString());
        QCOMPARE(ReportyViewModel::monthName(13), QString());
        QCOMPARE(TaxPeriodFrequencyInfo::displayName(TaxPeriodFrequency::quarterly),
                 QStringLiteral("Čtvrtletně"));
        QCOMPARE(TaxPeriodFrequencyInfo::fromRaw(QStringLiteral("monthly")), TaxPeriodFrequency::monthly);
        QCOMPARE(TaxPeriodFrequencyInfo::fromRaw(QStringLiteral("Monthly")), std::nullopt);
    }

    void yearPickerOffersTheCurrentAndEarliestYears_data()
    {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QDate>("oldestInvoice");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("last");
        // The offered years are consistent with a range from the earlier of 2020 and the oldest
        // record's year to the later of 2030 and next year. So 2026 gives 2020–2030, 2031 gives
        // 2020–2032, and a 2017 invoice pulls the start back to 2017.
        QTest::newRow("now") << kToday << QDate() << 2020 << 2030;
        QTest::newRow("after 2030") << QDate(2031, 1, 5) << QDate() << 2020 << 2032;
        QTest::newRow("older data") << kToday << QDate(2017, 6, 1) << 2017 << 2030;
    }
    void yearPickerOffersTheCurrentAndEarliestYears()
    {
        QFETCH(QDate, today);
        QFETCH(QDate, oldestInvoice);
        QFETCH(int, first);
        QFETCH(int, last);
        if (oldestInvoice.isValid())
            storeFaktura(QStringLiteral("OLD"), oldestInvoice, 100);
        ReportyViewModel model(today);
        // offeredYearsChanged fires only when a load moves the range away from the one the
        // constructor set, so with no older invoice the count stays 0.
        QSignalSpy changed(&model, &ReportyViewModel::offeredYearsChanged);
        model.loadReporty(1);
        QCOMPARE(changed.size(), oldestInvoice.isValid() ? 1 : 0);
        const QList<int> years = model.offeredYears();
        QCOMPARE(years.first(), first);
        QCOMPARE(years.last(), last);
        // The range has no gaps: its size equals last − first + 1.
        QCOMPARE(years.size(), last - first + 1);
        QVERIFY(years.contains(today.year()));
    }

    void yearPickerReachesTheEarliestRecordOfAnyKind_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QDate>("vystaveni");
        QTest::addColumn<QDate>("zdanPlneni");
        QTest::addColumn<int>("first");
        // The start year follows the earliest date among company 1's issued invoices, received
        // invoices and deductions, supply dates included. A received invoice issued 5 January 2020
        // but supplied 30 December 2019 starts the range in 2019, and an issued one supplied in
        // 2017 starts it in 2017. A record later than 2020 leaves the 2020 floor in place.
        QTest::newRow("received invoice") << "prijata" << QDate(2018, 5, 1) << QDate() << 2018;
        QTest::newRow("received invoice supplied a year earlier")
            << "prijata" << QDate(2020, 1, 5) << QDate(2019, 12, 30) << 2019;
        QTest::newRow("deduction") << "odpocet" << QDate(2016, 3, 1) << QDate() << 2016;
        QTest::newRow("issued invoice supplied a year earlier")
            << "vydana" << QDate(2020, 1, 5) << QDate(2017, 12, 31) << 2017;
        QTest::newRow("received invoice of a later year")
            << "prijata" << QDate(2024, 5, 1) << QDate() << 2020;
    }
    void yearPickerReachesTheEarliestRecordOfAnyKind()
    {
        QFETCH(QString, kind);
        QFETCH(QDate, vystaveni);
        QFETCH(QDate, zdanPlneni);
        QFETCH(int, first);
        DatabaseRepository repository;
        QVERIFY(storeRecord(kind, vystaveni, zdanPlneni));
        // Another company's older records play no part.
        const qint64 druhaId = repository.addFirma(Firma{.nazev = QStringLiteral("Druhá firma")});
        QVERIFY(druhaId > 1);
        QVERIFY(
            repository.addDphOdpocet(DphOdpocetPolozka{
                .firmaId = druhaId, .datumPlneni = QDate(2010, 1, 1), .zakladCastka = 100, .dphCastka = 21}) >
            0);
        ReportyViewModel model(kToday);
        model.loadReporty(1);
        QCOMPARE(model.offeredYears().first(), first);
        // The end stays at 2030 because kToday's year plus one is below it.
        QCOMPARE(model.offeredYears().last(), 2030);
    }

    void filingReadsTakeThePeriodOfTheDecidingDate_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QDate>("vystaveni");
        QTest::addColumn<QDate>("zdanPlneni");
        QTest::addColumn<bool>("taken");
        // The period is March 2026.
        QTest::newRow("issued in, supplied before")
            << "vydana" << QDate(2026, 3, 5) << QDate(2026, 2, 27) << false;
        QTest::newRow("issued in, supplied after")
            << "vydana" << QDate(2026, 3, 31) << QDate(2026, 4, 1) << false;
        QTest::newRow("issued before, supplied in")
            << "vydana" << QDate(2026, 2, 27) << QDate(2026, 3, 1) << true;
        QTest::newRow("issued after, supplied in")
            << "vydana" << QDate(2026, 4, 2) << QDate(2026, 3, 31) << true;
        QTest::newRow("issued in, no supply date") << "vydana" << QDate(2026, 3, 31) << QDate() << true;
        QTest::newRow("issued before, no supply date") << "vydana" << QDate(2026, 2, 28) << QDate() << false;
        QTest::newRow("received in, supplied before")
            << "prijata" << QDate(2026, 3, 2) << QDate(2026, 2, 28) << false;
        QTest::newRow("received in, supplied after")
            << "prijata" << QDate(2026, 3, 30) << QDate(2026, 4, 1) << false;
        QTest::newRow("received before, supplied in")
            << "prijata" << QDate(2026, 2, 20) << QDate(2026, 3, 1) << true;
        QTest::newRow("received in, no supply date") << "prijata" << QDate(2026, 3, 1) << QDate() << true;
        QTest::newRow("received after, no supply date") << "prijata" << QDate(2026, 4, 1) << QDate() << false;
        QTest::newRow("deduction before") << "odpocet" << QDate(2026, 2, 28) << QDate() << false;
        QTest::newRow("deduction first day") << "odpocet" << QDate(2026, 3, 1) << QDate() << true;
        QTest::newRow("deduction last day") << "odpocet" << QDate(2026, 3, 31) << QDate() << true;
        QTest::newRow("deduction after") << "odpocet" << QDate(2026, 4, 1) << QDate() << false;
    }
    void filingReadsTakeThePeriodOfTheDecidingDate()
    {
        QFETCH(QString, kind);
        QFETCH(QDate, vystaveni);
        QFETCH(QDate, zdanPlneni);
        QFETCH(bool, taken);
        DatabaseRepository repository;
        QVERIFY(storeRecord(kind, vystaveni, zdanPlneni));
        // The reader is exercised on its own, with no view model or dialog, and returns the three
        // record lists of the company for the period.
        VatFilingReader reader(repository);
        // Only the month is given, so the quarter keeps its default.
        const VatPeriodRecords records = reader.read(1, VatPeriod{.year = 2026, .month = 3});
        QCOMPARE(records.vydane.size(), kind == QLatin1String("vydana") && taken ? 1 : 0);
        QCOMPARE(records.prijate.size(), kind == QLatin1String("prijata") && taken ? 1 : 0);
        QCOMPARE(records.odpocty.size(), kind == QLatin1String("odpocet") && taken ? 1 : 0);
    }

    void advanceInvoicesAndProformasAreNotRead()
    {
        // Advance and proforma invoices of the period are not read for the filings, although the
        // report's sums do count a proforma.
        storeFaktura(QStringLiteral("Z"), QDate(2026, 3, 2), 1000, 21, std::nullopt, TypFaktury::zaloha);
        storeFaktura(QStringLiteral("P"), QDate(2026, 3, 2), 1000, 21, std::nullopt, TypFaktury::proforma);
        storeFaktura(QStringLiteral("F"), QDate(2026, 3, 2), 1000);
        DatabaseRepository repository;
        VatFilingReader reader(repository);
        const VatPeriodRecords records = reader.read(1, VatPeriod{.year = 2026, .month = 3});
        QCOMPARE(records.vydane.size(), 1);
        QCOMPARE(records.vydane.first().faktura.cisloFaktury, QStringLiteral("F"));
    }

    void reportSumsTheIssueMonthsOfThePeriod()
    {
        // The report sums by issue month only, and only for the months of the selected period. Q2
        // 2026 takes A (1210 in April), cancelled C (242 in May) and proforma B (121 in June). It
        // does not take D, issued in December 2025 though supplied in April, nor E of July, whose
        // month shows 0. Totals: 1210 + 242 + 121 = 1573, bases 1000 + 200 + 100 = 1300, VAT 273,
        // three invoices.
        storeFaktura(QStringLiteral("A"), QDate(2026, 4, 3), 1000); // 1210
        storeFaktura(QStringLiteral("B"), QDate(2026, 6, 30), 100, 21, std::nullopt, TypFaktury::proforma);
        storeFaktura(QStringLiteral("C"), QDate(2026, 5, 2), 200, 21, std::nullopt, TypFaktury::faktura,
                     StavFaktury::zrusena);
        storeFaktura(QStringLiteral("D"), QDate(2025, 12, 31), 5000, 21, QDate(2026, 4, 1)); // not counted
        storeFaktura(QStringLiteral("E"), QDate(2026, 7, 1), 5000);                          // outside

        ReportyViewModel model(kToday);
        selectQuarter(model, 2026, 2);
        QSignalSpy changed(&model, &ReportyViewModel::reportChanged);
        model.loadReporty(1);
        QCOMPARE(changed.size(), 1);
        QCOMPARE(model.monthlyData().size(), 12);
        QCOMPARE(model.monthlyData().at(3).month, QStringLiteral("duben"));
        QCOMPARE(model.monthlyData().at(3).amount, 1210.0);
        QCOMPARE(model.monthlyData().at(4).amount, 242.0);
        QCOMPARE(model.monthlyData().at(5).amount, 121.0);
        QCOMPARE(model.monthlyData().at(6).amount, 0.0);
        QCOMPARE(model.reportStats().value("celkem_trzby").toDouble(), 1573.0);
        QCOMPARE(model.reportStats().value("bez_dph").toDouble(), 1300.0);
        QCOMPARE(model.reportStats().value("dph").toDouble(), 273.0);
        QCOMPARE(model.reportStats().value("pocet_faktur").toLongLong(), qint64(3));
        // None of them is paid: as on the dashboard, whatever is not paid is unpaid.
        QCOMPARE(model.reportStats().value("neuhrazene_celkem").toDouble(), 1573.0);
        QCOMPARE(model.reportStats().value("uhrazene_celkem").toDouble(), 0.0);
        // The stats hold exactly these six keys.
        QCOMPARE(model.reportStats().size(), 6);

        // A new selection changes nothing until the next load.
        model.setSelectedYear(2025);
        QCOMPARE(model.reportStats().value("pocet_faktur").toLongLong(), qint64(3));
    }

    void reportSplitsThePeriodIntoUnpaidAndPaid()
    {
        // For March 2026, paid invoice 1 gives 1210. The unpaid ones are invoice 2 at 6763.39 +
        // 1420.3119 = 8183.7019 and the sent invoice 3 at 121, together 8304.7019, kept unrounded
        // as a double. The total is 9514.7019. February's paid invoice 4 and April's invoice 5
        // fall outside.
        storeFaktura(QStringLiteral("1"), QDate(2026, 3, 2), 1000, 21, std::nullopt, TypFaktury::faktura,
                     StavFaktury::uhrazena);                           // 1 210
        storeFaktura(QStringLiteral("2"), QDate(2026, 3, 9), 6763.39); // 8 183,70
        storeFaktura(QStringLiteral("3"), QDate(2026, 3, 20), 100, 21, std::nullopt, TypFaktury::faktura,
                     StavFaktury::odeslana); // 121
        storeFaktura(QStringLiteral("4"), QDate(2026, 2, 27), 5000, 21, std::nullopt, TypFaktury::faktura,
                     StavFaktury::uhrazena);                        // February: outside
        storeFaktura(QStringLiteral("5"), QDate(2026, 4, 1), 3000); // April: outside

        ReportyViewModel model(kToday);
        selectMonth(model, 2026, 3);
        model.loadReporty(1);
        QCOMPARE(model.reportStats().value("neuhrazene_celkem").typeId(), QMetaType::Double);
        QCOMPARE(model.reportStats().value("neuhrazene_celkem").toDouble(), 8304.7019);
        QCOMPARE(model.reportStats().value("uhrazene_celkem").toDouble(), 1210.0);
        QCOMPARE(model.reportStats().value("celkem_trzby").toDouble(), 9514.7019);
    }

    void companyWithoutInvoicesGivesTwelveZeroMonths()
    {
        // With no invoices there are still twelve months, all at 0, and the count is stored as a
        // qint64 even when it is 0.
        ReportyViewModel model(kToday);
        model.loadReporty(1);
        QCOMPARE(model.monthlyData().size(), 12);
        for (const auto& month : model.monthlyData())
            QCOMPARE(month.amount, 0.0);
        QCOMPARE(model.reportStats().value("pocet_faktur").typeId(), QMetaType::LongLong);
        QCOMPARE(model.reportStats().value("celkem_trzby").toDouble(), 0.0);
    }

    void filingsStopWithACzechAlert_data()
    {
        QTest::addColumn<int>("situation");
        QTest::addColumn<int>("filing");
        QTest::addColumn<int>("style");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("fragment");
        const int kh = int(Filing::kontrolniHlaseni);
        const int dp = int(Filing::priznaniDph);
        const int info = int(platform::AlertStyle::information);
        const int warn = int(platform::AlertStyle::warning);
        // Each situation number picks one change to a ready company or its records in the switch
        // of the test. Every row expects one alert of the given style and title whose message
        // contains the fragment. An empty fragment, as in the proforma row, matches any message.
        QTest::newRow("whole year, statement") << 0 << kh << info << "Vyberte měsíc nebo čtvrtletí"
                                               << "za měsíc nebo za čtvrtletí";
        QTest::newRow("whole year, return") << 0 << dp << info << "Vyberte měsíc nebo čtvrtletí"
                                            << "za měsíc nebo za čtvrtletí";
        QTest::newRow("no such company") << 1 << kh << warn << "Nenalezena žádná firma"
                                         << "nelze vytvořit kontrolní hlášení.";
        QTest::newRow("no such company, return") << 1 << dp << warn << "Nenalezena žádná firma"
                                                 << "nelze vytvořit přiznání k DPH.";
        QTest::newRow("no tax office") << 2 << dp << warn << "Chybí údaje pro finanční úřad"
                                       << "Údaje pro finanční úřad";
        QTest::newRow("no person type") << 3 << kh << warn << "Chybí údaje pro finanční úřad"
                                        << "typ daňového subjektu";
        QTest::newRow("bad office code") << 4 << dp << warn << "Neplatné údaje pro finanční úřad"
                                         << "3 číslice";
        QTest::newRow("no DIČ") << 5 << dp << warn << "Chybí DIČ firmy"
                                << "DIČ: 8 až 10 číslic, s CZ na začátku, nebo bez něj.";
        QTest::newRow("legal person, quarterly statement") << 6 << kh << info << "Kontrolní hlášení za měsíc"
                                                           << "za každý měsíc";
        QTest::newRow("empty period")
            << 7 << dp << info << "Žádná data pro vybrané období"
            << "Pro zvolený rok a měsíc nejsou v systému žádné vydané ani přijaté faktury s DPH.";
        QTest::newRow("other rate") << 8 << kh << warn << "Nepodporovaná sazba DPH"
                                    << "Faktura R-15";
        QTest::newRow("only a proforma") << 9 << dp << info << "Žádná data pro vybrané období"
                                         << "";
        QTest::newRow("DIČ too short") << 10 << dp << warn << "Chybí DIČ firmy"
                                       << "DIČ: 8 až 10 číslic, s CZ na začátku, nebo bez něj.";
        QTest::newRow("only an advance invoice")
            << 11 << kh << info << "Žádná data pro vybrané období"
            << "Pro zvolený rok a měsíc nejsou v systému žádné vydané ani přijaté faktury s DPH.\n\n"
               "Vynechána 1 zálohová faktura: DPH ze zálohy vzniká až s její úhradou a daňové doklady k "
               "přijatým platbám Redadoro do podání nezahrnuje.";
    }
    void filingsStopWithACzechAlert()
    {
        QFETCH(int, situation);
        QFETCH(int, filing);
        QFETCH(int, style);
        QFETCH(QString, title);
        QFETCH(QString, fragment);
        storeReadyFirma();
        Firma firma = readyFirma();
        ReportyViewModel model(kToday);
        // Q1 2026 is the default period, where the February records fall; situation 0 switches to
        // the whole year instead.
        selectQuarter(model, 2026, 1);
        qint64 firmaId = 1;
        switch (situation) {
        case 0: selectMonth(model, 2026, 0); break;
        // No company has id 99.
        case 1: firmaId = 99; break;
        case 2: firma.cUfo = QString(); break;
        case 3: firma.typDs = std::nullopt; break;
        // A letter in the office code makes it invalid rather than missing.
        case 4: firma.cUfo = QStringLiteral("45A"); break;
        case 5: firma.dic = std::nullopt; break;
        // Type P stops a quarterly statement with an information alert asking for a monthly one.
        case 6: firma.typDs = QStringLiteral("P"); break;
        // A 15 % rate on an issued invoice's item is refused with a warning that names the
        // invoice.
        case 8: storeFaktura(QStringLiteral("R-15"), QDate(2026, 2, 1), 1000, 15); break;
        case 9:
            storeFaktura(QStringLiteral("PF"), QDate(2026, 2, 1), 1000, 21, std::nullopt,
                         TypFaktury::proforma);
            break;
        case 10: firma.dic = QStringLiteral("CZ12"); break;
        case 11:
            storeFaktura(QStringLiteral("ZF"), QDate(2026, 2, 1), 1000, 21, std::nullopt, TypFaktury::zaloha);
            break;
        default: break;
        }
        // The modified copy is written over the ready company stored above, so each situation
        // changes only its one field.
        DatabaseRepository().updateFirma(1, firma);
        // Situations 7, 8, 9 and 11 need a period without an ordinary invoice, so the valid OK-1
        // is stored only in the other situations.
        if (situation != 7 && situation != 8 && situation != 9 && situation != 11)
            storeFaktura(QStringLiteral("OK-1"), QDate(2026, 2, 1), 1000);

        platform::ScriptedDialogs dialogs;
        QTemporaryDir folder;
        // A save answer is queued anyway, so an export that went on would leave filing.xml behind;
        // the last check rules that out.
        dialogs.nextSavePanelReturns(folder.filePath(QStringLiteral("filing.xml")));
        if (Filing(filing) == Filing::kontrolniHlaseni)
            model.exportKontrolniHlaseni(firmaId);
        else
            model.exportMesicniDPH(firmaId);
        QCOMPARE(dialogs.alerts().size(), 1);
        QCOMPARE(int(dialogs.alerts().first().style), style);
        QCOMPARE(dialogs.alerts().first().title, title);
        QVERIFY2(dialogs.alerts().first().message.contains(fragment),
                 qPrintable(dialogs.alerts().first().message));
        QVERIFY(dialogs.savePanels().isEmpty());
        QVERIFY(!QFile::exists(folder.filePath(QStringLiteral("filing.xml"))));
    }

    // A record of the period whose stored amount the filings cannot carry (beyond 999 999 999 999,99 Kč
    // either way, or not finite) or cannot read at all stops both filings: no file, an alert naming it,
    // never a success. The same records outside the period stop nothing.
    void recordsThatCannotBeReadStopTheFiling_data()
    {
        QTest::addColumn<int>("filing");
        QTest::addColumn<QByteArray>("spoiler"); // SQL that spoils a record of February 2026
        QTest::addColumn<QString>("name");       // how the alert names it; empty: the filing is saved
        const int kh = int(Filing::kontrolniHlaseni);
        const int dp = int(Filing::priznaniDph);
        // Amounts past 999 999 999 999,99 Kč: a base of 10^15 with its VAT and total.
        const QByteArray velka = "UPDATE faktury SET celkova_castka = 1.21e15, dph_castka = 2.1e14, "
                                 "bez_dph_castka = 1e15 WHERE cislo_faktury = 'VELKA'";
        QTest::newRow("invoice of 1,21 × 10^15 Kč, return") << dp << velka << "faktura VELKA";
        QTest::newRow("invoice of 1,21 × 10^15 Kč, statement") << kh << velka << "faktura VELKA";
        // In the SQL, 9e999 overflows the double range and is stored as infinity; -9e999 gives
        // minus infinity.
        QTest::newRow("infinite invoice, return")
            << dp << QByteArray("UPDATE faktury SET celkova_castka = 9e999 WHERE cislo_faktury = 'VELKA'")
            << "faktura VELKA";
        QTest::newRow("infinite invoice, statement")
            << kh << QByteArray("UPDATE faktury SET dph_castka = -9e999 WHERE cislo_faktury = 'VELKA'")
            << "faktura VELKA";
        // A text value where a number is stored cannot be read as an amount.
        QTest::newRow("text amount of an invoice")
            << dp << QByteArray("UPDATE faktury SET bez_dph_castka = 'tisíc' WHERE cislo_faktury = 'VELKA'")
            << "faktura VELKA";
        QTest::newRow("infinite item")
            << kh
            << QByteArray("UPDATE polozky_faktury SET celkem_s_dph = 9e999 WHERE faktura_id = "
                          "(SELECT id FROM faktury WHERE cislo_faktury = 'VELKA')")
            << "faktura VELKA";
        // No WHERE clause is needed because this received invoice is the only one in the database;
        // the same holds for the deduction below.
        QTest::newRow("received invoice of 10^15 Kč")
            << dp << QByteArray("UPDATE prijate_faktury SET bez_dph_castka = 1e15")
            << "přijatá faktura FP-1 (Dodavatel)";
        // The deduction is named by its date in dd.MM.yyyy form.
        QTest::newRow("infinite deduction") << kh << QByteArray("UPDATE dph_odpocty SET dph_castka = 9e999")
                                            << "odpočet DPH ze dne 01.02.2026";
        // Moving VELKA to April with no supply date takes it out of February, so the export must
        // succeed despite the infinite total.
        QTest::newRow("invoice of another period")
            << dp
            << QByteArray("UPDATE faktury SET celkova_castka = 9e999, datum_vystaveni = '2026-04-01', "
                          "datum_zdan_plneni = NULL WHERE cislo_faktury = 'VELKA'")
            << "";
    }
    void recordsThatCannotBeReadStopTheFiling()
    {
        QFETCH(int, filing);
        QFETCH(QByteArray, spoiler);
        QFETCH(QString, name);
        storeReadyFirma();
        // All four records fall in February 2026, the period exported below: two issued invoices,
        // a received invoice and a deduction.
        storeFaktura(QStringLiteral("OK-1"), QDate(2026, 2, 1), 1000);
        storeFaktura(QStringLiteral("VELKA"), QDate(2026, 2, 3), 1000);
        QVERIFY(storeRecord(QStringLiteral("prijata"), QDate(2026, 2, 1), QDate()));
        QVERIFY(storeRecord(QStringLiteral("odpocet"), QDate(2026, 2, 1), QDate()));
        // The spoiling SQL runs after the records exist and goes straight to the connection, so
        // the repository's own checks never see these values.
        exec(spoiler);

        ReportyViewModel model(kToday);
        selectMonth(model, 2026, 2);
        platform::ScriptedDialogs dialogs;
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("filing.xml"));
        dialogs.nextSavePanelReturns(path);
        exportFiling(model, Filing(filing));
        QCOMPARE(dialogs.alerts().size(), 1);
        const auto alert = dialogs.alerts().first();
        // An empty name marks the out-of-period row, which must save the file and show the
        // completion alert.
        if (name.isEmpty()) {
            QCOMPARE(alert.title, QStringLiteral("Export dokončen"));
            QVERIFY(QFile::exists(path));
            return;
        }
        QCOMPARE(int(alert.style), int(platform::AlertStyle::warning));
        QCOMPARE(alert.title, QStringLiteral("Podání nelze vytvořit"));
        // The message is matched whole, with no-break spaces in the amount, and names the one
        // spoiled record after the bullet.
        QCOMPARE(
            alert.message,
            QStringLiteral("Tento doklad období má uloženou částku nebo datum, které nelze přečíst, nebo "
                           "částku přes 999\u00A0999\u00A0999\u00A0999,99\u00A0Kč. Podání by ho "
                           "nezapočítalo, proto se nevytváří:\n• ") +
                name);
        // No success wording may appear in the warning.
        QVERIFY(!alert.message.contains(QStringLiteral("úspěšně")));
        QVERIFY(dialogs.savePanels().isEmpty());
        QVERIFY(!QFile::exists(path));
    }

    // The report of the period sums the invoices it can read; one it cannot is left out of the sums and
    // the count alike, as from the list.
    void reportLeavesOutAnInvoiceItCannotRead()
    {
        // In March 2026, VELKA at 1.21 × 10^15 and NEKONECNA at infinity are dropped. That leaves
        // A (1210) and B (121): a total of 1331, a base of 1100, VAT of 231 and two invoices, all
        // in chart index 2.
        storeFaktura(QStringLiteral("A"), QDate(2026, 3, 2), 1000);
        storeFaktura(QStringLiteral("VELKA"), QDate(2026, 3, 3), 1000);
        storeFaktura(QStringLiteral("NEKONECNA"), QDate(2026, 3, 4), 1000);
        storeFaktura(QStringLiteral("B"), QDate(2026, 3, 5), 100);
        exec("UPDATE faktury SET celkova_castka = 1.21e15, dph_castka = 2.1e14, bez_dph_castka = 1e15 "
             "WHERE cislo_faktury = 'VELKA'");
        exec("UPDATE faktury SET celkova_castka = 9e999 WHERE cislo_faktury = 'NEKONECNA'");
        ReportyViewModel model(kToday);
        selectMonth(model, 2026, 3);
        model.loadReporty(1);
        QCOMPARE(model.monthlyData().at(2).amount, 1331.0);
        QCOMPARE(model.reportStats().value("celkem_trzby").toDouble(), 1331.0);
        QCOMPARE(model.reportStats().value("bez_dph").toDouble(), 1100.0);
        QCOMPARE(model.reportStats().value("dph").toDouble(), 231.0);
        QCOMPARE(model.reportStats().value("pocet_faktur").toLongLong(), qint64(2));
    }

    void bothFilingsAreSavedAndPassTheSchema_data()
    {
        QTest::addColumn<int>("filing");
        QTest::addColumn<bool>("quarterly");
        QTest::addColumn<QString>("suggestedName");
        QTest::addColumn<QString>("successMessage");
        // The proposed file name is the filing's prefix, the year and the period label: 03 for
        // March, Q1 for the first quarter.
        QTest::newRow("statement, March")
            << int(Filing::kontrolniHlaseni) << false << "kontrolni_hlaseni_2026_03.xml"
            << "Kontrolní hlášení bylo úspěšně uloženo jako XML.";
        QTest::newRow("statement, quarter")
            << int(Filing::kontrolniHlaseni) << true << "kontrolni_hlaseni_2026_Q1.xml"
            << "Kontrolní hlášení bylo úspěšně uloženo jako XML.";
        QTest::newRow("return, March") << int(Filing::priznaniDph) << false << "dph_2026_03.xml"
                                       << "Přiznání k DPH bylo úspěšně uloženo jako XML.";
        QTest::newRow("return, quarter") << int(Filing::priznaniDph) << true << "dph_2026_Q1.xml"
                                         << "Přiznání k DPH bylo úspěšně uloženo jako XML.";
    }
    void bothFilingsAreSavedAndPassTheSchema()
    {
        QFETCH(int, filing);
        QFETCH(bool, quarterly);
        QFETCH(QString, suggestedName);
        QFETCH(QString, successMessage);
        storeReadyFirma();
        storeFaktura(QStringLiteral("2026001"), QDate(2026, 3, 2), 20000);
        storeFaktura(QStringLiteral("2026002"), QDate(2026, 3, 5), 2000, 12);
        // Issued in February, supplied in March: it belongs to March.
        storeFaktura(QStringLiteral("2026003"), QDate(2026, 2, 27), 1000, 21, QDate(2026, 3, 1));
        DatabaseRepository repository;
        // A received invoice of 20 000 + 4 200 VAT supplied on 2 March, followed by a deduction of
        // 100 + 21 on 9 March. The angle brackets in its number must survive writing and reading
        // the XML.
        repository.addPrijataFaktura(PrijataFaktura{.dodavatelNazev = QStringLiteral("Dodavatel"),
                                                    .dodavatelDic = QStringLiteral("CZ87654321"),
                                                    .cisloDokladu = QStringLiteral("FP<1>"),
                                                    .datumVystaveni = QDate(2026, 2, 28),
                                                    .datumZdanPlneni = QDate(2026, 3, 2),
                                                    .celkovaCastka = 24200,
                                                    .dphCastka = 4200,
                                                    .bezDphCastka = 20000});
        repository.addDphOdpocet(
            DphOdpocetPolozka{.datumPlneni = QDate(2026, 3, 9), .zakladCastka = 100, .dphCastka = 21});

        // Q1 2026 holds the same records as March, so both modes expect the same sums.
        ReportyViewModel model(kToday);
        if (quarterly)
            selectQuarter(model, 2026, 1);
        else
            selectMonth(model, 2026, 3);
        platform::ScriptedDialogs dialogs;
        QTemporaryDir folder;
        const QString path = folder.filePath(suggestedName);
        dialogs.nextSavePanelReturns(path);
        // Collects the log lines written during the export.
        redadoro::LogCapture log;
        exportFiling(model, Filing(filing));

        // Exactly one save panel proposed the expected name, and exactly one completion alert
        // followed.
        QCOMPARE(dialogs.savePanels().size(), 1);
        QCOMPARE(dialogs.savePanels().first().suggestedName, suggestedName);
        QCOMPARE(dialogs.alerts().size(), 1);
        QCOMPARE(dialogs.alerts().first().title, QStringLiteral("Export dokončen"));
        QCOMPARE(dialogs.alerts().first().message, successMessage);
        const QString errors = schemaErrorsOfFile(path, schemaOf(Filing(filing)));
        // On a schema error the failure message carries the errors and the whole file.
        QVERIFY2(errors.isEmpty(), qPrintable(errors + readFile(path)));
        const QString xml = readFile(path);
        const QXmlStreamAttributes vetaD = elementAttributes(xml, QStringLiteral("VetaD"));
        // VetaD carries ctvrt for a quarter and mesic for a month; the other attribute is absent
        // and reads as empty.
        QCOMPARE(vetaD.value("ctvrt").toString(), quarterly ? QStringLiteral("1") : QString());
        QCOMPARE(vetaD.value("mesic").toString(), quarterly ? QString() : QStringLiteral("3"));
        // The company's DIČ CZ8001011234 is written without its CZ.
        QCOMPARE(elementAttributes(xml, QStringLiteral("VetaP")).value("dic").toString(),
                 QStringLiteral("8001011234"));
        if (Filing(filing) == Filing::priznaniDph) {
            const QXmlStreamAttributes veta1 = elementAttributes(xml, QStringLiteral("Veta1"));
            // obrat23 is 20 000 + 1 000 at 21 %, and the 12 % invoice's 2 000 goes to obrat5.
            // pln23 is the received 20 000 plus the deduction's 100, giving 20 100.
            QCOMPARE(veta1.value("obrat23").toString(), QStringLiteral("21000"));
            QCOMPARE(veta1.value("obrat5").toString(), QStringLiteral("2000"));
            QCOMPARE(elementAttributes(xml, QStringLiteral("Veta4")).value("pln23").toString(),
                     QStringLiteral("20100"));
        } else {
            // The received invoice's number reads back as FP<1>, so the brackets were escaped in
            // the file.
            QCOMPARE(elementAttributes(xml, QStringLiteral("VetaB2")).value("c_evid_dd").toString(),
                     QStringLiteral("FP<1>"));
            QCOMPARE(elementAttributes(xml, QStringLiteral("VetaC")).value("obrat23").toString(),
                     QStringLiteral("21000"));
        }
        // The log lines carry a per-filing prefix, and a quarter is logged with month 0.
        const QString prefix = Filing(filing) == Filing::kontrolniHlaseni ? QStringLiteral("📄 Export KH: ")
                                                                          : QStringLiteral("📄 Export DPH: ");
        QVERIFY(log.lines().contains(prefix + QStringLiteral("firmaId=1, rok=2026, mesic=") +
                                     (quarterly ? QStringLiteral("0") : QStringLiteral("3"))));
        // The 3 issued invoices include the one issued in February but supplied in March.
        QVERIFY(log.lines().contains(prefix +
                                     QStringLiteral("vydané faktury v období=3, přijaté faktury v období=1, "
                                                    "drobné odpočty=1")));
    }

    void resultNamesWhatWasLeftOutAndWhatToCheck_data()
    {
        QTest::addColumn<int>("filing");
        QTest::addColumn<QString>("successMessage");
        // The success message is followed by two notes. One counts the period's left-out advance
        // invoices. The other names each received invoice whose VAT matches none of the listed
        // rates: here FP-17, with 170 on 1 000, or 17 %, which is filed under 21 %.
        const QString notes = QStringLiteral(
            "\n\nVynechány 2 zálohové faktury: DPH ze zálohy vzniká až s její úhradou a daňové doklady k "
            "přijatým platbám Redadoro do podání nezahrnuje.\n\n"
            "Doklad, jehož DPH neodpovídá sazbě 21 %, 15 %, 12 % ani 10 % jeho základu, je uveden v řádcích "
            "základní sazby 21 %. Zkontrolujte ho:\n"
            "• přijatá faktura FP-17 (Dodavatel), DPH 17 % základu");
        QTest::newRow("statement") << int(Filing::kontrolniHlaseni)
                                   << QStringLiteral("Kontrolní hlášení bylo úspěšně uloženo jako XML.") +
                                          notes;
        QTest::newRow("return") << int(Filing::priznaniDph)
                                << QStringLiteral("Přiznání k DPH bylo úspěšně uloženo jako XML.") + notes;
    }
    void resultNamesWhatWasLeftOutAndWhatToCheck()
    {
        QFETCH(int, filing);
        QFETCH(QString, successMessage);
        storeReadyFirma();
        // ZF-1 and ZF-2 are the two advance invoices the note counts.
        storeFaktura(QStringLiteral("ZF-1"), QDate(2026, 3, 2), 1000, 21, std::nullopt, TypFaktury::zaloha);
        storeFaktura(QStringLiteral("ZF-2"), QDate(2026, 3, 3), 500, 12, std::nullopt, TypFaktury::zaloha);
        // Neither a cancelled advance invoice nor one of another month is named.
        storeFaktura(QStringLiteral("ZF-3"), QDate(2026, 3, 4), 500, 21, std::nullopt, TypFaktury::zaloha,
                     StavFaktury::zrusena);
        storeFaktura(QStringLiteral("ZF-4"), QDate(2026, 4, 1), 500, 21, std::nullopt, TypFaktury::zaloha);
        storeFaktura(QStringLiteral("2026001"), QDate(2026, 3, 5), 20000);
        DatabaseRepository repository;
        // Stores a received invoice issued 2 March without a supply date, so its issue date places
        // it in March.
        const auto store = [&repository](const QString& cislo, double zaklad, double dph) {
            repository.addPrijataFaktura(PrijataFaktura{.dodavatelNazev = QStringLiteral("Dodavatel"),
                                                        .dodavatelDic = QStringLiteral("CZ87654321"),
                                                        .cisloDokladu = cislo,
                                                        .datumVystaveni = QDate(2026, 3, 2),
                                                        .celkovaCastka = zaklad + dph,
                                                        .dphCastka = dph,
                                                        .bezDphCastka = zaklad});
        };
        // FP-17 has 170 on 1 000, which matches no rate; FP-15 has 3 000 on 20 000, which is 15 %;
        // FP-10 has 100 on 1 000, which is 10 %.
        store(QStringLiteral("FP-17"), 1000, 170);
        store(QStringLiteral("FP-15"), 20000, 3000); // a purchase of 2023 at its rate, deducted now
        store(QStringLiteral("FP-10"), 1000, 100);

        platform::ScriptedDialogs dialogs;
        QTemporaryDir folder;
        const QString path = exportMarch(Filing(filing), folder, dialogs);

        QCOMPARE(dialogs.alerts().size(), 1);
        QCOMPARE(dialogs.alerts().first().title, QStringLiteral("Export dokončen"));
        QCOMPARE(dialogs.alerts().first().message, successMessage);
        const QString errors = schemaErrorsOfFile(path, schemaOf(Filing(filing)));
        QVERIFY2(errors.isEmpty(), qPrintable(errors + readFile(path)));
        const QString xml = readFile(path);
        if (Filing(filing) == Filing::priznaniDph) {
            // In the return, FP-17 lands in the 21 % lines (pln23 1 000, odp_tuz23_nar 170). The
            // 15 % and 10 % invoices share the reduced-rate lines: 20 000 + 1 000 = 21 000 and 3
            // 000 + 100 = 3 100. Only 2026001's 20 000 is in obrat23, since the advance invoices
            // are left out.
            const QXmlStreamAttributes veta4 = elementAttributes(xml, QStringLiteral("Veta4"));
            QCOMPARE(veta4.value("pln23").toString(), QStringLiteral("1000"));
            QCOMPARE(veta4.value("odp_tuz23_nar").toString(), QStringLiteral("170"));
            QCOMPARE(veta4.value("pln5").toString(), QStringLiteral("21000"));
            QCOMPARE(veta4.value("odp_tuz5_nar").toString(), QStringLiteral("3100"));
            QCOMPARE(elementAttributes(xml, QStringLiteral("Veta1")).value("obrat23").toString(),
                     QStringLiteral("20000"));
        } else {
            // In the statement, FP-15 gets its own VetaB2 row at 15 %, while the small FP-17 and
            // FP-10 are summed in VetaB3 under rate columns 1 and 3. VetaC's pln5 is 21 000, as in
            // the return.
            const QXmlStreamAttributes b2 = elementAttributes(xml, QStringLiteral("VetaB2"));
            QCOMPARE(b2.value("c_evid_dd").toString(), QStringLiteral("FP-15"));
            QCOMPARE(b2.value("zakl_dane2").toString(), QStringLiteral("20000"));
            QCOMPARE(b2.value("dan2").toString(), QStringLiteral("3000"));
            const QXmlStreamAttributes b3 = elementAttributes(xml, QStringLiteral("VetaB3"));
            QCOMPARE(b3.value("zakl_dane1").toString(), QStringLiteral("1000"));
            QCOMPARE(b3.value("dan1").toString(), QStringLiteral("170"));
            QCOMPARE(b3.value("zakl_dane3").toString(), QStringLiteral("1000"));
            QCOMPARE(b3.value("dan3").toString(), QStringLiteral("100"));
            QCOMPARE(elementAttributes(xml, QStringLiteral("VetaC")).value("pln5").toString(),
                     QStringLiteral("21000"));
        }
    }

    // The specialised tax office (13, workplace 4000) and a DIČ entered without "CZ", as the company
    // editor takes them: both filings carry the codes as they are and the DIČ's digits, as the schema
    // wants them.
    void shortOfficeCodeAndDicWithoutCzAreFiled_data()
    {
        QTest::addColumn<int>("filing");
        QTest::newRow("statement") << int(Filing::kontrolniHlaseni);
        QTest::newRow("return") << int(Filing::priznaniDph);
    }
    void shortOfficeCodeAndDicWithoutCzAreFiled()
    {
        QFETCH(int, filing);
        // The two-digit office code 13 and workplace 4000 are accepted, unlike 45A in the alert
        // test, and the DIČ is stored without CZ.
        Firma firma = readyFirma();
        firma.cUfo = QStringLiteral("13");
        firma.cPracufo = QStringLiteral("4000");
        firma.dic = QStringLiteral("12345678");
        DatabaseRepository().updateFirma(1, firma);
        storeFaktura(QStringLiteral("2026001"), QDate(2026, 3, 2), 20000);

        platform::ScriptedDialogs dialogs;
        QTemporaryDir folder;
        const QString path = exportMarch(Filing(filing), folder, dialogs);
        QCOMPARE(dialogs.alerts().size(), 1);
        QCOMPARE(dialogs.alerts().first().title, QStringLiteral("Export dokončen"));
        const QString errors = schemaErrorsOfFile(path, schemaOf(Filing(filing)));
        QVERIFY2(errors.isEmpty(), qPrintable(errors + readFile(path)));
        const QXmlStreamAttributes vetaP = elementAttributes(readFile(path), QStringLiteral("VetaP"));
        // The codes go out unchanged, and the DIČ as its eight digits.
        QCOMPARE(vetaP.value("c_ufo").toString(), QStringLiteral("13"));
        QCOMPARE(vetaP.value("c_pracufo").toString(), QStringLiteral("4000"));
        QCOMPARE(vetaP.value("dic").toString(), QStringLiteral("12345678"));
    }

    void cancelledSavePanelWritesAndShowsNothing()
    {
        storeReadyFirma();
        storeFaktura(QStringLiteral("1"), QDate(2026, 3, 2), 1000);
        ReportyViewModel model(kToday);
        selectMonth(model, 2026, 3);
        platform::ScriptedDialogs dialogs;
        // With no answer queued the save panel counts as cancelled: one panel, no alert, nothing
        // written.
        model.exportMesicniDPH(1);
        QCOMPARE(dialogs.savePanels().size(), 1);
        QVERIFY(dialogs.alerts().isEmpty());
    }

    void failedWriteIsAlertedAndLeavesTheTarget()
    {
        storeReadyFirma();
        storeFaktura(QStringLiteral("1"), QDate(2026, 3, 2), 1000);
        ReportyViewModel model(kToday);
        selectMonth(model, 2026, 3);
        platform::ScriptedDialogs dialogs;
        QTemporaryDir folder;
        // A folder stands where the file would go: nothing can replace it, not even as root.
        const QString target = folder.filePath(QStringLiteral("dph_2026_03.xml"));
        // mkpath creates a directory at exactly the path the panel will return.
        QVERIFY(QDir().mkpath(target));
        dialogs.nextSavePanelReturns(target);
        model.exportMesicniDPH(1);
        QCOMPARE(dialogs.alerts().size(), 1);
        QCOMPARE(dialogs.alerts().first().style, platform::AlertStyle::warning);
        QCOMPARE(dialogs.alerts().first().title, QStringLiteral("Chyba při ukládání"));
        QVERIFY(dialogs.alerts().first().message.startsWith(QStringLiteral("Soubor se nepodařilo uložit: ")));
        // The message must add a reason after the fixed prefix.
        QVERIFY(dialogs.alerts().first().message.size() >
                QStringLiteral("Soubor se nepodařilo uložit: ").size());
        QVERIFY(QFileInfo(target).isDir());
        // No file is left in the folder, partial or otherwise.
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList());
    }

    void anotherCompanysRecordsAndIdentityStayOut()
    {
        storeReadyFirma();
        // Company 2 is a type P company with its own DIČ and name; prepareFiling builds its return
        // without any dialog.
        Firma druha = readyFirma();
        druha.nazev = QStringLiteral("Alfa s.r.o.");
        druha.dic = QStringLiteral("CZ99999999");
        druha.typDs = QStringLiteral("P");
        const qint64 druhaId = DatabaseRepository().addFirma(druha);
        QVERIFY(druhaId > 1);
        storeFaktura(QStringLiteral("1"), QDate(2026, 3, 2), 1000);
        // X is 50 000 for company 2, with a client of company 2; company 1's invoice 1 must not be
        // counted.
        storeFaktura(QStringLiteral("X"), QDate(2026, 3, 2), 50000, 21, std::nullopt, TypFaktury::faktura,
                     StavFaktury::vystavena, storeKlient(QStringLiteral("CZ12345678"), druhaId), druhaId);

        ReportyViewModel model(kToday);
        selectMonth(model, 2026, 3);
        const ReportyViewModel::FilingDraft draft = model.prepareFiling(Filing::priznaniDph, druhaId);
        QVERIFY(!draft.stop);
        // The identity comes from company 2: its DIČ without CZ, and its name in zkrobchjm.
        QCOMPARE(elementAttributes(draft.text, QStringLiteral("VetaP")).value("dic").toString(),
                 QStringLiteral("99999999"));
        QCOMPARE(elementAttributes(draft.text, QStringLiteral("VetaP")).value("zkrobchjm").toString(),
                 QStringLiteral("Alfa s.r.o."));
        // obrat23 is X's 50 000 alone.
        QCOMPARE(elementAttributes(draft.text, QStringLiteral("Veta1")).value("obrat23").toString(),
                 QStringLiteral("50000"));
    }

    void creditNoteOfALargeSupplyIsListedWithTheSupply()
    {
        storeReadyFirma();
        const qint64 klient = storeKlient();
        // A March credit note of −1 000 with −210 VAT refers to a February invoice of 50 000 + 21
        // %. The statement lists it in VetaA4 with negative base and VAT, as for its large
        // original supply, and VetaA5 stays empty.
        const qint64 puvodni = storeFaktura(QStringLiteral("2026001"), QDate(2026, 2, 2), 50000, 21,
                                            std::nullopt, TypFaktury::faktura, StavFaktury::uhrazena, klient);
        Faktura dobropis{.cisloFaktury = QStringLiteral("D2026001"),
                         .typ = TypFaktury::dobropis,
                         .klientId = klient,
                         .datumVystaveni = QDate(2026, 3, 3),
                         .datumSplatnosti = QDate(2026, 3, 17),
                         .celkovaCastka = -1210,
                         .dphCastka = -210,
                         .bezDphCastka = -1000,
                         .souvisejiciFakturaId = puvodni};
        QVERIFY(DatabaseRepository().addFaktura(dobropis, {PolozkaFaktury{.nazev = QStringLiteral("Sleva"),
                                                                          .pocet = 1,
                                                                          .cenaBezDph = -1000,
                                                                          .sazbaDph = 21,
                                                                          .celkemBezDph = -1000,
                                                                          .celkemSDph = -1210}}) > 0);
        ReportyViewModel model(kToday);
        selectMonth(model, 2026, 3);
        // prepareFiling returns the XML text and a stop flag instead of opening dialogs.
        const ReportyViewModel::FilingDraft draft = model.prepareFiling(Filing::kontrolniHlaseni, 1);
        QVERIFY(!draft.stop);
        const QXmlStreamAttributes row = elementAttributes(draft.text, QStringLiteral("VetaA4"));
        QCOMPARE(row.value("c_evid_dd").toString(), QStringLiteral("D2026001"));
        QCOMPARE(row.value("zakl_dane1").toString(), QStringLiteral("-1000"));
        QCOMPARE(row.value("dan1").toString(), QStringLiteral("-210"));
        QVERIFY(elementAttributes(draft.text, QStringLiteral("VetaA5")).isEmpty());
    }
};

REDADORO_TEST_MAIN(TestReportyViewModel)
#include "TestReportyViewModel.moc"
