/*
 * Table-driven tests of PaymentQrCode cover turning a Czech account number into an IBAN and
 * building the payment text from an invoice and a company, with its escaping, amount format,
 * symbol rules and 60-character message cut. They also cover the inputs that give no text and no
 * image, the amount format under a Czech C locale, and the QR image and its PNG encoding.
 */
#include "TestMain.h"

#include "PaymentQrCode.h"

#include <limits>

namespace {
// Sets only the number, dates and total. Rows that want symbols assign variabilni or konstantni
// afterwards.
Faktura faktura(const QString& cislo, double total)
{
    return Faktura{.cisloFaktury = cislo,
                   .datumVystaveni = QDate(2025, 1, 10),
                   .datumSplatnosti = QDate(2025, 1, 24),
                   .celkovaCastka = total};
}
} // namespace

class TestPaymentQr : public QObject
{
    Q_OBJECT

private slots:
    // The expected IBANs follow the layout CZ, two check digits, the four-digit bank code, the
    // prefix padded to six digits and the number padded to ten. For example, "2000145399/0800"
    // becomes 0800 000000 2000145399 with check digits 79.
    void czechAccountNumberBecomesIban_data()
    {
        QTest::addColumn<QString>("account");
        QTest::addColumn<QString>("iban");
        QTest::newRow("with prefix") << "19-2000145399/0800"
                                     << "CZ6508000000192000145399";
        QTest::newRow("without prefix") << "2000145399/0800"
                                        << "CZ7908000000002000145399";
        QTest::newRow("short number") << "123457/0710"
                                      << "CZ4907100000000000123457";
        QTest::newRow("spaces around") << " 19-2000145399 / 0800 "
                                       << "CZ6508000000192000145399";
        // Inputs that cannot be parsed give nullopt, which value_or turns into the empty string
        // these rows expect.
        QTest::newRow("not an account") << "Fio banka"
                                        << "";
        QTest::newRow("bank code too short") << "2000145399/080"
                                             << "";
        QTest::newRow("number too long") << "12345678901/0800"
                                         << "";
        QTest::newRow("empty") << ""
                               << "";
    }
    void czechAccountNumberBecomesIban()
    {
        QFETCH(QString, account);
        QFETCH(QString, iban);
        QCOMPARE(PaymentQrCode::ibanFromCzechAccount(account).value_or(QString()), iban);
    }

    void paymentTextCarriesAccountAmountAndSymbols_data()
    {
        QTest::addColumn<Faktura>("faktura");
        QTest::addColumn<Firma>("firma");
        QTest::addColumn<QString>("text");
        const Firma iban{.nazev = "F", .bankaIban = "CZ1100000000000000000001"};

        // Although variabilni is not set, X-VS:17 is expected. In these rows the all-digit invoice
        // number supplies the variable symbol, while the letters row below gets none.
        QTest::newRow("example") << faktura("17", 500) << iban
                                 << "SPD*1.0*ACC:CZ1100000000000000000001*AM:500.00*CC:CZK*X-VS:17*MSG:17";
        QTest::newRow("iban wins over the account number")
            << faktura("17", 500)
            << Firma{.bankaUcet = "19-2000145399/0800", .bankaIban = "CZ1100000000000000000001"}
            << "SPD*1.0*ACC:CZ1100000000000000000001*AM:500.00*CC:CZK*X-VS:17*MSG:17";
        // The IBAN is taken as given once its spaces are removed and it is upper-cased; no check
        // digits are recomputed.
        QTest::newRow("iban with spaces in lower case")
            << faktura("17", 500) << Firma{.bankaIban = "cz65 0800 0000 1920 0014 5399"}
            << "SPD*1.0*ACC:CZ6508000000192000145399*AM:500.00*CC:CZK*X-VS:17*MSG:17";
        QTest::newRow("account number converted")
            << faktura("17", 500) << Firma{.bankaUcet = "19-2000145399/0800", .bankaIban = ""}
            << "SPD*1.0*ACC:CZ6508000000192000145399*AM:500.00*CC:CZK*X-VS:17*MSG:17";
        Faktura symbols = faktura("2025001", 1234.5);
        symbols.variabilni = "0012345";
        symbols.konstantni = "0308";
        QTest::newRow("both symbols, leading zeros kept")
            << symbols << iban
            << "SPD*1.0*ACC:CZ1100000000000000000001*AM:1234.50*CC:CZK*X-VS:0012345*X-KS:0308*MSG:2025001";
        // 99.999 rounds to two decimals as 100.00. The konstantni "KS 308" contains a space and
        // letters, so X-KS is left out.
        Faktura letters = faktura("FA-2025/7", 99.999);
        letters.konstantni = "KS 308";
        QTest::newRow("symbols that are not digits are left out")
            << letters << iban << "SPD*1.0*ACC:CZ1100000000000000000001*AM:100.00*CC:CZK*MSG:FA-2025/7";
        Faktura tooLong = faktura("1", 10);
        tooLong.variabilni = "12345678901";
        tooLong.konstantni = "";
        QTest::newRow("symbol of eleven digits is left out")
            << tooLong << iban << "SPD*1.0*ACC:CZ1100000000000000000001*AM:10.00*CC:CZK*MSG:1";
        // '*' separates the fields, so a star inside a value is written as %2A, both in ACC and in
        // MSG.
        QTest::newRow("stars are percent-encoded") << faktura("A*1", 500) << Firma{.bankaIban = "CZ11*0001"}
                                                   << "SPD*1.0*ACC:CZ11%2A0001*AM:500.00*CC:CZK*MSG:A%2A1";
        QTest::newRow("large amount has no grouping")
            << faktura("5", 1234567.891) << iban
            << "SPD*1.0*ACC:CZ1100000000000000000001*AM:1234567.89*CC:CZK*X-VS:5*MSG:5";
        QTest::newRow("largest amount of ten characters")
            << faktura("5", 9999999.99) << iban
            << "SPD*1.0*ACC:CZ1100000000000000000001*AM:9999999.99*CC:CZK*X-VS:5*MSG:5";
        const QString sixty = QString(60, QLatin1Char('N'));
        QTest::newRow("long number cut to sixty characters")
            << faktura(sixty + "TAIL", 500) << iban
            << "SPD*1.0*ACC:CZ1100000000000000000001*AM:500.00*CC:CZK*MSG:" + sixty;
        // 57 characters plus the three-character %2A make exactly 60, so the escape is kept.
        QTest::newRow("escaped star that fits the cut")
            << faktura(sixty.left(57) + "*B", 500) << iban
            << "SPD*1.0*ACC:CZ1100000000000000000001*AM:500.00*CC:CZK*MSG:" + sixty.left(57) + "%2A";
        // 59 characters plus %2A would make 62. The whole escape is dropped rather than cut to
        // "%2" or "%".
        QTest::newRow("escaped star is not split by the cut")
            << faktura(sixty.left(59) + "*B", 500) << iban
            << "SPD*1.0*ACC:CZ1100000000000000000001*AM:500.00*CC:CZK*MSG:" + sixty.left(59);
    }
    void paymentTextCarriesAccountAmountAndSymbols()
    {
        QFETCH(Faktura, faktura);
        QFETCH(Firma, firma);
        QFETCH(QString, text);
        // value_or("(none)") makes a missing text show up readably in the QCOMPARE failure
        // message.
        QCOMPARE(PaymentQrCode::paymentText(faktura, firma).value_or(QStringLiteral("(none)")), text);
    }

    // Every row lacks a usable account or a payable amount. 0.004 rounds to 0.00, and 10000000.00
    // takes eleven characters, one more than the limit shown by 9999999.99.
    void noPaymentTextWithoutAccountOrPayableAmount_data()
    {
        QTest::addColumn<Faktura>("faktura");
        QTest::addColumn<Firma>("firma");
        const Firma iban{.bankaIban = "CZ1100000000000000000001"};
        QTest::newRow("no account") << faktura("1", 500) << Firma{.nazev = "F"};
        QTest::newRow("empty account texts") << faktura("1", 500) << Firma{.bankaUcet = "", .bankaIban = ""};
        QTest::newRow("account number that does not parse")
            << faktura("1", 500) << Firma{.bankaUcet = "u Fio"};
        QTest::newRow("iban of spaces only, no account") << faktura("1", 500) << Firma{.bankaIban = "  "};
        QTest::newRow("credit note") << faktura("1", -500) << iban;
        QTest::newRow("zero total") << faktura("1", 0) << iban;
        QTest::newRow("not a number") << faktura("1", std::numeric_limits<double>::quiet_NaN()) << iban;
        QTest::newRow("total that rounds to zero") << faktura("1", 0.004) << iban;
        QTest::newRow("amount of eleven characters") << faktura("1", 10000000.0) << iban;
        QTest::newRow("huge amount") << faktura("1", 1e300) << iban;
    }
    void noPaymentTextWithoutAccountOrPayableAmount()
    {
        QFETCH(Faktura, faktura);
        QFETCH(Firma, firma);
        QCOMPARE(PaymentQrCode::paymentText(faktura, firma), std::nullopt);
        // The image generator must refuse the same inputs, returning a null QImage.
        QVERIFY(PaymentQrCode::generateQRCode(faktura, firma).isNull());
    }

    void amountIsWrittenWithAPointWhateverTheLocale()
    {
        // The C library may have been switched to the Czech desktop locale by someone else.
        const QByteArray previous = std::setlocale(LC_NUMERIC, nullptr);
        QVERIFY2(std::setlocale(LC_NUMERIC, "cs_CZ.UTF-8"), "the cs_CZ.UTF-8 locale is installed");
        const std::optional<QString> text =
            PaymentQrCode::paymentText(faktura("1", 500.5), Firma{.bankaIban = "CZ1100000000000000000001"});
        // Restored before the QVERIFY below, because a failing QVERIFY returns at once and would
        // leave the Czech locale set for the other tests.
        std::setlocale(LC_NUMERIC, previous.constData());
        QVERIFY(text && text->contains("*AM:500.50*"));
    }

    // Checks that the image is square and that the PNG round trip keeps its size. The two opposite
    // corners must be white, which shows a quiet zone around the symbol.
    void qrImageIsSquareBlackAndWhitePng()
    {
        const QImage image =
            PaymentQrCode::generateQRCode(faktura("17", 500), Firma{.bankaIban = "CZ1100000000000000000001"});
        QVERIFY(!image.isNull());
        QCOMPARE(image.width(), image.height());
        const QByteArray png = PaymentQrCode::pngBytes(image);
        QVERIFY(png.startsWith("\x89PNG"));
        QImage decoded;
        QVERIFY(decoded.loadFromData(png, "PNG"));
        QCOMPARE(decoded.size(), image.size());
        // Quiet zone: the border is white.
        QCOMPARE(qGray(decoded.pixel(0, 0)), 255);
        QCOMPARE(qGray(decoded.pixel(decoded.width() - 1, decoded.height() - 1)), 255);
    }
};

REDADORO_TEST_MAIN(TestPaymentQr)
#include "TestPaymentQr.moc"
