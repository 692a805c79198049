/*
 * Trims text by scanning inward from both ends while a predicate says drop, and uses that to
 * decide whether a note is empty.
 */
#include "FormText.h"

namespace received {
namespace {
bool isSpaceOrTab(QChar c)
{
    return c == QLatin1Char('\t') || c.category() == QChar::Separator_Space;
}

bool isLineBreak(QChar c)
{
    switch (c.unicode()) {
    case u'\n':
    case u'\r':
    case u'\v':
    case u'\f':
    // Next line, line separator and paragraph separator count as line breaks alongside the ASCII
    // ones.
    case 0x0085:
    case 0x2028:
    case 0x2029: return true;
    default: return false;
    }
}

template <typename Predicate> QString trimmed(const QString& text, Predicate drop)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && drop(text.at(begin)))
        ++begin;
    while (end > begin && drop(text.at(end - 1)))
        --end;
    return text.mid(begin, end - begin);
}
} // namespace

QString trimmedOfSpaces(const QString& text)
{
    return trimmed(text, isSpaceOrTab);
}

QString trimmedOfSpacesAndLineBreaks(const QString& text)
{
    return trimmed(text, [](QChar c) { return isSpaceOrTab(c) || isLineBreak(c); });
}

std::optional<QString> noteText(const QString& text)
{
    if (trimmedOfSpacesAndLineBreaks(text).isEmpty())
        return std::nullopt;
    // A note with content is kept untrimmed, with its surrounding spaces and breaks.
    return text;
}
} // namespace received
