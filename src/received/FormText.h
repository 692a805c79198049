#pragma once
// Trimming rules of the received-invoice and deduction forms. The "Uložit" rule trims spaces and
// tabs only; the saved record is trimmed of line breaks as well.

#include <QString>

#include <optional>

namespace received {
// The text without spaces (any Unicode space separator) and tabs at either end.
QString trimmedOfSpaces(const QString& text);
// The text without spaces, tabs and line breaks at either end.
QString trimmedOfSpacesAndLineBreaks(const QString& text);
// None when nothing but spaces, tabs and line breaks is typed, else the text exactly as typed.
std::optional<QString> noteText(const QString& text);
} // namespace received
