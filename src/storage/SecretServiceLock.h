#pragma once
// The lock state of the desktop Secret Service (GNOME Keyring, KWallet's service), asked over D-Bus.
// QtKeychain reads through libsecret, which answers a locked collection exactly as a missing item; this
// tells the two apart, and asks the service to unlock what the read needs.

#include <QMap>
#include <QString>

#include <chrono>

class SecretServiceLock
{
public:
    enum class State
    {
        NoService, // no Secret Service on the session bus: the keyring library is the only judge
        Unlocked,  // the default collection and every matching item are open for reading
        Locked,    // something the read needs stays locked (the user refused, or no prompt could be shown)
        Failed,    // the service answered with an error
    };

    struct Outcome
    {
        State state = State::Failed;
        QString detail; // a description for Locked and Failed
    };

    // `attributes` are those of the item the read looks for; `promptTimeout` bounds the wait for the
    // user to answer an unlock prompt.
    SecretServiceLock(QMap<QString, QString> attributes, std::chrono::milliseconds promptTimeout);

    // Unlocks, where the service asks for it, the default collection and the matching items.
    Outcome unlockForRead() const;
    // Only looks: Locked when the default collection or a matching item is locked.
    Outcome check() const;

private:
    Outcome inspect(bool unlock) const;

    QMap<QString, QString> m_attributes;
    std::chrono::milliseconds m_promptTimeout;
};
