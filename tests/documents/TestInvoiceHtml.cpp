/*
 * Checks the HTML invoice builder: its small text helpers (markup escaping, joining line breaks,
 * Czech money, quantity and rate formats, the town-and-postcode line) and the whole page that
 * generateHTML builds from an invoice, a supplier, a customer and a list of items. The helpers
 * below build small records and cut the items table and the VAT summary out of the generated
 * markup by plain string search, so the document tests compare exact fragments of markup. No-break
 * spaces are turned into plain ones where that keeps the expected text readable. Most document
 * tests start from sampleFaktura, sampleFirma and sampleKlient and change only the field under
 * test.
 */
#include "TestMain.h"

#include "InvoiceHtmlBuilder.h"

#include <QRegularExpression>

#include <cmath>
#include <limits>

namespace {
// The builder puts U+00A0 between thousands groups and before the currency; the tests replace it
// with a plain space when writing expected text, and match it directly where the exact character
// matters.
const QString nbsp = QStringLiteral("\u00A0");

// No taxable supply date and no variable symbol are set, so a page built from this invoice shows
// the builder's fallbacks: the issue date and the invoice number. The 1210.0 total is what the
// total line prints, whatever the items are.
Faktura sampleFaktura()
{
    return Faktura{.cisloFaktury = "2025001",
                   .datumVystaveni = QDate(2025, 3, 5),
                   .datumSplatnosti = QDate(2025, 3, 19),
                   .celkovaCastka = 1210.0};
}

// The bank account makes the page carry a QR image; tests that need no QR build their own Firma.
Firma sampleFirma()
{
    return Firma{.nazev = "Dodavatel s.r.o.", .bankaUcet = "19-2000145399/0800"};
}

Klient sampleKlient()
{
    return Klient{.nazev = "Odběratel a.s."};
}

// Quantity is 1 and the unit price equals the base, so one call gives a finished row. In the
// expected summaries the VAT cell equals s minus bez: polozka("c", 21, 200, 242) adds 42.
PolozkaFaktury polozka(const QString& nazev, double sazba, double bez, double s)
{
    return PolozkaFaktury{.nazev = nazev,
                          .pocet = 1,
                          .cenaBezDph = bez,
                          .sazbaDph = sazba,
                          .celkemBezDph = bez,
                          .celkemSDph = s};
}

// The VAT summary rows as "rate | base | VAT | total" lines, so a table can be compared at a glance.
QStringList summaryRows(const QString& html)
{
    // Each search starts where the previous one matched, so the tbody taken is the first one after
    // the start of the summary table.
    const qsizetype start = html.indexOf(QStringLiteral("<table class=\"dph-summary\">"));
    const qsizetype body = html.indexOf(QStringLiteral("<tbody>"), start);
    const qsizetype end = html.indexOf(QStringLiteral("</tbody>"), body);
    const QString rows = html.mid(body, end - body);
    QStringList out;
    // The lazy ".*?" stops each match at the nearest closing tag, and "." matches no line break by
    // default, so each row and cell must sit on one line to be read; being static, the patterns
    // are compiled only once.
    static const QRegularExpression row(QStringLiteral("<tr>(.*?)</tr>"));
    static const QRegularExpression cell(QStringLiteral("<td[^>]*>(.*?)</td>"));
    for (auto r = row.globalMatch(rows); r.hasNext();) {
        QStringList cells;
        const QString inner = r.next().captured(1);
        for (auto c = cell.globalMatch(inner); c.hasNext();)
            cells << c.next().captured(1).replace(nbsp, QStringLiteral(" "));
        out << cells.join(QStringLiteral(" | "));
    }
    return out;
}

QString itemsBody(const QString& html)
{
    const qsizetype start = html.indexOf(QStringLiteral("<table class=\"items-table\">"));
    const qsizetype body = html.indexOf(QStringLiteral("<tbody>"), start);
    const qsizetype end = html.indexOf(QStringLiteral("</tbody>"), body);
    // Skips the 7 characters of "<tbody>" and trims the line breaks around the rows, so a table
    // with no rows gives an empty string.
    return html.mid(body + 7, end - body - 7).trimmed();
}
} // namespace

class TestInvoiceHtml : public QObject
{
    Q_OBJECT

private slots:
    void escapeReplacesTheFiveMarkupCharacters_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("escaped");
        // An existing entity is not passed through: "&lt;" becomes "&amp;lt;". Double quotes
        // become &quot;, single quotes &#39;, and letters outside ASCII are left as they are.
        QTest::newRow("ampersand first") << "A & B"
                                         << "A &amp; B";
        QTest::newRow("entity is escaped again") << "&lt;"
                                                 << "&amp;lt;";
        QTest::newRow("tags") << "<b>x</b>"
                              << "&lt;b&gt;x&lt;/b&gt;";
        QTest::newRow("quotes") << "\"a\" 'b'"
                                << "&quot;a&quot; &#39;b&#39;";
        QTest::newRow("plain Czech") << "Žluťoučký kůň"
                                     << "Žluťoučký kůň";
    }
    void escapeReplacesTheFiveMarkupCharacters()
    {
        QFETCH(QString, text);
        QFETCH(QString, escaped);
        QCOMPARE(InvoiceHtmlBuilder::escapeHTML(text), escaped);
    }

    void singleLineJoinsEveryKindOfLineBreak_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("line");
        // A CRLF pair becomes one space, not two, and a lone CR counts as a break too;
        // "123/0800\nFio" becomes "123/0800 Fio".
        QTest::newRow("lf") << "123/0800\nFio"
                            << "123/0800 Fio";
        QTest::newRow("crlf") << "a\r\nb"
                              << "a b";
        QTest::newRow("cr") << "a\rb"
                            << "a b";
        QTest::newRow("none") << "a b"
                              << "a b";
    }
    void singleLineJoinsEveryKindOfLineBreak()
    {
        QFETCH(QString, text);
        QFETCH(QString, line);
        QCOMPARE(InvoiceHtmlBuilder::cleanSingleLine(text), line);
    }

    void moneyAndQuantityUseCzechFormats_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("money");
        QTest::addColumn<QString>("quantity");
        // formatCurrency always prints two decimals and " Kč"; formatNumber drops trailing zeros
        // and the comma; both group thousands. 10.125 is exact in binary and rounds down to the
        // even 10,12; 999.999 rounds to 1000.00, and the carry adds a thousands group, giving "1
        // 000,00 Kč". NaN prints as zero in both.
        QTest::newRow("thousands") << 1234.5 << "1 234,50 Kč"
                                   << "1 234,5";
        QTest::newRow("whole") << 1.0 << "1,00 Kč"
                               << "1";
        QTest::newRow("one decimal") << 2.5 << "2,50 Kč"
                                     << "2,5";
        QTest::newRow("zero") << 0.0 << "0,00 Kč"
                              << "0";
        QTest::newRow("negative") << -1500.0 << "-1 500,00 Kč"
                                  << "-1 500";
        QTest::newRow("millions") << 1234567.891 << "1 234 567,89 Kč"
                                  << "1 234 567,89";
        QTest::newRow("half to even down") << 10.125 << "10,12 Kč"
                                           << "10,12";
        QTest::newRow("half to even up") << 10.135 << "10,14 Kč"
                                         << "10,14";
        QTest::newRow("carry") << 999.999 << "1 000,00 Kč"
                               << "1 000";
        QTest::newRow("not finite") << std::numeric_limits<double>::quiet_NaN() << "0,00 Kč"
                                    << "0";
    }
    void moneyAndQuantityUseCzechFormats()
    {
        QFETCH(double, value);
        QFETCH(QString, money);
        QFETCH(QString, quantity);
        QCOMPARE(InvoiceHtmlBuilder::formatCurrency(value).replace(nbsp, QStringLiteral(" ")), money);
        QCOMPARE(InvoiceHtmlBuilder::formatNumber(value).replace(nbsp, QStringLiteral(" ")), quantity);
    }

    void moneyTextSeparatesWithNoBreakSpaces()
    {
        // Checks the real characters: U+00A0 between "1" and "234" and before "Kč". No-break
        // spaces keep an amount on one line when the text wraps.
        QCOMPARE(InvoiceHtmlBuilder::formatCurrency(1234.5), QStringLiteral("1\u00A0234,50\u00A0Kč"));
    }

    void rateIsAWholeNumberAndOddRatesNeverCrash_data()
    {
        QTest::addColumn<double>("rate");
        QTest::addColumn<QString>("text");
        // Rates from 0 to 100 print as whole numbers, cut rather than rounded (12.5 gives "12").
        // Outside that range the value keeps up to two decimals after a comma (150.256 gives
        // "150,26", -5.5 gives "-5,5"), and NaN and infinity print as "nan" and "inf" instead of
        // failing.
        QTest::newRow("21") << 21.0 << "21";
        QTest::newRow("12.5 truncated") << 12.5 << "12";
        QTest::newRow("zero") << 0.0 << "0";
        QTest::newRow("hundred") << 100.0 << "100";
        QTest::newRow("above hundred") << 150.256 << "150,26";
        QTest::newRow("negative") << -5.5 << "-5,5";
        QTest::newRow("nan") << std::numeric_limits<double>::quiet_NaN() << "nan";
        QTest::newRow("infinity") << std::numeric_limits<double>::infinity() << "inf";
    }
    void rateIsAWholeNumberAndOddRatesNeverCrash()
    {
        QFETCH(double, rate);
        QFETCH(QString, text);
        QCOMPARE(InvoiceHtmlBuilder::formatRate(rate), text);
    }

    void addressLineJoinsTownAndPostcode_data()
    {
        QTest::addColumn<std::optional<QString>>("mesto");
        QTest::addColumn<std::optional<QString>>("psc");
        QTest::addColumn<QString>("line");
        using S = std::optional<QString>;
        // nullopt and an empty string count alike as missing, while a text of one space counts as
        // present. Town and postcode are joined by one space and escaped; with neither part the
        // result is an empty string, not an empty div.
        QTest::newRow("both") << S("Brno") << S("602 00") << "<div class=\"info-line\">Brno 602 00</div>";
        QTest::newRow("postcode only") << S() << S("602 00") << "<div class=\"info-line\">602 00</div>";
        QTest::newRow("town only") << S("Brno") << S("") << "<div class=\"info-line\">Brno</div>";
        QTest::newRow("neither") << S("") << S() << "";
        QTest::newRow("spaces are present") << S(" ") << S() << "<div class=\"info-line\"> </div>";
        QTest::newRow("escaped") << S("A&B") << S() << "<div class=\"info-line\">A&amp;B</div>";
    }
    void addressLineJoinsTownAndPostcode()
    {
        QFETCH(std::optional<QString>, mesto);
        QFETCH(std::optional<QString>, psc);
        QFETCH(QString, line);
        // The same values must give the same line whether they come from the supplier or the
        // customer.
        QCOMPARE(InvoiceHtmlBuilder::buildAddressLine(Firma{.mesto = mesto, .psc = psc}, std::nullopt), line);
        QCOMPARE(InvoiceHtmlBuilder::buildAddressLine(std::nullopt, Klient{.mesto = mesto, .psc = psc}),
                 line);
    }

    void addressLinePrefersTheCompany()
    {
        // When both records are given the supplier's town is used and the customer's ignored; with
        // both nullopt the result is empty.
        const Firma firma{.mesto = "Praha"};
        const Klient klient{.mesto = "Brno"};
        QCOMPARE(InvoiceHtmlBuilder::buildAddressLine(firma, klient), "<div class=\"info-line\">Praha</div>");
        QCOMPARE(InvoiceHtmlBuilder::buildAddressLine(std::nullopt, std::nullopt), QString());
    }

    void documentHasHeadingPartiesDatesAndTotal()
    {
        Faktura f = sampleFaktura();
        f.konstantni = "0308";
        f.zpusobPlatby = "Převodem";
        // The sample has no taxable supply date and no variable symbol, so the page must show the
        // issue date and the invoice number in their place. Dates print as dd.MM.yyyy, and the
        // total uses no-break spaces; the bank account in sampleFirma is what brings in the base64
        // PNG QR image.
        const QString html = InvoiceHtmlBuilder::generateHTML(f, sampleFirma(), sampleKlient(), {});
        QVERIFY(html.startsWith("<!DOCTYPE html>\n<html lang=\"cs\">"));
        QVERIFY(html.contains("<meta charset=\"UTF-8\">"));
        QVERIFY(html.contains("<title>Faktura 2025001</title>"));
        QVERIFY(html.contains("<div class=\"header-title\">Faktura - daňový doklad</div>"));
        QVERIFY(html.contains("<div class=\"header-number\">č. 2025001</div>"));
        QVERIFY(html.contains(
            "<div class=\"info-title\">Dodavatel</div>\n<div class=\"info-line\">Dodavatel s.r.o.</div>"));
        QVERIFY(html.contains(
            "<div class=\"info-title\">Odběratel</div>\n<div class=\"info-line\">Odběratel a.s.</div>"));
        QVERIFY(html.contains("<strong>Datum vystavení:</strong> 05.03.2025"));
        QVERIFY2(html.contains("<strong>Datum zdan. plnění:</strong> 05.03.2025"),
                 "falls back to the issue date");
        QVERIFY(html.contains("<strong>Datum splatnosti:</strong> 19.03.2025"));
        QVERIFY(html.contains("<strong>Bankovní účet:</strong> 19-2000145399/0800"));
        QVERIFY(html.contains("<strong>Způsob platby:</strong> Převodem"));
        QVERIFY2(html.contains("<strong>Variabilní symbol:</strong> 2025001"), "falls back to the number");
        QVERIFY(html.contains("<strong>Konstantní symbol:</strong> 0308"));
        QVERIFY(html.contains("<div class=\"total-label\">Celkem k úhradě: 1\u00A0210,00\u00A0Kč</div>"));
        QVERIFY(html.contains("<div class=\"footer\">Vytiskla: Dodavatel s.r.o., 05.03.2025</div>"));
        QVERIFY(html.contains(
            "<div class=\"note-section\">Dovolujeme si Vás upozornit, že v případě nedodržení data "
            "splatnosti uvedeného na faktuře Vám můžeme účtovat zákonný úrok z prodlení.</div>"));
        QVERIFY(html.contains("<img src=\"data:image/png;base64,"));
        QVERIFY(html.contains("\" alt=\"QR Code\" class=\"qr-code\">"));
        QVERIFY(html.contains("@page { size: A4; margin: 15mm; }"));
        // trimmed lets whitespace follow the closing tag.
        QVERIFY(html.trimmed().endsWith("</body>\n</html>"));
    }

    void taxableSupplyDateIsShownWhenGiven()
    {
        Faktura f = sampleFaktura();
        f.datumZdanPlneni = QDate(2025, 2, 28);
        f.variabilni = "777";
        const QString html = InvoiceHtmlBuilder::generateHTML(f, sampleFirma(), sampleKlient(), {});
        QVERIFY(html.contains("<strong>Datum zdan. plnění:</strong> 28.02.2025"));
        QVERIFY(html.contains("<strong>Variabilní symbol:</strong> 777"));
    }

    void recordTextIsEscapedEverywhereItIsShown()
    {
        Faktura f = sampleFaktura();
        f.cisloFaktury = "F<1>";
        Firma firma = sampleFirma();
        firma.nazev = "Kovář & syn";
        firma.bankaUcet = "123/0800\n<Fio>";
        Klient klient{.nazev = "\"Uvozovky\"", .adresa = "O'Brien 5"};
        PolozkaFaktury p = polozka("Šroub <M8>", 21, 100, 121);
        p.jednotka = "k<s";
        // Each record field must land in the page escaped: the invoice number in the title and
        // heading, the supplier name in its column and in the footer, the customer's name and
        // address, and the item's name and unit. The bank account is first joined into one line
        // and then escaped, so "123/0800\n<Fio>" shows as "123/0800 &lt;Fio&gt;"; the unit follows
        // the quantity after a plain space.
        const QString html = InvoiceHtmlBuilder::generateHTML(f, firma, klient, {p});
        QVERIFY(html.contains("<title>Faktura F&lt;1&gt;</title>"));
        QVERIFY(html.contains("č. F&lt;1&gt;"));
        QVERIFY(html.contains("<div class=\"info-line\">Kovář &amp; syn</div>"));
        QVERIFY(html.contains("Vytiskla: Kovář &amp; syn, "));
        QVERIFY(html.contains("<strong>Bankovní účet:</strong> 123/0800 &lt;Fio&gt;"));
        QVERIFY(html.contains("<div class=\"info-line\">&quot;Uvozovky&quot;</div>"));
        QVERIFY(html.contains("<div class=\"info-line\">O&#39;Brien 5</div>"));
        QVERIFY(html.contains("Šroub &lt;M8&gt;"));
        QVERIFY(html.contains("1 k&lt;s"));
        // These checks fail if a raw copy of the text is left anywhere in the page.
        QVERIFY(!html.contains("<M8>"));
        QVERIFY(!html.contains("<Fio>"));
    }

    void optionalSupplierLinesFollowTheRecord_data()
    {
        QTest::addColumn<Firma>("firma");
        QTest::addColumn<QStringList>("present");
        QTest::addColumn<QStringList>("absent");
        const QString contact = "<div class=\"info-line\"><strong>Kontaktní údaje</strong></div>";
        const QString register_ = "Fyzická osoba zapsaná v živnostenském rejstříku";
        // Each row lists fragments that must appear and fragments that must not. Set fields give
        // their lines, and empty texts drop them just as unset ones do. A phone alone gets no
        // "Kontaktní údaje" heading. The trade-register line appears for a VAT payer whose typDs
        // is unset or "F", but not for "P" or for a supplier who is not a VAT payer. The country
        // line "Česká republika" is printed even when every other field is empty.
        QTest::newRow("everything") << Firma{.nazev = "F",
                                             .ico = "1",
                                             .dic = "CZ1",
                                             .adresa = "Ulice 1",
                                             .email = "a@b.cz",
                                             .telefon = "777",
                                             .plavecDph = true}
                                    << QStringList{"IČ: 1",          "DIČ: CZ1",     "Ulice 1", contact,
                                                   "E-mail: a@b.cz", "Telefon: 777", register_}
                                    << QStringList{};
        QTest::newRow("legal person has no trade-register line")
            << Firma{.nazev = "F s.r.o.", .plavecDph = true, .typDs = "P"} << QStringList{"F s.r.o."}
            << QStringList{register_};
        QTest::newRow("natural person has it") << Firma{.nazev = "F", .plavecDph = true, .typDs = "F"}
                                               << QStringList{register_} << QStringList{};
        QTest::newRow("phone without e-mail has no heading")
            << Firma{.nazev = "F", .telefon = "777", .plavecDph = false}
            << QStringList{"<div style=\"margin-top: 15px;\">\n<div class=\"info-line\">Telefon: "
                           "777</div>\n</div>"}
            << QStringList{contact, "E-mail:", register_, "IČ:", "DIČ:"};
        QTest::newRow("empty texts drop their lines")
            << Firma{.nazev = "F",
                     .ico = "",
                     .dic = "",
                     .adresa = "",
                     .email = "",
                     .telefon = "",
                     .bankaUcet = "",
                     .plavecDph = false}
            << QStringList{"<div class=\"info-line\">Česká republika</div>"}
            << QStringList{"IČ:", "DIČ:", contact, "Telefon:", "Bankovní účet:", register_};
    }
    void optionalSupplierLinesFollowTheRecord()
    {
        QFETCH(Firma, firma);
        QFETCH(QStringList, present);
        QFETCH(QStringList, absent);
        const QString html = InvoiceHtmlBuilder::generateHTML(sampleFaktura(), firma, sampleKlient(), {});
        for (const QString& text : present)
            QVERIFY2(html.contains(text), qPrintable(text));
        for (const QString& text : absent)
            QVERIFY2(!html.contains(text), qPrintable(text));
    }

    void tradeRegisterLineEndsTheSupplierColumn()
    {
        const Firma firma{.nazev = "F", .email = "a@b.cz", .plavecDph = true};
        const QString html = InvoiceHtmlBuilder::generateHTML(sampleFaktura(), firma, sampleKlient(), {});
        // With an e-mail set, the contact block is open, and the trade-register line must still be
        // the column's last line: right after it two divs close and the customer column starts.
        QVERIFY(
            html.contains("<div class=\"info-line\">Fyzická osoba zapsaná v živnostenském rejstříku</div>\n"
                          "</div>\n</div>\n<div class=\"info-column\">"));
    }

    void customerColumnListsItsLinesAndEndsWithTheQrCode()
    {
        const Klient klient{.nazev = "K",
                            .ico = "87654321",
                            .dic = "CZ87654321",
                            .adresa = "Náměstí 1",
                            .mesto = "Brno",
                            .psc = "602 00"};
        const QString html = InvoiceHtmlBuilder::generateHTML(sampleFaktura(), sampleFirma(), klient, {});
        const qsizetype column = html.indexOf("<div class=\"info-title\">Odběratel</div>");
        const QString expected =
            "<div class=\"info-line\">K</div>\n<div class=\"info-line\">Náměstí 1</div>\n"
            "<div class=\"info-line\">Brno 602 00</div>\n"
            "<div class=\"info-line\">Česká republika</div>\n"
            "<div class=\"info-line\">IČ: 87654321</div>\n"
            "<div class=\"info-line\">DIČ: CZ87654321</div>\n<img src=\"data:image/png;base64,";
        // The compare starts on the line after the "Odběratel" title. The order is name, address,
        // town with postcode, country, IČ, DIČ, and the QR image follows at once with nothing
        // between.
        QCOMPARE(html.mid(html.indexOf('\n', column) + 1, expected.size()), expected);
    }

    void noAccountMeansNoQrImage()
    {
        const Firma firma{.nazev = "Bez účtu"};
        // With no account of any kind, the QR image and the account row both disappear.
        const QString html = InvoiceHtmlBuilder::generateHTML(sampleFaktura(), firma, sampleKlient(), {});
        QVERIFY(!html.contains("<img"));
        QVERIFY(!html.contains("Bankovní účet:"));
    }

    // The account the customer pays to is printed in every form the company keeps it in; a company
    // with only an IBAN still shows where to pay.
    void paymentDetailsListAccountIbanAndSwift_data()
    {
        QTest::addColumn<Firma>("firma");
        QTest::addColumn<QString>("rows");
        const QString ucet =
            "<div class=\"payment-row\"><strong>Bankovní účet:</strong> 19-2000145399/0800</div>\n";
        const QString iban =
            "<div class=\"payment-row\"><strong>IBAN:</strong> CZ65 0800 0000 1920 0014 5399</div>\n";
        const QString swift = "<div class=\"payment-row\"><strong>SWIFT:</strong> GIBACZPX</div>\n";
        // Each expected block must be followed at once by the variable-symbol row, so a payment
        // line that is extra or out of place breaks the compare; empty texts print no row.
        const QString next = "<div class=\"payment-row\"><strong>Variabilní symbol:";
        QTest::newRow("account only")
            << Firma{.nazev = "F", .bankaUcet = "19-2000145399/0800"} << ucet + next;
        QTest::newRow("IBAN only") << Firma{.nazev = "F", .bankaIban = "CZ65 0800 0000 1920 0014 5399"}
                                   << iban + next;
        QTest::newRow("IBAN and SWIFT")
            << Firma{.nazev = "F", .bankaIban = "CZ65 0800 0000 1920 0014 5399", .bankaSwift = "GIBACZPX"}
            << iban + swift + next;
        QTest::newRow("all three") << Firma{.nazev = "F",
                                            .bankaUcet = "19-2000145399/0800",
                                            .bankaIban = "CZ65 0800 0000 1920 0014 5399",
                                            .bankaSwift = "GIBACZPX"}
                                   << ucet + iban + swift + next;
        QTest::newRow("empty texts print nothing")
            << Firma{.nazev = "F", .bankaUcet = "", .bankaIban = "", .bankaSwift = ""} << next;
    }

    void paymentDetailsListAccountIbanAndSwift()
    {
        QFETCH(Firma, firma);
        QFETCH(QString, rows);
        const QString html = InvoiceHtmlBuilder::generateHTML(sampleFaktura(), firma, sampleKlient(), {});
        const qsizetype start = html.indexOf("<div class=\"details-right\">\n");
        QVERIFY(start > 0);
        // 28 is the length of "<div class=\"details-right\">\n", 27 characters of tag plus the
        // line break, so the compare starts at the first payment row.
        QCOMPARE(html.mid(start + 28, rows.size()), rows);
    }

    void ibanAloneGivesQrCode()
    {
        // An IBAN with no account is enough for the QR image, while the account row stays absent.
        const Firma firma{.nazev = "F", .bankaIban = "CZ65 0800 0000 1920 0014 5399"};
        const QString html = InvoiceHtmlBuilder::generateHTML(sampleFaktura(), firma, sampleKlient(), {});
        QVERIFY(html.contains("class=\"qr-code\""));
        QVERIFY(!html.contains("Bankovní účet:"));
    }

    // Only an invoice is a tax document; a credit note, an advance and a proforma say what they are.
    void headingSaysWhatKindOfDocumentItIs_data()
    {
        QTest::addColumn<TypFaktury>("typ");
        QTest::addColumn<QString>("heading");
        QTest::newRow("faktura") << TypFaktury::faktura << "Faktura - daňový doklad";
        QTest::newRow("dobropis") << TypFaktury::dobropis << "Opravný daňový doklad";
        QTest::newRow("zaloha") << TypFaktury::zaloha << "Zálohová faktura";
        QTest::newRow("proforma") << TypFaktury::proforma << "Proforma faktura";
    }

    void headingSaysWhatKindOfDocumentItIs()
    {
        QFETCH(TypFaktury, typ);
        QFETCH(QString, heading);
        Faktura faktura = sampleFaktura();
        faktura.typ = typ;
        const QString html = InvoiceHtmlBuilder::generateHTML(faktura, sampleFirma(), sampleKlient(), {});
        QVERIFY2(html.contains("<div class=\"header-title\">" + heading +
                               "</div>\n<div class=\"header-number\">č. "
                               "2025001</div>"),
                 qPrintable(heading));
        // Counting "daňový doklad" checks that the phrase appears nowhere else. It appears once,
        // in the heading, for an invoice and for a credit note, since "Opravný daňový doklad"
        // contains it, and never for an advance or a proforma.
        QCOMPARE(html.count("daňový doklad"),
                 typ == TypFaktury::proforma || typ == TypFaktury::zaloha ? 0 : 1);
    }

    void itemRowShowsQuantityPricesAndStoredTotals()
    {
        PolozkaFaktury p{.nazev = "Konzultace",
                         .pocet = 2.5,
                         .jednotka = "hod",
                         .cenaBezDph = 1000,
                         .sazbaDph = 21,
                         .celkemBezDph = 2500,
                         .celkemSDph = 3025};
        const QString html =
            InvoiceHtmlBuilder::generateHTML(sampleFaktura(), sampleFirma(), sampleKlient(), {p});
        // The seven cells are name, quantity with unit, unit price, rate, base, VAT and total.
        // Base and total are the stored celkemBezDph and celkemSDph (2 500 and 3 025), and the VAT
        // cell shows 525, their difference, which here is also 21 % of 2 500.
        QCOMPARE(itemsBody(html).replace(nbsp, " "),
                 QString("<tr><td class=\"col-desc\">Konzultace</td><td class=\"col-number\">2,5 hod</td>"
                         "<td class=\"col-number\">1 000,00 Kč</td><td class=\"col-number\">21</td>"
                         "<td class=\"col-number\">2 500,00 Kč</td><td class=\"col-number\">525,00 Kč</td>"
                         "<td class=\"col-number\">3 025,00 Kč</td></tr>"));
    }

    void vatSummaryGroupsByExactRateFromTheHighest_data()
    {
        QTest::addColumn<QList<PolozkaFaktury>>("polozky");
        QTest::addColumn<QStringList>("rows");
        // "c" and "d" share rate 21, so their bases 200 + 100 = 300 and totals 242 + 121 = 363 add
        // into one row with VAT 63. Rows run from the highest rate down.
        QTest::newRow("21 before 12 before 0")
            << QList<PolozkaFaktury>{polozka("a", 12, 100, 112), polozka("b", 0, 50, 50),
                                     polozka("c", 21, 200, 242), polozka("d", 21, 100, 121)}
            << QStringList{"21 % | 300,00 Kč | 63,00 Kč | 363,00 Kč",
                           "12 % | 100,00 Kč | 12,00 Kč | 112,00 Kč", "0 % | 50,00 Kč | 0,00 Kč | 50,00 Kč"};
        // Grouping uses the exact value: 12.5 and 12 both print as "12" but stay two rows, with
        // 12.5 first as the higher rate.
        QTest::newRow("12.5 and 12 are two rows")
            << QList<PolozkaFaktury>{polozka("a", 12, 100, 112), polozka("b", 12.5, 200, 225)}
            << QStringList{"12 % | 200,00 Kč | 25,00 Kč | 225,00 Kč",
                           "12 % | 100,00 Kč | 12,00 Kč | 112,00 Kč"};
        // A nameless item counts toward no row, so its 1000 base is missing from the 21 % row.
        QTest::newRow("items without a name are skipped")
            << QList<PolozkaFaktury>{polozka("", 21, 1000, 1210), polozka("a", 21, 100, 121)}
            << QStringList{"21 % | 100,00 Kč | 21,00 Kč | 121,00 Kč"};
        QTest::newRow("no items") << QList<PolozkaFaktury>{} << QStringList{};
        // The two NaN items share one row placed last, with bases 10 + 5 = 15 and VAT 0,00. -1
        // sorts below 150, and its VAT of -0,10 stays negative.
        QTest::newRow("odd rates do not crash")
            << QList<PolozkaFaktury>{polozka("a", std::numeric_limits<double>::quiet_NaN(), 10, 10),
                                     polozka("b", 150, 10, 25), polozka("c", -1, 10, 9.9),
                                     polozka("d", std::numeric_limits<double>::quiet_NaN(), 5, 5)}
            << QStringList{"150 % | 10,00 Kč | 15,00 Kč | 25,00 Kč", "-1 % | 10,00 Kč | -0,10 Kč | 9,90 Kč",
                           "nan % | 15,00 Kč | 0,00 Kč | 15,00 Kč"};
    }
    void vatSummaryGroupsByExactRateFromTheHighest()
    {
        QFETCH(QList<PolozkaFaktury>, polozky);
        QFETCH(QStringList, rows);
        const QString html =
            InvoiceHtmlBuilder::generateHTML(sampleFaktura(), sampleFirma(), sampleKlient(), polozky);
        QCOMPARE(summaryRows(html), rows);
    }

    // Every block stays whole on its printed page; the items table too, unless it has more rows than
    // one A4 page can hold, when it breaks between rows instead of leaving the first page empty.
    void itemsTableBreaksAcrossPagesOnlyWhenItCannotFitOnOne_data()
    {
        QTest::addColumn<int>("named");
        QTest::addColumn<int>("nameless");
        QTest::addColumn<bool>("keptWhole");
        // The limit seen in these rows is 32: 32 named items keep the table whole and 33 let it
        // break. Only rows count, not items: 31 named and 5 nameless items give 31 rows, and the
        // table stays whole.
        QTest::newRow("short") << 3 << 0 << true;
        QTest::newRow("a full page") << 32 << 0 << true;
        QTest::newRow("more than a page") << 33 << 0 << false;
        QTest::newRow("nameless items give no rows") << 31 << 5 << true;
        QTest::newRow("long") << 80 << 0 << false;
    }
    void itemsTableBreaksAcrossPagesOnlyWhenItCannotFitOnOne()
    {
        QFETCH(int, named);
        QFETCH(int, nameless);
        QFETCH(bool, keptWhole);
        QList<PolozkaFaktury> polozky;
        for (int i = 0; i < named; ++i)
            polozky << polozka(QStringLiteral("P%1").arg(i), 21, 100, 121);
        for (int i = 0; i < nameless; ++i)
            polozky << polozka("", 21, 100, 121);
        const QString html =
            InvoiceHtmlBuilder::generateHTML(sampleFaktura(), sampleFirma(), sampleKlient(), polozky);
        // Only the print rules are searched, from "@media print {" on.
        const QString print = html.mid(html.indexOf("@media print {"));
        // When the table may break, only ".items-table" leaves the list of blocks kept whole; the
        // other seven stay, in the same order.
        const QString blocks = keptWhole ? ".header, .info-section, .details-section, .items-table, "
                                           ".note-section, .summary-wrapper, .total-section, .footer"
                                         : ".header, .info-section, .details-section, .note-section, "
                                           ".summary-wrapper, .total-section, .footer";
        QVERIFY2(print.contains(blocks + " { page-break-inside: avoid; }"), qPrintable(print));
        // Single rows of both tables are never split, however long the table is.
        QVERIFY(print.contains(".items-table tr, .dph-summary tr { page-break-inside: avoid; }"));
        QVERIFY(print.contains("@page { size: A4; margin: 15mm; }"));
        QVERIFY(print.contains(".no-print { display: none; }"));
    }

    void namelessItemsGiveNoRowAndTotalStaysStored()
    {
        // The one item has no name, so the items body is empty, yet the total still reads 1 210,00
        // Kč from the invoice's stored total rather than from the items.
        const QString html = InvoiceHtmlBuilder::generateHTML(sampleFaktura(), sampleFirma(), sampleKlient(),
                                                              {polozka("", 21, 1000, 1210)});
        QCOMPARE(itemsBody(html), QString());
        QVERIFY(html.contains("Celkem k úhradě: 1\u00A0210,00\u00A0Kč"));
    }
};

REDADORO_TEST_MAIN(TestInvoiceHtml)
#include "TestInvoiceHtml.moc"
