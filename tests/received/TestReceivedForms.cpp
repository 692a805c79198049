/*
 * Drives the received-invoice and VAT-deduction forms through their plain C++ interface. Each
 * data-driven slot feeds typed texts into the form's castky amount block through editBezDph,
 * editDph and setUseCustomDph. It then checks the shown texts, isSaveOffered, canSave and what
 * record() returns. Amount reading and writing are also tested on their own through readAmount and
 * amountText, including under a Czech desktop locale. Every form gets a fixed today so date
 * defaults can be compared exactly, and the anonymous-namespace helpers give either a stored
 * invoice or a new invoice that lacks only its amounts.
 */
#include "TestMain.h"

#include "AmountText.h"
#include "DphOdpocetForm.h"
#include "PrijataFakturaForm.h"

#include <QLocale>

#include <clocale>
#include <limits>

using received::DphOdpocetForm;
using received::PrijataFakturaForm;

namespace {
// Passed to every form constructor so that new records' dates are predictable; the stored
// invoice's dates differ from it, which lets a test tell a default from a loaded value.
const QDate kToday(2025, 3, 5);

// Keeps identity, supplier, document number and dates fixed and takes the three amounts as given,
// so a test can pass amounts that disagree with 21 % or carry more than two decimals. Id 42 and
// firm 3 differ from a new record's empty id and firm 1, so record() checks show that they are
// carried over.
PrijataFaktura storedFaktura(double base, double dph, double total)
{
    return PrijataFaktura{.id = 42,
                          .firmaId = 3,
                          .dodavatelNazev = QStringLiteral("Papírna Novák"),
                          .dodavatelDic = QStringLiteral("CZ12345678"),
                          .cisloDokladu = QStringLiteral("FV-2025-7"),
                          .datumVystaveni = QDate(2025, 2, 10),
                          .datumZdanPlneni = QDate(2025, 2, 8),
                          .celkovaCastka = total,
                          .dphCastka = dph,
                          .bezDphCastka = base,
                          .poznamka = QStringLiteral("papír")};
}

// A new invoice form with the supplier and document number filled, so only the amounts decide.
PrijataFakturaForm newFaktura()
{
    // std::nullopt means there is no stored record, so isNew() holds and the dates start at
    // kToday.
    PrijataFakturaForm form(std::nullopt, kToday);
    form.dodavatelNazev = QStringLiteral("Dodavatel");
    form.cisloDokladu = QStringLiteral("FV-1");
    return form;
}
} // namespace

// The forms of the received-invoice and deduction editors without their widgets: the amount texts,
// the 21 % arithmetic with the manual-VAT switch, when "Uložit" may be pressed and what it stores.
class TestReceivedForms : public QObject
{
    Q_OBJECT

private slots:
    // Accepted forms are a comma or point decimal mark, a leading sign, an exponent, and space or
    // no-break-space grouping. A point used as grouping, a trailing or doubled sign, currency,
    // non-finite words, hexadecimal and magnitudes past 999 999 999,99 are refused.
    void amountTextIsReadAsAWhole_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("readable");
        QTest::addColumn<double>("value");
        QTest::newRow("comma") << "1,50" << true << 1.5;
        QTest::newRow("point") << "1.50" << true << 1.5;
        QTest::newRow("whole") << "1000" << true << 1000.0;
        QTest::newRow("negative") << "-100" << true << -100.0;
        QTest::newRow("plus sign") << "+100" << true << 100.0;
        QTest::newRow("exponent") << "1e3" << true << 1000.0;
        QTest::newRow("leading comma") << ",5" << true << 0.5;
        QTest::newRow("empty") << "" << false << 0.0;
        // Czech digit groups are spaces, typed or pasted as no-break spaces.
        QTest::newRow("grouping space") << "1 000" << true << 1000.0;
        // No-break-space grouping combines with a comma decimal mark, so 1 000,50 reads as 1000.5.
        QTest::newRow("grouping no-break space") << "1\u00a0000,50" << true << 1000.5;
        QTest::newRow("surrounding spaces") << " 100 " << true << 100.0;
        QTest::newRow("only spaces") << "   " << false << 0.0;
        // A point is accepted only as a decimal mark, so a point group followed by a comma decimal
        // is refused rather than guessed.
        QTest::newRow("grouping point") << "1.000,50" << false << 0.0;
        QTest::newRow("two commas") << "1,5,0" << false << 0.0;
        QTest::newRow("letters") << "12abc" << false << 0.0;
        QTest::newRow("currency") << "100 Kč" << false << 0.0;
        QTest::newRow("two minus signs") << "--5" << false << 0.0;
        QTest::newRow("sign after the number") << "5-" << false << 0.0;
        QTest::newRow("infinity") << "inf" << false << 0.0;
        QTest::newRow("infinity word") << "infinity" << false << 0.0;
        QTest::newRow("not a number") << "nan" << false << 0.0;
        QTest::newRow("beyond double") << "1e309" << false << 0.0;
        QTest::newRow("hexadecimal") << "0x10" << false << 0.0;
        // Amounts stop at 999 999 999,99 either way.
        QTest::newRow("largest amount") << "999 999 999,99" << true << 999999999.99;
        QTest::newRow("beyond the largest amount") << "1000000000" << false << 0.0;
        QTest::newRow("beyond the lowest amount") << "-1000000000" << false << 0.0;
        // 1e308 fits in a double, so only the amount limit refuses it; 1e309 above already
        // overflows a double.
        QTest::newRow("huge exponent") << "1e308" << false << 0.0;
    }
    void amountTextIsReadAsAWhole()
    {
        QFETCH(QString, text);
        QFETCH(bool, readable);
        QFETCH(double, value);
        // A refused text gives an empty optional, so the value is dereferenced only for rows that
        // expect one; dereferencing an empty optional would be undefined.
        const std::optional<double> read = received::readAmount(text);
        QCOMPARE(read.has_value(), readable);
        if (readable)
            QCOMPARE(*read, value);
    }

    // Each row pairs a double with the exact text amountText must produce: two decimals, a comma
    // mark, a no-break space every three digits and a leading minus.
    void amountTextHasTwoDecimalsACommaAndGroups_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        // 1234.5 gains a trailing zero and one group, giving 1 234,50.
        QTest::newRow("half") << 1234.5 << "1\u00a0234,50";
        QTest::newRow("negative") << -21.0 << "-21,00";
        QTest::newRow("zero") << 0.0 << "0,00";
        // The haléře of 1234567.891 round to 89, and the integer part splits into three groups, 1
        // 234 567.
        QTest::newRow("grouping") << 1234567.891 << "1\u00a0234\u00a0567,89";
        QTest::newRow("negative grouping") << -1210.61 << "-1\u00a0210,61";
        QTest::newRow("rounded from the double") << 259.26 << "259,26";
        // Half a haléř goes away from zero, as the decimal reads, not as its binary value lies.
        QTest::newRow("half a haléř up") << 210.105 << "210,11";
        // The negative mirror also rounds outward to -210,11, so the rounding is symmetric about
        // zero rather than always upward.
        QTest::newRow("half a haléř down") << -210.105 << "-210,11";
    }
    void amountTextHasTwoDecimalsACommaAndGroups()
    {
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(received::amountText(value), text);
    }

    // The desktop's locale decides neither the text nor the reading.
    void amountTextIgnoresTheLocale()
    {
        // A default-constructed QLocale copies the current default so it can be put back
        // afterwards.
        const QLocale previous;
        QLocale::setDefault(QLocale(QLocale::Czech, QLocale::CzechRepublic));
        // Also switches the C library's numeric locale, which uses a comma decimal mark in Czech,
        // so the test would catch any conversion that went through the C runtime.
        std::setlocale(LC_NUMERIC, "cs_CZ.UTF-8");
        const QString written = received::amountText(1234.5);
        const std::optional<double> read = received::readAmount(QStringLiteral("1.5"));
        // Both locales are restored before any QCOMPARE, because a failing QCOMPARE returns from
        // the slot and would otherwise leave the Czech locale set for every later test.
        std::setlocale(LC_NUMERIC, "C");
        QLocale::setDefault(previous);
        QCOMPARE(written, QStringLiteral("1\u00a0234,50"));
        QCOMPARE(read, std::optional<double>(1.5));
    }

    // Each row types one base text and expects the VAT and total texts, canSave, and, when saving
    // is allowed, the three stored doubles.
    void baseEditGivesVatAndTotalAt21Percent_data()
    {
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("dph");
        QTest::addColumn<QString>("celkem");
        QTest::addColumn<bool>("canSave");
        QTest::addColumn<double>("savedBase");
        QTest::addColumn<double>("savedDph");
        QTest::addColumn<double>("savedTotal");
        // VAT = base x 21 / 100 in whole haléře, half away from zero; total = base + VAT; what is shown
        // is what is stored.
        QTest::newRow("1000") << "1000"
                              << "210,00"
                              << "1\u00a0210,00" << true << 1000.0 << 210.0 << 1210.0;
        // 1,50 x 0,21 = 0,315, which rounds to 0,32; the total is 1,50 + 0,32 = 1,82.
        QTest::newRow("1,50") << "1,50"
                              << "0,32"
                              << "1,82" << true << 1.5 << 0.32 << 1.82;
        // 1000,50 x 0,21 = 210,105, which rounds away from zero to 210,11; the total 1 000,50 +
        // 210,11 = 1 210,61 is the sum of the rounded parts.
        QTest::newRow("1000,50") << "1000,50"
                                 << "210,11"
                                 << "1\u00a0210,61" << true << 1000.5 << 210.11 << 1210.61;
        QTest::newRow("-1000,50") << "-1000,50"
                                  << "-210,11"
                                  << "-1\u00a0210,61" << true << -1000.5 << -210.11 << -1210.61;
        // 1234,56 x 0,21 = 259,2576, which rounds to 259,26; the total is 1 493,82.
        QTest::newRow("1234,56") << "1234,56"
                                 << "259,26"
                                 << "1\u00a0493,82" << true << 1234.56 << 259.26 << 1493.82;
        // The typed base 0,125 is stored as 0,13, so the saved base follows the two-decimal amount
        // and not the typed digits; the total 0,13 + 0,03 = 0,16 matches it.
        QTest::newRow("base with a third decimal") << "0,125"
                                                   << "0,03"
                                                   << "0,16" << true << 0.13 << 0.03 << 0.16;
        QTest::newRow("negative base") << "-100"
                                       << "-21,00"
                                       << "-121,00" << true << -100.0 << -21.0 << -121.0;
        QTest::newRow("point as decimal mark") << "1.50"
                                               << "0,32"
                                               << "1,82" << true << 1.5 << 0.32 << 1.82;
        QTest::newRow("grouping space") << "1 000"
                                        << "210,00"
                                        << "1\u00a0210,00" << true << 1000.0 << 210.0 << 1210.0;
        // 999 999 999,99 x 0,21 = 209 999 999,9979, which rounds to 210 000 000,00. The computed
        // total 1 209 999 999,99 exceeds the limit for typed amounts, yet the form can still be
        // saved, so that limit applies only to what is read.
        QTest::newRow("largest amount")
            << "999999999,99"
            << "210\u00a0000\u00a0000,00"
            << "1\u00a0209\u00a0999\u00a0999,99" << true << 999999999.99 << 210000000.0 << 1209999999.99;
        // Unreadable bases leave VAT and total at 0,00 and block saving. The inf and 1e308 rows
        // show that text parseable as a double is still refused when it is not finite or lies out
        // of the amount range.
        QTest::newRow("grouping point") << "1.000,50"
                                        << "0,00"
                                        << "0,00" << false << 0.0 << 0.0 << 0.0;
        QTest::newRow("letters") << "abc"
                                 << "0,00"
                                 << "0,00" << false << 0.0 << 0.0 << 0.0;
        QTest::newRow("not finite") << "inf"
                                    << "0,00"
                                    << "0,00" << false << 0.0 << 0.0 << 0.0;
        QTest::newRow("beyond an amount") << "1e308"
                                          << "0,00"
                                          << "0,00" << false << 0.0 << 0.0 << 0.0;
    }
    void baseEditGivesVatAndTotalAt21Percent()
    {
        QFETCH(QString, base);
        QFETCH(QString, dph);
        QFETCH(QString, celkem);
        QFETCH(bool, canSave);
        QFETCH(double, savedBase);
        QFETCH(double, savedDph);
        QFETCH(double, savedTotal);

        PrijataFakturaForm form = newFaktura();
        form.castky.editBezDph(base);
        QCOMPARE(form.castky.dph(), dph);
        QCOMPARE(form.castky.celkem(), celkem);
        QCOMPARE(form.canSave(), canSave);
        // record() is called and compared only for rows where saving is allowed.
        if (!canSave)
            return;
        const PrijataFaktura saved = form.record();
        QCOMPARE(saved.bezDphCastka, savedBase);
        QCOMPARE(saved.dphCastka, savedDph);
        QCOMPARE(saved.celkovaCastka, savedTotal);
    }

    // "Uložit" is offered once the required texts are typed, readable or not, so pressing it can say
    // what is wrong; only readable amounts are saved.
    void saveIsOfferedForATypedBaseAndDoneForAReadableOne_data()
    {
        // The rows show that isSaveOffered needs only a non-blank base text, while canSave also
        // needs that text readable. Both forms get the same text and must agree.
        QTest::addColumn<QString>("base");
        QTest::addColumn<bool>("offered");
        QTest::addColumn<bool>("canSave");
        QTest::newRow("readable") << "100" << true << true;
        QTest::newRow("letters") << "abc" << true << false;
        QTest::newRow("beyond an amount") << "1e308" << true << false;
        QTest::newRow("empty") << "" << false << false;
        QTest::newRow("spaces") << "  " << false << false;
    }
    void saveIsOfferedForATypedBaseAndDoneForAReadableOne()
    {
        QFETCH(QString, base);
        QFETCH(bool, offered);
        QFETCH(bool, canSave);
        PrijataFakturaForm faktura = newFaktura();
        faktura.castky.editBezDph(base);
        QCOMPARE(faktura.isSaveOffered(), offered);
        QCOMPARE(faktura.canSave(), canSave);
        // The deduction form reaches the same outcomes from the base alone, without any supplier
        // or document number.
        DphOdpocetForm odpocet(std::nullopt, kToday);
        odpocet.castky.editBezDph(base);
        QCOMPARE(odpocet.isSaveOffered(), offered);
        QCOMPARE(odpocet.canSave(), canSave);
    }

    void clearingTheBaseZeroesTheAmountsAndDisablesSaving()
    {
        PrijataFakturaForm form = newFaktura();
        form.castky.editBezDph(QStringLiteral("1000"));
        // An empty QString stands for a cleared field; VAT and total drop to 0,00 instead of
        // keeping the earlier 210,00 and 1 210,00.
        form.castky.editBezDph(QString());
        QCOMPARE(form.castky.dph(), QStringLiteral("0,00"));
        QCOMPARE(form.castky.celkem(), QStringLiteral("0,00"));
        QVERIFY(!form.canSave());
    }

    // Each step: "base", "dph" (a typed VAT), "on" / "off" (the switch); then what the fields show and
    // what a save stores.
    void manualVat_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("dph");
        QTest::addColumn<QString>("celkem");
        QTest::addColumn<double>("savedDph");
        QTest::addColumn<double>("savedTotal");
        QTest::newRow("typed VAT makes the total") << QStringList{"base:1000", "on", "dph:100"} << "100"
                                                   << "1\u00a0100,00" << 100.0 << 1100.0;
        QTest::newRow("switch on keeps the 21 % VAT") << QStringList{"base:1000", "on"} << "210,00"
                                                      << "1\u00a0210,00" << 210.0 << 1210.0;
        // With the switch on and the VAT emptied, the shown total is just the base. record() still
        // stores the 21 % VAT of 210 and a total of 1 210, so an empty manual VAT falls back to
        // the computed one when saving.
        QTest::newRow("emptied VAT shows the base, saves 21 %")
            << QStringList{"base:1000", "on", "dph:"} << ""
            << "1\u00a0000,00" << 210.0 << 1210.0;
        QTest::newRow("switch off keeps the typed VAT")
            << QStringList{"base:1000", "on", "dph:100", "off"} << "100"
            << "1\u00a0100,00" << 100.0 << 1100.0;
        // A base edit after switching off recomputes 2000 x 0,21 = 420 and drops the typed 100.
        // With the switch still on, as in the next row, the typed 100 stays and only the total
        // follows the base.
        QTest::newRow("base edit after switch off goes back to 21 %")
            << QStringList{"base:1000", "on", "dph:100", "off", "base:2000"} << "420,00"
            << "2\u00a0420,00" << 420.0 << 2420.0;
        QTest::newRow("base edit with the switch on keeps the VAT")
            << QStringList{"base:1000", "on", "dph:100", "base:2000"} << "100"
            << "2\u00a0100,00" << 100.0 << 2100.0;
        // The VAT field is locked while the switch is off, also to a text set through the
        // accessibility bus: nothing of it is kept or saved.
        QTest::newRow("VAT set while off is ignored") << QStringList{"base:1000", "dph:999"} << "210,00"
                                                      << "1\u00a0210,00" << 210.0 << 1210.0;
        // The VAT text stays exactly as typed, third decimal included, while the total and the
        // stored VAT use it rounded to 100,01.
        QTest::newRow("typed VAT in haléře") << QStringList{"base:1000", "on", "dph:100,005"} << "100,005"
                                             << "1\u00a0100,01" << 100.01 << 1100.01;
        // A point-grouped VAT text is unreadable. The total counts it as 0 and shows the bare
        // base, while record() falls back to the 21 % VAT.
        QTest::newRow("unreadable VAT counts as 0 while on")
            << QStringList{"base:1000", "on", "dph:1.000,5"} << "1.000,5"
            << "1\u00a0000,00" << 210.0 << 1210.0;
    }
    void manualVat()
    {
        QFETCH(QStringList, steps);
        QFETCH(QString, dph);
        QFETCH(QString, celkem);
        QFETCH(double, savedDph);
        QFETCH(double, savedTotal);

        PrijataFakturaForm form = newFaktura();
        // Steps are replayed in order. "on" and "off" set the switch, "base:" texts drop their
        // five-character prefix, and every other step is taken as VAT with a four-character "dph:"
        // prefix, so a mistyped step would be read as VAT.
        for (const QString& step : steps) {
            if (step == QStringLiteral("on") || step == QStringLiteral("off"))
                form.castky.setUseCustomDph(step == QStringLiteral("on"));
            else if (step.startsWith(QStringLiteral("base:")))
                form.castky.editBezDph(step.mid(5));
            else
                form.castky.editDph(step.mid(4));
        }
        QCOMPARE(form.castky.dph(), dph);
        QCOMPARE(form.castky.celkem(), celkem);
        // record() is called without checking canSave, so these rows also fix what a save stores
        // for an emptied or unreadable manual VAT.
        const PrijataFaktura saved = form.record();
        QCOMPARE(saved.dphCastka, savedDph);
        QCOMPARE(saved.celkovaCastka, savedTotal);
    }

    void newInvoiceStartsEmptyWithTodayInBothDates()
    {
        // A new invoice shows empty amount texts, unlike a new deduction form, which shows 0,00
        // for VAT and total.
        const PrijataFakturaForm form(std::nullopt, kToday);
        QVERIFY(form.isNew());
        QVERIFY(form.castky.bezDph().isEmpty());
        QVERIFY(form.castky.dph().isEmpty());
        QVERIFY(form.castky.celkem().isEmpty());
        QVERIFY(!form.castky.useCustomDph());
        QVERIFY(!form.canSave());
        QCOMPARE(form.datumVystaveni, kToday);
        QCOMPARE(form.datumZdanPlneni, kToday);

        PrijataFakturaForm filled = newFaktura();
        filled.castky.editBezDph(QStringLiteral("100"));
        // For a new invoice, record() leaves the id empty, sets firm 1 and puts kToday into both
        // dates, and the taxable supply date optional is filled.
        const PrijataFaktura saved = filled.record();
        QCOMPARE(saved.id, std::nullopt);
        QCOMPARE(saved.firmaId, 1);
        QCOMPARE(saved.datumVystaveni, kToday);
        QCOMPARE(saved.datumZdanPlneni, std::optional<QDate>(kToday));
    }

    void existingInvoiceShowsItsStoredAmountsAndSavesThemAgain()
    {
        // A VAT that is not 21 % of the base is shown and kept as stored.
        const PrijataFakturaForm form(storedFaktura(1000, 100, 1100), kToday);
        QCOMPARE(form.castky.bezDph(), QStringLiteral("1\u00a0000,00"));
        QCOMPARE(form.castky.dph(), QStringLiteral("100,00"));
        QCOMPARE(form.castky.celkem(), QStringLiteral("1\u00a0100,00"));
        // The manual-VAT switch starts off even though 100 is not 21 % of 1 000.
        QVERIFY(!form.castky.useCustomDph());
        QCOMPARE(form.dodavatelDic, QStringLiteral("CZ12345678"));
        QCOMPARE(form.datumVystaveni, QDate(2025, 2, 10));
        QCOMPARE(form.datumZdanPlneni, QDate(2025, 2, 8));

        // Identity, firm and note come back unchanged, and the amounts are saved as stored because
        // they already have two decimals.
        const PrijataFaktura saved = form.record();
        QCOMPARE(saved.id, std::optional<qint64>(42));
        QCOMPARE(saved.firmaId, 3);
        QCOMPARE(saved.bezDphCastka, 1000.0);
        QCOMPARE(saved.dphCastka, 100.0);
        QCOMPARE(saved.celkovaCastka, 1100.0);
        QCOMPARE(saved.poznamka, std::optional<QString>(QStringLiteral("papír")));
    }

    void storedAmountsWithMoreDecimalsAreSavedAsShown()
    {
        // The stored total 121.5517 is shown rounded as 121,55. record() instead saves the shown
        // base plus the shown VAT, 100,46 + 21,10 = 121,56, so the saved total can differ from the
        // displayed one by a haléř.
        const PrijataFakturaForm form(storedFaktura(100.456, 21.0957, 121.5517), kToday);
        QCOMPARE(form.castky.bezDph(), QStringLiteral("100,46"));
        QCOMPARE(form.castky.dph(), QStringLiteral("21,10"));
        QCOMPARE(form.castky.celkem(), QStringLiteral("121,55"));
        const PrijataFaktura saved = form.record();
        QCOMPARE(saved.bezDphCastka, 100.46);
        QCOMPARE(saved.dphCastka, 21.10);
        QCOMPARE(saved.celkovaCastka, 100.46 + 21.10);
    }

    void invoiceWithoutTaxableSupplyDateTakesItsIssueDate()
    {
        PrijataFaktura faktura = storedFaktura(1000, 210, 1210);
        faktura.datumZdanPlneni = std::nullopt;
        // The missing taxable supply date takes the invoice's own issue date, not kToday as in a
        // new form, and record() saves it filled in.
        const PrijataFakturaForm form(faktura, kToday);
        QCOMPARE(form.datumZdanPlneni, QDate(2025, 2, 10));
        QCOMPARE(form.record().datumZdanPlneni, std::optional<QDate>(QDate(2025, 2, 10)));
    }

    // A supplier or document number made only of spaces, a tab or a no-break space blocks saving,
    // and so does an empty base. A base of 0 is allowed.
    void savingNeedsSupplierDocumentNumberAndBase_data()
    {
        QTest::addColumn<QString>("dodavatel");
        QTest::addColumn<QString>("cislo");
        QTest::addColumn<QString>("base");
        QTest::addColumn<bool>("canSave");
        QTest::newRow("all given") << "Alfa"
                                   << "FV-1"
                                   << "100" << true;
        QTest::newRow("supplier of spaces") << "   "
                                            << "FV-1"
                                            << "100" << false;
        QTest::newRow("supplier of a tab") << "\t"
                                           << "FV-1"
                                           << "100" << false;
        QTest::newRow("supplier of no-break spaces") << "\u00a0"
                                                     << "FV-1"
                                                     << "100" << false;
        QTest::newRow("document number of spaces") << "Alfa"
                                                   << "  "
                                                   << "100" << false;
        // Only spaces and tabs are trimmed for this rule; line breaks pass it.
        QTest::newRow("supplier of line breaks") << "\n\n"
                                                 << "FV-1"
                                                 << "100" << true;
        // An empty base blocks saving even with both required texts given.
        QTest::newRow("empty base") << "Alfa"
                                    << "FV-1"
                                    << "" << false;
        QTest::newRow("zero base") << "Alfa"
                                   << "FV-1"
                                   << "0" << true;
    }
    void savingNeedsSupplierDocumentNumberAndBase()
    {
        QFETCH(QString, dodavatel);
        QFETCH(QString, cislo);
        QFETCH(QString, base);
        QFETCH(bool, canSave);
        PrijataFakturaForm form(std::nullopt, kToday);
        form.dodavatelNazev = dodavatel;
        form.cisloDokladu = cislo;
        form.castky.editBezDph(base);
        QCOMPARE(form.canSave(), canSave);
    }

    // Supplier, DIC and document number are saved trimmed, and a blank DIC becomes an empty
    // optional. The note keeps its surrounding spaces but is also stored as empty when it holds
    // only whitespace.
    void savedTextsAreTrimmedButTheNoteIsKeptAsTyped_data()
    {
        QTest::addColumn<QString>("dodavatel");
        QTest::addColumn<QString>("dic");
        QTest::addColumn<QString>("cislo");
        QTest::addColumn<QString>("poznamka");
        QTest::addColumn<QString>("savedDodavatel");
        QTest::addColumn<std::optional<QString>>("savedDic");
        QTest::addColumn<QString>("savedCislo");
        QTest::addColumn<std::optional<QString>>("savedPoznamka");
        QTest::newRow("spaces around")
            << "  Alfa \t"
            << " CZ123 "
            << " FV-1\n"
            << "  papír  "
            << "Alfa" << std::optional<QString>("CZ123") << "FV-1" << std::optional<QString>("  papír  ");
        QTest::newRow("blank optional texts")
            << "Alfa"
            << "   "
            << "FV-1"
            << " \n\t "
            << "Alfa" << std::optional<QString>() << "FV-1" << std::optional<QString>();
        // A supplier made of line breaks passes the save rule, yet it is saved trimmed to empty
        // text, so the save rule and the stored text trim different characters.
        QTest::newRow("supplier of line breaks")
            << "\n\n"
            << ""
            << "FV-1"
            << ""
            << "" << std::optional<QString>() << "FV-1" << std::optional<QString>();
    }
    void savedTextsAreTrimmedButTheNoteIsKeptAsTyped()
    {
        QFETCH(QString, dodavatel);
        QFETCH(QString, dic);
        QFETCH(QString, cislo);
        QFETCH(QString, poznamka);
        QFETCH(QString, savedDodavatel);
        QFETCH(std::optional<QString>, savedDic);
        QFETCH(QString, savedCislo);
        QFETCH(std::optional<QString>, savedPoznamka);
        PrijataFakturaForm form(std::nullopt, kToday);
        form.dodavatelNazev = dodavatel;
        form.dodavatelDic = dic;
        form.cisloDokladu = cislo;
        form.poznamka = poznamka;
        form.castky.editBezDph(QStringLiteral("100"));
        const PrijataFaktura saved = form.record();
        QCOMPARE(saved.dodavatelNazev, savedDodavatel);
        QCOMPARE(saved.dodavatelDic, savedDic);
        QCOMPARE(saved.cisloDokladu, savedCislo);
        QCOMPARE(saved.poznamka, savedPoznamka);
    }

    void newDeductionShowsZeroTextsAndCannotBeSaved()
    {
        // A new deduction has an empty base but already shows 0,00 for VAT and total, and its
        // single date, datumPlneni, starts at kToday.
        const DphOdpocetForm form(std::nullopt, kToday);
        QVERIFY(form.isNew());
        QVERIFY(form.castky.bezDph().isEmpty());
        QCOMPARE(form.castky.dph(), QStringLiteral("0,00"));
        QCOMPARE(form.castky.celkem(), QStringLiteral("0,00"));
        QCOMPARE(form.datumPlneni, kToday);
        QVERIFY(!form.canSave());
    }

    void deductionArithmetic_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("dph");
        QTest::addColumn<QString>("celkem");
        QTest::addColumn<bool>("canSave");
        QTest::addColumn<double>("savedBase");
        QTest::addColumn<double>("savedDph");
        QTest::newRow("100") << QStringList{"base:100"} << "21,00"
                             << "121,00" << true << 100.0 << 21.0;
        // The VAT in whole haléře, and the total is the base plus the VAT shown.
        QTest::newRow("1234,5") << QStringList{"base:1234,5"} << "259,25"
                                << "1\u00a0493,75" << true << 1234.5 << 259.25;
        QTest::newRow("1,50") << QStringList{"base:1,50"} << "0,32"
                              << "1,82" << true << 1.5 << 0.32;
        QTest::newRow("1000,50") << QStringList{"base:1000,50"} << "210,11"
                                 << "1\u00a0210,61" << true << 1000.5 << 210.11;
        QTest::newRow("-1000,50") << QStringList{"base:-1000,50"} << "-210,11"
                                  << "-1\u00a0210,61" << true << -1000.5 << -210.11;
        QTest::newRow("negative base") << QStringList{"base:-100"} << "-21,00"
                                       << "-121,00" << true << -100.0 << -21.0;
        QTest::newRow("25 000 is accepted") << QStringList{"base:25000"} << "5\u00a0250,00"
                                            << "30\u00a0250,00" << true << 25000.0 << 5250.0;
        QTest::newRow("two decimal marks") << QStringList{"base:1,000,5"} << "0,00"
                                           << "0,00" << false << 0.0 << 0.0;
        QTest::newRow("grouping point") << QStringList{"base:1.000,50"} << "0,00"
                                        << "0,00" << false << 0.0 << 0.0;
        // In the deduction form, an unreadable or out-of-range manual VAT is shown as typed and
        // counts as 0 in the total, and it blocks saving.
        QTest::newRow("manual VAT unreadable") << QStringList{"base:100", "on", "dph:15 Kč"} << "15 Kč"
                                               << "100,00" << false << 0.0 << 0.0;
        QTest::newRow("manual VAT beyond an amount") << QStringList{"base:100", "on", "dph:1e12"} << "1e12"
                                                     << "100,00" << false << 0.0 << 0.0;
        // A VAT typed while the switch is off is ignored here too, so the 21 % value stays shown
        // and saved.
        QTest::newRow("VAT set while off") << QStringList{"base:100", "dph:15"} << "21,00"
                                           << "121,00" << true << 100.0 << 21.0;
        QTest::newRow("manual VAT") << QStringList{"base:100", "on", "dph:15"} << "15"
                                    << "115,00" << true << 100.0 << 15.0;
        // An emptied manual VAT does not block saving; record() stores the computed 21.
        QTest::newRow("manual VAT emptied") << QStringList{"base:100", "on", "dph:"} << ""
                                            << "100,00" << true << 100.0 << 21.0;
        QTest::newRow("manual VAT kept after switch off")
            << QStringList{"base:100", "on", "dph:15", "off"} << "15"
            << "115,00" << true << 100.0 << 15.0;
        // Switching off keeps the typed 15 until the next base edit, which recomputes 200 x 0,21 =
        // 42.
        QTest::newRow("base edit after switch off")
            << QStringList{"base:100", "on", "dph:15", "off", "base:200"} << "42,00"
            << "242,00" << true << 200.0 << 42.0;
    }
    void deductionArithmetic()
    {
        QFETCH(QStringList, steps);
        QFETCH(QString, dph);
        QFETCH(QString, celkem);
        QFETCH(bool, canSave);
        QFETCH(double, savedBase);
        QFETCH(double, savedDph);
        DphOdpocetForm form(std::nullopt, kToday);
        // The steps are replayed as in manualVat, against the deduction form.
        for (const QString& step : steps) {
            if (step == QStringLiteral("on") || step == QStringLiteral("off"))
                form.castky.setUseCustomDph(step == QStringLiteral("on"));
            else if (step.startsWith(QStringLiteral("base:")))
                form.castky.editBezDph(step.mid(5));
            else
                form.castky.editDph(step.mid(4));
        }
        QCOMPARE(form.castky.dph(), dph);
        QCOMPARE(form.castky.celkem(), celkem);
        QCOMPARE(form.canSave(), canSave);
        if (!canSave)
            return;
        // A new deduction record gets an empty id, firm 1 and kToday, and only its base and VAT
        // amounts are compared.
        const DphOdpocetPolozka saved = form.record();
        QCOMPARE(saved.id, std::nullopt);
        QCOMPARE(saved.firmaId, 1);
        QCOMPARE(saved.datumPlneni, kToday);
        QCOMPARE(saved.zakladCastka, savedBase);
        QCOMPARE(saved.dphCastka, savedDph);
    }

    void existingDeductionShowsBaseVatAndTheirSum()
    {
        // A stored VAT of 12 on a base of 100 is not 21 %, and the record has no note.
        const DphOdpocetPolozka stored{.id = 9,
                                       .firmaId = 2,
                                       .datumPlneni = QDate(2025, 1, 31),
                                       .zakladCastka = 100,
                                       .dphCastka = 12,
                                       .poznamka = std::nullopt};
        // The total is shown as stored base plus stored VAT, 100 + 12 = 112,00. The absent note
        // becomes an empty text and is saved back as an empty optional.
        const DphOdpocetForm form(stored, kToday);
        QVERIFY(!form.isNew());
        QCOMPARE(form.castky.bezDph(), QStringLiteral("100,00"));
        QCOMPARE(form.castky.dph(), QStringLiteral("12,00"));
        QCOMPARE(form.castky.celkem(), QStringLiteral("112,00"));
        QCOMPARE(form.datumPlneni, QDate(2025, 1, 31));
        QVERIFY(form.poznamka.isEmpty());
        const DphOdpocetPolozka saved = form.record();
        QCOMPARE(saved.id, std::optional<qint64>(9));
        QCOMPARE(saved.firmaId, 2);
        QCOMPARE(saved.zakladCastka, 100.0);
        QCOMPARE(saved.dphCastka, 12.0);
        QCOMPARE(saved.poznamka, std::nullopt);
    }

    void deductionNoteOfBlanksIsNoneAndOtherwiseKeptAsTyped()
    {
        // A note of only spaces, line breaks and tabs is saved as no note, while any other note
        // keeps its surrounding spaces.
        DphOdpocetForm form(std::nullopt, kToday);
        form.castky.editBezDph(QStringLiteral("100"));
        form.poznamka = QStringLiteral(" \n \t");
        QCOMPARE(form.record().poznamka, std::nullopt);
        form.poznamka = QStringLiteral("  drobný nákup  ");
        QCOMPARE(form.record().poznamka, std::optional<QString>(QStringLiteral("  drobný nákup  ")));
    }
};

// The moc include after this line is needed because the Q_OBJECT test class is declared in this
// .cpp file, so its meta-object code is generated into TestReceivedForms.moc.
REDADORO_TEST_MAIN(TestReceivedForms)
#include "TestReceivedForms.moc"
