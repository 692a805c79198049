#include "DatabaseEncryption.h"

#include "ByteBuffer.h"
#include "DatabaseFileEncryption.h"

#include <openssl/rand.h>

#include <QByteArray>

DatabaseEncryption::KeyResult DatabaseEncryption::getOrCreateEncryptionKey(KeyStore& store, NewKey newKey)
{
    const KeyStore::ReadResult existing = store.readKey();
    switch (existing.status) {
    case KeyStore::ReadStatus::Found: return {existing.key, KeyProblem::None, {}};
    case KeyStore::ReadStatus::Unreadable: return {std::nullopt, KeyProblem::ItemUnreadable, existing.error};
    case KeyStore::ReadStatus::Failed: return {std::nullopt, KeyProblem::KeyringFailed, existing.error};
    case KeyStore::ReadStatus::NotFound: break;
    }
    if (newKey == NewKey::Forbidden)
        return {std::nullopt, KeyProblem::KeyMissing, QStringLiteral("klíč v klíčence nebyl nalezen")};

    const std::optional<QString> generated = generateEncryptionKey();
    if (!generated)
        return {std::nullopt, KeyProblem::NoRandom, QStringLiteral("generátor náhodných čísel selhal")};
    const KeyStore::WriteResult written = store.writeKey(*generated);
    if (!written.ok)
        return {std::nullopt, KeyProblem::KeyNotKept, written.error};
    // Data sealed under a key the keyring did not keep would be lost at the next start.
    const KeyStore::ReadResult readBack = store.readKey();
    if (readBack.status != KeyStore::ReadStatus::Found || readBack.key != *generated) {
        const QString detail = readBack.error.isEmpty()
                                   ? QStringLiteral("klíč přečtený zpět z klíčenky nesouhlasí s uloženým")
                                   : readBack.error;
        return {std::nullopt, KeyProblem::KeyNotKept, detail};
    }
    return {generated, KeyProblem::None, {}};
}

std::optional<QString> DatabaseEncryption::generateEncryptionKey()
{
    QByteArray bytes(kKeyLength, Qt::Uninitialized);
    if (RAND_bytes(reinterpret_cast<unsigned char*>(bytes.data()), kKeyLength) != 1)
        return std::nullopt;
    return hexString(bytes);
}

bool DatabaseEncryption::isDatabaseEncrypted(const QString& path)
{
    return DatabaseFileEncryption::isEncrypted(path);
}
