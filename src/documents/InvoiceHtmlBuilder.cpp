/*
 * Turns one invoice, its company, its client and its items into a single Czech HTML page with its
 * style sheet inline. Small helpers give each value a fixed text form (dates, money, quantities,
 * VAT rates), and escapeHTML is applied to user text before it reaches the markup. generateHTML
 * walks the items once, writing the table rows and adding each item's base and VAT into a map of
 * per-rate sums ordered from the highest rate. It then builds the supplier, customer and payment
 * blocks and joins everything, with print rules chosen by printRules from the number of rows
 * written.
 */
#include "InvoiceHtmlBuilder.h"

#include "CzechNumberFormat.h"
#include "PaymentQrCode.h"

#include <cmath>
#include <map>

namespace {
// Money always gets exactly two decimals, because formatCurrency passes this as both the least and
// the most.
constexpr int kMoneyDecimals = 2;
// Quantities show up to two decimals and force none, so 3 prints as "3" and 2.5 as "2,5".
constexpr int kMaxQuantityDecimals = 2;
constexpr int kMaxOddRateDecimals = 2;
// Upper end of the range in which formatRate prints a rate as a whole number.
constexpr double kHighestRate = 100.0;

const QString kDateFormat = QStringLiteral("dd.MM.yyyy");

// A missing field and an empty one count the same, so an optional field holding "" adds no line.
bool isPresent(const std::optional<QString>& text)
{
    return text && !text->isEmpty();
}

QString formatDate(const QDate& date)
{
    // Digits only, so the pattern gives the same text in every locale.
    return date.toString(kDateFormat);
}

// Content goes in unescaped: callers escape user text first and pass literal markup such as the
// strong heading as it is.
QString infoLine(const QString& content)
{
    return QStringLiteral("<div class=\"info-line\">") + content + QStringLiteral("</div>\n");
}

// Rates are grouped by their exact value and listed from the highest. A NaN would break the ordering
// of a map, so it is placed after every number and all NaNs form one group.
struct HighestRateFirst
{
    // Example with 21, 12 and NaN: (21, 12) is true, so 21 comes first; (12, NaN) is true and
    // (NaN, 12) false, so NaN follows every number; (NaN, NaN) is false both ways, so NaNs share
    // one key.
    bool operator()(double a, double b) const
    {
        if (std::isnan(a) || std::isnan(b))
            return !std::isnan(a) && std::isnan(b);
        return a > b;
    }
};

// Running totals for one VAT rate, summed over every named item with that rate.
struct RateSums
{
    double base = 0.0;
    double vat = 0.0;
};

// The item-row figures below (10pt text, line height 1.3, th padding 8px with a 2px line, td
// padding 6px with a 1px line) are copied from these rules, so a change here must be made there
// too.
const QString kStyleSheet = QStringLiteral(R"CSS(
* { margin: 0; padding: 0; box-sizing: border-box; }
body { font-family: Arial, Helvetica, sans-serif; font-size: 10pt; line-height: 1.3; color: #000; background: #fff; padding: 15mm; max-width: 170mm; margin: 0 auto; }
.header { display: table; width: 100%; margin-bottom: 20px; padding-bottom: 10px; border-bottom: 1px solid #000; }
.header-row { display: table-row; }
.header-title { display: table-cell; font-size: 16pt; font-weight: bold; vertical-align: middle; text-align: left; }
.header-number { display: table-cell; font-size: 16pt; font-weight: bold; vertical-align: middle; text-align: right; }
.info-section { display: table; width: 100%; margin-bottom: 20px; page-break-inside: avoid; }
.info-row { display: table-row; }
.info-column { display: table-cell; width: 50%; vertical-align: top; padding-right: 20px; }
.info-column:last-child { padding-right: 0; padding-left: 20px; }
.info-title { font-weight: bold; font-size: 11pt; margin-bottom: 10px; line-height: 1.5; }
.info-line { margin-bottom: 5px; line-height: 1.4; }
.qr-code { display: block; width: 100px; height: 100px; margin-top: 15px; }
.details-section { margin-bottom: 20px; page-break-inside: avoid; }
.details-table { display: table; width: 100%; border-collapse: collapse; }
.details-row { display: table-row; }
.details-left { display: table-cell; width: 50%; vertical-align: top; padding-right: 20px; }
.details-right { display: table-cell; width: 50%; vertical-align: top; text-align: right; padding-left: 20px; }
.dates-row { margin-bottom: 8px; line-height: 1.5; }
.payment-row { margin-bottom: 8px; line-height: 1.5; white-space: nowrap; }
.items-table { width: 100%; border-collapse: collapse; margin-bottom: 20px; }
.items-table thead { background: transparent; }
.items-table th { padding: 8px 6px; text-align: left; font-weight: bold; vertical-align: top; border-bottom: 2px solid #000; }
.items-table td { padding: 6px; vertical-align: top; border-bottom: 1px solid #ddd; }
.items-table tr { page-break-inside: avoid; }
.col-desc { width: 35%; }
.col-number { text-align: right; width: 10%; }
.note-section { margin-bottom: 25px; font-size: 10pt; line-height: 1.5; page-break-inside: avoid; }
.summary-wrapper { display: table; width: 100%; margin-bottom: 20px; }
.summary-row { display: table-row; }
.summary-left { display: table-cell; width: 50%; vertical-align: top; }
.summary-right { display: table-cell; width: 50%; vertical-align: top; text-align: right; }
.dph-summary { width: 100%; max-width: 300px; margin-left: auto; border-collapse: collapse; }
.dph-summary th, .dph-summary td { padding: 8px; text-align: left; border-bottom: 1px solid #ddd; }
.dph-summary .col-number { text-align: right; }
.dph-summary th { font-weight: bold; border-bottom: 2px solid #000; }
.dph-summary tr { page-break-inside: avoid; }
.total-section { margin-top: 15px; margin-bottom: 15px; padding-top: 10px; padding-bottom: 10px; border-top: 2px solid #000; border-bottom: 2px solid #000; text-align: right; page-break-inside: avoid; }
.total-label { font-size: 14pt; font-weight: bold; }
.footer { margin-top: 25px; padding-top: 10px; border-top: 1px solid #ccc; font-size: 9pt; line-height: 1.3; page-break-inside: avoid; }
)CSS");

// Opens the print media block without closing it; printRules puts the kept-whole selector rule
// next and kPrintRulesClosing supplies the closing brace.
const QString kPrintRulesOpening = QStringLiteral(R"CSS(@media print {
@page { size: A4; margin: 15mm; }
body { padding: 0; margin: 0; }
)CSS");

// Ends with the brace that closes the media block opened in kPrintRulesOpening.
const QString kPrintRulesClosing =
    QStringLiteral(R"CSS(.items-table tr, .dph-summary tr { page-break-inside: avoid; }
.no-print { display: none; }
}
)CSS");

// The least height of the items table's rows on the printed page, from the style sheet above: an
// A4 page less its margins, one line of 10pt text at line height 1.3, and each row's padding and
// bottom line. Line heights are fixed multiples of the font size, so this holds whatever font the
// engine finds; a row whose name wraps is only taller.
constexpr double kCssPixelsPerMillimetre = 96.0 / 25.4;
constexpr double kCssPixelsPerPoint = 96.0 / 72.0;
constexpr double kA4HeightMillimetres = 297.0;
constexpr double kPageMarginMillimetres = 15.0;
constexpr double kFontSizePoints = 10.0;
constexpr double kLineHeightFactor = 1.3;
constexpr double kItemCellPadding = 6.0;
constexpr double kItemRowLine = 1.0;
constexpr double kHeadCellPadding = 8.0;
constexpr double kHeadRowLine = 2.0;
// (297 − 2 × 15) mm × 96 / 25.4 ≈ 1009.1 CSS pixels of printable height.
constexpr double kPrintableHeight =
    (kA4HeightMillimetres - 2 * kPageMarginMillimetres) * kCssPixelsPerMillimetre;
constexpr double kLineHeight = kFontSizePoints * kLineHeightFactor * kCssPixelsPerPoint;
// 17.33 + 2 × 6 + 1 ≈ 30.33 px per item row, and the head row 17.33 + 2 × 8 + 2 ≈ 35.33 px;
// (1009.1 − 35.33) / 30.33 ≈ 32.1, which int() truncates to 32.
constexpr double kItemRowLeastHeight = kLineHeight + 2 * kItemCellPadding + kItemRowLine;
constexpr double kHeadRowLeastHeight = kLineHeight + 2 * kHeadCellPadding + kHeadRowLine;
// More item rows than this (32) can never share one page with their head row.
constexpr int kItemRowsOnOnePage = int((kPrintableHeight - kHeadRowLeastHeight) / kItemRowLeastHeight);

// Every block is kept whole on its page. The items table is kept whole too while it can fit on one
// page; a longer one could only be pushed whole to the next page, leaving the first one empty below
// the parties, so it breaks between its rows instead and the engine repeats its head on every page.
QString printRules(int itemRows)
{
    // With 32 rows the items table stays in the list and is kept whole; with 33 it is left out and
    // may break between rows.
    const QString keptWhole =
        itemRows > kItemRowsOnOnePage
            ? QStringLiteral(".header, .info-section, .details-section, .note-section, "
                             ".summary-wrapper, .total-section, .footer")
            : QStringLiteral(".header, .info-section, .details-section, .items-table, "
                             ".note-section, .summary-wrapper, .total-section, .footer");
    // The selector rule lands inside the print media block, so it acts only when printing, not on
    // screen.
    return kPrintRulesOpening + keptWhole + QStringLiteral(" { page-break-inside: avoid; }\n") +
           kPrintRulesClosing;
}
} // namespace

QString InvoiceHtmlBuilder::documentTitle(TypFaktury typ)
{
    // Each of the four kinds has its own heading; the return after the switch covers a value
    // outside the enum.
    switch (typ) {
    case TypFaktury::faktura: return QStringLiteral("Faktura - daňový doklad");
    case TypFaktury::dobropis: return QStringLiteral("Opravný daňový doklad");
    case TypFaktury::zaloha: return QStringLiteral("Zálohová faktura");
    case TypFaktury::proforma: return QStringLiteral("Proforma faktura");
    }
    return QStringLiteral("Faktura - daňový doklad");
}

QString InvoiceHtmlBuilder::escapeHTML(const QString& text)
{
    QString out = text;
    // The ampersand must go first: done later, it would also catch the entities added below and
    // turn "<" into "&amp;lt;".
    out.replace(QLatin1Char('&'), QStringLiteral("&amp;"));
    out.replace(QLatin1Char('<'), QStringLiteral("&lt;"));
    out.replace(QLatin1Char('>'), QStringLiteral("&gt;"));
    out.replace(QLatin1Char('"'), QStringLiteral("&quot;"));
    // Both quote kinds are escaped as well, so the result is also usable inside a quoted attribute
    // value.
    out.replace(QLatin1Char('\''), QStringLiteral("&#39;"));
    return out;
}

QString InvoiceHtmlBuilder::cleanSingleLine(const QString& text)
{
    QString out = text;
    // The pair is replaced before the single characters so that one CRLF gives one space, not two.
    out.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    out.replace(QLatin1Char('\n'), QLatin1Char(' '));
    out.replace(QLatin1Char('\r'), QLatin1Char(' '));
    return out;
}

QString InvoiceHtmlBuilder::formatCurrency(double value)
{
    const std::optional<QString> number = CzechNumberFormat::format(value, kMoneyDecimals, kMoneyDecimals);
    // When CzechNumberFormat gives no text, the cell shows a zero amount rather than nothing; the
    // no-break space keeps amount and currency on one line.
    if (!number)
        return QStringLiteral("0,00\u00A0Kč");
    return *number + QStringLiteral("\u00A0Kč");
}

QString InvoiceHtmlBuilder::formatNumber(double value)
{
    // Same fallback as formatCurrency: no text from the formatter prints "0".
    return CzechNumberFormat::format(value, 0, kMaxQuantityDecimals).value_or(QStringLiteral("0"));
}

QString InvoiceHtmlBuilder::formatRate(double rate)
{
    // Only a finite rate in 0 to 100 takes this path and prints as whole digits; a negative,
    // larger or non-finite value goes on to the two-decimal form.
    if (std::isfinite(rate) && rate >= 0 && rate <= kHighestRate)
        return QString::number(qint64(std::trunc(rate)));
    if (const std::optional<QString> text = CzechNumberFormat::format(rate, 0, kMaxOddRateDecimals))
        return *text;
    // Last resort when the Czech formatter gives nothing, so the cell is never empty.
    return QString::number(rate);
}

QString InvoiceHtmlBuilder::buildAddressLine(const std::optional<Firma>& firma,
                                             const std::optional<Klient>& klient)
{
    // Only the first given party is read: a client is ignored whenever a company is passed, and
    // with neither the result is empty.
    std::optional<QString> mesto;
    std::optional<QString> psc;
    if (firma) {
        mesto = firma->mesto;
        psc = firma->psc;
    } else if (klient) {
        mesto = klient->mesto;
        psc = klient->psc;
    }
    QStringList parts;
    if (isPresent(mesto))
        parts << *mesto;
    if (isPresent(psc))
        parts << *psc;
    // Town and postcode are joined by one space, and either may be missing; "Brno" with "60200"
    // gives "Brno 60200", "Brno" alone gives "Brno".
    const QString line = parts.join(QLatin1Char(' '));
    if (line.isEmpty())
        return {};
    // Already escaped and wrapped, so callers append it directly rather than through infoLine,
    // adding only the newline.
    return QStringLiteral("<div class=\"info-line\">") + escapeHTML(line) + QStringLiteral("</div>");
}

QString InvoiceHtmlBuilder::generateHTML(const Faktura& faktura, const Firma& firma, const Klient& klient,
                                         const QList<PolozkaFaktury>& polozky)
{
    const QString datumVystaveni = formatDate(faktura.datumVystaveni);
    // Without a taxable-supply date the issue date is printed in its place.
    const QString datumZdanPlneni =
        faktura.datumZdanPlneni ? formatDate(*faktura.datumZdanPlneni) : datumVystaveni;
    const QString datumSplatnosti = formatDate(faktura.datumSplatnosti);
    // The variable symbol falls back to the invoice number when missing or empty, so the payment
    // block always has one.
    const QString variabilniSymbol =
        isPresent(faktura.variabilni) ? *faktura.variabilni : faktura.cisloFaktury;
    // Escaped once and used twice, in the page title and in the header.
    const QString cislo = escapeHTML(faktura.cisloFaktury);

    QString qrElement;
    // The QR data comes from the invoice and the company; empty PNG bytes leave qrElement empty
    // and no image is written.
    const QByteArray png = PaymentQrCode::pngBytes(PaymentQrCode::generateQRCode(faktura, firma));
    if (!png.isEmpty()) {
        // Base64 is ASCII, so fromLatin1 keeps it exact; the data URI keeps the image inside the
        // page, which loads nothing else.
        qrElement = QStringLiteral("<img src=\"data:image/png;base64,") +
                    QString::fromLatin1(png.toBase64()) +
                    QStringLiteral("\" alt=\"QR Code\" class=\"qr-code\">");
    }

    QString itemRows;
    int itemRowCount = 0;
    std::map<double, RateSums, HighestRateFirst> sums;
    for (const PolozkaFaktury& polozka : polozky) {
        // An item with an empty name is skipped completely: no table row, no count and no share in
        // the per-rate summary.
        if (polozka.nazev.isEmpty())
            continue;
        // Only rows actually written are counted, since this number decides in printRules whether
        // the items table may break.
        ++itemRowCount;
        // VAT is the difference of the stored totals, not recomputed from the rate: 1210 − 1000
        // gives 210.
        const double dph = polozka.celkemSDph - polozka.celkemBezDph;
        // operator[] starts a rate at zero sums on its first item; rates group by exact double
        // value, so values differing in the smallest digit form separate summary rows.
        RateSums& rateSums = sums[polozka.sazbaDph];
        rateSums.vat += dph;
        rateSums.base += polozka.celkemBezDph;
        itemRows += QStringLiteral("<tr><td class=\"col-desc\">") + escapeHTML(polozka.nazev) +
                    QStringLiteral("</td>");
        itemRows += QStringLiteral("<td class=\"col-number\">") + formatNumber(polozka.pocet) +
                    QLatin1Char(' ') + escapeHTML(polozka.jednotka) + QStringLiteral("</td>");
        itemRows += QStringLiteral("<td class=\"col-number\">") + formatCurrency(polozka.cenaBezDph) +
                    QStringLiteral("</td>");
        itemRows += QStringLiteral("<td class=\"col-number\">") + formatRate(polozka.sazbaDph) +
                    QStringLiteral("</td>");
        itemRows += QStringLiteral("<td class=\"col-number\">") + formatCurrency(polozka.celkemBezDph) +
                    QStringLiteral("</td>");
        itemRows +=
            QStringLiteral("<td class=\"col-number\">") + formatCurrency(dph) + QStringLiteral("</td>");
        itemRows += QStringLiteral("<td class=\"col-number\">") + formatCurrency(polozka.celkemSDph) +
                    QStringLiteral("</td></tr>\n");
    }

    QString summaryRows;
    // The map's order lists the highest rate first and any NaN group last.
    for (const auto& [rate, rateSums] : sums) {
        summaryRows += QStringLiteral("<tr><td>") + formatRate(rate) + QStringLiteral(" %</td>");
        summaryRows += QStringLiteral("<td class=\"col-number\">") + formatCurrency(rateSums.base) +
                       QStringLiteral("</td>");
        summaryRows += QStringLiteral("<td class=\"col-number\">") + formatCurrency(rateSums.vat) +
                       QStringLiteral("</td>");
        // The row total is base plus VAT, which equals the group's summed gross totals because VAT
        // was taken as their difference.
        summaryRows += QStringLiteral("<td class=\"col-number\">") +
                       formatCurrency(rateSums.base + rateSums.vat) + QStringLiteral("</td></tr>\n");
    }

    QString supplier = QStringLiteral("<div class=\"info-title\">Dodavatel</div>\n");
    supplier += infoLine(escapeHTML(firma.nazev));
    if (isPresent(firma.adresa))
        supplier += infoLine(escapeHTML(*firma.adresa));
    // The address line's element has no trailing newline, so one is added here.
    if (const QString line = buildAddressLine(firma, std::nullopt); !line.isEmpty())
        supplier += line + QLatin1Char('\n');
    // The country line is written for every supplier, whatever its other fields hold.
    supplier += infoLine(QStringLiteral("Česká republika"));
    if (isPresent(firma.ico))
        supplier += infoLine(QStringLiteral("IČ: ") + escapeHTML(*firma.ico));
    if (isPresent(firma.dic))
        supplier += infoLine(QStringLiteral("DIČ: ") + escapeHTML(*firma.dic));
    // This wrapper is opened unconditionally and closed below even when no contact line is
    // written.
    supplier += QStringLiteral("<div style=\"margin-top: 15px;\">\n");
    if (isPresent(firma.email)) {
        // The contacts heading appears only with an e-mail; a phone number alone is printed
        // without it.
        supplier += infoLine(QStringLiteral("<strong>Kontaktní údaje</strong>"));
        supplier += infoLine(QStringLiteral("E-mail: ") + escapeHTML(*firma.email));
    }
    if (isPresent(firma.telefon))
        supplier += infoLine(QStringLiteral("Telefon: ") + escapeHTML(*firma.telefon));
    // The trade-register line describes a natural person; a legal person ("P") is not one.
    const QString typDs = firma.typDs.value_or(QString()).trimmed();
    // Written only when plavecDph is set and typDs, after trimming, is empty or "F".
    if (firma.plavecDph && (typDs.isEmpty() || typDs == QLatin1String("F")))
        supplier += infoLine(QStringLiteral("Fyzická osoba zapsaná v živnostenském rejstříku"));
    supplier += QStringLiteral("</div>\n");

    QString customer = QStringLiteral("<div class=\"info-title\">Odběratel</div>\n");
    customer += infoLine(escapeHTML(klient.nazev));
    if (isPresent(klient.adresa))
        customer += infoLine(escapeHTML(*klient.adresa));
    if (const QString line = buildAddressLine(std::nullopt, klient); !line.isEmpty())
        customer += line + QLatin1Char('\n');
    customer += infoLine(QStringLiteral("Česká republika"));
    if (isPresent(klient.ico))
        customer += infoLine(QStringLiteral("IČ: ") + escapeHTML(*klient.ico));
    if (isPresent(klient.dic))
        customer += infoLine(QStringLiteral("DIČ: ") + escapeHTML(*klient.dic));
    // The QR image, when there is one, sits at the bottom of the customer column.
    customer += qrElement;

    QString payment;
    if (isPresent(firma.bankaUcet))
        payment += QStringLiteral("<div class=\"payment-row\"><strong>Bankovní účet:</strong> ") +
                   escapeHTML(cleanSingleLine(*firma.bankaUcet)) + QStringLiteral("</div>\n");
    // A company may keep only its IBAN; the customer needs an account to pay to either way.
    if (isPresent(firma.bankaIban))
        payment += QStringLiteral("<div class=\"payment-row\"><strong>IBAN:</strong> ") +
                   escapeHTML(cleanSingleLine(*firma.bankaIban)) + QStringLiteral("</div>\n");
    if (isPresent(firma.bankaSwift))
        payment += QStringLiteral("<div class=\"payment-row\"><strong>SWIFT:</strong> ") +
                   escapeHTML(cleanSingleLine(*firma.bankaSwift)) + QStringLiteral("</div>\n");
    if (isPresent(faktura.zpusobPlatby))
        payment += QStringLiteral("<div class=\"payment-row\"><strong>Způsob platby:</strong> ") +
                   escapeHTML(*faktura.zpusobPlatby) + QStringLiteral("</div>\n");
    // Always written, using the fallback chosen above.
    payment += QStringLiteral("<div class=\"payment-row\"><strong>Variabilní symbol:</strong> ") +
               escapeHTML(variabilniSymbol) + QStringLiteral("</div>\n");
    if (isPresent(faktura.konstantni))
        payment += QStringLiteral("<div class=\"payment-row\"><strong>Konstantní symbol:</strong> ") +
                   escapeHTML(*faktura.konstantni) + QStringLiteral("</div>\n");

    QString html;
    html += QStringLiteral("<!DOCTYPE html>\n<html lang=\"cs\">\n<head>\n<meta charset=\"UTF-8\">\n");
    html += QStringLiteral("<meta name=\"viewport\" content=\"width=device-width, initial-scale=1.0\">\n");
    html += QStringLiteral("<title>Faktura ") + cislo + QStringLiteral("</title>\n");
    // The print rules come after the style sheet, so at equal specificity they win when printing,
    // e.g. body padding 0 over 15mm.
    html += QStringLiteral("<style>") + kStyleSheet + printRules(itemRowCount) +
            QStringLiteral("</style>\n</head>\n<body>\n");

    html += QStringLiteral("<!-- Hlavička -->\n<div class=\"header\">\n<div class=\"header-row\">\n");
    // The heading is fixed text from documentTitle and needs no escaping.
    html += QStringLiteral("<div class=\"header-title\">") + documentTitle(faktura.typ) +
            QStringLiteral("</div>\n");
    html += QStringLiteral("<div class=\"header-number\">č. ") + cislo + QStringLiteral("</div>\n");
    html += QStringLiteral("</div>\n</div>\n");

    html += QStringLiteral(
        "<!-- Identifikační údaje -->\n<div class=\"info-section\">\n<div class=\"info-row\">\n");
    html += QStringLiteral("<div class=\"info-column\">\n") + supplier + QStringLiteral("</div>\n");
    html += QStringLiteral("<div class=\"info-column\">\n") + customer + QStringLiteral("</div>\n");
    html += QStringLiteral("</div>\n</div>\n");

    html += QStringLiteral("<!-- Datumy a platební údaje -->\n<div class=\"details-section\">\n");
    html += QStringLiteral("<div class=\"details-table\">\n<div class=\"details-row\">\n");
    html += QStringLiteral("<div class=\"details-left\">\n");
    // The dates hold only digits and dots, so they are inserted unescaped.
    html += QStringLiteral("<div class=\"dates-row\"><strong>Datum vystavení:</strong> ") + datumVystaveni +
            QStringLiteral("</div>\n");
    html += QStringLiteral("<div class=\"dates-row\"><strong>Datum zdan. plnění:</strong> ") +
            datumZdanPlneni + QStringLiteral("</div>\n");
    html += QStringLiteral("<div class=\"dates-row\"><strong>Datum splatnosti:</strong> ") + datumSplatnosti +
            QStringLiteral("</div>\n");
    html += QStringLiteral("</div>\n<div class=\"details-right\">\n") + payment + QStringLiteral("</div>\n");
    html += QStringLiteral("</div>\n</div>\n</div>\n");

    html += QStringLiteral("<!-- Tabulka položek -->\n<table class=\"items-table\">\n<thead>\n<tr>");
    html += QStringLiteral("<th class=\"col-desc\">Označení dodávky</th><th class=\"col-number\">Počet</th>"
                           "<th class=\"col-number\">Cena</th><th class=\"col-number\">DPH %</th>"
                           "<th class=\"col-number\">Bez DPH</th><th class=\"col-number\">DPH</th>"
                           "<th class=\"col-number\">Celkem</th>");
    // With no named items the body is empty and the table shows its head row only.
    html += QStringLiteral("</tr>\n</thead>\n<tbody>\n") + itemRows + QStringLiteral("</tbody>\n</table>\n");

    html += QStringLiteral(
        "<!-- Poznámka -->\n<div class=\"note-section\">Dovolujeme si Vás upozornit, že v případě "
        "nedodržení data splatnosti uvedeného na faktuře Vám můžeme účtovat zákonný úrok z "
        "prodlení.</div>\n");

    html += QStringLiteral("<!-- Souhrn DPH a Celkem k úhradě -->\n<div class=\"summary-wrapper\">\n"
                           "<div class=\"summary-row\">\n<div class=\"summary-left\">"
                           "<!-- Prázdné pro zarovnání --></div>\n<div class=\"summary-right\">\n");
    html += QStringLiteral("<table class=\"dph-summary\">\n<thead>\n<tr><th>Sazba DPH</th>"
                           "<th class=\"col-number\">Základ</th><th class=\"col-number\">Výše DPH</th>"
                           "<th class=\"col-number\">Celkem</th></tr>\n</thead>\n<tbody>\n");
    // Empty when no item has a name, leaving the summary with its head alone.
    html += summaryRows + QStringLiteral("</tbody>\n</table>\n");
    // The amount to pay is the stored celkovaCastka, not a sum of the rows above, so the two are
    // not forced to agree.
    html += QStringLiteral("<div class=\"total-section\">\n<div class=\"total-label\">Celkem k úhradě: ") +
            formatCurrency(faktura.celkovaCastka) + QStringLiteral("</div>\n</div>\n");
    html += QStringLiteral("</div>\n</div>\n</div>\n");

    // The footer repeats the supplier's name and the issue date, not the date the PDF is made.
    html += QStringLiteral("<!-- Footer -->\n<div class=\"footer\">Vytiskla: ") + escapeHTML(firma.nazev) +
            QStringLiteral(", ") + datumVystaveni + QStringLiteral("</div>\n");
    html += QStringLiteral("</body>\n</html>\n");
    return html;
}
