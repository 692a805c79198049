// The payment QR text: any invoice and supplier fields give either no text or a text of the
// standard's keys only ("SPD*1.0*" then KEY:value pairs), each value in its form and without an
// unescaped "*"; a text that is given encodes into a QR symbol.

#include "FuzzCheck.h"

#include "PaymentQrCode.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <QRegularExpression>
#include <QSet>

using redadoro::fuzz::check;

namespace {
// Takes up to maxLength bytes, 64 by default, decoded as UTF-8.
QString text(FuzzedDataProvider& data, size_t maxLength = 64)
{
    return QString::fromUtf8(data.ConsumeRandomLengthString(maxLength));
}

std::optional<QString> optionalText(FuzzedDataProvider& data)
{
    // A single bool decides whether the value is absent. A present value may still be an empty
    // string.
    if (!data.ConsumeBool())
        return std::nullopt;
    return text(data);
}

double amount(FuzzedDataProvider& data)
{
    // Case 0 may be any finite double, of huge magnitude; case 1 runs from -1000 to 100 million;
    // case 2 is hundredths from -1.00 to 10,000,000.00; the default lies between 0 and 0.01, where
    // rounding can reach 0.00.
    switch (data.ConsumeIntegralInRange(0, 3)) {
    case 0: return data.ConsumeFloatingPoint<double>();
    case 1: return data.ConsumeFloatingPointInRange(-1000.0, 100000000.0);
    case 2: return double(data.ConsumeIntegralInRange<qint64>(-100, 1000000000)) / 100.0;
    default: return data.ConsumeFloatingPointInRange(0.0, 0.01);
    }
}

bool matches(const QString& pattern, const QString& value)
{
    // With an anchored pattern, the whole value must match: "CZ[0-9]{22}" rejects a value that has
    // a 23rd digit.
    return QRegularExpression(QRegularExpression::anchoredPattern(pattern)).match(value).hasMatch();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size)
{
    FuzzedDataProvider data(bytes, size);
    Faktura faktura;
    faktura.cisloFaktury = text(data, 120);
    faktura.variabilni = optionalText(data);
    faktura.konstantni = optionalText(data);
    faktura.celkovaCastka = amount(data);
    Firma firma;
    firma.bankaIban = optionalText(data);
    firma.bankaUcet = optionalText(data);

    // The account as a Czech domestic number reads back to an IBAN of the Czech form.
    if (firma.bankaUcet) {
        // The IBAN is checked only when the account converts to one. An account that does not
        // convert is not checked.
        if (const std::optional<QString> iban = PaymentQrCode::ibanFromCzechAccount(*firma.bankaUcet))
            check(matches(QStringLiteral("CZ[0-9]{22}"), *iban), "not a Czech IBAN", *iban);
    }

    const std::optional<QString> payment = PaymentQrCode::paymentText(faktura, firma);
    // When paymentText gives no text, there is nothing to check.
    if (!payment)
        return 0;
    const QString& spd = *payment;
    check(spd.startsWith(QStringLiteral("SPD*1.0*")), "the text does not start with SPD*1.0*", spd);

    static const QSet<QString> standardKeys{
        QStringLiteral("ACC"),  QStringLiteral("ALT-ACC"), QStringLiteral("AM"),   QStringLiteral("CC"),
        QStringLiteral("RF"),   QStringLiteral("RN"),      QStringLiteral("DT"),   QStringLiteral("PT"),
        QStringLiteral("MSG"),  QStringLiteral("CRC32"),   QStringLiteral("NT"),   QStringLiteral("NTA"),
        QStringLiteral("X-VS"), QStringLiteral("X-SS"),    QStringLiteral("X-KS"), QStringLiteral("X-ID"),
        QStringLiteral("X-URL")};
    QSet<QString> seen;
    // Splitting after the eight-character header gives one element per pair. A trailing "*" adds a
    // final empty element: "ACC:X*AM:1.00*" splits into "ACC:X", "AM:1.00" and "".
    const QStringList pairs = spd.mid(8).split(QLatin1Char('*'));
    for (qsizetype i = 0; i < pairs.size(); ++i) {
        const QString& pair = pairs.at(i);
        // Only the final "*" may be followed by nothing.
        if (pair.isEmpty()) {
            check(i == pairs.size() - 1, "an empty pair inside the text (a value held a \"*\")", spd);
            continue;
        }
        const qsizetype colon = pair.indexOf(QLatin1Char(':'));
        // indexOf returns -1 when there is no colon and 0 when the colon comes first. Both mean an
        // empty key and fail the check.
        check(colon > 0, "a pair without a key (a value held a \"*\")", spd);
        const QString key = pair.left(colon);
        // The value is everything after the first colon, so it may hold further colons.
        const QString value = pair.mid(colon + 1);
        check(standardKeys.contains(key), "a key the standard does not define", spd);
        // seen collects the keys met so far, so a repeated key is caught on its second occurrence.
        check(!seen.contains(key), "a key given twice", spd);
        seen.insert(key);
        // The AM pattern allows 1 to 7 digits, a dot and 2 decimals, which is at most ten
        // characters. "0.00" is refused, so an amount that rounds to zero must not appear.
        if (key == QLatin1String("ACC"))
            check(!value.isEmpty() && !value.contains(QLatin1Char(' ')), "ACC is empty or holds a space",
                  spd);
        else if (key == QLatin1String("AM"))
            check(matches(QStringLiteral("[0-9]{1,7}\\.[0-9]{2}"), value) && value != QLatin1String("0.00"),
                  "AM is not a positive amount of at most ten characters", spd);
        else if (key == QLatin1String("CC"))
            check(value == QLatin1String("CZK"), "CC is not CZK", spd);
        else if (key.startsWith(QLatin1String("X-")))
            check(matches(QStringLiteral("[0-9]{1,10}"), value), "a symbol that is not 1 to 10 digits", spd);
        else if (key == QLatin1String("MSG"))
            check(value.size() <= 60, "MSG is longer than 60 characters", spd);
    }
    // ACC and AM are the only keys every text must hold.
    check(seen.contains(QStringLiteral("ACC")) && seen.contains(QStringLiteral("AM")),
          "the text lacks ACC or AM", spd);

    // Every text that is given must encode. A null result from encode means no QR symbol was made.
    check(!PaymentQrCode::encode(spd).isNull(), "a payment text did not encode into a QR symbol", spd);
    return 0;
}
