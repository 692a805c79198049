/*
 * Builds the XML text of a DPHKH1 filing inside a Pisemnost root, one element per line. VetaD
 * carries the filing kind, the period and the filing date, and VetaP the taxpayer. After them come
 * one VetaA4 per row of figures.a4, a VetaA5 unless its sums are zero, one VetaB2 per row of
 * figures.b2, a VetaB3 unless zero, and always a VetaC with the control totals. VatXmlText formats
 * every value and writes the tags, so this file only decides which attributes appear and in what
 * order.
 */
#include "KontrolniHlaseniXml.h"

#include "VatXmlText.h"

#include <QStringList>

namespace {
using Attribute = VatXmlText::Attribute;

// The amounts of each rate pair, left out where both are zero (the schema makes them optional); a row
// without any amount still shows the basic rate's zeros.
void appendAmounts(QList<Attribute>& attributes, const VatAmounts& castky)
{
    // A rate pair counts as present when either its base or its tax is nonzero. For example,
    // zaklad2 = 100 and dan2 = 12 with everything else zero writes only zakl_dane2 and dan2. With
    // all six at zero, the basic pair is still written so the element is never empty of amounts.
    const bool basic = castky.zaklad1 != 0 || castky.dan1 != 0;
    const bool firstReduced = castky.zaklad2 != 0 || castky.dan2 != 0;
    const bool secondReduced = castky.zaklad3 != 0 || castky.dan3 != 0;
    if (basic || (!firstReduced && !secondReduced)) {
        attributes.append({QStringLiteral("zakl_dane1"), VatXmlText::formatAmount(castky.zaklad1)});
        attributes.append({QStringLiteral("dan1"), VatXmlText::formatAmount(castky.dan1)});
    }
    if (firstReduced) {
        attributes.append({QStringLiteral("zakl_dane2"), VatXmlText::formatAmount(castky.zaklad2)});
        attributes.append({QStringLiteral("dan2"), VatXmlText::formatAmount(castky.dan2)});
    }
    if (secondReduced) {
        attributes.append({QStringLiteral("zakl_dane3"), VatXmlText::formatAmount(castky.zaklad3)});
        attributes.append({QStringLiteral("dan3"), VatXmlText::formatAmount(castky.dan3)});
    }
}

// The number becomes c_radku, and dicName picks which attribute carries the row's tax number:
// dic_odb for rows in a4, dic_dod for rows in b2.
QList<Attribute> rowAttributes(int number, const QString& dicName, const VatDocumentRow& row)
{
    QList<Attribute> attributes{{QStringLiteral("c_radku"), QString::number(number)},
                                {dicName, row.dic},
                                {QStringLiteral("c_evid_dd"), row.cisloDokladu},
                                {QStringLiteral("dppd"), VatXmlText::formatDate(row.dppd)}};
    appendAmounts(attributes, row.castky);
    return attributes;
}
} // namespace

QString KontrolniHlaseniXml::build(const VatFilingHeader& header, const VatFilingFigures& figures)
{
    const VatTaxpayer& taxpayer = header.taxpayer;

    QList<Attribute> vetaD{{QStringLiteral("dokument"), QStringLiteral("KH1")},
                           {QStringLiteral("k_uladis"), QStringLiteral("DPH")}};
    vetaD += VatXmlText::periodAttributes(header.period);
    vetaD.append({QStringLiteral("d_poddp"), VatXmlText::formatDate(header.filingDate)});
    vetaD.append({QStringLiteral("khdph_forma"), QStringLiteral("B")});

    // The jmeno and prijmeni parts are passed through fitText with the limits 20 and 36.
    QList<Attribute> vetaP = VatXmlText::taxpayerAttributes(taxpayer);
    // The person who made the statement: the natural person who files it; a legal person's name
    // is no person's name, so it is not repeated there.
    if (!taxpayer.isLegalPerson()) {
        const auto [jmeno, prijmeni] = VatXmlText::splitName(taxpayer.nazev);
        vetaP.append({QStringLiteral("sest_jmeno"), VatXmlText::fitText(jmeno, 20)});
        vetaP.append({QStringLiteral("sest_prijmeni"), VatXmlText::fitText(prijmeni, 36)});
    }
    // Every taxpayer gets the phone attribute, legal person or not.
    vetaP.append({QStringLiteral("sest_telef"), VatXmlText::phoneText(taxpayer.telefon)});

    QString records = VatXmlText::element(QStringLiteral("VetaP"), vetaP);
    // Rows are numbered from 1 in list order, and the numbering starts again at 1 for the b2 rows.
    for (int i = 0; i < figures.a4.size(); ++i) {
        QList<Attribute> attributes = rowAttributes(i + 1, QStringLiteral("dic_odb"), figures.a4.at(i));
        // Every a4 row gets the same fixed values here, "0" and "N", whatever the row holds.
        attributes.append({QStringLiteral("kod_rezim_pl"), QStringLiteral("0")});
        attributes.append({QStringLiteral("zdph_44"), QStringLiteral("N")});
        records += VatXmlText::element(QStringLiteral("VetaA4"), attributes);
    }
    // When every sum is zero the VetaA5 element is left out entirely rather than written with
    // zeros.
    if (!figures.a5.isZero()) {
        QList<Attribute> attributes;
        appendAmounts(attributes, figures.a5);
        records += VatXmlText::element(QStringLiteral("VetaA5"), attributes);
    }
    for (int i = 0; i < figures.b2.size(); ++i) {
        QList<Attribute> attributes = rowAttributes(i + 1, QStringLiteral("dic_dod"), figures.b2.at(i));
        // Each b2 row likewise gets the fixed values "N" for pomer and zdph_44.
        attributes.append({QStringLiteral("pomer"), QStringLiteral("N")});
        attributes.append({QStringLiteral("zdph_44"), QStringLiteral("N")});
        records += VatXmlText::element(QStringLiteral("VetaB2"), attributes);
    }
    if (!figures.b3.isZero()) {
        QList<Attribute> attributes;
        appendAmounts(attributes, figures.b3);
        records += VatXmlText::element(QStringLiteral("VetaB3"), attributes);
    }
    // The control totals take both reduced rates together, as the return's rows 2 and 41 do.
    const VatAmounts vystup = figures.vystup();
    const VatAmounts vstup = figures.vstup();
    // VetaC is written even when every total is zero, so the file always ends its records with it.
    records +=
        VatXmlText::element(QStringLiteral("VetaC"),
                            {{QStringLiteral("obrat23"), VatXmlText::formatAmount(vystup.zaklad1)},
                             {QStringLiteral("obrat5"), VatXmlText::formatAmount(vystup.zakladSnizene())},
                             {QStringLiteral("pln23"), VatXmlText::formatAmount(vstup.zaklad1)},
                             {QStringLiteral("pln5"), VatXmlText::formatAmount(vstup.zakladSnizene())}});

    // The header line, the two opening tags, the records and the closing tags in nesting order;
    // the records string already holds its elements one after another.
    const QStringList lines{
        QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"),
        VatXmlText::startTag(QStringLiteral("Pisemnost"),
                             {{QStringLiteral("nazevSW"), QStringLiteral("Redadoro")},
                              {QStringLiteral("verzeSW"), QStringLiteral("1.0")}}),
        VatXmlText::startTag(QStringLiteral("DPHKH1"),
                             {{QStringLiteral("verzePis"), QStringLiteral("03.01")}}),
        VatXmlText::element(QStringLiteral("VetaD"), vetaD),
        records,
        VatXmlText::endTag(QStringLiteral("DPHKH1")),
        VatXmlText::endTag(QStringLiteral("Pisemnost")),
    };
    // Lines are joined with '\n' and no newline follows the closing Pisemnost tag.
    return lines.join(QLatin1Char('\n'));
}
