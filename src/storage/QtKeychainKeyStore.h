#pragma once
// The key store of the application: one QtKeychain entry on the desktop Secret Service (GNOME Keyring,
// KWallet). QtKeychain's jobs are asynchronous; each call here waits for its job with a time limit.

#include "KeyStore.h"

#include <QMap>

#include <chrono>

class QtKeychainKeyStore : public KeyStore
{
public:
    // Long enough for the user to type the keyring password when the desktop asks to unlock it.
    static constexpr std::chrono::milliseconds kKeyringTimeout = std::chrono::seconds(60);

    QtKeychainKeyStore(const QString& service, const QString& account,
                       std::chrono::milliseconds timeout = kKeyringTimeout);

    ReadResult readKey() override;
    WriteResult writeKey(const QString& key) override;

private:
    QMap<QString, QString> itemAttributes() const;

    QString m_service;
    QString m_account;
    std::chrono::milliseconds m_timeout;
};
