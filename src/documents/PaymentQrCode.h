#pragma once
// The payment QR code of an invoice: the Czech banks' "SPD*1.0*" payment text built from the invoice and
// the supplier, and its QR symbol as an image that a banking app scans to prefill the payment.

#include "Faktura.h"
#include "Firma.h"

#include <QByteArray>
#include <QImage>
#include <QString>

#include <optional>

class PaymentQrCode
{
public:
    // The payment text, or none when the invoice cannot be paid by QR: no usable account, a total
    // that is not above zero (a credit note is refunded, not paid), or a total of more digits than
    // banking apps read (ten characters, 9999999.99 at most). The message is cut to 60 characters.
    static std::optional<QString> paymentText(const Faktura& faktura, const Firma& firma);

    // "[prefix-]number/bank" to its IBAN ("19-2000145399/0800" gives "CZ6508000000192000145399");
    // none when the text is not a Czech account number.
    static std::optional<QString> ibanFromCzechAccount(const QString& account);

    // The QR symbol of the payment text, black modules on white with a quiet zone, or a null image.
    static QImage generateQRCode(const Faktura& faktura, const Firma& firma);
    static QImage encode(const QString& text);

    // The PNG bytes of an image, empty when encoding fails.
    static QByteArray pngBytes(const QImage& image);
};
