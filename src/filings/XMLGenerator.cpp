/*
 * Builds the KontrolniHlaseni summary as one string. A header carries the company's name, IČO and
 * DIČ, then one Faktura element per invoice follows in list order with its number, dates, amounts
 * and state. Text fields go through escapeXML, which forwards to VatXmlText::escapeXML so both
 * outputs escape alike. Dates are written as yyyy-MM-dd and amounts through
 * ExportImport::amountText. Nothing is checked, so an empty list still gives the header and an
 * empty Data element.
 */
#include "XMLGenerator.h"

#include "ExportImport.h"
#include "VatXmlText.h"

namespace {
const QString kNamespace = QStringLiteral("http://www.financnisprava.cz/cs/ks/ucto/kh/v1");

QString dateText(const QDate& date)
{
    // An invalid date gives an empty element.
    return date.isValid() ? date.toString(QStringLiteral("yyyy-MM-dd")) : QString();
}

QString child(const QString& name, const QString& value)
{
    // Indents each child by eight spaces and ends it with a newline. The value goes in as given,
    // so callers escape text values first.
    return QStringLiteral("        <") + name + QLatin1Char('>') + value + QStringLiteral("</") + name +
           QStringLiteral(">\n");
}
} // namespace

std::optional<QString> XMLGenerator::generateKontrolniHlaseni(const QList<Faktura>& faktury,
                                                              const Firma& firma)
{
    QString xml = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n");
    xml += QStringLiteral("<KontrolniHlaseni xmlns=\"") + kNamespace + QStringLiteral("\">\n");
    xml += QStringLiteral("    <Hlavicka>\n");
    xml += QStringLiteral("        <Dokument>KH</Dokument>\n");
    xml += QStringLiteral("        <Firma>\n");
    xml += QStringLiteral("            <Nazev>") + escapeXML(firma.nazev) + QStringLiteral("</Nazev>\n");
    // A missing IČO or DIČ gives an empty element rather than leaving the element out.
    xml += QStringLiteral("            <ICO>") + escapeXML(firma.ico.value_or(QString())) +
           QStringLiteral("</ICO>\n");
    xml += QStringLiteral("            <DIC>") + escapeXML(firma.dic.value_or(QString())) +
           QStringLiteral("</DIC>\n");
    xml += QStringLiteral("        </Firma>\n");
    xml += QStringLiteral("    </Hlavicka>\n");
    xml += QStringLiteral("    <Data>");
    for (const Faktura& faktura : faktury) {
        xml += QStringLiteral("    <Faktura>\n");
        xml += child(QStringLiteral("Cislo"), escapeXML(faktura.cisloFaktury));
        xml += child(QStringLiteral("DatumVystaveni"), dateText(faktura.datumVystaveni));
        xml += child(QStringLiteral("DatumSplatnosti"), dateText(faktura.datumSplatnosti));
        // All three amounts use the export's number text, not the filings' heller formatting.
        xml += child(QStringLiteral("Castka"), ExportImport::amountText(faktura.celkovaCastka));
        xml += child(QStringLiteral("DPH"), ExportImport::amountText(faktura.dphCastka));
        xml += child(QStringLiteral("BezDPH"), ExportImport::amountText(faktura.bezDphCastka));
        // The state goes in as its stored raw value, without escaping.
        xml += child(QStringLiteral("Stav"), StavFakturyInfo::rawValue(faktura.stav));
        xml += QStringLiteral("    </Faktura>");
    }
    xml += QStringLiteral("    </Data>\n");
    xml += QStringLiteral("</KontrolniHlaseni>");
    return xml;
}

QString XMLGenerator::escapeXML(const QString& text)
{
    return VatXmlText::escapeXML(text);
}
