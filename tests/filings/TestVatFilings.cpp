// The two VAT filings built from records in code: which section a document goes to, the sums per rate,
// the rounding, the result of the return, the filer's values, and that every file passes the official
// schema and the control statement agrees with the return.

#include "KontrolniHlaseniXml.h"
#include "PriznaniDphXml.h"
#include "VatFilingCalculator.h"
#include "VatXmlText.h"

#include "TestMain.h"
#include "XmlSchemaCheck.h"

#include <QTest>

#include <cmath>
#include <limits>

using redadoro::test::elementAttributes;
using redadoro::test::elementCount;
using redadoro::test::FilingSchema;
using redadoro::test::schemaErrors;

// Qt Test cases drive the VAT filing chain end to end. Records built in code go through
// VatFilingCalculator::calculate into VatFilingFigures, which KontrolniHlaseniXml and
// PriznaniDphXml turn into the control statement and the return. Helpers in the anonymous
// namespace build items, issued and received documents, the filer and the header with fixed
// defaults, so each test changes only the fields it is about. validFilings checks both files
// against their schemas and returns an empty string for a file that fails, which is why most tests
// assert non-empty before reading attributes. Other cases call the VatXmlText helpers directly for
// escaping, amount formatting, heller conversion and DIČ rules, and the two metatype declarations
// let the document types travel through data-driven columns.
Q_DECLARE_METATYPE(VatIssuedDocument)
Q_DECLARE_METATYPE(PrijataFaktura)

namespace {
// Builds one item of quantity 1 whose total with VAT follows from the rate, e.g. 9000 at 21 gives
// 9000 × 1.21 = 10 890 and 8264.46 at 21 gives 9999.9966; tests that need a VAT amount off the
// rate overwrite celkemSDph afterwards.
PolozkaFaktury polozka(double zaklad, double sazba)
{
    return PolozkaFaktury{.nazev = QStringLiteral("Služba"),
                          .pocet = 1,
                          .cenaBezDph = zaklad,
                          .sazbaDph = sazba,
                          .celkemBezDph = zaklad,
                          .celkemSDph = zaklad * (1 + sazba / 100)};
}

// An issued invoice of 1 March 2026 whose totals follow from its items.
VatIssuedDocument vydana(const QString& cislo, const QList<PolozkaFaktury>& polozky,
                         const QString& dic = QStringLiteral("12345678"))
{
    // The dates are fixed, so only the number, the items and the customer DIČ vary between
    // documents; the totals collect from the items below, so an empty item list leaves them for
    // the test to set by hand.
    Faktura faktura{
        .cisloFaktury = cislo, .datumVystaveni = QDate(2026, 3, 1), .datumSplatnosti = QDate(2026, 3, 15)};
    for (const PolozkaFaktury& p : polozky) {
        faktura.bezDphCastka += p.celkemBezDph;
        // An item's VAT is taken as the difference of its two totals, so a test that changes only
        // celkemSDph also changes the invoice's VAT.
        faktura.dphCastka += p.celkemSDph - p.celkemBezDph;
    }
    faktura.celkovaCastka = faktura.bezDphCastka + faktura.dphCastka;
    // The default customer DIČ is eight digits without prefix, which counts as Czech; passing an
    // empty QString stands for a customer without DIČ and sends the document to the summed
    // section.
    return VatIssuedDocument{.faktura = faktura, .polozky = polozky, .dicOdberatele = dic};
}

// The total is base plus VAT; the default supplier DIČ carries the CZ prefix, which the control
// statement writes without it, and std::nullopt or an empty string stands for a supplier without
// DIČ.
PrijataFaktura prijata(const QString& cislo, double zaklad, double dph,
                       const std::optional<QString>& dic = QStringLiteral("CZ87654321"))
{
    return PrijataFaktura{.dodavatelNazev = QStringLiteral("Dodavatel"),
                          .dodavatelDic = dic,
                          .cisloDokladu = cislo,
                          .datumVystaveni = QDate(2026, 2, 27),
                          .datumZdanPlneni = QDate(2026, 3, 2),
                          .celkovaCastka = zaklad + dph,
                          .dphCastka = dph,
                          .bezDphCastka = zaklad};
}

// The filer of every test unless changed; typDs decides whether the name is written as one
// attribute or split into first and last name, as filerIsTheCompany checks.
VatTaxpayer taxpayer(const QString& typDs = QStringLiteral("F"))
{
    return VatTaxpayer{.dic = QStringLiteral("12345679"),
                       .typDs = typDs,
                       .cUfo = QStringLiteral("451"),
                       .cPracufo = QStringLiteral("2001"),
                       .cOkec = QStringLiteral("620100"),
                       .nazev = QStringLiteral("Jan Novák"),
                       .adresa = QStringLiteral("Dlouhá 12/7"),
                       .mesto = QStringLiteral("Praha"),
                       .psc = QStringLiteral("110 00"),
                       .email = QStringLiteral("jan@example.cz"),
                       .telefon = QStringLiteral("+420 601 234 567")};
}

// The default period is the first quarter, which the deduction dates in the tests fall into; the
// filing date is fixed so d_poddp can be compared as text.
VatFilingHeader header(const VatPeriod& period = {.year = 2026, .quarter = 1},
                       const VatTaxpayer& filer = taxpayer())
{
    return VatFilingHeader{.period = period, .filingDate = QDate(2026, 4, 20), .taxpayer = filer};
}

// A failed calculation is only logged and its figures are still returned, so the failure shows up
// through the tests' own comparisons instead of stopping here.
VatFilingFigures figuresOf(const VatPeriodRecords& records)
{
    const VatCalculation calculation = VatFilingCalculator::calculate(records);
    if (!calculation.ok())
        qWarning() << calculation.errorMessage;
    return calculation.figures;
}

// Reads one attribute of the occurrence-th element with that name, counted from zero; a missing
// attribute gives an empty string, so absence is checked together with hasAttribute.
QString attribute(const QString& xml, const QString& element, const QString& name, int occurrence = 0)
{
    return elementAttributes(xml, element, occurrence).value(name).toString();
}

// Looks only at the first element with that name.
bool hasAttribute(const QString& xml, const QString& element, const QString& name)
{
    return elementAttributes(xml, element).hasAttribute(name);
}

// Both filings of the records, each checked against its schema.
std::pair<QString, QString> validFilings(const VatPeriodRecords& records,
                                         const VatFilingHeader& head = header())
{
    // Both files are built from the same figures and header, so any disagreement between them
    // comes from the builders and not from the data.
    const VatFilingFigures figures = figuresOf(records);
    const QString kh = KontrolniHlaseniXml::build(head, figures);
    const QString dp = PriznaniDphXml::build(head, figures);
    // schemaErrors returns empty text when the file passes its schema.
    const QString khErrors = schemaErrors(kh, FilingSchema::dphkh1);
    const QString dpErrors = schemaErrors(dp, FilingSchema::dphdp3);
    // The whole file is printed next to its errors so a failing test shows what was written.
    if (!khErrors.isEmpty())
        qWarning().noquote() << kh << '\n' << khErrors;
    if (!dpErrors.isEmpty())
        qWarning().noquote() << dp << '\n' << dpErrors;
    // A file that fails its schema comes back empty, so tests assert !isEmpty() before reading;
    // attributes read from an empty string are empty as well.
    return {khErrors.isEmpty() ? kh : QString(), dpErrors.isEmpty() ? dp : QString()};
}
} // namespace

// Each private slot is one test; a slot with a _data twin runs once per row added there, and
// QFETCH reads that row's columns by name and type.
class TestVatFilings : public QObject
{
    Q_OBJECT

private slots:
    // Rows pair raw text with its escaped form: the five markup characters become entities, an
    // entity already typed in is escaped again, control characters below space vanish except tab,
    // line feed and carriage return, which become numeric references, U+FFFE and U+FFFF vanish,
    // and Czech letters pass unchanged.
    void textLosesControlCharactersAndEscapesMarkup_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("escaped");
        QTest::newRow("markup") << "A & B <s.r.o.> \"x\" 'y'"
                                << "A &amp; B &lt;s.r.o.&gt; &quot;x&quot; &apos;y&apos;";
        QTest::newRow("typed entity") << "&amp;"
                                      << "&amp;amp;";
        // QStringLiteral keeps the embedded U+0000 inside the string, where a plain C string would
        // end at it.
        QTest::newRow("control characters") << QStringLiteral("a\u0001b\u001Fc\u0000d") << "abcd";
        QTest::newRow("tab and line breaks kept") << "a\tb\nc\rd"
                                                  << "a&#9;b&#10;c&#13;d";
        QTest::newRow("non-characters") << QStringLiteral("x\uFFFEy\uFFFF") << "xy";
        QTest::newRow("czech") << "Žluťoučký kůň"
                               << "Žluťoučký kůň";
    }
    void textLosesControlCharactersAndEscapesMarkup()
    {
        QFETCH(QString, text);
        QFETCH(QString, escaped);
        QCOMPARE(VatXmlText::escapeXML(text), escaped);
    }

    // Amounts come in hellers, a hundredth of a crown: formatAmount writes crowns with two
    // decimals unless the hellers are a whole number of crowns, formatCrowns rounds half away from
    // zero; 150050 gives "1500.50" and 1501, -150050 gives -1501, and -49 or -1 give "0", never
    // "-0".
    void amountsAreWrittenWithoutMinusZero_data()
    {
        QTest::addColumn<qint64>("hellers");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("crowns");
        QTest::newRow("whole") << qint64(150000) << "1500"
                               << "1500";
        QTest::newRow("half up") << qint64(150050) << "1500.50"
                                 << "1501";
        QTest::newRow("below half") << qint64(150049) << "1500.49"
                                    << "1500";
        QTest::newRow("negative half") << qint64(-150050) << "-1500.50"
                                       << "-1501";
        QTest::newRow("negative below half") << qint64(-150049) << "-1500.49"
                                             << "-1500";
        QTest::newRow("small negative") << qint64(-49) << "-0.49"
                                        << "0";
        // Exactly half a crown below zero rounds away from zero to -1.
        QTest::newRow("negative half crown") << qint64(-50) << "-0.50"
                                             << "-1";
        QTest::newRow("zero") << qint64(0) << "0"
                              << "0";
        QTest::newRow("one heller") << qint64(-1) << "-0.01"
                                    << "0";
    }
    void amountsAreWrittenWithoutMinusZero()
    {
        QFETCH(qint64, hellers);
        QFETCH(QString, amount);
        QFETCH(QString, crowns);
        QCOMPARE(VatXmlText::formatAmount(hellers), amount);
        QCOMPARE(VatXmlText::formatCrowns(hellers), crowns);
    }

    // toHellers rounds on the decimal text of the double rather than its binary value: 0.285 is
    // stored slightly below 0.285 yet gives 29, 0.1 + 0.2 gives 30 despite its trailing noise,
    // 99.999 rounds up to 10000, and NaN or infinity give 0.
    void recordAmountsRoundOnTheirDecimalText_data()
    {
        QTest::addColumn<double>("amount");
        QTest::addColumn<qint64>("hellers");
        QTest::newRow("binary below half") << 0.285 << qint64(29);
        QTest::newRow("negative") << -0.285 << qint64(-29);
        QTest::newRow("sum noise") << (0.1 + 0.2) << qint64(30);
        QTest::newRow("cents") << 2100.5 << qint64(210050);
        QTest::newRow("third decimal") << 99.999 << qint64(10000);
        QTest::newRow("not a number") << std::nan("") << qint64(0);
        QTest::newRow("infinite") << HUGE_VAL << qint64(0);
    }
    void recordAmountsRoundOnTheirDecimalText()
    {
        QFETCH(double, amount);
        QFETCH(qint64, hellers);
        QCOMPARE(VatXmlText::toHellers(amount), hellers);
    }

    // normalizeDic trims, drops inner spaces and a CZ prefix in either case; isCzechDic then
    // accepts only 8 to 10 digits, so 7 or 11 digits, letters or an empty rest fail, while a
    // foreign prefix stays in place and is not Czech.
    void dicAndNameRules_data()
    {
        QTest::addColumn<QString>("dic");
        QTest::addColumn<QString>("normalized");
        QTest::addColumn<bool>("czech");
        QTest::newRow("prefix") << "CZ12345678"
                                << "12345678" << true;
        QTest::newRow("lower case and spaces") << "  cz 12345678 "
                                               << "12345678" << true;
        QTest::newRow("ten digits") << "CZ1234567890"
                                    << "1234567890" << true;
        QTest::newRow("slovak") << "SK2020123456"
                                << "SK2020123456" << false;
        QTest::newRow("prefix alone") << "CZ"
                                      << "" << false;
        QTest::newRow("letters") << "CZ12A45678"
                                 << "12A45678" << false;
        QTest::newRow("nine digits") << "CZ123456789"
                                     << "123456789" << true;
        QTest::newRow("two digits") << "CZ12"
                                    << "12" << false;
        QTest::newRow("seven digits") << "CZ1234567"
                                      << "1234567" << false;
        QTest::newRow("eleven digits") << "CZ12345678901"
                                       << "12345678901" << false;
    }
    void dicAndNameRules()
    {
        QFETCH(QString, dic);
        QFETCH(QString, normalized);
        QFETCH(bool, czech);
        QCOMPARE(VatXmlText::normalizeDic(dic), normalized);
        // The Czech check runs on the normalized form, so prefix, case and spacing never decide
        // it.
        QCOMPARE(VatXmlText::isCzechDic(VatXmlText::normalizeDic(dic)), czech);
        // An absent DIČ normalizes to an empty string.
        QCOMPARE(VatXmlText::normalizeDic(std::nullopt), QString());
        // splitName collapses runs of whitespace and splits after the first word: the first word,
        // then the rest joined by single spaces; blank input gives two empty strings.
        QCOMPARE(VatXmlText::splitName(QStringLiteral("  Moje   firma  s.r.o. ")),
                 std::make_pair(QStringLiteral("Moje"), QStringLiteral("firma s.r.o.")));
        QCOMPARE(VatXmlText::splitName(QStringLiteral("   ")), std::make_pair(QString(), QString()));
    }

    // A period sets either a month or a quarter; rows check the first and last day, including a
    // 28-day February, and that the files write only the attribute that applies.
    void periodIsAMonthOrAQuarter_data()
    {
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("quarter");
        QTest::addColumn<QString>("mesic");
        QTest::addColumn<QString>("ctvrt");
        QTest::addColumn<QDate>("first");
        QTest::addColumn<QDate>("last");
        QTest::newRow("march") << 3 << 0 << "3"
                               << "" << QDate(2026, 3, 1) << QDate(2026, 3, 31);
        QTest::newRow("february") << 2 << 0 << "2"
                                  << "" << QDate(2026, 2, 1) << QDate(2026, 2, 28);
        QTest::newRow("second quarter") << 0 << 2 << ""
                                        << "2" << QDate(2026, 4, 1) << QDate(2026, 6, 30);
        QTest::newRow("fourth quarter") << 0 << 4 << ""
                                        << "4" << QDate(2026, 10, 1) << QDate(2026, 12, 31);
    }
    void periodIsAMonthOrAQuarter()
    {
        QFETCH(int, month);
        QFETCH(int, quarter);
        QFETCH(QString, mesic);
        QFETCH(QString, ctvrt);
        QFETCH(QDate, first);
        QFETCH(QDate, last);
        const VatPeriod period{.year = 2026, .month = month, .quarter = quarter};
        QVERIFY(period.isValid());
        QCOMPARE(period.firstDay(), first);
        QCOMPARE(period.lastDay(), last);
        // contains covers the whole last day and neither day just outside the range.
        QVERIFY(period.contains(last) && !period.contains(last.addDays(1)) &&
                !period.contains(first.addDays(-1)));

        VatPeriodRecords records;
        // One small issued invoice gives both files content for the schema check with this
        // period's header.
        records.vydane.append(vydana(QStringLiteral("1"), {polozka(1000, 21)}));
        const auto [kh, dp] = validFilings(records, header(period));
        // Both files carry the period in VetaD; an unused month or quarter must be left out rather
        // than written empty, hence attribute and hasAttribute are both compared.
        for (const auto& [xml, element] :
             {std::pair(kh, QStringLiteral("VetaD")), std::pair(dp, QStringLiteral("VetaD"))}) {
            QCOMPARE(attribute(xml, element, "mesic"), mesic);
            QCOMPARE(attribute(xml, element, "ctvrt"), ctvrt);
            QCOMPARE(hasAttribute(xml, element, "mesic"), !mesic.isEmpty());
            QCOMPARE(hasAttribute(xml, element, "ctvrt"), !ctvrt.isEmpty());
            QCOMPARE(attribute(xml, element, "rok"), QStringLiteral("2026"));
            // The filing date is written as day, month and year separated by dots.
            QCOMPARE(attribute(xml, element, "d_poddp"), QStringLiteral("20.04.2026"));
        }
        // A period with neither month nor quarter is invalid.
        QVERIFY(!VatPeriod{.year = 2026}.isValid());
    }

    // Each row gives one issued document and where its base must land, in hellers: a listed A.4
    // row or the summed A.5 line. Going by the rows, A.4 takes documents with a Czech DIČ whose
    // total with VAT is above 10 000, a credit note counting the total of the document it
    // corrects; proformas, advance invoices, cancelled ones and those with only 0 % items enter
    // neither section.
    void documentsAreRoutedToTheirSections_data()
    {
        QTest::addColumn<VatIssuedDocument>("document");
        QTest::addColumn<int>("a4Rows");
        QTest::addColumn<qint64>("a5Zaklad1");
        QTest::addColumn<qint64>("a4Zaklad1");

        const auto large = vydana(QStringLiteral("V1"), {polozka(9000, 21)});    // 10 890 with VAT
        const auto exact = vydana(QStringLiteral("V2"), {polozka(8264.46, 21)}); // 9 999.9966 → 10 000.00
        // 9 000 at 21 % is 10 890 with VAT, above the limit, so all of it is listed.
        QTest::newRow("above threshold with DIČ") << large << 1 << qint64(0) << qint64(900000);
        // Rounded to 10 000.00 the total is not above the limit, so it stays in A.5 with a base of
        // 826 446 hellers.
        QTest::newRow("threshold itself") << exact << 0 << qint64(826446) << qint64(0);
        QTest::newRow("no DIČ") << vydana(QStringLiteral("V3"), {polozka(9000, 21)}, QString()) << 0
                                << qint64(900000) << qint64(0);
        QTest::newRow("foreign DIČ") << vydana(QStringLiteral("V4"), {polozka(9000, 21)},
                                               QStringLiteral("SK2020123456"))
                                     << 0 << qint64(900000) << qint64(0);

        // A credit note of -20 000 at 21 % is -24 200 with VAT, large in absolute value, so it is
        // listed in A.4 with a negative base.
        VatIssuedDocument bigCredit = vydana(QStringLiteral("D1"), {polozka(-20000, 21)});
        bigCredit.faktura.typ = TypFaktury::dobropis;
        QTest::newRow("credit note above threshold") << bigCredit << 1 << qint64(0) << qint64(-2000000);

        VatIssuedDocument smallCredit = vydana(QStringLiteral("D2"), {polozka(-1000, 21)});
        smallCredit.faktura.typ = TypFaktury::dobropis;
        // The small credit note, -1 210 with VAT, follows the document it corrects: a corrected
        // total of 60 500 sends it to A.4, 6 050 to A.5.
        smallCredit.celkemOpravovaneho = 60500;
        QTest::newRow("small credit note of a large supply")
            << smallCredit << 1 << qint64(0) << qint64(-100000);
        // Each row stores a copy of the value streamed into it, so changing the object afterwards
        // affects only the next row.
        smallCredit.celkemOpravovaneho = 6050;
        QTest::newRow("small credit note of a small supply")
            << smallCredit << 0 << qint64(-100000) << qint64(0);

        // The copies of the large invoice differ only in type or state, so a change in routing
        // comes from that field alone.
        VatIssuedDocument proforma = large;
        proforma.faktura.typ = TypFaktury::proforma;
        QTest::newRow("proforma") << proforma << 0 << qint64(0) << qint64(0);
        VatIssuedDocument zaloha = large;
        zaloha.faktura.typ = TypFaktury::zaloha;
        QTest::newRow("advance invoice") << zaloha << 0 << qint64(0) << qint64(0);
        VatIssuedDocument zrusena = large;
        zrusena.faktura.stav = StavFaktury::zrusena;
        QTest::newRow("cancelled") << zrusena << 0 << qint64(0) << qint64(0);
        // 50 000 at 0 % has no base at 21 or 12 %, so neither section gets anything.
        QTest::newRow("only 0 % items")
            << vydana(QStringLiteral("V5"), {polozka(50000, 0)}) << 0 << qint64(0) << qint64(0);
    }
    void documentsAreRoutedToTheirSections()
    {
        QFETCH(VatIssuedDocument, document);
        QFETCH(int, a4Rows);
        QFETCH(qint64, a5Zaklad1);
        QFETCH(qint64, a4Zaklad1);
        VatPeriodRecords records;
        records.vydane.append(document);
        const VatFilingFigures figures = figuresOf(records);
        QCOMPARE(figures.a4.size(), a4Rows);
        QCOMPARE(figures.a5.zaklad1, a5Zaklad1);
        // first() is read only when a row is expected, since the list may be empty.
        QCOMPARE(a4Rows ? figures.a4.first().castky.zaklad1 : qint64(0), a4Zaklad1);
        // The deduction is appended after the figures were compared, so it affects only the files
        // built next, where the A.4 count must still match.
        records.odpocty.append(
            DphOdpocetPolozka{.datumPlneni = QDate(2026, 3, 3), .zakladCastka = 100, .dphCastka = 21});
        const auto [kh, dp] = validFilings(records);
        QVERIFY(!kh.isEmpty() && !dp.isEmpty());
        QCOMPARE(elementCount(kh, "VetaA4"), a4Rows);
        if (a4Rows)
            QCOMPARE(attribute(kh, "VetaA4", "dic_odb"), QStringLiteral("12345678"));
    }

    // Received invoices route like issued ones: B.2 lists those above 10 000 with VAT that carry a
    // supplier DIČ, a credit note by its absolute value; 8 000 + 2 000 = 10 000 and any invoice
    // without DIČ fall into B.3, whose dan1 is compared in hellers, and one without VAT enters
    // neither.
    void receivedDocumentsAreRoutedToTheirSections_data()
    {
        QTest::addColumn<PrijataFaktura>("faktura");
        QTest::addColumn<int>("b2Rows");
        QTest::addColumn<qint64>("b3Dan1");
        QTest::newRow("above threshold with DIČ") << prijata("P1", 10000, 2100) << 1 << qint64(0);
        QTest::newRow("threshold itself") << prijata("P2", 8000, 2000) << 0 << qint64(200000);
        QTest::newRow("no DIČ") << prijata("P3", 10000, 2100, std::nullopt) << 0 << qint64(210000);
        QTest::newRow("received credit note") << prijata("P4", -10000, -2100) << 1 << qint64(0);
        QTest::newRow("without VAT") << prijata("P5", 20000, 0) << 0 << qint64(0);
    }
    void receivedDocumentsAreRoutedToTheirSections()
    {
        QFETCH(PrijataFaktura, faktura);
        QFETCH(int, b2Rows);
        QFETCH(qint64, b3Dan1);
        VatPeriodRecords records;
        records.prijate.append(faktura);
        const VatFilingFigures figures = figuresOf(records);
        QCOMPARE(figures.b2.size(), b2Rows);
        QCOMPARE(figures.b3.dan1, b3Dan1);
        const auto [kh, dp] = validFilings(records);
        QVERIFY(!kh.isEmpty() && !dp.isEmpty());
        QCOMPARE(elementCount(kh, "VetaB2"), b2Rows);
        if (b2Rows) {
            // The CZ prefix is dropped, and dppd is the invoice's taxable supply date, not its
            // issue date.
            QCOMPARE(attribute(kh, "VetaB2", "dic_dod"), QStringLiteral("87654321"));
            QCOMPARE(attribute(kh, "VetaB2", "dppd"), QStringLiteral("02.03.2026"));
        }
    }

    void issuedInvoicesAreSummedPerItemRate()
    {
        VatPeriodRecords records;
        // 10 000 at 21 %, 2 000 at 12 %, 500 at 0 %: one listed document with both rates.
        records.vydane.append(
            vydana(QStringLiteral("2026001"), {polozka(10000, 21), polozka(2000, 12), polozka(500, 0)}));
        // A small one with both rates goes to A.5, per rate.
        records.vydane.append(
            vydana(QStringLiteral("2026002"), {polozka(1000, 21), polozka(100, 12)}, QString()));
        // The listed document gives zaklad1 10 000 and dan1 2 100, zaklad2 2 000 and dan2 240
        // crowns, stored as hellers, and its 500 at 0 % is left out; the small one without DIČ
        // lands in A.5 with 1 000 at 21 % and 100 at 12 %.
        const VatFilingFigures figures = figuresOf(records);
        QCOMPARE(figures.a4.size(), 1);
        const VatAmounts& row = figures.a4.first().castky;
        QCOMPARE(row.zaklad1, qint64(1000000));
        QCOMPARE(row.dan1, qint64(210000));
        QCOMPARE(row.zaklad2, qint64(200000));
        QCOMPARE(row.dan2, qint64(24000));
        QCOMPARE(figures.a5.zaklad1, qint64(100000));
        QCOMPARE(figures.a5.dan2, qint64(1200));

        const auto [kh, dp] = validFilings(records);
        QCOMPARE(attribute(kh, "VetaA4", "zakl_dane1"), QStringLiteral("10000"));
        QCOMPARE(attribute(kh, "VetaA4", "dan2"), QStringLiteral("240"));
        QCOMPARE(attribute(kh, "VetaA5", "zakl_dane2"), QStringLiteral("100"));
        QCOMPARE(attribute(kh, "VetaA5", "dan1"), QStringLiteral("210"));
        // The return adds both sections per rate: obrat23 is 10 000 + 1 000 = 11 000 and dan23 2
        // 100 + 210 = 2 310; obrat5 is 2 000 + 100 = 2 100 and dan5 240 + 12 = 252.
        QCOMPARE(attribute(dp, "Veta1", "obrat23"), QStringLiteral("11000"));
        QCOMPARE(attribute(dp, "Veta1", "dan23"), QStringLiteral("2310"));
        QCOMPARE(attribute(dp, "Veta1", "obrat5"), QStringLiteral("2100"));
        QCOMPARE(attribute(dp, "Veta1", "dan5"), QStringLiteral("252"));
        // dan_zocelk is the whole output tax, 2 310 + 252 = 2 562.
        QCOMPARE(attribute(dp, "Veta6", "dan_zocelk"), QStringLiteral("2562"));
    }

    // An issued item at 15 % stops the calculation: the error title is fixed and the message names
    // the invoice number and the rate.
    void anOtherRateStopsTheFilingNamingTheInvoice()
    {
        VatPeriodRecords records;
        records.vydane.append(vydana(QStringLiteral("2026007"), {polozka(1000, 21), polozka(1000, 15)}));
        const VatCalculation calculation = VatFilingCalculator::calculate(records);
        QVERIFY(!calculation.ok());
        QCOMPARE(calculation.errorTitle, QStringLiteral("Nepodporovaná sazba DPH"));
        QVERIFY(calculation.errorMessage.contains(QStringLiteral("2026007")));
        QVERIFY(calculation.errorMessage.contains(QStringLiteral("15 %")));
    }

    // Records handed over with an amount the filings cannot carry stop the calculation naming them,
    // every one, instead of counting it as nothing.
    void amountsBeyondTheBoundStopTheFilingNamingTheRecord_data()
    {
        // kind chooses which record gets the amount: faktura sets the issued invoice total,
        // polozka the first item's total with VAT, prijata the received base, and obe both the
        // invoice total and the received base.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<double>("amount");
        QTest::addColumn<QString>("names"); // empty: filed
        const double inf = std::numeric_limits<double>::infinity();
        // Going by the rows, 999 999 999 999.99 still passes while 1.21 × 10^15 and 10^15 do not,
        // and infinity and NaN fail in any field.
        QTest::newRow("invoice total of 1,21 × 10^15 Kč") << "faktura" << 1.21e15 << "• faktura 2026007";
        QTest::newRow("infinite invoice total") << "faktura" << inf << "• faktura 2026007";
        QTest::newRow("item of minus infinity") << "polozka" << -inf << "• faktura 2026007";
        QTest::newRow("not a number in an item") << "polozka" << std::nan("") << "• faktura 2026007";
        QTest::newRow("received base of 10^15 Kč")
            << "prijata" << 1e15 << "• přijatá faktura FP-1 (Dodavatel)";
        QTest::newRow("two of them") << "obe" << inf
                                     << "• faktura 2026007\n• přijatá faktura FP-1 (Dodavatel)";
        QTest::newRow("the largest amount") << "faktura" << 999'999'999'999.99 << "";
    }
    void amountsBeyondTheBoundStopTheFilingNamingTheRecord()
    {
        QFETCH(QString, kind);
        QFETCH(double, amount);
        QFETCH(QString, names);
        VatIssuedDocument document = vydana(QStringLiteral("2026007"), {polozka(1000, 21)});
        PrijataFaktura faktura = prijata(QStringLiteral("FP-1"), 1000, 210);
        if (kind == QLatin1String("faktura") || kind == QLatin1String("obe"))
            document.faktura.celkovaCastka = amount;
        if (kind == QLatin1String("polozka"))
            document.polozky[0].celkemSDph = amount;
        if (kind == QLatin1String("prijata") || kind == QLatin1String("obe"))
            faktura.bezDphCastka = amount;
        VatPeriodRecords records;
        records.vydane.append(document);
        records.prijate.append(faktura);
        const VatCalculation calculation = VatFilingCalculator::calculate(records);
        // ok holds exactly when no names are expected; on failure the message ends in a colon, a
        // newline and one bullet line per record, the issued invoice before the received one, and
        // A.4 and B.2 stay empty.
        QCOMPARE(calculation.ok(), names.isEmpty());
        if (names.isEmpty())
            return;
        QCOMPARE(calculation.errorTitle, QStringLiteral("Podání nelze vytvořit"));
        QVERIFY2(calculation.errorMessage.endsWith(QStringLiteral(":\n") + names),
                 qPrintable(calculation.errorMessage));
        QVERIFY(calculation.figures.a4.isEmpty() && calculation.figures.b2.isEmpty());
    }

    // An invoice without items takes its rate from VAT ÷ base: 210/1000 is 21 %, 120/1000 is 12 %
    // and lands in zaklad2 of A.5 because 1 120 is below the A.4 limit, 100/1000 fails, and zero
    // VAT passes.
    void invoiceWithoutItemsTakesTheRateOfItsTotals_data()
    {
        QTest::addColumn<double>("zaklad");
        QTest::addColumn<double>("dph");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<qint64>("zaklad2");
        QTest::newRow("21 %") << 1000.0 << 210.0 << true << qint64(0);
        QTest::newRow("12 %") << 1000.0 << 120.0 << true << qint64(100000);
        QTest::newRow("10 %") << 1000.0 << 100.0 << false << qint64(0);
        QTest::newRow("no VAT") << 1000.0 << 0.0 << true << qint64(0);
    }
    void invoiceWithoutItemsTakesTheRateOfItsTotals()
    {
        QFETCH(double, zaklad);
        QFETCH(double, dph);
        QFETCH(bool, ok);
        QFETCH(qint64, zaklad2);
        // The empty item list leaves the totals to be set by hand next.
        VatIssuedDocument document = vydana(QStringLiteral("B1"), {});
        document.faktura.bezDphCastka = zaklad;
        document.faktura.dphCastka = dph;
        VatPeriodRecords records;
        records.vydane.append(document);
        const VatCalculation calculation = VatFilingCalculator::calculate(records);
        QCOMPARE(calculation.ok(), ok);
        QCOMPARE(calculation.figures.a5.zaklad2, zaklad2);
    }

    void advanceInvoicesAreLeftOutOfBothFilings()
    {
        VatPeriodRecords records;
        // ZF-1 would be large enough for A.4 and ZF-2 is a small 12 % one for A.5, so their
        // absence shows in both sections.
        VatIssuedDocument zaloha = vydana(QStringLiteral("ZF-1"), {polozka(50000, 21)});
        zaloha.faktura.typ = TypFaktury::zaloha;
        VatIssuedDocument malaZaloha = vydana(QStringLiteral("ZF-2"), {polozka(1000, 12)}, QString());
        malaZaloha.faktura.typ = TypFaktury::zaloha;
        records.vydane = {zaloha, vydana(QStringLiteral("FV-1"), {polozka(20000, 21)}), malaZaloha};
        const auto [kh, dp] = validFilings(records);
        QVERIFY(!kh.isEmpty() && !dp.isEmpty());
        // Only FV-1 remains: 20 000 at 21 % gives 4 200 output tax and, with no deductions,
        // dano_da 4 200, while the 12 % columns stay at 0.
        QCOMPARE(elementCount(kh, "VetaA4"), 1);
        QCOMPARE(attribute(kh, "VetaA4", "c_evid_dd"), QStringLiteral("FV-1"));
        QCOMPARE(elementCount(kh, "VetaA5"), 0);
        QCOMPARE(attribute(kh, "VetaC", "obrat23"), QStringLiteral("20000"));
        QCOMPARE(attribute(kh, "VetaC", "obrat5"), QStringLiteral("0"));
        QCOMPARE(attribute(dp, "Veta1", "obrat23"), QStringLiteral("20000"));
        QCOMPARE(attribute(dp, "Veta1", "dan23"), QStringLiteral("4200"));
        QCOMPARE(attribute(dp, "Veta1", "obrat5"), QStringLiteral("0"));
        QCOMPARE(attribute(dp, "Veta6", "dano_da"), QStringLiteral("4200"));
        // entersFilings gives the same answer on the invoice alone, without a calculation.
        QVERIFY(!VatFilingCalculator::entersFilings(zaloha.faktura));

        // The result says what was left out, counting those the reader already left out too.
        QCOMPARE(VatFilingCalculator::calculate(records).notes,
                 QStringList{QStringLiteral("Vynechány 2 zálohové faktury: DPH ze zálohy vzniká až s její "
                                            "úhradou a daňové doklady k přijatým platbám Redadoro do podání "
                                            "nezahrnuje.")});
        // vynechaneZalohy counts advance invoices left out before the calculation; the note adds
        // them to the two dropped here, 3 + 2 = 5, which also switches the Czech plural form.
        records.vynechaneZalohy = 3;
        QVERIFY(VatFilingCalculator::calculate(records).notes.value(0).startsWith(
            QStringLiteral("Vynecháno 5 zálohových faktur: DPH ze zálohy")));
        // A cancelled advance invoice is not counted, so a period whose only advance is cancelled
        // gets no note.
        VatIssuedDocument zrusenaZaloha = zaloha;
        zrusenaZaloha.faktura.stav = StavFaktury::zrusena;
        records = VatPeriodRecords{};
        records.vydane = {zrusenaZaloha, vydana(QStringLiteral("FV-1"), {polozka(20000, 21)})};
        QVERIFY(VatFilingCalculator::calculate(records).notes.isEmpty());
    }

    // The Czech wording follows the count: 1 takes the singular, 2 to 4 one plural form, 5 and
    // more another; the text after the colon stays the same.
    void advanceInvoicesNoteCountsInCzech_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("start");
        QTest::newRow("one") << 1 << "Vynechána 1 zálohová faktura: ";
        QTest::newRow("two") << 2 << "Vynechány 2 zálohové faktury: ";
        QTest::newRow("four") << 4 << "Vynechány 4 zálohové faktury: ";
        QTest::newRow("five") << 5 << "Vynecháno 5 zálohových faktur: ";
        QTest::newRow("twelve") << 12 << "Vynecháno 12 zálohových faktur: ";
    }
    void advanceInvoicesNoteCountsInCzech()
    {
        QFETCH(int, count);
        QFETCH(QString, start);
        const QString note = VatFilingCalculator::advanceInvoicesNote(count);
        QCOMPARE(note, start + QStringLiteral("DPH ze zálohy vzniká až s její úhradou a daňové doklady k "
                                              "přijatým platbám Redadoro do podání nezahrnuje."));
    }

    // The VAT ÷ base ratio of a received invoice or deduction picks the B.3 column: going by the
    // rows, just over 11.5 % to just under 12.5 %, and 15 % to just under 15.5 %, go to zaklad2,
    // 9.51 % and 10 % to zaklad3, 21 % to zaklad1, while 12.5 %, 17 %, 11 % and tax without base
    // fall back to zaklad1 and are named in a note; bases are compared in hellers.
    void vatEnteredByHandIsFiledAtItsRate_data()
    {
        QTest::addColumn<double>("zaklad");
        QTest::addColumn<double>("dph");
        QTest::addColumn<qint64>("zaklad1");
        QTest::addColumn<qint64>("zaklad2");
        QTest::addColumn<qint64>("zaklad3");
        QTest::addColumn<bool>("named");
        QTest::newRow("12 %") << 1000.0 << 120.0 << qint64(0) << qint64(100000) << qint64(0) << false;
        // 119 ÷ 999 ≈ 11.91 %, still the 12 % column.
        QTest::newRow("12 % rounded down")
            << 999.0 << 119.0 << qint64(0) << qint64(99900) << qint64(0) << false;
        QTest::newRow("just under 12.5 %")
            << 1000.0 << 124.9 << qint64(0) << qint64(100000) << qint64(0) << false;
        QTest::newRow("just over 11.5 %")
            << 1000.0 << 115.1 << qint64(0) << qint64(100000) << qint64(0) << false;
        QTest::newRow("12.5 %") << 1000.0 << 125.0 << qint64(100000) << qint64(0) << qint64(0) << true;
        QTest::newRow("21 %") << 1000.0 << 210.0 << qint64(100000) << qint64(0) << qint64(0) << false;
        // 70 ÷ 333 ≈ 21.02 % still counts as 21 %.
        QTest::newRow("21 % rounded up") << 333.0 << 70.0 << qint64(33300) << qint64(0) << qint64(0) << false;
        QTest::newRow("15 % of 2023 at the first reduced rate")
            << 1000.0 << 150.0 << qint64(0) << qint64(100000) << qint64(0) << false;
        QTest::newRow("just under 15.5 %")
            << 1000.0 << 154.9 << qint64(0) << qint64(100000) << qint64(0) << false;
        QTest::newRow("10 % of 2023 at the second reduced rate")
            << 1000.0 << 100.0 << qint64(0) << qint64(0) << qint64(100000) << false;
        QTest::newRow("just over 9.5 %")
            << 1000.0 << 95.1 << qint64(0) << qint64(0) << qint64(100000) << false;
        QTest::newRow("an odd rate stays at 21 %")
            << 1000.0 << 170.0 << qint64(100000) << qint64(0) << qint64(0) << true;
        // 11 % lies outside the 12 % band and matches no other rate.
        QTest::newRow("11 % stays at 21 %")
            << 1000.0 << 110.0 << qint64(100000) << qint64(0) << qint64(0) << true;
        QTest::newRow("credit note at 12 %")
            << -1000.0 << -120.0 << qint64(0) << qint64(-100000) << qint64(0) << false;
        QTest::newRow("credit note at 10 %")
            << -1000.0 << -100.0 << qint64(0) << qint64(0) << qint64(-100000) << false;
        // With a zero base no ratio can be formed; the tax goes to dan1 with zaklad1 0 and the
        // record is named.
        QTest::newRow("tax without base") << 0.0 << 12.0 << qint64(0) << qint64(0) << qint64(0) << true;
    }
    void vatEnteredByHandIsFiledAtItsRate()
    {
        QFETCH(double, zaklad);
        QFETCH(double, dph);
        QFETCH(qint64, zaklad1);
        QFETCH(qint64, zaklad2);
        QFETCH(qint64, zaklad3);
        QFETCH(bool, named);
        // Each row runs twice, as a received invoice without DIČ, which lands in summed B.3, and
        // as a deduction, which must give the same B.3 figures.
        for (const bool deduction : {false, true}) {
            VatPeriodRecords records;
            if (deduction) {
                records.odpocty.append(DphOdpocetPolozka{
                    .datumPlneni = QDate(2026, 3, 3), .zakladCastka = zaklad, .dphCastka = dph});
            } else {
                records.prijate.append(prijata(QStringLiteral("P1"), zaklad, dph, std::nullopt));
            }
            const VatCalculation calculation = VatFilingCalculator::calculate(records);
            QVERIFY(calculation.ok());
            const VatAmounts& b3 = calculation.figures.b3;
            QCOMPARE(b3.zaklad1, zaklad1);
            QCOMPARE(b3.zaklad2, zaklad2);
            QCOMPARE(b3.zaklad3, zaklad3);
            // dan1 is non-zero for a 21 % row and also for tax without base, where no column has a
            // base.
            QCOMPARE(b3.dan1 != 0, zaklad1 != 0 || (zaklad2 == 0 && zaklad3 == 0));
            QCOMPARE(b3.dan2 != 0, zaklad2 != 0);
            QCOMPARE(b3.dan3 != 0, zaklad3 != 0);
            // A named row yields exactly one note, any other row none.
            QCOMPARE(calculation.notes.size(), named ? 1 : 0);
            const auto [kh, dp] = validFilings(records);
            QVERIFY(!kh.isEmpty() && !dp.isEmpty());
        }
    }

    void purchasesAtTheRatesOf2023FillTheReducedRowsAndColumns()
    {
        VatPeriodRecords records;
        records.prijate.append(prijata(QStringLiteral("FP-15"), 20000, 3000));           // listed, 15 %
        records.prijate.append(prijata(QStringLiteral("FP-10"), 30000, 3000));           // listed, 10 %
        records.prijate.append(prijata(QStringLiteral("FP-S15"), 1000, 150, QString())); // summed, 15 %
        records.prijate.append(prijata(QStringLiteral("FP-S12"), 500, 60, QString()));   // summed, 12 %
        records.prijate.append(prijata(QStringLiteral("FP-21"), 3000, 630, QString()));  // summed, 21 %
        // 20.05 ÷ 200.5 = 10 %, so the deduction adds to the zaklad3 column of B.3.
        records.odpocty.append(
            DphOdpocetPolozka{.datumPlneni = QDate(2026, 3, 3), .zakladCastka = 200.5, .dphCastka = 20.05});
        const VatCalculation calculation = VatFilingCalculator::calculate(records);
        QVERIFY(calculation.ok());
        QVERIFY(calculation.notes.isEmpty());
        const auto [kh, dp] = validFilings(records);
        QVERIFY(!kh.isEmpty() && !dp.isEmpty());

        // Listed rows come sorted by document number, FP-10 before FP-15; a 10 % invoice fills
        // only zakl_dane3 and dan3, a 15 % one only zakl_dane2 and dan2, and unused columns are
        // absent.
        QCOMPARE(elementCount(kh, "VetaB2"), 2);
        QCOMPARE(attribute(kh, "VetaB2", "c_evid_dd", 0), QStringLiteral("FP-10"));
        QCOMPARE(attribute(kh, "VetaB2", "zakl_dane3", 0), QStringLiteral("30000"));
        QCOMPARE(attribute(kh, "VetaB2", "dan3", 0), QStringLiteral("3000"));
        QVERIFY(!elementAttributes(kh, "VetaB2", 0).hasAttribute(QStringLiteral("zakl_dane1")));
        QVERIFY(!elementAttributes(kh, "VetaB2", 0).hasAttribute(QStringLiteral("zakl_dane2")));
        QCOMPARE(attribute(kh, "VetaB2", "c_evid_dd", 1), QStringLiteral("FP-15"));
        QCOMPARE(attribute(kh, "VetaB2", "zakl_dane2", 1), QStringLiteral("20000"));
        QCOMPARE(attribute(kh, "VetaB2", "dan2", 1), QStringLiteral("3000"));
        QVERIFY(!elementAttributes(kh, "VetaB2", 1).hasAttribute(QStringLiteral("zakl_dane3")));
        // B.3 sums per column: at 21 % 3 000 and 630; zakl_dane2 1 000 + 500 = 1 500 with 150 + 60
        // = 210; zakl_dane3 is the deduction alone, written to the heller as 200.50.
        QCOMPARE(attribute(kh, "VetaB3", "zakl_dane1"), QStringLiteral("3000"));
        QCOMPARE(attribute(kh, "VetaB3", "dan1"), QStringLiteral("630"));
        QCOMPARE(attribute(kh, "VetaB3", "zakl_dane2"), QStringLiteral("1500"));
        QCOMPARE(attribute(kh, "VetaB3", "dan2"), QStringLiteral("210"));
        QCOMPARE(attribute(kh, "VetaB3", "zakl_dane3"), QStringLiteral("200.50"));
        QCOMPARE(attribute(kh, "VetaB3", "dan3"), QStringLiteral("20.05"));
        // VetaC pln5 joins the reduced columns of B.2 and B.3: 30 000 + 20 000 + 1 500 + 200.50 =
        // 51 700.50, kept to the heller.
        QCOMPARE(attribute(kh, "VetaC", "pln23"), QStringLiteral("3000"));
        QCOMPARE(attribute(kh, "VetaC", "pln5"), QStringLiteral("51700.50"));

        // The return has one row for the reduced rates: 51 700,50 and 6 230,05 rounded once.
        QCOMPARE(attribute(dp, "Veta4", "pln23"), QStringLiteral("3000"));
        QCOMPARE(attribute(dp, "Veta4", "odp_tuz23_nar"), QStringLiteral("630"));
        // 51 700.50 rounds half up to 51 701, and 3 000 + 3 000 + 210 + 20.05 = 6 230.05 gives 6
        // 230.
        QCOMPARE(attribute(dp, "Veta4", "pln5"), QStringLiteral("51701"));
        QCOMPARE(attribute(dp, "Veta4", "odp_tuz5_nar"), QStringLiteral("6230"));
        // odp_sum_nar is 630 + 6 230 = 6 860, and with no output tax all of it is excess deduction
        // in dano_no.
        QCOMPARE(attribute(dp, "Veta4", "odp_sum_nar"), QStringLiteral("6860"));
        QCOMPARE(attribute(dp, "Veta6", "odp_zocelk"), QStringLiteral("6860"));
        QCOMPARE(attribute(dp, "Veta6", "dano_no"), QStringLiteral("6860"));
    }

    void purchasesMatchingNoRateAreNamedInTheResult()
    {
        VatPeriodRecords records;
        // 170 ÷ 1 000 = 17 % matches no rate; FP-OK at 21 % goes unnamed.
        records.prijate.append(prijata(QStringLiteral("FP-17"), 1000, 170));
        records.prijate.append(prijata(QStringLiteral("FP-OK"), 1000, 210));
        // 50 ÷ 400 = 12.5 %, just outside the 12 % band; the note's line break and extra spaces
        // become one space in the listing.
        records.odpocty.append(DphOdpocetPolozka{.datumPlneni = QDate(2026, 3, 3),
                                                 .zakladCastka = 400,
                                                 .dphCastka = 50,
                                                 .poznamka = QStringLiteral("Parkovné\n  Brno")});
        // A zero base with tax is listed as tax without base, and without a note text the line
        // carries only the date.
        records.odpocty.append(
            DphOdpocetPolozka{.datumPlneni = QDate(2026, 3, 4), .zakladCastka = 0, .dphCastka = 30});
        const VatCalculation calculation = VatFilingCalculator::calculate(records);
        QVERIFY(calculation.ok());
        QCOMPARE(calculation.notes,
                 QStringList{QStringLiteral(
                     "Doklady, jejichž DPH neodpovídá sazbě 21 %, 15 %, 12 % ani 10 % jejich základu, jsou "
                     "uvedeny v řádcích základní sazby 21 %. Zkontrolujte je:\n"
                     "• přijatá faktura FP-17 (Dodavatel), DPH 17 % základu\n"
                     "• odpočet DPH ze dne 03.03.2026 (Parkovné Brno), DPH 12,5 % základu\n"
                     "• odpočet DPH ze dne 04.03.2026, DPH bez základu")});
        // All four records land in the 21 % column: 1 000 + 1 000 + 400 + 0 = 2 400 base and 170 +
        // 210 + 50 + 30 = 460 tax, compared in hellers.
        QCOMPARE(calculation.figures.b3.zaklad1, qint64(240000));
        QCOMPARE(calculation.figures.b3.dan1, qint64(46000));

        // One document alone; a long name is shortened.
        records.odpocty.clear();
        // A supplier name of 70 characters is cut to its first 59 and an ellipsis, and with one
        // document the note uses the singular wording.
        records.prijate.first().dodavatelNazev = QStringLiteral("Dodavatel ") + QString(60, QLatin1Char('x'));
        QCOMPARE(
            VatFilingCalculator::calculate(records).notes,
            QStringList{QStringLiteral("Doklad, jehož DPH neodpovídá sazbě 21 %, 15 %, 12 % ani 10 % jeho "
                                       "základu, je uveden v řádcích základní sazby 21 %. Zkontrolujte "
                                       "ho:\n• přijatá faktura FP-17 (Dodavatel ") +
                        QString(49, QLatin1Char('x')) + QStringLiteral("…), DPH 17 % základu")});

        // A long list names ten and counts the rest.
        records.prijate.clear();
        // Thirteen 5 % invoices numbered with two digits, so text order matches numeric order; the
        // note names the first ten and counts the other three in a final line.
        for (int i = 1; i <= 13; ++i)
            records.prijate.append(prijata(QStringLiteral("X-%1").arg(i, 2, 10, QLatin1Char('0')), 100, 5));
        const QString note = VatFilingCalculator::calculate(records).notes.value(0);
        QVERIFY(note.contains(QStringLiteral("\n• přijatá faktura X-10 (Dodavatel), DPH 5 % základu\n"
                                             "• a 3 další doklady")));
        QVERIFY(!note.contains(QStringLiteral("X-11")));
        QVERIFY(note.endsWith(QStringLiteral("• a 3 další doklady")));
    }

    // Zero VAT is not a mismatch: FP-0 and the 800 deduction are left out without a note, leaving
    // only the 100 and 21 deduction in B.3.
    void purchaseOrDeductionWithoutVatIsNotFiled()
    {
        VatPeriodRecords records;
        records.prijate.append(prijata(QStringLiteral("FP-0"), 5000, 0, QString()));
        records.odpocty.append(
            DphOdpocetPolozka{.datumPlneni = QDate(2026, 3, 3), .zakladCastka = 800, .dphCastka = 0});
        records.odpocty.append(
            DphOdpocetPolozka{.datumPlneni = QDate(2026, 3, 4), .zakladCastka = 100, .dphCastka = 21});
        const VatCalculation calculation = VatFilingCalculator::calculate(records);
        QVERIFY(calculation.ok());
        QVERIFY(calculation.notes.isEmpty());
        QCOMPARE(calculation.figures.b3.zaklad1, qint64(10000));
        QCOMPARE(calculation.figures.b3.dan1, qint64(2100));
    }

    void receivedAndDeductionsAt12PercentFillThe12PercentRows()
    {
        VatPeriodRecords records;
        records.prijate.append(prijata(QStringLiteral("FP-12"), 20000, 2400));          // listed, 12 %
        records.prijate.append(prijata(QStringLiteral("FP-S"), 1000, 120, QString()));  // summed, 12 %
        records.prijate.append(prijata(QStringLiteral("FP-21"), 3000, 630, QString())); // summed, 21 %
        // 60.06 ÷ 500.5 = 12 %, a deduction for the 12 % column.
        records.odpocty.append(
            DphOdpocetPolozka{.datumPlneni = QDate(2026, 3, 3), .zakladCastka = 500.5, .dphCastka = 60.06});
        records.odpocty.append(
            DphOdpocetPolozka{.datumPlneni = QDate(2026, 3, 4), .zakladCastka = 100, .dphCastka = 21});
        const auto [kh, dp] = validFilings(records);
        QVERIFY(!kh.isEmpty() && !dp.isEmpty());

        QCOMPARE(elementCount(kh, "VetaB2"), 1);
        QCOMPARE(attribute(kh, "VetaB2", "c_evid_dd"), QStringLiteral("FP-12"));
        QCOMPARE(attribute(kh, "VetaB2", "zakl_dane2"), QStringLiteral("20000"));
        QCOMPARE(attribute(kh, "VetaB2", "dan2"), QStringLiteral("2400"));
        QVERIFY(!hasAttribute(kh, "VetaB2", "zakl_dane1") && !hasAttribute(kh, "VetaB2", "dan1"));
        // B.3 at 21 % holds FP-21 and the second deduction, 3 000 + 100 = 3 100 and 630 + 21 =
        // 651; at 12 % 1 000 + 500.50 = 1 500.50 and 120 + 60.06 = 180.06.
        QCOMPARE(attribute(kh, "VetaB3", "zakl_dane1"), QStringLiteral("3100"));
        QCOMPARE(attribute(kh, "VetaB3", "dan1"), QStringLiteral("651"));
        QCOMPARE(attribute(kh, "VetaB3", "zakl_dane2"), QStringLiteral("1500.50"));
        QCOMPARE(attribute(kh, "VetaB3", "dan2"), QStringLiteral("180.06"));
        QCOMPARE(attribute(kh, "VetaC", "pln23"), QStringLiteral("3100"));
        // pln5 is 20 000 from B.2 plus 1 500.50 from B.3.
        QCOMPARE(attribute(kh, "VetaC", "pln5"), QStringLiteral("21500.50"));

        QCOMPARE(attribute(dp, "Veta4", "pln23"), QStringLiteral("3100"));
        QCOMPARE(attribute(dp, "Veta4", "odp_tuz23_nar"), QStringLiteral("651"));
        // The return rounds 21 500.50 to 21 501 and 2 400 + 180.06 = 2 580.06 to 2 580, so the
        // total deduction is 651 + 2 580 = 3 231.
        QCOMPARE(attribute(dp, "Veta4", "pln5"), QStringLiteral("21501"));
        QCOMPARE(attribute(dp, "Veta4", "odp_tuz5_nar"), QStringLiteral("2580"));
        QCOMPARE(attribute(dp, "Veta4", "odp_sum_nar"), QStringLiteral("3231"));
        QCOMPARE(attribute(dp, "Veta6", "dano_no"), QStringLiteral("3231"));
    }

    // A lone small credit note sits in A.5 with negative figures; the control statement keeps
    // hellers while the return rounds half away from zero, so -1000.5 gives -1001, -1000.49 gives
    // -1000 and -210.11 gives -210.
    void rowsBelowZeroRoundHalfAwayFromZero_data()
    {
        QTest::addColumn<double>("zaklad");
        QTest::addColumn<double>("dph");
        QTest::addColumn<QString>("khZaklad");
        QTest::addColumn<QString>("khDan");
        QTest::addColumn<QString>("obrat23");
        QTest::addColumn<QString>("dan23");
        QTest::newRow("half a crown") << -1000.5 << -210.5 << "-1000.50"
                                      << "-210.50"
                                      << "-1001"
                                      << "-211";
        QTest::newRow("below half") << -1000.49 << -210.49 << "-1000.49"
                                    << "-210.49"
                                    << "-1000"
                                    << "-210";
        QTest::newRow("above half") << -1000.51 << -210.11 << "-1000.51"
                                    << "-210.11"
                                    << "-1001"
                                    << "-210";
    }
    void rowsBelowZeroRoundHalfAwayFromZero()
    {
        QFETCH(double, zaklad);
        QFETCH(double, dph);
        QFETCH(QString, khZaklad);
        QFETCH(QString, khDan);
        QFETCH(QString, obrat23);
        QFETCH(QString, dan23);
        // The period holds only a credit note of a small supply.
        PolozkaFaktury sleva = polozka(zaklad, 21);
        // celkemSDph is overwritten so the item's VAT is exactly the row's dph rather than 21 % of
        // the base.
        sleva.celkemSDph = zaklad + dph;
        VatIssuedDocument dobropis = vydana(QStringLiteral("D1"), {sleva}, QString());
        dobropis.faktura.typ = TypFaktury::dobropis;
        VatPeriodRecords records;
        records.vydane.append(dobropis);
        const auto [kh, dp] = validFilings(records);
        QVERIFY(!kh.isEmpty() && !dp.isEmpty());
        QCOMPARE(attribute(kh, "VetaA5", "zakl_dane1"), khZaklad);
        QCOMPARE(attribute(kh, "VetaA5", "dan1"), khDan);
        QCOMPARE(attribute(kh, "VetaC", "obrat23"), khZaklad);
        QCOMPARE(attribute(dp, "Veta1", "obrat23"), obrat23);
        QCOMPARE(attribute(dp, "Veta1", "dan23"), dan23);
        QCOMPARE(attribute(dp, "Veta6", "dan_zocelk"), dan23);
        // Negative output tax is no own tax: dano_da stays 0 and dano_no carries the same figure
        // without its minus sign.
        QCOMPARE(attribute(dp, "Veta6", "dano_da"), QStringLiteral("0"));
        QCOMPARE(attribute(dp, "Veta6", "dano_no"), dan23.mid(1));
    }

    void rowsAreNumberedInEachSectionByDocumentNumber()
    {
        VatPeriodRecords records;
        for (const char* cislo : {"9", "10", "2026003"})
            records.vydane.append(vydana(QString::fromLatin1(cislo), {polozka(20000, 21)}));
        // Inserted between the first two so the input order differs from the expected sort.
        records.vydane.insert(1, vydana(QStringLiteral("1"), {polozka(100, 21)})); // small: A.5
        // Received invoices are added in reverse order; B.2 must still begin with FP-1.
        for (const char* cislo : {"FP-2", "FP-1"})
            records.prijate.append(prijata(QString::fromLatin1(cislo), 20000, 4200));
        const auto [kh, dp] = validFilings(records);
        QCOMPARE(elementCount(kh, "VetaA4"), 3);
        QStringList numbers;
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(attribute(kh, "VetaA4", "c_radku", i), QString::number(i + 1));
            numbers << attribute(kh, "VetaA4", "c_evid_dd", i);
        }
        // Document numbers are compared as text, so 10 and 2026003 come before 9.
        QCOMPARE(numbers, (QStringList{"10", "2026003", "9"}));
        QCOMPARE(attribute(kh, "VetaB2", "c_radku", 0), QStringLiteral("1"));
        QCOMPARE(attribute(kh, "VetaB2", "c_evid_dd", 0), QStringLiteral("FP-1"));
        QCOMPARE(attribute(kh, "VetaB2", "c_radku", 1), QStringLiteral("2"));
        QCOMPARE(elementCount(kh, "VetaA5"), 1);
        // Both files have fixed line counts, and the control statement ends with the closing root
        // tag and no newline after it.
        QCOMPARE(kh.split(QLatin1Char('\n')).size(), 7);
        QVERIFY(kh.endsWith(QStringLiteral("</Pisemnost>")));
        QCOMPARE(dp.split(QLatin1Char('\n')).size(), 10);
    }

    // The result is output VAT minus input VAT after each row is rounded to whole crowns, going to
    // dano_da when positive and dano_no otherwise: 100.5 rounds to 101 and 50.49 to 50, giving 51,
    // while 2100.3 on both sides gives 0 in each.
    void resultIsOwnTaxOrExcessDeduction_data()
    {
        QTest::addColumn<double>("outputVat");
        QTest::addColumn<double>("inputVat");
        QTest::addColumn<QString>("danoDa");
        QTest::addColumn<QString>("danoNo");
        QTest::newRow("own tax") << 2100.0 << 210.0 << "1890"
                                 << "0";
        QTest::newRow("excess deduction") << 210.0 << 2100.0 << "0"
                                          << "1890";
        QTest::newRow("equal with cents") << 2100.3 << 2100.3 << "0"
                                          << "0";
        QTest::newRow("rounded rows") << 100.5 << 50.49 << "51"
                                      << "0";
        QTest::newRow("deduction only") << 0.0 << 21.0 << "0"
                                        << "21";
    }
    void resultIsOwnTaxOrExcessDeduction()
    {
        QFETCH(double, outputVat);
        QFETCH(double, inputVat);
        QFETCH(QString, danoDa);
        QFETCH(QString, danoNo);
        VatPeriodRecords records;
        if (outputVat != 0) {
            VatIssuedDocument document = vydana(QStringLiteral("V"), {});
            // The base is VAT ÷ 0.21 so the invoice without items reads as 21 %.
            document.faktura.bezDphCastka = outputVat / 0.21;
            document.faktura.dphCastka = outputVat;
            records.vydane.append(document);
        }
        // The deduction uses the same division, so it lands in the 21 % row.
        records.odpocty.append(DphOdpocetPolozka{
            .datumPlneni = QDate(2026, 3, 3), .zakladCastka = inputVat / 0.21, .dphCastka = inputVat});
        const auto [kh, dp] = validFilings(records);
        QVERIFY(!dp.isEmpty());
        QCOMPARE(attribute(dp, "Veta6", "dano_da"), danoDa);
        QCOMPARE(attribute(dp, "Veta6", "dano_no"), danoNo);
        // The summary rows must repeat the output tax row and the deduction total.
        QCOMPARE(attribute(dp, "Veta6", "dan_zocelk"), attribute(dp, "Veta1", "dan23"));
        QCOMPARE(attribute(dp, "Veta6", "odp_zocelk"), attribute(dp, "Veta4", "odp_sum_nar"));
        // The return may hold no value starting with -0, and the control statement neither -0 nor
        // -0.00.
        QVERIFY(!dp.contains(QStringLiteral("\"-0")));
        QVERIFY(!kh.contains(QStringLiteral("\"-0\"")) && !kh.contains(QStringLiteral("\"-0.00\"")));
    }

    void controlStatementAgreesWithTheReturn()
    {
        VatPeriodRecords records;
        // Every section is used: a large and a small issued invoice at both rates, a credit note
        // listed through the 60 500 it corrects, one large and one small received invoice and a
        // deduction inside the default quarter.
        records.vydane.append(vydana(QStringLiteral("2026001"), {polozka(40000, 21), polozka(10000, 12)}));
        records.vydane.append(
            vydana(QStringLiteral("2026002"), {polozka(3000, 21), polozka(1500, 12)}, QString()));
        VatIssuedDocument credit = vydana(QStringLiteral("2026003"), {polozka(-2000, 21)});
        credit.faktura.typ = TypFaktury::dobropis;
        credit.celkemOpravovaneho = 60500;
        records.vydane.append(credit);
        records.prijate.append(prijata(QStringLiteral("FP-100"), 20000, 4200));
        records.prijate.append(prijata(QStringLiteral("FP-101"), 4000, 840));
        records.odpocty.append(
            DphOdpocetPolozka{.datumPlneni = QDate(2026, 1, 5), .zakladCastka = 1000, .dphCastka = 210});

        const auto [kh, dp] = validFilings(records);
        QVERIFY(!kh.isEmpty() && !dp.isEmpty());
        QCOMPARE(attribute(kh, "VetaC", "obrat23"), attribute(dp, "Veta1", "obrat23")); // row 1
        QCOMPARE(attribute(kh, "VetaC", "obrat5"), attribute(dp, "Veta1", "obrat5"));   // row 2
        QCOMPARE(attribute(kh, "VetaC", "pln23"), attribute(dp, "Veta4", "pln23"));     // row 40
        QCOMPARE(attribute(kh, "VetaC", "pln5"), attribute(dp, "Veta4", "pln5"));       // row 41
        // obrat23 is 40 000 + 3 000 - 2 000 = 41 000, obrat5 10 000 + 1 500 = 11 500, pln23 20 000
        // + 4 000 + 1 000 = 25 000, and there are no reduced purchases.
        QCOMPARE(attribute(dp, "Veta1", "obrat23"), QStringLiteral("41000"));
        QCOMPARE(attribute(dp, "Veta1", "obrat5"), QStringLiteral("11500"));
        QCOMPARE(attribute(dp, "Veta4", "pln23"), QStringLiteral("25000"));
        QCOMPARE(attribute(dp, "Veta4", "pln5"), QStringLiteral("0"));
        // dan23 is 8 400 + 630 - 420 = 8 610 and deductions 4 200 + 840 + 210 = 5 250; the 12 %
        // output tax 1 200 + 180 = 1 380 also counts, so dano_da is 8 610 + 1 380 - 5 250 = 4 740.
        QCOMPARE(attribute(dp, "Veta1", "dan23"), QStringLiteral("8610"));
        QCOMPARE(attribute(dp, "Veta4", "odp_tuz23_nar"), QStringLiteral("5250"));
        QCOMPARE(attribute(dp, "Veta6", "dano_da"), QStringLiteral("4740"));
        QCOMPARE(elementCount(kh, "VetaA4"), 2);
        // B.3 holds FP-101 and the deduction, 4 000 + 1 000 = 5 000.
        QCOMPARE(elementCount(kh, "VetaB3"), 1);
        QCOMPARE(attribute(kh, "VetaB3", "zakl_dane1"), QStringLiteral("5000"));
    }

    void filerIsTheCompany_data()
    {
        QTest::addColumn<QString>("typDs");
        QTest::newRow("natural person") << "F";
        QTest::newRow("legal person") << "P";
    }
    void filerIsTheCompany()
    {
        QFETCH(QString, typDs);
        // The legal person gets a name with an ampersand so escaping shows in the files.
        VatTaxpayer filer = taxpayer(typDs);
        if (typDs == QLatin1String("P"))
            filer.nazev = QStringLiteral("Alfa & Omega s.r.o.");
        // The street is cut to 38 characters, so the space and the final letter fall off.
        filer.adresa = QStringLiteral("Nábřeží Kapitána Jaroše 1000/7, budova B"); // longer than 38
        VatPeriodRecords records;
        records.vydane.append(vydana(QStringLiteral("1"), {polozka(1000, 21)}));
        const auto [kh, dp] = validFilings(records, header({.year = 2026, .month = 3}, filer));
        QVERIFY(!kh.isEmpty() && !dp.isEmpty());
        // Both files carry the same VetaP: filer values as given, no house number, the phone
        // without spaces.
        for (const QString& xml : {kh, dp}) {
            QCOMPARE(attribute(xml, "VetaP", "c_ufo"), QStringLiteral("451"));
            QCOMPARE(attribute(xml, "VetaP", "c_pracufo"), QStringLiteral("2001"));
            QCOMPARE(attribute(xml, "VetaP", "dic"), QStringLiteral("12345679"));
            QCOMPARE(attribute(xml, "VetaP", "typ_ds"), typDs);
            QCOMPARE(attribute(xml, "VetaP", "ulice"),
                     QStringLiteral("Nábřeží Kapitána Jaroše 1000/7, budova"));
            QVERIFY(!hasAttribute(xml, "VetaP", "c_pop"));
            QCOMPARE(attribute(xml, "VetaP", "c_telef"), QStringLiteral("+420601234567"));
            // A legal person is written under one name attribute; a natural person's name is split
            // into the first word and the rest.
            if (typDs == QLatin1String("P")) {
                QCOMPARE(attribute(xml, "VetaP", "zkrobchjm"), QStringLiteral("Alfa & Omega s.r.o."));
                QVERIFY(!hasAttribute(xml, "VetaP", "jmeno") && !hasAttribute(xml, "VetaP", "prijmeni"));
            } else {
                QCOMPARE(attribute(xml, "VetaP", "jmeno"), QStringLiteral("Jan"));
                QCOMPARE(attribute(xml, "VetaP", "prijmeni"), QStringLiteral("Novák"));
                QVERIFY(!hasAttribute(xml, "VetaP", "zkrobchjm"));
            }
        }
        // c_okec is written only into the return.
        QCOMPARE(attribute(dp, "VetaD", "c_okec"), QStringLiteral("620100"));
        QVERIFY(!hasAttribute(kh, "VetaD", "c_okec"));
        // The ampersand comes out escaped, and only the legal person's name contains one.
        QVERIFY(kh.contains(QStringLiteral("&amp;")) == (typDs == QLatin1String("P")));
    }

    void controlCharactersNeverBreakTheFile()
    {
        VatTaxpayer filer = taxpayer();
        // Control characters in the name are dropped, so neither part of the split name carries
        // one.
        filer.nazev = QStringLiteral("Jan\u0007 Novák\u001B");
        VatPeriodRecords records;
        // The invoice number loses U+0001, and its escaped angle brackets read back as plain text.
        records.vydane.append(vydana(QStringLiteral("A\u0001<1>"), {polozka(20000, 21)}));
        const auto [kh, dp] = validFilings(records, header({.year = 2026, .month = 3}, filer));
        QVERIFY(!kh.isEmpty() && !dp.isEmpty());
        QCOMPARE(attribute(kh, "VetaA4", "c_evid_dd"), QStringLiteral("A<1>"));
        QCOMPARE(attribute(dp, "VetaP", "prijmeni"), QStringLiteral("Novák"));
    }

    void schemaCheckCatchesAWrongFile()
    {
        VatPeriodRecords records;
        records.vydane.append(vydana(QStringLiteral("1"), {polozka(1000, 21)}));
        // Built without validFilings so the text can be edited by hand.
        QString dp = PriznaniDphXml::build(header(), figuresOf(records));
        QVERIFY(schemaErrors(dp, FilingSchema::dphdp3).isEmpty());
        // This c_pop attribute in VetaP must make the check report errors, so an empty error text
        // elsewhere does not come from a check that passes everything.
        dp.replace(QStringLiteral("<VetaP "), QStringLiteral("<VetaP c_pop=\"188a\" "));
        QVERIFY(!schemaErrors(dp, FilingSchema::dphdp3).isEmpty());
    }
};

REDADORO_TEST_MAIN(TestVatFilings)
#include "TestVatFilings.moc"
