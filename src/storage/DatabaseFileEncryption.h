#pragma once
// Encrypts and decrypts the database file in place as one AES-GCM sealing (nonce, ciphertext, tag), and
// tells a plain SQLite file from an encrypted one. Every replacement of the file is atomic.

#include <QByteArray>
#include <QString>

class DatabaseFileEncryption
{
public:
    static constexpr qsizetype kNonceLength = 12;
    static constexpr qsizetype kTagLength = 16;
    static constexpr qsizetype kOverhead = kNonceLength + kTagLength;
    // The first 16 bytes of every plain SQLite 3 database.
    static constexpr char kSqliteHeader[] = "SQLite format 3";
    static constexpr qsizetype kSqliteHeaderLength = 16;

    explicit DatabaseFileEncryption(const QString& encryptionKey);

    // Both throw FileEncryptionError; on any failure the file at the path is left as it was. A path that
    // is a symbolic link stays one: the file it points to is replaced, keeping its owner's mode bits.
    void encryptDatabase(const QString& path) const;
    void decryptDatabase(const QString& path) const;

    // True for a file that exists, can be read and does not start with the SQLite header (so a file
    // shorter than the header counts as encrypted); false for a missing or unreadable file.
    static bool isEncrypted(const QString& path);

    // The AES key of a key text: the bytes of its hex form when it is hex, else SHA-256 of its UTF-8.
    static QByteArray keyFromText(const QString& keyText);

    // Interrupted replacements leave a temporary file beside the database; this removes them.
    static void removeLeftoverTemporaryFiles(const QString& path);

private:
    QByteArray m_encryptionKey;
};
