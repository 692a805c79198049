/*
 * Checks DatabaseRepository::getStatistiky, which sums one company's issued invoices into a map of
 * six keys: five money totals held as doubles and an invoice count held as a 64-bit integer.
 * addInvoice stores invoices whose VAT and base are derived from the total at 21 %. compareMoney
 * checks both the type and the value of a money key. Tests cover a company without invoices, the
 * paid and unpaid split, rows spoiled by direct SQL that must be left out, and a missing table.
 */
#include "TestMain.h"

#include "DatabaseRepository.h"
#include "StorageFixture.h"

using namespace redadoro::test;

// The totals of one company's issued invoices, with each key's kind.
class TestStatistiky : public QObject
{
    Q_OBJECT

    DatabaseRepository repository;

    void addInvoice(const QString& cislo, double celkem, StavFaktury stav, qint64 firmaId = 1)
    {
        // 121 splits into 21 VAT and 100 base (121 × 21 / 121 = 21, 121 × 100 / 121 = 100); 1210
        // gives 210 and 1000.
        const Faktura f{.firmaId = firmaId,
                        .cisloFaktury = cislo,
                        .klientId = 1,
                        .datumVystaveni = QDate(2024, 1, 1),
                        .datumSplatnosti = QDate(2024, 1, 15),
                        .celkovaCastka = celkem,
                        .dphCastka = celkem * 21.0 / 121.0,
                        .bezDphCastka = celkem * 100.0 / 121.0,
                        .stav = stav};
        QVERIFY(repository.addFaktura(f, {}) > 0);
    }

    static void compareMoney(const QVariantMap& statistiky, const QString& key, double expected)
    {
        QVERIFY2(statistiky.contains(key), qPrintable(key));
        // The type is checked as well as the value, so a sum returned as an integer or as text
        // fails even when the number matches.
        QCOMPARE(statistiky.value(key).typeId(), int(QMetaType::Double));
        QCOMPARE(statistiky.value(key).toDouble(), expected);
    }

private slots:
    void init() { startWithFreshDatabase(); }
    void cleanupTestCase() { removeDatabase(); }

    void companyWithoutInvoicesGivesZerosOfEachKind()
    {
        const QVariantMap s = repository.getStatistiky(1);
        // Six keys: the five money totals in the loop and pocet_faktur.
        QCOMPARE(s.size(), 6);
        for (const char* key : {"celkem_trzby", "bez_dph", "dph", "neuhrazene_celkem", "uhrazene_celkem"})
            compareMoney(s, key, 0.0);
        QCOMPARE(s.value("pocet_faktur").typeId(), int(QMetaType::LongLong));
        QCOMPARE(s.value("pocet_faktur").toLongLong(), 0);
    }

    void paidAndUnpaidSplitTheTotal_data()
    {
        QTest::addColumn<QList<int>>("states"); // StavFaktury of each 121 Kč invoice
        QTest::addColumn<double>("neuhrazene");
        QTest::addColumn<double>("uhrazene");
        const int vystavena = int(StavFaktury::vystavena);
        const int uhrazena = int(StavFaktury::uhrazena);
        const int zrusena = int(StavFaktury::zrusena);
        QTest::newRow("all unpaid") << QList<int>{vystavena, vystavena} << 242.0 << 0.0;
        QTest::newRow("all paid") << QList<int>{uhrazena, uhrazena} << 0.0 << 242.0;
        // As the row name says, zrusena lands in the unpaid total: one zrusena and one uhrazena
        // invoice of 121 give 121 each.
        QTest::newRow("cancelled counts as unpaid") << QList<int>{zrusena, uhrazena} << 121.0 << 121.0;
    }

    void paidAndUnpaidSplitTheTotal()
    {
        QFETCH(QList<int>, states);
        QFETCH(double, neuhrazene);
        QFETCH(double, uhrazene);
        for (qsizetype i = 0; i < states.size(); ++i)
            addInvoice(QString::number(i), 121.0, StavFaktury(states.at(i)));
        // Company 2's invoice must not enter company 1's sums.
        addInvoice("jiná firma", 1000.0, StavFaktury::uhrazena, 2);
        const QVariantMap s = repository.getStatistiky(1);
        compareMoney(s, "celkem_trzby", 242.0);
        // Two invoices of 121 give a base of 100 + 100 = 200 and VAT of 21 + 21 = 42.
        compareMoney(s, "bez_dph", 200.0);
        compareMoney(s, "dph", 42.0);
        compareMoney(s, "neuhrazene_celkem", neuhrazene);
        compareMoney(s, "uhrazene_celkem", uhrazene);
        QCOMPARE(s.value("pocet_faktur"), QVariant(qint64(states.size())));
    }

    // The dashboard's sums: an invoice whose amount no invoice can hold (only a file from outside brings
    // one) is left out of them and of the count, as it is left out of the list; the others are summed.
    void unreadableAmountsStayOutOfTheSums_data()
    {
        QTest::addColumn<QByteArray>("spoiler");
        QTest::newRow("1,21 × 10^15 Kč") << QByteArray("celkova_castka = 1.21e15, dph_castka = 2.1e14, "
                                                       "bez_dph_castka = 1e15");
        QTest::newRow("infinity") << QByteArray("celkova_castka = 9e999");
        QTest::newRow("VAT of minus infinity") << QByteArray("dph_castka = -9e999");
        QTest::newRow("text") << QByteArray("celkova_castka = 'tisíc'");
    }
    void unreadableAmountsStayOutOfTheSums()
    {
        QFETCH(QByteArray, spoiler);
        addInvoice("A", 121.0, StavFaktury::vystavena);
        addInvoice("B", 242.0, StavFaktury::uhrazena);
        addInvoice("VELKA", 1210.0, StavFaktury::uhrazena);
        // Only VELKA is spoiled, and only after it was stored, so its values get around whatever
        // checks add applies.
        exec(QString::fromUtf8("UPDATE faktury SET " + spoiler + " WHERE cislo_faktury = 'VELKA'"));
        const QVariantMap s = repository.getStatistiky(1);
        // Only A and B remain: 121 + 242 = 363, base 100 + 200 = 300, VAT 21 + 42 = 63. A is
        // unpaid and B is paid.
        compareMoney(s, "celkem_trzby", 363.0);
        compareMoney(s, "bez_dph", 300.0);
        compareMoney(s, "dph", 63.0);
        compareMoney(s, "neuhrazene_celkem", 121.0);
        compareMoney(s, "uhrazene_celkem", 242.0);
        QCOMPARE(s.value("pocet_faktur"), QVariant(qint64(2)));
    }

    void failedReadGivesEmptyStatistics()
    {
        exec("DROP TABLE faktury");
        // A failed query yields an empty map, not zeros.
        QVERIFY(repository.getStatistiky(1).isEmpty());
    }
};

REDADORO_TEST_MAIN(TestStatistiky)
#include "TestStatistiky.moc"
