/*
 * Hashes bytes with OpenSSL's one-shot EVP_Digest and converts between bytes and hex text, with
 * hexDigitValue checking each character of every pair that bytesFromHexString reads.
 */
#include "ByteBuffer.h"

#include <openssl/evp.h>

#include <QList>

namespace {
int hexDigitValue(char32_t c)
{
    if (c >= U'0' && c <= U'9')
        return int(c - U'0');
    if (c >= U'a' && c <= U'f')
        return int(c - U'a') + 10;
    if (c >= U'A' && c <= U'F')
        return int(c - U'A') + 10;
    return -1;
}
} // namespace

QByteArray sha256(const QByteArray& bytes)
{
    // Sized for the largest digest OpenSSL can give, then cut to the length it reports, 32 for
    // SHA-256; a failed digest returns an empty array.
    QByteArray digest(EVP_MAX_MD_SIZE, Qt::Uninitialized);
    unsigned int length = 0;
    if (EVP_Digest(bytes.constData(), size_t(bytes.size()), reinterpret_cast<unsigned char*>(digest.data()),
                   &length, EVP_sha256(), nullptr) != 1)
        return {};
    digest.resize(length);
    return digest;
}

QString hexString(const QByteArray& bytes)
{
    return QString::fromLatin1(bytes.toHex());
}

std::optional<QByteArray> bytesFromHexString(const QString& text)
{
    // Characters, not UTF-16 units, so a non-ASCII character counts once towards the odd remainder.
    const QList<uint> characters = text.toUcs4();
    QByteArray bytes;
    bytes.reserve(characters.size() / 2);
    // Stops while a full pair remains: for "a1F" it reads only "a1", and the loop ends with i at
    // 2.
    for (qsizetype i = 0; i + 1 < characters.size(); i += 2) {
        const int high = hexDigitValue(characters[i]);
        const int low = hexDigitValue(characters[i + 1]);
        if (high < 0 || low < 0)
            return std::nullopt;
        // High digit times 16 plus low: "a1" gives 10 * 16 + 1 = 161.
        bytes.append(char(high * 16 + low));
    }
    return bytes;
}
