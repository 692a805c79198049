#pragma once
// File names made from an invoice number. The number is whatever the user typed, so before it becomes
// part of a path it is reduced to one harmless path component.

#include <QString>

class InvoiceFileName
{
public:
    // The longest file name (in UTF-8 bytes) that Linux file systems accept.
    static constexpr int kMaxFileNameBytes = 255;

    // "Faktura_" + the number + ".pdf", with the number made safe (see safeComponent) and shortened so
    // that the whole name fits kMaxFileNameBytes; the ".pdf" ending is always kept.
    static QString pdfFileName(const QString& cisloFaktury);

    // The text as one path component: '/', '\', control characters and leading dots become '_', and
    // the result is cut, at a character boundary, to at most maxBytes bytes of UTF-8.
    static QString safeComponent(const QString& text, int maxBytes = kMaxFileNameBytes);
};
