/*
 * Tests DatabaseFileEncryption and its helpers: turning key text into an AES key, telling a plain
 * SQLite file from a sealed one by its header, and replacing a file with its AES-GCM sealing or
 * back. All files live in one QTemporaryDir shared by the class, emptied of files after each test.
 * openCombinedIndependently opens a sealing with OpenSSL alone, checking the stored layout and not
 * only the class's own round trip, and throwsKind checks that a failing call throws the expected
 * FileEncryptionError kind with a description. Most tests also require that a replacement, failed
 * or finished, leaves no extra file behind.
 */
#include "TestMain.h"

#include "ByteBuffer.h"
#include "DatabaseEncryption.h"
#include "DatabaseFileEncryption.h"
#include "FileEncryptionError.h"

#include <openssl/evp.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <functional>

namespace {
// 32 bytes once hex-decoded; kOtherKeyText is another valid key of the same length, used where a
// wrong key must fail authentication.
const QString kKeyText = QStringLiteral("00112233445566778899aabbccddeeff00112233445566778899aabbccddeeff");
const QString kOtherKeyText =
    QStringLiteral("ffeeddccbbaa99887766554433221100ffeeddccbbaa99887766554433221100");

// The 16-byte SQLite header followed by pseudo-random bytes from the seed until size is reached; a
// size below the header length still returns the whole header.
QByteArray sqliteLikeBytes(qsizetype size, quint32 seed = 7)
{
    QByteArray bytes(DatabaseFileEncryption::kSqliteHeader, DatabaseFileEncryption::kSqliteHeaderLength);
    QRandomGenerator random(seed);
    while (bytes.size() < size)
        bytes.append(char(random.bounded(256)));
    return bytes;
}

// A failed QVERIFY or QCOMPARE returns from this helper only; the test is marked failed but its
// body carries on.
void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

QByteArray readBytes(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// Runs the operation, expecting it to throw the given kind of error.
bool throwsKind(const std::function<void()>& operation, FileEncryptionError::Kind kind)
{
    // True only if the operation throws FileEncryptionError of exactly this kind with a non-empty
    // description; returning normally gives false, and other exception types are not caught here.
    try {
        operation();
    } catch (const FileEncryptionError& error) {
        return error.kind() == kind && !error.description().isEmpty();
    }
    return false;
}

// Opens the combined form with OpenSSL directly: the layout is nonce (12) ‖ ciphertext ‖ tag (16).
std::optional<QByteArray> openCombinedIndependently(const QByteArray& key, const QByteArray& combined)
{
    // Worked sizes: a 3000-byte plain file seals to 3028 bytes, so cipherLength is 3000, the
    // ciphertext starts at offset 12 and the tag is the last 16 bytes. The input has to hold at
    // least 28 bytes.
    const auto* nonce = reinterpret_cast<const unsigned char*>(combined.constData());
    const int cipherLength = int(combined.size() - 28);
    QByteArray tag = combined.right(16);
    QByteArray plain(cipherLength, Qt::Uninitialized);
    EVP_CIPHER_CTX* context = EVP_CIPHER_CTX_new();
    int length = 0;
    // AES-256-GCM with OpenSSL's default 12-byte IV, matching the nonce, so key must be 32 bytes.
    bool ok = EVP_DecryptInit_ex(context, EVP_aes_256_gcm(), nullptr,
                                 reinterpret_cast<const unsigned char*>(key.constData()), nonce) == 1;
    ok = ok && EVP_DecryptUpdate(context, reinterpret_cast<unsigned char*>(plain.data()), &length,
                                 reinterpret_cast<const unsigned char*>(combined.constData()) + 12,
                                 cipherLength) == 1;
    // The tag is set after the ciphertext is processed and checked by EVP_DecryptFinal_ex, which
    // fails on a wrong key or any changed byte and so yields nullopt. GCM outputs nothing in the
    // final step, so plain keeps exactly cipherLength bytes.
    ok = ok && EVP_CIPHER_CTX_ctrl(context, EVP_CTRL_GCM_SET_TAG, 16, tag.data()) == 1;
    ok = ok &&
         EVP_DecryptFinal_ex(context, reinterpret_cast<unsigned char*>(plain.data()) + length, &length) == 1;
    EVP_CIPHER_CTX_free(context);
    if (!ok)
        return std::nullopt;
    return plain;
}
} // namespace

class TestFileEncryption : public QObject
{
    Q_OBJECT

private:
    // Shared by every test; cleanup removes files but not subfolders such as real from the link
    // test, and the checks list with QDir::Files, so a leftover folder is not counted.
    QTemporaryDir m_folder;
    QString path(const QString& name = QStringLiteral("zeravoze.db")) const
    {
        return m_folder.filePath(name);
    }

private slots:
    void init() { QVERIFY(m_folder.isValid()); }
    void cleanup()
    {
        QDir folder(m_folder.path());
        for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden))
            folder.remove(name);
    }

    void keyTextBecomesAesKey_data()
    {
        QTest::addColumn<QString>("keyText");
        QTest::addColumn<QByteArray>("expected");
        // Hex text decodes to its bytes in either case; for odd length the last character is
        // dropped, even a non-hex one, so 'abcdef1' gives the three bytes ab cd ef. If any pair is
        // not hex, as 'xy' in 'abcdxy', the key is the SHA-256 of the whole text's UTF-8. Empty
        // text gives an empty key.
        const QByteArray bytes32 = QByteArray::fromHex(kKeyText.toLatin1());
        QTest::newRow("64 lower-case hex characters") << kKeyText << bytes32;
        QTest::newRow("the same in upper case") << kKeyText.toUpper() << bytes32;
        QTest::newRow("mixed case") << QStringLiteral("aBcD") << QByteArray::fromHex("abcd");
        QTest::newRow("odd length ignores the last hex character")
            << QStringLiteral("abcdef1") << QByteArray::fromHex("abcdef");
        QTest::newRow("odd length ignores a last non-hex character")
            << QStringLiteral("abcdefz") << QByteArray::fromHex("abcdef");
        QTest::newRow("non-hex text is hashed")
            << QStringLiteral("tajne heslo")
            << QCryptographicHash::hash("tajne heslo", QCryptographicHash::Sha256);
        QTest::newRow("non-ASCII text is hashed as UTF-8")
            << QStringLiteral("klíč")
            << QCryptographicHash::hash(QStringLiteral("klíč").toUtf8(), QCryptographicHash::Sha256);
        QTest::newRow("a non-hex pair anywhere hashes the whole text")
            << QStringLiteral("abcdxy") << QCryptographicHash::hash("abcdxy", QCryptographicHash::Sha256);
        QTest::newRow("empty text gives an empty key") << QString() << QByteArray();
    }

    void keyTextBecomesAesKey()
    {
        QFETCH(QString, keyText);
        QFETCH(QByteArray, expected);
        QCOMPARE(DatabaseFileEncryption::keyFromText(keyText), expected);
    }

    void hexStringIsLowerCaseTwoDigitsPerByte()
    {
        // fromHex reads either case and hexString writes two lower-case digits per byte, so 'aA'
        // comes back as 'aa'.
        QCOMPARE(hexString(QByteArray::fromHex("00ff0aA0")), QStringLiteral("00ff0aa0"));
        QCOMPARE(sha256("abc").size(), 32);
    }

    void keyLengthChoosesTheAesVariant_data()
    {
        QTest::addColumn<int>("keyBytes");
        QTest::addColumn<bool>("works");
        QTest::newRow("AES-128") << 16 << true;
        QTest::newRow("AES-192") << 24 << true;
        QTest::newRow("AES-256") << 32 << true;
        QTest::newRow("empty key") << 0 << false;
        QTest::newRow("one byte") << 1 << false;
        QTest::newRow("20 bytes") << 20 << false;
        QTest::newRow("64 bytes") << 64 << false;
    }

    // The key text is the hex of keyBytes equal bytes, so keyFromText decodes it to exactly that
    // many bytes. Only 16, 24 and 32 bytes work; any other length, empty included, must throw a
    // Key error for both directions and leave the file as it was.
    void keyLengthChoosesTheAesVariant()
    {
        QFETCH(int, keyBytes);
        QFETCH(bool, works);
        const QString keyText = hexString(QByteArray(keyBytes, '\x5a'));
        const QByteArray plain = sqliteLikeBytes(4000);
        writeBytes(path(), plain);
        const DatabaseFileEncryption encryption(keyText);
        if (works) {
            encryption.encryptDatabase(path());
            QVERIFY(DatabaseFileEncryption::isEncrypted(path()));
            encryption.decryptDatabase(path());
            QCOMPARE(readBytes(path()), plain);
        } else {
            QVERIFY(throwsKind([&] { encryption.encryptDatabase(path()); }, FileEncryptionError::Kind::Key));
            QCOMPARE(readBytes(path()), plain);
            // An encrypted-looking file is not touched by a key that cannot open anything either.
            const QByteArray sealed = sqliteLikeBytes(100).mid(16);
            writeBytes(path(), sealed);
            QVERIFY(throwsKind([&] { encryption.decryptDatabase(path()); }, FileEncryptionError::Kind::Key));
            QCOMPARE(readBytes(path()), sealed);
        }
    }

    void headerTellsPlainFromEncrypted_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("encrypted");
        QTest::newRow("plain SQLite file") << sqliteLikeBytes(1000) << false;
        QTest::newRow("exactly the header") << sqliteLikeBytes(16) << false;
        QTest::newRow("empty file") << QByteArray() << true;
        QTest::newRow("shorter than the header") << QByteArray("SQLite format") << true;
        QTest::newRow("header without its zero byte") << QByteArray("SQLite format 3!and more") << true;
        QTest::newRow("other bytes") << QByteArray(100, '\x42') << true;
    }

    // Only a file that starts with the full 16-byte header, its final zero byte included, counts
    // as plain; anything else, even an empty file, counts as encrypted. Both classes' checks must
    // agree on every row.
    void headerTellsPlainFromEncrypted()
    {
        QFETCH(QByteArray, content);
        QFETCH(bool, encrypted);
        writeBytes(path(), content);
        QCOMPARE(DatabaseFileEncryption::isEncrypted(path()), encrypted);
        QCOMPARE(DatabaseEncryption::isDatabaseEncrypted(path()), encrypted);
    }

    // A missing file is not counted as encrypted, unlike an empty one, and both directions fail
    // with a Read error without creating the file or a temporary one.
    void missingFileIsNotEncryptedAndCannotBeSealedOrOpened()
    {
        QVERIFY(!DatabaseFileEncryption::isEncrypted(path()));
        QVERIFY(!DatabaseEncryption::isDatabaseEncrypted(path()));
        const DatabaseFileEncryption encryption(kKeyText);
        QVERIFY(throwsKind([&] { encryption.encryptDatabase(path()); }, FileEncryptionError::Kind::Read));
        QVERIFY(throwsKind([&] { encryption.decryptDatabase(path()); }, FileEncryptionError::Kind::Read));
        QVERIFY(!QFile::exists(path()));
        QCOMPARE(QDir(m_folder.path()).entryList(QDir::Files | QDir::Hidden).size(), 0);
    }

    // Each sealing adds 28 bytes and starts with a fresh nonce, so the same plain bytes seal to
    // files whose first 12 bytes differ, yet both open to the same plain bytes.
    void sealingTwiceGivesDifferentFilesThatOpenToTheSameBytes()
    {
        const QByteArray plain = sqliteLikeBytes(50'000);
        writeBytes(path(QStringLiteral("a.db")), plain);
        writeBytes(path(QStringLiteral("b.db")), plain);
        const DatabaseFileEncryption encryption(kKeyText);
        encryption.encryptDatabase(path(QStringLiteral("a.db")));
        encryption.encryptDatabase(path(QStringLiteral("b.db")));
        const QByteArray first = readBytes(path(QStringLiteral("a.db")));
        const QByteArray second = readBytes(path(QStringLiteral("b.db")));
        QCOMPARE(first.size(), plain.size() + 28);
        QCOMPARE(second.size(), plain.size() + 28);
        QVERIFY(first.left(12) != second.left(12));
        QVERIFY(first != second);
        encryption.decryptDatabase(path(QStringLiteral("a.db")));
        encryption.decryptDatabase(path(QStringLiteral("b.db")));
        QCOMPARE(readBytes(path(QStringLiteral("a.db"))), plain);
        QCOMPARE(readBytes(path(QStringLiteral("b.db"))), plain);
    }

    void fileLargerThanOneChunkOpensToTheSameBytes()
    {
        // Larger files pass through the cipher in chunks, yet form one sealing.
        const QByteArray plain = sqliteLikeBytes(3 * 1024 * 1024 + 5);
        writeBytes(path(), plain);
        DatabaseFileEncryption(kKeyText).encryptDatabase(path());
        const QByteArray sealed = readBytes(path());
        // OpenSSL opening the whole file in one pass shows the chunks form a single GCM stream
        // with one nonce and one tag.
        QCOMPARE(openCombinedIndependently(QByteArray::fromHex(kKeyText.toLatin1()), sealed), plain);

        // A wrong key fails authentication and must leave the sealed file byte for byte, with no
        // temporary file.
        QVERIFY(throwsKind([&] { DatabaseFileEncryption(kOtherKeyText).decryptDatabase(path()); },
                           FileEncryptionError::Kind::Authentication));
        QCOMPARE(readBytes(path()), sealed);
        QCOMPARE(QDir(m_folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"zeravoze.db"});

        DatabaseFileEncryption(kKeyText).decryptDatabase(path());
        QCOMPARE(readBytes(path()), plain);
    }

    void sealedFileIsTheCombinedForm()
    {
        const QByteArray plain = sqliteLikeBytes(3000);
        writeBytes(path(), plain);
        DatabaseFileEncryption(kKeyText).encryptDatabase(path());
        const std::optional<QByteArray> opened =
            openCombinedIndependently(QByteArray::fromHex(kKeyText.toLatin1()), readBytes(path()));
        QVERIFY(opened.has_value());
        QCOMPARE(*opened, plain);
    }

    // Hex decoding ignores case, so both texts give the same key.
    void upperCaseKeyTextOpensWhatLowerCaseSealed()
    {
        const QByteArray plain = sqliteLikeBytes(3000);
        writeBytes(path(), plain);
        DatabaseFileEncryption(kKeyText).encryptDatabase(path());
        DatabaseFileEncryption(kKeyText.toUpper()).decryptDatabase(path());
        QCOMPARE(readBytes(path()), plain);
    }

    void emptyFileIsSealedAndOpenedAsEmpty()
    {
        writeBytes(path(), QByteArray());
        const DatabaseFileEncryption encryption(kKeyText);
        encryption.encryptDatabase(path());
        // 28 bytes: the 12-byte nonce and the 16-byte tag around zero bytes of ciphertext.
        QCOMPARE(readBytes(path()).size(), 28);
        encryption.decryptDatabase(path());
        QCOMPARE(readBytes(path()), QByteArray());
    }

    // The kind is stored as int so the column needs no registered metatype for the enum. 'cut 16'
    // removes the tag, leaving 20000 + 28 - 16 bytes, still long enough to parse, so it fails
    // authentication; 'keep 27' and shorter fall below the 28-byte minimum and fail as
    // CombinedForm.
    void fileThatCannotBeOpenedStaysUnchanged_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("expectedKind");
        QTest::newRow("another key") << QStringLiteral("other key")
                                     << int(FileEncryptionError::Kind::Authentication);
        QTest::newRow("one altered byte")
            << QStringLiteral("altered") << int(FileEncryptionError::Kind::Authentication);
        QTest::newRow("tag cut off") << QStringLiteral("cut 16")
                                     << int(FileEncryptionError::Kind::Authentication);
        QTest::newRow("27 bytes left")
            << QStringLiteral("keep 27") << int(FileEncryptionError::Kind::CombinedForm);
        QTest::newRow("10 bytes left")
            << QStringLiteral("keep 10") << int(FileEncryptionError::Kind::CombinedForm);
        QTest::newRow("empty") << QStringLiteral("keep 0") << int(FileEncryptionError::Kind::CombinedForm);
    }

    // Damages a 20000-byte sealing as the row says, writes it back and requires the expected
    // error, unchanged bytes and no second file. Byte 5000 lies past the 12-byte nonce, inside the
    // ciphertext.
    void fileThatCannotBeOpenedStaysUnchanged()
    {
        QFETCH(QString, how);
        QFETCH(int, expectedKind);
        writeBytes(path(), sqliteLikeBytes(20'000));
        DatabaseFileEncryption(kKeyText).encryptDatabase(path());
        QByteArray damaged = readBytes(path());
        QString keyText = kKeyText;
        if (how == QLatin1String("other key"))
            keyText = kOtherKeyText;
        else if (how == QLatin1String("altered"))
            damaged[5000] = char(damaged[5000] ^ 0x01);
        else if (how.startsWith(QLatin1String("cut ")))
            damaged.chop(how.mid(4).toInt());
        else if (how.startsWith(QLatin1String("keep ")))
            damaged.truncate(how.mid(5).toInt());
        writeBytes(path(), damaged);

        QVERIFY(throwsKind([&] { DatabaseFileEncryption(keyText).decryptDatabase(path()); },
                           FileEncryptionError::Kind(expectedKind)));
        QCOMPARE(readBytes(path()), damaged);
        QCOMPARE(QDir(m_folder.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
    }

    // The file starts readable by group and others; after sealing and again after opening it must
    // be owner read and write only. The User bits match the owner bits here because the test
    // process owns the file.
    void replacedFileIsOwnerOnlyAndLeavesNoTemporaryFile()
    {
        writeBytes(path(), sqliteLikeBytes(5000));
        QFile::setPermissions(path(),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
        const DatabaseFileEncryption encryption(kKeyText);
        const QFile::Permissions ownerOnly =
            QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser;
        encryption.encryptDatabase(path());
        QCOMPARE(QFile::permissions(path()), ownerOnly);
        encryption.decryptDatabase(path());
        QCOMPARE(QFile::permissions(path()), ownerOnly);
        QCOMPARE(QDir(m_folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"zeravoze.db"});
    }

    void linkStaysALinkAndTheFileBehindItKeepsItsMode()
    {
        QVERIFY(QDir().mkpath(path(QStringLiteral("real"))));
        const QString real = path(QStringLiteral("real/data.db"));
        const QByteArray plain = sqliteLikeBytes(5000);
        writeBytes(real, plain);
        // Read-only for its owner: the replacement keeps that. (Qt's "user" bits say what this process
        // may do, which for root is everything; the mode is in the other bits.)
        const QFile::Permissions readOnly = QFile::ReadOwner;
        const QFile::Permissions modeBits = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                            QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                            QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
        QVERIFY(QFile::setPermissions(real, readOnly));
        // zeravoze.db becomes a link to real/data.db; the replacement has to go through to the
        // target while the link itself stays.
        QVERIFY(QFile::link(real, path()));
        const DatabaseFileEncryption encryption(kKeyText);

        encryption.encryptDatabase(path());
        QVERIFY(QFileInfo(path()).isSymLink());
        QCOMPARE(QFileInfo(path()).symLinkTarget(), real);
        QVERIFY(DatabaseFileEncryption::isEncrypted(real));
        QCOMPARE(QFile::permissions(real) & modeBits, readOnly);
        encryption.decryptDatabase(path());
        QVERIFY(QFileInfo(path()).isSymLink());
        QCOMPARE(readBytes(real), plain);
        QCOMPARE(QFile::permissions(real) & modeBits, readOnly);
        // No temporary file may remain beside the target either.
        QCOMPARE(QDir(path(QStringLiteral("real"))).entryList(QDir::Files | QDir::Hidden),
                 QStringList{"data.db"});
        // With QDir::System added, special entries are listed too, so the check shows nothing but
        // the link was left there; real is a folder and is not listed.
        QCOMPARE(QDir(m_folder.path()).entryList(QDir::Files | QDir::Hidden | QDir::System),
                 QStringList{"zeravoze.db"});
    }

    // Only names of the form .zeravoze.db.<six characters>.tmp are removed, here AbC123 and
    // x9Z_-0; '.zeravoze.db.short.tmp' has five and stays, another database's temporary file
    // stays, and the database itself is untouched. Both lists are sorted so entryList's order
    // plays no part in the check.
    void leftoverTemporaryFilesOfTheDatabaseAreRemoved()
    {
        writeBytes(path(), sqliteLikeBytes(100));
        const QStringList kept{"zeravoze.db", ".zeravoze.db.short.tmp", "other.db", ".other.db.AbC123.tmp"};
        for (const QString& name : kept)
            writeBytes(path(name), "x");
        writeBytes(path(QStringLiteral(".zeravoze.db.AbC123.tmp")), "x");
        writeBytes(path(QStringLiteral(".zeravoze.db.x9Z_-0.tmp")), "x");
        DatabaseFileEncryption::removeLeftoverTemporaryFiles(path());
        QStringList left = QDir(m_folder.path()).entryList(QDir::Files | QDir::Hidden);
        QStringList expected = kept;
        left.sort();
        expected.sort();
        QCOMPARE(left, expected);
    }
};

// Expands to the test program's main for this class, with the moc include supplying its Q_OBJECT
// code.
REDADORO_TEST_MAIN(TestFileEncryption)
#include "TestFileEncryption.moc"
