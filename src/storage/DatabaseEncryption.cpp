/*
 * Gets the database key from a KeyStore and keeps it there. getOrCreateEncryptionKey reads the
 * item first and returns a found key as it is; only when the store reports no item, and a new key
 * is allowed, does it generate one and store it. keepKey later compares the store's item with the
 * key in memory and writes the key only when the item is gone. Both writes go through storeKey,
 * which counts a key as kept only after reading the same text back.
 */
#include "DatabaseEncryption.h"

#include "ByteBuffer.h"
#include "DatabaseFileEncryption.h"

#include <openssl/rand.h>

#include <QByteArray>

namespace {
// Writes key as the item's value and reads it back: data sealed under a key the keyring did not keep
// would be lost at the next start. Empty when the keyring keeps it, else why not.
std::optional<QString> storeKey(KeyStore& store, const QString& key)
{
    const KeyStore::WriteResult written = store.writeKey(key);
    if (!written.ok)
        return written.error;
    // A successful write alone is not enough: the value must come back Found and equal, or the key
    // is reported as not kept.
    const KeyStore::ReadResult readBack = store.readKey();
    if (readBack.status == KeyStore::ReadStatus::Found && readBack.key == key)
        return std::nullopt;
    // A read that returned a different key or no key, without a description of its own, gets the
    // fixed mismatch text.
    return readBack.error.isEmpty() ? QStringLiteral("klíč přečtený zpět z klíčenky nesouhlasí s uloženým")
                                    : readBack.error;
}
} // namespace

DatabaseEncryption::KeyResult DatabaseEncryption::getOrCreateEncryptionKey(KeyStore& store, NewKey newKey)
{
    const KeyStore::ReadResult existing = store.readKey();
    switch (existing.status) {
    case KeyStore::ReadStatus::Found: return {existing.key, KeyProblem::None, {}};
    // Neither an unreadable item nor a failing keyring leads to a new key, so an existing item is
    // never overwritten.
    case KeyStore::ReadStatus::Unreadable: return {std::nullopt, KeyProblem::ItemUnreadable, existing.error};
    case KeyStore::ReadStatus::Failed: return {std::nullopt, KeyProblem::KeyringFailed, existing.error};
    case KeyStore::ReadStatus::NotFound: break;
    }
    if (newKey == NewKey::Forbidden)
        return {std::nullopt, KeyProblem::KeyMissing, QStringLiteral("klíč v klíčence nebyl nalezen")};

    const std::optional<QString> generated = generateEncryptionKey();
    if (!generated)
        return {std::nullopt, KeyProblem::NoRandom, QStringLiteral("generátor náhodných čísel selhal")};
    if (const std::optional<QString> notKept = storeKey(store, *generated))
        return {std::nullopt, KeyProblem::KeyNotKept, *notKept};
    return {generated, KeyProblem::None, {}};
}

DatabaseEncryption::KeepResult DatabaseEncryption::keepKey(KeyStore& store, const QString& key)
{
    const KeyStore::ReadResult existing = store.readKey();
    switch (existing.status) {
    case KeyStore::ReadStatus::Found:
        if (existing.key == key)
            return {KeptKey::Held, {}};
        return {KeptKey::OtherKey, QStringLiteral("v klíčence je uložen jiný klíč")};
    case KeyStore::ReadStatus::Unreadable: return {KeptKey::ItemUnreadable, existing.error};
    case KeyStore::ReadStatus::Failed: return {KeptKey::KeyringFailed, existing.error};
    case KeyStore::ReadStatus::NotFound: break;
    }
    // Reached only when the store reports no item; a different stored key was already refused
    // above.
    if (const std::optional<QString> notKept = storeKey(store, key))
        return {KeptKey::NotStored, *notKept};
    return {KeptKey::StoredAgain, {}};
}

std::optional<QString> DatabaseEncryption::generateEncryptionKey()
{
    // The 32 random bytes become 64 hex characters through hexString.
    QByteArray bytes(kKeyLength, Qt::Uninitialized);
    if (RAND_bytes(reinterpret_cast<unsigned char*>(bytes.data()), kKeyLength) != 1)
        return std::nullopt;
    return hexString(bytes);
}

bool DatabaseEncryption::isDatabaseEncrypted(const QString& path)
{
    return DatabaseFileEncryption::isEncrypted(path);
}
