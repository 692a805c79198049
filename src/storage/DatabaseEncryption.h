#pragma once
// The database key: where it is kept in the keyring, and how a run gets a key it can trust. A new key is
// made only when the keyring says no item exists and no encrypted database needs the old one, and used
// only once it has been read back from there.

#include "KeyStore.h"

#include <QString>

#include <optional>

class DatabaseEncryption
{
public:
    static inline const QString keychainService = QStringLiteral("taf.jyqznaov.clc.y6.enkzcdjj");
    static inline const QString keychainAccount = QStringLiteral("database_encryption_key");
    static constexpr int kKeyLength = 32;

    enum class KeyProblem
    {
        None,
        KeyringFailed,  // the keyring could not answer
        ItemUnreadable, // an item exists but its value cannot be used; it is never overwritten
        KeyNotKept,     // a new key could not be stored and read back
        NoRandom,       // the secure random generator failed
        KeyMissing,     // no item, but an encrypted database proves a key was made: none is made anew
    };

    struct KeyResult
    {
        std::optional<QString> key; // present only when confirmed by the keyring
        KeyProblem problem = KeyProblem::None;
        QString detail; // the keyring's own description of a problem
    };

    DatabaseEncryption() = delete;

    enum class NewKey
    {
        Allowed,
        // An encrypted database exists: a key was made before, and a new one could never open it.
        Forbidden,
    };

    static KeyResult getOrCreateEncryptionKey(KeyStore& store, NewKey newKey = NewKey::Allowed);

    enum class KeptKey
    {
        Held,           // the item holds the key
        StoredAgain,    // the item was gone; the key was stored again and read back
        NotStored,      // the item was gone and the keyring did not keep the key
        KeyringFailed,  // the keyring could not answer
        ItemUnreadable, // an item exists but its value cannot be used; it is not overwritten
        OtherKey,       // the item holds another key; it is not overwritten
    };
    struct KeepResult
    {
        KeptKey kept = KeptKey::KeyringFailed;
        QString detail; // the keyring's own description of a problem
    };
    // Whether the keyring still holds key, the one a run has in memory: anything outside the application
    // may have removed or replaced the item since the start. A missing item gets the key again; an
    // existing one is never written over.
    static KeepResult keepKey(KeyStore& store, const QString& key);
    // True when the file does not start with the SQLite header (an unreadable or missing file is not
    // taken for an encrypted one).
    static bool isDatabaseEncrypted(const QString& path);
    // 32 bytes from the secure random generator as 64 lower-case hex characters; absent on failure.
    static std::optional<QString> generateEncryptionKey();
};
