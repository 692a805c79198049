#include "InvoiceFileName.h"

#include <QList>

#include <algorithm>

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

// Room for the number in "Faktura_<number>.pdf" when the whole name fits kMaxWrittenNameBytes.
int numberBytes()
{
    return InvoiceFileName::kMaxWrittenNameBytes - int(kPrefix.toUtf8().size() + kSuffix.toUtf8().size());
}

bool isMailSafeCharacter(char32_t c)
{
    return QChar::isLetter(c) || QChar::isDigit(c) || c == U'_' || c == U'-' || c == U'.';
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
    return kPrefix + safeComponent(cisloFaktury, numberBytes()) + kSuffix;
}

QString InvoiceFileName::mailAttachmentName(const QString& cisloFaktury)
{
    QString number;
    for (const char32_t c : QStringView(cisloFaktury).toUcs4()) {
        if (isMailSafeCharacter(c))
            number += QString::fromUcs4(&c, 1);
        else
            number += kReplacement;
    }
    return kPrefix + safeComponent(number, numberBytes()) + kSuffix;
}

bool InvoiceFileName::isMailSafe(const QString& name)
{
    if (name.isEmpty() || name.startsWith(QLatin1Char('.')))
        return false;
    const QList<uint> characters = QStringView(name).toUcs4();
    return std::all_of(characters.cbegin(), characters.cend(),
                       [](uint c) { return isMailSafeCharacter(char32_t(c)); });
}
