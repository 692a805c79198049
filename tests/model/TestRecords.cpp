/*
 * Tests the plain record types: their default member values, the raw and display names of their
 * enumerations, JSON writing that leaves out absent optional keys, and fromJson rejecting
 * documents that lack a required key or give one the wrong type.
 */
#include "TestMain.h"

#include "AppInfo.h"
#include "DphOdpocetPolozka.h"
#include "Faktura.h"
#include "Firma.h"
#include "Klient.h"
#include "PolozkaFaktury.h"
#include "PrijataFaktura.h"

#include <QJsonDocument>

class TestRecords : public QObject
{
    Q_OBJECT

private slots:
    void firmaFromNameAloneHasColumnDefaults()
    {
        // The designated initializer sets only the name; every other member keeps its declared
        // default.
        Firma f{.nazev = "Alfa"};
        QVERIFY(f.plavecDph);
        QCOMPARE(f.sazbaDph, 21.0);
        QVERIFY(f.aktivni);
        QVERIFY(!f.id);
        // Optional members and the id stay absent until they are set.
        QVERIFY(!f.ico && !f.dic && !f.bankaUcet && !f.vytvoreno);
    }

    void recordsDefaultToCompanyOne()
    {
        QCOMPARE(Klient{}.firmaId, 1);
        QCOMPARE(PrijataFaktura{}.firmaId, 1);
        QCOMPARE(DphOdpocetPolozka{}.firmaId, 1);
        const Faktura f;
        QCOMPARE(f.firmaId, 1);
        QCOMPARE(f.typ, TypFaktury::faktura);
        QCOMPARE(f.mena, QStringLiteral("CZK"));
        QCOMPARE(f.stav, StavFaktury::vystavena);
        QCOMPARE(PolozkaFaktury{}.jednotka, QStringLiteral("ks"));
    }

    void emptyTextStaysEmpty()
    {
        // An empty QString put into an optional stays present and is not turned into an absent
        // value.
        Klient k{.nazev = "Beta", .poznamka = QString()};
        QVERIFY(k.poznamka.has_value());
        QVERIFY(k.poznamka->isEmpty());
        PrijataFaktura p{.dodavatelNazev = "X", .dodavatelDic = QString(""), .cisloDokladu = "1"};
        QVERIFY(p.dodavatelDic.has_value());
    }

    void itemTotalsAreNotDerived()
    {
        // Two units at 100 would total 200, yet the stored total stays 0, so the record computes
        // nothing.
        PolozkaFaktury p{.pocet = 2, .cenaBezDph = 100, .celkemBezDph = 0};
        QCOMPARE(p.celkemBezDph, 0.0);
    }

    // fromRaw accepts only the exact raw text: capitals, a trailing blank or empty text give no
    // value.
    void stavFromRaw_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::newRow("exact") << "uhrazena" << true;
        QTest::newRow("capitalized") << "Uhrazena" << false;
        QTest::newRow("trailing blank") << "uhrazena " << false;
        QTest::newRow("empty") << "" << false;
    }

    void stavFromRaw()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        const auto stav = StavFakturyInfo::fromRaw(text);
        QCOMPARE(stav.has_value(), valid);
        if (valid)
            QCOMPARE(*stav, StavFaktury::uhrazena);
    }

    void enumerationsListCasesInOrder()
    {
        QStringList typy;
        for (auto t : TypFakturyInfo::allCases)
            typy << TypFakturyInfo::rawValue(t);
        QCOMPARE(typy, QStringList({"faktura", "proforma", "zaloha", "dobropis"}));
        QStringList stavy;
        for (auto s : StavFakturyInfo::allCases)
            stavy << StavFakturyInfo::rawValue(s);
        QCOMPARE(stavy, QStringList({"vystavena", "odeslana", "uhrazena", "zrusena"}));
        // The display name here is the capitalised raw value, without diacritics.
        QCOMPARE(TypFakturyInfo::displayName(TypFaktury::zaloha), QStringLiteral("Zaloha"));
        QCOMPARE(StavFakturyInfo::displayName(StavFaktury::uhrazena), QStringLiteral("Uhrazena"));
    }

    void companyWithoutBankWritesNoBankKeys()
    {
        // Absent bank fields and an absent id write no keys, while the defaulted plavec_dph is
        // written as true.
        const QJsonObject o = Firma{.nazev = "Alfa"}.toJson();
        for (const char* key : {"banka_nazev", "banka_ucet", "banka_iban", "banka_swift", "id"})
            QVERIFY2(!o.contains(key), key);
        QCOMPARE(o.value("plavec_dph").toBool(), true);
    }

    void invoiceWithoutOptionalsWritesRequiredKeysOnly()
    {
        // The optional invoice fields are left unset. The twelve keys written are the required
        // ones plus id, which is set here. The round trip through fromJson keeps the dates and the
        // type.
        Faktura f{.id = 7, .cisloFaktury = "2024001", .typ = TypFaktury::zaloha, .klientId = 3,
                  .datumVystaveni = QDate(2024, 5, 1), .datumSplatnosti = QDate(2024, 5, 15)};
        const QJsonObject o = f.toJson();
        QStringList keys = o.keys();
        keys.sort();
        QStringList expected{"id",        "firma_id",   "cislo_faktury", "typ",
                             "klient_id", "datum_vystaveni", "datum_splatnosti", "celkova_castka",
                             "dph_castka", "bez_dph_castka", "mena",   "stav"};
        expected.sort();
        QCOMPARE(keys, expected);
        QCOMPARE(o.value("typ").toString(), QStringLiteral("zaloha"));
        QCOMPARE(o.value("stav").toString(), QStringLiteral("vystavena"));
        const auto back = Faktura::fromJson(o);
        QVERIFY(back);
        QCOMPARE(back->datumSplatnosti, QDate(2024, 5, 15));
        QCOMPARE(back->typ, TypFaktury::zaloha);
    }

    void deductionWritesExactlyItsRequiredKeys()
    {
        // No id is set, and the four keys written do not include one.
        const QJsonObject o = DphOdpocetPolozka{.datumPlneni = QDate(2024, 1, 2), .zakladCastka = 100,
                                                .dphCastka = 21}
                                  .toJson();
        QStringList keys = o.keys();
        keys.sort();
        QCOMPARE(keys, QStringList({"datum_plneni", "dph_castka", "firma_id", "zaklad_castka"}));
    }

    void readingDocuments_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("ok");
        // kind: 0 client, 1 company, 2 received invoice, 3 invoice
        QTest::newRow("client null ico") << QByteArray(R"({"firma_id":1,"nazev":"A","ico":null})") << 0 << true;
        QTest::newRow("client without firma_id") << QByteArray(R"({"nazev":"A"})") << 0 << false;
        QTest::newRow("client ico of wrong kind") << QByteArray(R"({"firma_id":1,"nazev":"A","ico":5})") << 0
                                                  << false;
        QTest::newRow("company without plavec_dph")
            << QByteArray(R"({"nazev":"A","sazba_dph":21.0,"aktivni":true})") << 1 << false;
        QTest::newRow("company complete")
            << QByteArray(R"({"nazev":"A","plavec_dph":false,"sazba_dph":12,"aktivni":true,"x":1})") << 1
            << true;
        QTest::newRow("received without number")
            << QByteArray(R"({"firma_id":1,"dodavatel_nazev":"S","datum_vystaveni":"2024-01-01",)"
                          R"("celkova_castka":1,"dph_castka":0,"bez_dph_castka":1})")
            << 2 << false;
        QTest::newRow("received without supply date")
            << QByteArray(R"({"firma_id":1,"dodavatel_nazev":"S","cislo_dokladu":"7","datum_vystaveni":"2024-01-01",)"
                          R"("celkova_castka":1,"dph_castka":0,"bez_dph_castka":1})")
            << 2 << true;
        QTest::newRow("invoice with unknown state")
            << QByteArray(R"({"firma_id":1,"cislo_faktury":"1","typ":"faktura","klient_id":1,)"
                          R"("datum_vystaveni":"2024-01-01","datum_splatnosti":"2024-01-15","celkova_castka":1,)"
                          R"("dph_castka":0,"bez_dph_castka":1,"mena":"CZK","stav":"Uhrazena"})")
            << 3 << false;
    }

    void readingDocuments()
    {
        QFETCH(QByteArray, json);
        QFETCH(int, kind);
        QFETCH(bool, ok);
        const QJsonObject o = QJsonDocument::fromJson(json).object();
        bool read = false;
        switch (kind) {
        case 0: read = Klient::fromJson(o).has_value(); break;
        case 1: read = Firma::fromJson(o).has_value(); break;
        case 2: read = PrijataFaktura::fromJson(o).has_value(); break;
        case 3: read = Faktura::fromJson(o).has_value(); break;
        }
        QCOMPARE(read, ok);
    }

    void clientWithNullIcoReadsAbsent()
    {
        // The company id is taken from the document, not from the default of 1.
        const auto k = Klient::fromJson(QJsonDocument::fromJson(R"({"firma_id":2,"nazev":"A","ico":null})").object());
        QVERIFY(k);
        QVERIFY(!k->ico);
        QCOMPARE(k->firmaId, 2);
    }

    void keysAreLookedUpByText()
    {
        // Keys are the snake_case JSON names, not the member names.
        QVERIFY(Firma::serializedKeys().contains("banka_iban"));
        QVERIFY(!Firma::serializedKeys().contains("bankaIban"));
        // Twenty keys in all, against the twelve that the minimal invoice above writes.
        QCOMPARE(Faktura::serializedKeys().size(), 20);
    }

    void fullVersionString() { QCOMPARE(AppInfo::fullVersionString(), QStringLiteral("Verze 2025.1 (build 1)")); }
};

REDADORO_TEST_MAIN(TestRecords)
#include "TestRecords.moc"
