// The VAT filing writers: any record texts and amounts of a period give, for a filer that passed the
// filing's check, a VAT return and a control statement that are well-formed XML and validate against
// the tax administration's schemas.

#include "FuzzCheck.h"

#include "KontrolniHlaseniXml.h"
#include "PriznaniDphXml.h"
#include "VatFilingCalculator.h"
#include "VatXmlText.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <libxml/parser.h>
#include <libxml/xmlschemas.h>

#include <QByteArray>

#include <cstdlib>

using redadoro::fuzz::check;

namespace {
// Takes up to maxLength bytes as a string of random length and decodes them as UTF-8, so bytes
// that are not valid UTF-8 still give a QString, with replacement characters in their place.
QString text(FuzzedDataProvider& data, size_t maxLength = 90)
{
    return QString::fromUtf8(data.ConsumeRandomLengthString(maxLength));
}

// Each digit takes its own draw, so digits(data, 8, 10) gives an 8-, 9- or 10-digit string. Once
// the input is used up, every draw returns its lower bound, and the result is then `least` zeros.
QString digits(FuzzedDataProvider& data, int least, int most)
{
    const int count = data.ConsumeIntegralInRange(least, most);
    QString out;
    for (int i = 0; i < count; ++i)
        out += QChar(u'0' + data.ConsumeIntegralInRange(0, 9));
    return out;
}

// Four shapes of amount: case 0 is whole hundredths within ±1,000,000.00; case 1 is any double
// within ±1e9, with any fraction; case 2 is non-negative whole numbers up to 5,000,000; the
// default is small values within ±1, near zero where rounding matters.
double amount(FuzzedDataProvider& data)
{
    switch (data.ConsumeIntegralInRange(0, 3)) {
    case 0: return double(data.ConsumeIntegralInRange<qint64>(-100000000, 100000000)) / 100.0;
    case 1: return data.ConsumeFloatingPointInRange(-1e9, 1e9);
    case 2: return double(data.ConsumeIntegralInRange<qint64>(0, 5000000));
    default: return data.ConsumeFloatingPointInRange(-1.0, 1.0);
    }
}

QDate dateIn(FuzzedDataProvider& data, const VatPeriod& period)
{
    // The offsets run from -40 to 130 days, a span of 171 days. For a quarter starting 1 April,
    // offsets of 91 and up land in July or later, and negative ones land in the previous period.
    const QDate first = period.firstDay();
    // Mostly inside the period, sometimes just outside.
    return first.addDays(data.ConsumeIntegralInRange(-40, 130));
}

std::optional<QString> optionalDic(FuzzedDataProvider& data)
{
    // Four shapes: absent; "CZ" with 8 to 10 digits; bare digits of 1 to 12, which may be the
    // wrong length and lack the prefix; and free text of up to 20 bytes.
    switch (data.ConsumeIntegralInRange(0, 3)) {
    case 0: return std::nullopt;
    case 1: return QStringLiteral("CZ") + digits(data, 8, 10);
    case 2: return digits(data, 1, 12);
    default: return text(data, 20);
    }
}

xmlSchemaPtr loadSchema(const char* file)
{
    // The folder is fixed when the target is built. The parser context is freed as soon as the
    // schema is parsed, and the schema is used on its own after that.
    const QByteArray path = QByteArray(REDADORO_EPO_SCHEMA_DIR "/") + file;
    xmlSchemaParserCtxtPtr parser = xmlSchemaNewParserCtxt(path.constData());
    xmlSchemaPtr schema = xmlSchemaParse(parser);
    xmlSchemaFreeParserCtxt(parser);
    if (!schema)
        redadoro::fuzz::fail("cannot read the schema", QString::fromUtf8(path));
    return schema;
}

// Gathers the libxml2 messages of one validation. checkValid clears it before each parse, so a
// failure reports only that document's reasons.
QString g_errors;
void collectError(void*, const char* format, ...)
{
    // vsnprintf cuts a message longer than 1024 bytes short rather than writing past the buffer.
    // libxml2 may send one message in several calls, and each piece is appended.
    char buffer[1024];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(buffer, sizeof buffer, format, arguments);
    va_end(arguments);
    g_errors += QString::fromUtf8(buffer);
}

// Parses without any network or entity loading and validates; fails the run with the reasons.
void checkValid(const QString& xml, xmlSchemaPtr schema, const char* what)
{
    const QByteArray bytes = xml.toUtf8();
    g_errors.clear();
    xmlDocPtr doc = xmlReadMemory(bytes.constData(), int(bytes.size()), "filing.xml", nullptr,
                                  XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    check(doc != nullptr, what, QStringLiteral("not well-formed XML:\n") + xml);
    xmlSchemaValidCtxtPtr validator = xmlSchemaNewValidCtxt(schema);
    // Errors and warnings of the validation both go to collectError, so every reason ends up in
    // g_errors.
    xmlSchemaSetValidErrors(validator, collectError, collectError, nullptr);
    const int result = xmlSchemaValidateDoc(validator, doc);
    xmlSchemaFreeValidCtxt(validator);
    xmlFreeDoc(doc);
    // xmlSchemaValidateDoc returns 0 only for a valid document. It returns a positive code when
    // the document is invalid and -1 on an internal error, and both count as failures here.
    check(result == 0, what, g_errors + QStringLiteral("\n") + xml);
}
} // namespace

// Runs once before any input. It sets up libxml2 and sends its generic errors to collectError as
// well, so those also land in g_errors.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    xmlInitParser();
    xmlSetGenericErrorFunc(nullptr, collectError);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size)
{
    // Each schema is parsed once, on the first input, and kept for every later run.
    static const xmlSchemaPtr dphdp3 = loadSchema("dphdp3_epo2.xsd");
    static const xmlSchemaPtr dphkh1 = loadSchema("dphkh1_epo2.xsd");
    FuzzedDataProvider data(bytes, size);

    VatFilingHeader header;
    // Exactly one of month and quarter is nonzero. A monthly period has quarter 0, and a quarterly
    // one has month 0.
    const bool monthly = data.ConsumeBool();
    header.period.year = data.ConsumeIntegralInRange(2000, 2099);
    header.period.month = monthly ? data.ConsumeIntegralInRange(1, 12) : 0;
    header.period.quarter = monthly ? 0 : data.ConsumeIntegralInRange(1, 4);
    // The filing date is up to 36500 days after 2000-01-01 and is drawn independently of the
    // period.
    header.filingDate = QDate(2000, 1, 1).addDays(data.ConsumeIntegralInRange(0, 36500));

    // The filer as the filing's check lets it through: the codes and the VAT id in their forms, every
    // other text as the user typed it.
    VatTaxpayer& taxpayer = header.taxpayer;
    taxpayer.dic = digits(data, 8, 10);
    taxpayer.typDs = data.ConsumeBool() ? QStringLiteral("P") : QStringLiteral("F");
    taxpayer.cUfo = digits(data, 1, 3);
    // When the bool is false, the code stays an empty QString.
    taxpayer.cPracufo = data.ConsumeBool() ? digits(data, 1, 4) : QString();
    taxpayer.cOkec = data.ConsumeBool() ? digits(data, 1, 6) : QString();
    taxpayer.nazev = text(data);
    taxpayer.adresa = text(data);
    taxpayer.mesto = text(data);
    taxpayer.psc = text(data, 12);
    taxpayer.email = text(data);
    taxpayer.telefon = text(data, 24);

    VatPeriodRecords records;
    // There are up to four issued documents, each with up to three items, so an empty record set
    // is also tried.
    const int issued = data.ConsumeIntegralInRange(0, 4);
    for (int i = 0; i < issued; ++i) {
        VatIssuedDocument document;
        Faktura& f = document.faktura;
        f.cisloFaktury = text(data, 80);
        f.typ = TypFaktury(data.ConsumeIntegralInRange(0, 2));
        f.stav = StavFaktury(data.ConsumeIntegralInRange(0, 3));
        f.datumVystaveni = dateIn(data, header.period);
        if (data.ConsumeBool())
            f.datumZdanPlneni = dateIn(data, header.period);
        const int items = data.ConsumeIntegralInRange(0, 3);
        double total = 0;
        for (int p = 0; p < items; ++p) {
            PolozkaFaktury item;
            item.nazev = text(data, 30);
            // One draw picks one of the four rates by index 0 to 3.
            item.sazbaDph = std::array{0.0, 12.0, 21.0, 15.0}[data.ConsumeIntegralInRange(0, 3)];
            item.celkemBezDph = amount(data);
            // The gross amount follows from the net amount and the rate: 100 at 21 gives 121. The
            // running total adds up these gross amounts.
            item.celkemSDph = item.celkemBezDph * (1 + item.sazbaDph / 100);
            total += item.celkemSDph;
            document.polozky.append(item);
        }
        // The total is either the sum of the item grosses or an unrelated amount, so the
        // calculator sees both consistent and inconsistent documents.
        f.celkovaCastka = data.ConsumeBool() ? total : amount(data);
        const std::optional<QString> dic = optionalDic(data);
        // The buyer's value passes through normalizeDic here. Received documents keep theirs
        // unnormalized.
        document.dicOdberatele = VatXmlText::normalizeDic(dic);
        if (data.ConsumeBool())
            document.celkemOpravovaneho = amount(data);
        records.vydane.append(document);
    }
    const int received = data.ConsumeIntegralInRange(0, 4);
    for (int i = 0; i < received; ++i) {
        PrijataFaktura p;
        p.dodavatelNazev = text(data, 40);
        p.dodavatelDic = optionalDic(data);
        p.cisloDokladu = text(data, 80);
        p.datumVystaveni = dateIn(data, header.period);
        if (data.ConsumeBool())
            p.datumZdanPlneni = dateIn(data, header.period);
        p.bezDphCastka = amount(data);
        // The VAT is either 21 % of the base or an unrelated amount. The total is always base plus
        // VAT, so a base of 1000 with the 21 % branch gives 210 and a total of 1210.
        p.dphCastka = data.ConsumeBool() ? p.bezDphCastka * 0.21 : amount(data);
        p.celkovaCastka = p.bezDphCastka + p.dphCastka;
        records.prijate.append(p);
    }
    const int deductions = data.ConsumeIntegralInRange(0, 3);
    for (int i = 0; i < deductions; ++i) {
        DphOdpocetPolozka o;
        o.datumPlneni = dateIn(data, header.period);
        o.zakladCastka = amount(data);
        // The same two shapes as for received documents: 21 % of the base, or an unrelated amount.
        o.dphCastka = data.ConsumeBool() ? o.zakladCastka * 0.21 : amount(data);
        o.poznamka = text(data, 30);
        records.odpocty.append(o);
    }

    const VatCalculation calculation = VatFilingCalculator::calculate(records);
    if (!calculation.ok())
        return 0; // the user gets the Czech alert; no file is written

    // The VAT return is built and validated for every period and filer type that passes the
    // calculation.
    checkValid(PriznaniDphXml::build(header, calculation.figures), dphdp3,
               "the VAT return does not validate");
    // A legal person files the control statement monthly only; the screen stops a quarterly one.
    if (!(taxpayer.isLegalPerson() && header.period.quarter > 0))
        checkValid(KontrolniHlaseniXml::build(header, calculation.figures), dphkh1,
                   "the control statement does not validate");
    return 0;
}
