#pragma once
// Builds the invoice document that the customer receives: one self-contained Czech HTML page with its
// style sheet and the payment QR image inside it, ready to be printed to PDF.

#include "Faktura.h"
#include "Firma.h"
#include "Klient.h"
#include "PolozkaFaktury.h"

#include <QList>
#include <QString>

#include <optional>

class InvoiceHtmlBuilder
{
public:
    static QString generateHTML(const Faktura& faktura, const Firma& firma, const Klient& klient,
                                const QList<PolozkaFaktury>& polozky);

    // The town-and-postcode line of one party as a finished info-line element, or an empty text.
    // The company's address wins when both are given.
    static QString buildAddressLine(const std::optional<Firma>& firma, const std::optional<Klient>& klient);

    // The document's heading, which says what kind of document it is: only a "faktura" is headed as
    // a tax document; a credit note is a corrective tax document, an advance or proforma invoice is
    // a request for payment.
    static QString documentTitle(TypFaktury typ);

    static QString escapeHTML(const QString& text);
    static QString cleanSingleLine(const QString& text);

    // People's Czech formats, fixed in code so that the desktop's locale never changes the document:
    // "1 234,50 Kč" and "2,5" with no-break spaces between the thousands.
    static QString formatCurrency(double value);
    static QString formatNumber(double value);

    // The VAT rate cell: a whole number for a rate from 0 to 100; anything else is shown as it is,
    // with at most two decimals, so a damaged record is visible instead of fatal.
    static QString formatRate(double rate);
};
