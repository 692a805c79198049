/*
 * Classifies the bytes of an item that exists. Empty bytes or invalid UTF-8 give Unreadable with a
 * reason; anything else gives Found with the decoded text.
 */
#include "KeyStore.h"

#include <QStringDecoder>

KeyStore::ReadResult KeyStore::resultForItemData(const QByteArray& data)
{
    if (data.isEmpty())
        return {ReadStatus::Unreadable, {}, QStringLiteral("položka klíče je prázdná")};
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder.decode(data);
    if (decoder.hasError())
        return {ReadStatus::Unreadable, {}, QStringLiteral("položka klíče neobsahuje text v UTF-8")};
    return {ReadStatus::Found, text, {}};
}
