/*
 * Turns the control statement's figures into the VAT return's XML. rows() first combines the
 * listed and summed sections into output and input amounts. It then rounds each row to whole
 * crowns and derives the totals and the result from those rounded rows. build() calls rows()
 * itself and writes the results as attributes, one element per record, after the filing header and
 * the filer record, so callers need no order of calls and no shared state.
 */
#include "PriznaniDphXml.h"

#include "VatXmlText.h"

#include <QStringList>

PriznaniDphXml::Rows PriznaniDphXml::rows(const VatFilingFigures& figures)
{
    // vystup adds every A.4 row to A.5 and vstup every B.2 row to B.3, all still in hellers, so
    // rounding happens only once per row here.
    const VatAmounts vystup = figures.vystup();
    const VatAmounts vstup = figures.vstup();
    Rows rows;
    // Each row is rounded on its own; the totals add the rounded rows, as the form's own checks do.
    rows.obrat23 = VatXmlText::roundToCrowns(vystup.zaklad1);
    rows.dan23 = VatXmlText::roundToCrowns(vystup.dan1);
    // The return has one row per direction for the reduced rates: the first and, for supplies of 2023
    // and earlier, the second reduced rate are summed there before rounding.
    rows.obrat5 = VatXmlText::roundToCrowns(vystup.zakladSnizene());
    rows.dan5 = VatXmlText::roundToCrowns(vystup.danSnizene());
    rows.pln23 = VatXmlText::roundToCrowns(vstup.zaklad1);
    rows.odpTuz23 = VatXmlText::roundToCrowns(vstup.dan1);
    rows.pln5 = VatXmlText::roundToCrowns(vstup.zakladSnizene());
    rows.odpTuz5 = VatXmlText::roundToCrowns(vstup.danSnizene());
    // Only the two domestic deduction rows are filled, so the sum of the deduction rows and the
    // total deduction are one and the same value.
    rows.odpSum = rows.odpTuz23 + rows.odpTuz5;
    rows.danZOcelk = rows.dan23 + rows.dan5;
    rows.odpZOcelk = rows.odpSum;
    // At most one of danoDa and danoNo is nonzero, and both stay 0 when the totals are equal. For
    // example, output tax 2 100 and deduction 3 000 give difference -900, so danoDa is 0 and
    // danoNo is 900.
    const qint64 difference = rows.danZOcelk - rows.odpZOcelk;
    rows.danoDa = difference > 0 ? difference : 0;
    rows.danoNo = difference < 0 ? -difference : 0;
    return rows;
}

QString PriznaniDphXml::build(const VatFilingHeader& header, const VatFilingFigures& figures)
{
    using Attribute = VatXmlText::Attribute;
    // The rows are computed once here, and every record below reads from this one set.
    const Rows r = rows(figures);
    const auto number = [](qint64 value) { return QString::number(value); };

    QList<Attribute> vetaD;
    // When the filer has no CZ-NACE code, the attribute is left out rather than written empty.
    if (!header.taxpayer.cOkec.isEmpty())
        vetaD.append({QStringLiteral("c_okec"), header.taxpayer.cOkec});
    vetaD.append({QStringLiteral("d_poddp"), VatXmlText::formatDate(header.filingDate)});
    vetaD.append({QStringLiteral("dapdph_forma"), QStringLiteral("B")});
    vetaD.append({QStringLiteral("dokument"), QStringLiteral("DP3")});
    vetaD.append({QStringLiteral("k_uladis"), QStringLiteral("DPH")});
    // The period's attributes are inserted at this point of the attribute list, between k_uladis
    // and trans.
    vetaD += VatXmlText::periodAttributes(header.period);
    vetaD.append({QStringLiteral("trans"), QStringLiteral("A")});
    vetaD.append({QStringLiteral("typ_platce"), QStringLiteral("P")});

    // Each record is one line of the file. dano in Veta6 is always written as 0; the result itself
    // goes to dano_da or dano_no.
    const QStringList lines{
        QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"),
        VatXmlText::startTag(QStringLiteral("Pisemnost"),
                             {{QStringLiteral("nazevSW"), QStringLiteral("Redadoro")},
                              {QStringLiteral("verzeSW"), QStringLiteral("1.0")}}),
        VatXmlText::startTag(QStringLiteral("DPHDP3"),
                             {{QStringLiteral("verzePis"), QStringLiteral("03.01")}}),
        VatXmlText::element(QStringLiteral("VetaD"), vetaD),
        VatXmlText::element(QStringLiteral("VetaP"), VatXmlText::taxpayerAttributes(header.taxpayer)),
        VatXmlText::element(QStringLiteral("Veta1"), {{QStringLiteral("dan23"), number(r.dan23)},
                                                      {QStringLiteral("obrat23"), number(r.obrat23)},
                                                      {QStringLiteral("dan5"), number(r.dan5)},
                                                      {QStringLiteral("obrat5"), number(r.obrat5)}}),
        VatXmlText::element(QStringLiteral("Veta4"), {{QStringLiteral("odp_sum_nar"), number(r.odpSum)},
                                                      {QStringLiteral("odp_tuz23_nar"), number(r.odpTuz23)},
                                                      {QStringLiteral("odp_tuz5_nar"), number(r.odpTuz5)},
                                                      {QStringLiteral("pln23"), number(r.pln23)},
                                                      {QStringLiteral("pln5"), number(r.pln5)}}),
        VatXmlText::element(QStringLiteral("Veta6"), {{QStringLiteral("dan_zocelk"), number(r.danZOcelk)},
                                                      {QStringLiteral("dano"), QStringLiteral("0")},
                                                      {QStringLiteral("dano_da"), number(r.danoDa)},
                                                      {QStringLiteral("dano_no"), number(r.danoNo)},
                                                      {QStringLiteral("odp_zocelk"), number(r.odpZOcelk)}}),
        VatXmlText::endTag(QStringLiteral("DPHDP3")),
        VatXmlText::endTag(QStringLiteral("Pisemnost")),
    };
    return lines.join(QLatin1Char('\n'));
}
