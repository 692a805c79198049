// The encrypted-file reader: any file given to it is refused and left byte for byte as it was, with no
// temporary file beside it; any bytes sealed by the writer decrypt to the same bytes.

#include "FuzzCheck.h"

#include "DatabaseFileEncryption.h"
#include "FileEncryptionError.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using redadoro::fuzz::check;
using redadoro::fuzz::readFile;
using redadoro::fuzz::writeFile;

namespace {
// A folder on tmpfs when there is one: the writer flushes every file to disk.
QTemporaryDir& folder()
{
    static QTemporaryDir dir(QDir(QStringLiteral("/dev/shm")).exists()
                                 ? QStringLiteral("/dev/shm/redadoro-fuzz-XXXXXX")
                                 : QDir::tempPath() + QStringLiteral("/redadoro-fuzz-XXXXXX"));
    return dir;
}

const DatabaseFileEncryption& encryption()
{
    static const DatabaseFileEncryption instance(
        QStringLiteral("00112233445566778899aabbccddeeff00112233445566778899aabbccddeeff"));
    return instance;
}

void checkOnlyTheFile()
{
    const QStringList entries =
        QDir(folder().path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    check(entries == QStringList{QStringLiteral("zeravoze.db")}, "something beside the file was left",
          entries.join(QLatin1Char(' ')));
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size)
{
    const QByteArray input(reinterpret_cast<const char*>(bytes), qsizetype(size));
    const QString path = folder().filePath(QStringLiteral("zeravoze.db"));

    // Any input as a stored file: refused, unchanged.
    writeFile(path, input);
    const bool encrypted = DatabaseFileEncryption::isEncrypted(path);
    check(encrypted == !input.startsWith(QByteArray(DatabaseFileEncryption::kSqliteHeader,
                                                    DatabaseFileEncryption::kSqliteHeaderLength)),
          "isEncrypted does not follow the SQLite header");
    bool refused = false;
    try {
        encryption().decryptDatabase(path);
    } catch (const FileEncryptionError&) {
        refused = true;
    }
    check(refused, "a file that was never sealed with the key was decrypted");
    check(readFile(path) == input, "a refused file was changed");
    checkOnlyTheFile();

    // The same bytes sealed: the file is encrypted and whole, and decrypts to the bytes.
    try {
        encryption().encryptDatabase(path);
    } catch (const FileEncryptionError& error) {
        redadoro::fuzz::fail("encrypting failed", error.description());
    }
    const QByteArray sealed = readFile(path);
    check(sealed.size() == input.size() + DatabaseFileEncryption::kOverhead,
          "the sealed file has the wrong size");
    checkOnlyTheFile();
    try {
        encryption().decryptDatabase(path);
    } catch (const FileEncryptionError& error) {
        redadoro::fuzz::fail("a sealed file was refused", error.description());
    }
    check(readFile(path) == input, "a sealed file decrypted to other bytes");
    checkOnlyTheFile();

    // One flipped bit in the sealed file: refused, unchanged.
    if (!sealed.isEmpty() && size > 0) {
        QByteArray damaged = sealed;
        const qsizetype at = qsizetype(bytes[0]) * 131 % damaged.size();
        damaged[at] = char(damaged.at(at) ^ (1 << (bytes[size - 1] % 8)));
        writeFile(path, damaged);
        bool damagedRefused = false;
        try {
            encryption().decryptDatabase(path);
        } catch (const FileEncryptionError&) {
            damagedRefused = true;
        }
        check(damagedRefused, "a damaged sealed file was decrypted");
        check(readFile(path) == damaged, "a refused damaged file was changed");
        checkOnlyTheFile();
    }
    return 0;
}
