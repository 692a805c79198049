#pragma once
// File names made from an invoice number. The number is whatever the user typed, so before it becomes
// part of a path it is reduced to one harmless path component.

#include <QString>

class InvoiceFileName
{
public:
    // The longest file name (in UTF-8 bytes) that Linux file systems accept.
    static constexpr int kMaxFileNameBytes = 255;
    // A file is written under a temporary name beside it first, "." + its name + ".redadoro-tmp-" and
    // six letters, so its own name must leave room for these bytes.
    static constexpr int kTemporaryNameExtraBytes = 21;
    // The longest name of a file this application writes.
    static constexpr int kMaxWrittenNameBytes = kMaxFileNameBytes - kTemporaryNameExtraBytes;

    // "Faktura_" + the number + ".pdf", with the number made safe (see safeComponent) and shortened so
    // that the whole name fits kMaxWrittenNameBytes; the ".pdf" ending is always kept.
    static QString pdfFileName(const QString& cisloFaktury);

    // The same name for the copy handed to the e-mail program: every character of the number other
    // than a letter, a digit, "_", "-" or "." becomes "_". Some mail programs get the attachment's path
    // pasted between single quotes in one list of fields, where a quote or a comma would end the path
    // and start a field of its own (another recipient, another attachment).
    static QString mailAttachmentName(const QString& cisloFaktury);

    // Whether name holds only letters, digits, "_", "-" and "." and does not start with ".".
    static bool isMailSafe(const QString& name);

    // The text as one path component: '/', '\', control characters and leading dots become '_', and
    // the result is cut, at a character boundary, to at most maxBytes bytes of UTF-8.
    static QString safeComponent(const QString& text, int maxBytes = kMaxFileNameBytes);
};
