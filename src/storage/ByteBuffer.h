#pragma once
// Small byte-buffer helpers of the database key: SHA-256, lower-case hex text and its parse back to bytes.

#include <QByteArray>
#include <QString>

#include <optional>

// SHA-256 digest of the bytes, 32 bytes.
QByteArray sha256(const QByteArray& bytes);

// Lower-case hexadecimal text, two characters per byte, no separators.
QString hexString(const QByteArray& bytes);

// Reads the text in pairs of hexadecimal digits (either case) from the start; a trailing odd character is
// ignored. Absent when any pair is not hexadecimal. An empty text gives an empty buffer.
std::optional<QByteArray> bytesFromHexString(const QString& text);
