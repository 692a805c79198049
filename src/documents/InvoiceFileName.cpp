#include "InvoiceFileName.h"

namespace {
const QString kPrefix = QStringLiteral("Faktura_");
const QString kSuffix = QStringLiteral(".pdf");
constexpr QChar kReplacement = QLatin1Char('_');

bool isUnsafe(QChar c)
{
    // Control characters include the line breaks and NUL; a file name with them breaks shells, file
    // managers and the mail program's attachment list.
    return c == QLatin1Char('/') || c == QLatin1Char('\\') || c.category() == QChar::Other_Control;
}

// The longest start of text whose UTF-8 form has at most maxBytes bytes, never splitting a character
// (a surrogate pair counts as one).
QString cutToBytes(const QString& text, int maxBytes)
{
    int bytes = 0;
    qsizetype end = 0;
    while (end < text.size()) {
        const bool pair =
            text.at(end).isHighSurrogate() && end + 1 < text.size() && text.at(end + 1).isLowSurrogate();
        const qsizetype length = pair ? 2 : 1;
        const int size = int(text.mid(end, length).toUtf8().size());
        if (bytes + size > maxBytes)
            break;
        bytes += size;
        end += length;
    }
    return text.left(end);
}
} // namespace

QString InvoiceFileName::safeComponent(const QString& text, int maxBytes)
{
    QString out = text;
    for (QChar& c : out) {
        if (isUnsafe(c))
            c = kReplacement;
    }
    // A lone surrogate cannot be written as UTF-8 and would turn into a different name on disk.
    for (qsizetype i = 0; i < out.size(); ++i) {
        const QChar c = out.at(i);
        if (c.isHighSurrogate() && i + 1 < out.size() && out.at(i + 1).isLowSurrogate())
            ++i;
        else if (c.isSurrogate())
            out[i] = kReplacement;
    }
    // Leading dots would hide the file, and "." or ".." would name a folder instead of a file.
    for (qsizetype i = 0; i < out.size() && out.at(i) == QLatin1Char('.'); ++i)
        out[i] = kReplacement;
    return cutToBytes(out, std::max(0, maxBytes));
}

QString InvoiceFileName::pdfFileName(const QString& cisloFaktury)
{
    const int fixedBytes = int(kPrefix.toUtf8().size() + kSuffix.toUtf8().size());
    return kPrefix + safeComponent(cisloFaktury, kMaxFileNameBytes - fixedBytes) + kSuffix;
}
