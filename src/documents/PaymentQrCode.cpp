#include "PaymentQrCode.h"

#include <QBuffer>
#include <QRegularExpression>

#include <qrencode.h>

#include <cmath>
#include <memory>

namespace {
// Every module is drawn as a square of this many pixels. The document shows the image in a box of
// 100 × 100 px, and the PDF keeps the image's own pixels: with one pixel per module the viewer's
// smoothing blurs the modules and the code no longer scans from a 150 dpi print, with four it does.
constexpr int kPixelsPerModule = 4;
// White modules around the symbol, as scanners expect, so the code reads next to any other content.
constexpr int kQuietZoneModules = 4;
constexpr int kMaxSymbolDigits = 10;
// The longest amount and message that banking apps accept; a longer amount cannot be paid by QR, a
// longer message is only a note to the recipient and is cut.
constexpr qsizetype kMaxAmountLength = 10;
constexpr qsizetype kMaxMessageLength = 60;

bool isPresent(const std::optional<QString>& text)
{
    return text && !text->isEmpty();
}

// A "*" would end the value early in a reader, so it travels percent-encoded.
QString escapeValue(const QString& value)
{
    QString out = value;
    return out.replace(QLatin1Char('*'), QStringLiteral("%2A"));
}

// The escaped value cut to at most maxLength characters, never inside an escape or a surrogate pair.
QString escapeValueCut(const QString& value, qsizetype maxLength)
{
    QString out;
    for (qsizetype i = 0; i < value.size(); ++i) {
        const qsizetype width = value.at(i).isHighSurrogate() && i + 1 < value.size() ? 2 : 1;
        const QString piece = escapeValue(value.mid(i, width));
        if (out.size() + piece.size() > maxLength)
            break;
        out += piece;
        i += width - 1;
    }
    return out;
}

bool isPaymentSymbol(const QString& text)
{
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,%1}$").arg(kMaxSymbolDigits));
    return digits.match(text).hasMatch();
}

QString withoutWhitespace(const QString& text)
{
    QString out;
    for (const QChar c : text)
        if (!c.isSpace())
            out += c;
    return out;
}

// ISO 7064 mod 97 over a string of digits, taken in pieces so that no integer overflows.
int mod97(const QString& digits)
{
    int remainder = 0;
    for (const QChar c : digits)
        remainder = (remainder * 10 + c.digitValue()) % 97;
    return remainder;
}

struct QrCodeDeleter
{
    void operator()(QRcode* code) const { QRcode_free(code); }
};
} // namespace

std::optional<QString> PaymentQrCode::ibanFromCzechAccount(const QString& account)
{
    static const QRegularExpression pattern(QStringLiteral("^(?:([0-9]{1,6})-)?([0-9]{1,10})/([0-9]{4})$"));
    const QRegularExpressionMatch match = pattern.match(withoutWhitespace(account));
    if (!match.hasMatch())
        return std::nullopt;
    const QString bban = match.captured(3) + match.captured(1).rightJustified(6, QLatin1Char('0')) +
                         match.captured(2).rightJustified(10, QLatin1Char('0'));
    // The check digits make the IBAN with "CZ" moved behind it (C = 12, Z = 35) leave 1 modulo 97.
    const int check = 98 - mod97(bban + QStringLiteral("123500"));
    return QStringLiteral("CZ") + QString::number(check).rightJustified(2, QLatin1Char('0')) + bban;
}

std::optional<QString> PaymentQrCode::paymentText(const Faktura& faktura, const Firma& firma)
{
    std::optional<QString> account;
    if (isPresent(firma.bankaIban)) {
        const QString iban = withoutWhitespace(*firma.bankaIban).toUpper();
        if (!iban.isEmpty())
            account = iban;
    }
    if (!account && isPresent(firma.bankaUcet))
        account = ibanFromCzechAccount(*firma.bankaUcet);
    if (!account)
        return std::nullopt;
    if (!std::isfinite(faktura.celkovaCastka) || faktura.celkovaCastka <= 0)
        return std::nullopt;
    const QString amount = QString::asprintf("%.2f", faktura.celkovaCastka);
    // A total that rounds to nothing is not a payment either.
    if (amount.size() > kMaxAmountLength || amount == QLatin1String("0.00"))
        return std::nullopt;

    QString text = QStringLiteral("SPD*1.0*ACC:") + escapeValue(*account) + QLatin1Char('*');
    text += QStringLiteral("AM:") + amount + QStringLiteral("*CC:CZK*");
    const QString variabilni = isPresent(faktura.variabilni) ? *faktura.variabilni : faktura.cisloFaktury;
    if (isPaymentSymbol(variabilni))
        text += QStringLiteral("X-VS:") + variabilni + QLatin1Char('*');
    if (isPresent(faktura.konstantni) && isPaymentSymbol(*faktura.konstantni))
        text += QStringLiteral("X-KS:") + *faktura.konstantni + QLatin1Char('*');
    text += QStringLiteral("MSG:") + escapeValueCut(faktura.cisloFaktury, kMaxMessageLength);
    return text;
}

QImage PaymentQrCode::encode(const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    std::unique_ptr<QRcode, QrCodeDeleter> code(QRcode_encodeData(
        int(bytes.size()), reinterpret_cast<const unsigned char*>(bytes.constData()), 0, QR_ECLEVEL_M));
    if (!code)
        return {};
    const int modules = code->width;
    const int side = (modules + 2 * kQuietZoneModules) * kPixelsPerModule;
    QImage image(side, side, QImage::Format_Mono);
    if (image.isNull())
        return {};
    image.setColor(0, qRgb(255, 255, 255));
    image.setColor(1, qRgb(0, 0, 0));
    image.fill(0);
    for (int y = 0; y < modules; ++y) {
        for (int x = 0; x < modules; ++x) {
            // The lowest bit of each module byte tells dark (1) from light (0).
            if (!(code->data[y * modules + x] & 1))
                continue;
            const int left = (x + kQuietZoneModules) * kPixelsPerModule;
            const int top = (y + kQuietZoneModules) * kPixelsPerModule;
            for (int dy = 0; dy < kPixelsPerModule; ++dy)
                for (int dx = 0; dx < kPixelsPerModule; ++dx)
                    image.setPixel(left + dx, top + dy, 1);
        }
    }
    return image;
}

QImage PaymentQrCode::generateQRCode(const Faktura& faktura, const Firma& firma)
{
    const std::optional<QString> text = paymentText(faktura, firma);
    return text ? encode(*text) : QImage();
}

QByteArray PaymentQrCode::pngBytes(const QImage& image)
{
    if (image.isNull())
        return {};
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG"))
        return {};
    return bytes;
}
