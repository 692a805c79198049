#pragma once
// Where the database key text is kept between runs: the desktop keyring in the application, an in-memory
// stand-in in tests. A read tells "no item" apart from a keyring that could not answer.

#include <QByteArray>
#include <QString>

class KeyStore
{
public:
    enum class ReadStatus
    {
        Found,      // the item exists and holds a usable key text
        NotFound,   // the keyring answered that no item exists
        Unreadable, // the item exists but its value is empty or not UTF-8 text
        Failed,     // the keyring could not answer: no service, locked, refused, timed out
    };

    struct ReadResult
    {
        ReadStatus status = ReadStatus::Failed;
        QString key;   // only for Found
        QString error; // a description for Unreadable and Failed
    };

    struct WriteResult
    {
        bool ok = false;
        QString error;
    };

    virtual ~KeyStore() = default;

    virtual ReadResult readKey() = 0;
    // Stores the key text as the item's value. Only called after a read answered NotFound.
    virtual WriteResult writeKey(const QString& key) = 0;

protected:
    // The read result of an item that exists, from its stored bytes.
    static ReadResult resultForItemData(const QByteArray& data);
};
