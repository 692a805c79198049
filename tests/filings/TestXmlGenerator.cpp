// The simple invoice summary XML: its exact text, escaping and amounts.

#include "XMLGenerator.h"

#include "TestMain.h"

#include <QTest>
#include <QXmlStreamReader>

namespace {
// Fixture invoice whose number holds "<" and ">" so the output must escape them; the total 500 is
// whole, which shows how such an amount is printed, and 86.78 + 413.22 add up to it.
Faktura faktura()
{
    return Faktura{.cisloFaktury = QStringLiteral("2026<1>"),
                   .datumVystaveni = QDate(2026, 3, 1),
                   .datumSplatnosti = QDate(2026, 3, 15),
                   .celkovaCastka = 500,
                   .dphCastka = 86.78,
                   .bezDphCastka = 413.22,
                   .stav = StavFaktury::uhrazena};
}

// Reads every token to the end; hasError() is set once the parser meets malformed markup, so true
// means the escaped output parses as XML.
bool wellFormed(const QString& xml)
{
    QXmlStreamReader reader(xml);
    while (!reader.atEnd())
        reader.readNext();
    return !reader.hasError();
}
} // namespace

class TestXmlGenerator : public QObject
{
    Q_OBJECT

private slots:
    void emptyListClosesDataOnItsLine()
    {
        XMLGenerator generator;
        // Only the company name is set, so ICO and DIC come out as empty elements; "A & B" checks
        // that the ampersand is escaped.
        const QString xml = *generator.generateKontrolniHlaseni({}, Firma{.nazev = QStringLiteral("A & B")});
        // An exact comparison pins the whole layout: with no invoices, Data opens and closes on
        // one line with four spaces between the tags.
        QCOMPARE(xml,
                 QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                "<KontrolniHlaseni xmlns=\"http://www.financnisprava.cz/cs/ks/ucto/kh/v1\">\n"
                                "    <Hlavicka>\n"
                                "        <Dokument>KH</Dokument>\n"
                                "        <Firma>\n"
                                "            <Nazev>A &amp; B</Nazev>\n"
                                "            <ICO></ICO>\n"
                                "            <DIC></DIC>\n"
                                "        </Firma>\n"
                                "    </Hlavicka>\n"
                                "    <Data>    </Data>\n"
                                "</KontrolniHlaseni>"));
        QVERIFY(wellFormed(xml));
    }

    void invoicesFollowDataOnOneLine()
    {
        XMLGenerator generator;
        Faktura second = faktura();
        // U+0002 is a control character that XML 1.0 cannot carry; the check below expects it
        // dropped, giving "20262".
        second.cisloFaktury = QStringLiteral("2026\u00022");
        const QString xml = *generator.generateKontrolniHlaseni({faktura(), second},
                                                                Firma{.nazev = QStringLiteral("Alfa"),
                                                                      .ico = QStringLiteral("12345678"),
                                                                      .dic = QStringLiteral("CZ12345678")});
        // Each Faktura block starts on the Data line or right after the previous closing tag, and
        // the whole 500 is written as "500.0".
        QVERIFY(xml.contains(QStringLiteral("    <Data>    <Faktura>\n"
                                            "        <Cislo>2026&lt;1&gt;</Cislo>\n"
                                            "        <DatumVystaveni>2026-03-01</DatumVystaveni>\n"
                                            "        <DatumSplatnosti>2026-03-15</DatumSplatnosti>\n"
                                            "        <Castka>500.0</Castka>\n"
                                            "        <DPH>86.78</DPH>\n"
                                            "        <BezDPH>413.22</BezDPH>\n"
                                            "        <Stav>uhrazena</Stav>\n"
                                            "    </Faktura>    <Faktura>\n")));
        QVERIFY(xml.contains(QStringLiteral("<Cislo>20262</Cislo>")));
        QVERIFY(xml.contains(QStringLiteral("<ICO>12345678</ICO>")));
        // The last invoice closes, then Data on the same line, and the root closes with no newline
        // after it.
        QVERIFY(xml.endsWith(QStringLiteral("    </Faktura>    </Data>\n</KontrolniHlaseni>")));
        QVERIFY(wellFormed(xml));
    }
};

REDADORO_TEST_MAIN(TestXmlGenerator)
#include "TestXmlGenerator.moc"
