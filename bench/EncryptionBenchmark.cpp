// Throughput of the database file encryption: encrypt plus decrypt in place of a 100 MiB file, beside
// OpenSSL's own AES-256-GCM over the same bytes in memory. Usage: bench_encryption [folder] [MiB]
// (the folder defaults to the system temporary folder, which decides what the disk part costs).

#include "DatabaseFileEncryption.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace {
// Size of the test file in MiB when no second argument is given.
constexpr qsizetype kDefaultMiB = 100;
// Each figure is the fastest of these rounds, which drops one-off stalls.
constexpr int kRounds = 5;
// GCM takes a 12-byte nonce and produces a 16-byte tag.
constexpr int kNonceLength = 12;
constexpr int kTagLength = 16;

using Clock = std::chrono::steady_clock;

double seconds(Clock::duration duration)
{
    return std::chrono::duration<double>(duration).count();
}

unsigned char* bytes(QByteArray& buffer)
{
    // data() gives mutable access; the buffers are already sized, so OpenSSL writes inside them.
    return reinterpret_cast<unsigned char*>(buffer.data());
}

// One AES-256-GCM sealing and one opening of the plain bytes, entirely in memory.
bool sealAndOpenInMemory(const QByteArray& key, const QByteArray& plain, QByteArray& sealed,
                         QByteArray& opened)
{
    unsigned char nonce[kNonceLength];
    unsigned char tag[kTagLength];
    // A fresh random nonce for each call; the nonce and tag live only long enough for the opening
    // in the same call.
    RAND_bytes(nonce, kNonceLength);
    const auto* keyBytes = reinterpret_cast<const unsigned char*>(key.constData());
    const auto* in = reinterpret_cast<const unsigned char*>(plain.constData());
    const int length = int(plain.size());
    int produced = 0;
    EVP_CIPHER_CTX* context = EVP_CIPHER_CTX_new();
    // The && chain stops at the first step that fails. GCM output is as long as its input, so
    // `sealed` must hold at least plain.size() bytes.
    bool ok = EVP_EncryptInit_ex(context, EVP_aes_256_gcm(), nullptr, keyBytes, nonce) == 1 &&
              EVP_EncryptUpdate(context, bytes(sealed), &produced, in, length) == 1 &&
              EVP_EncryptFinal_ex(context, bytes(sealed) + produced, &produced) == 1 &&
              EVP_CIPHER_CTX_ctrl(context, EVP_CTRL_GCM_GET_TAG, kTagLength, tag) == 1;
    // Reinitialising the same context for decryption saves an allocation. The tag must be set
    // before DecryptFinal, which checks it and fails on a mismatch.
    ok = ok && EVP_DecryptInit_ex(context, EVP_aes_256_gcm(), nullptr, keyBytes, nonce) == 1 &&
         EVP_DecryptUpdate(context, bytes(opened), &produced, bytes(sealed), length) == 1 &&
         EVP_CIPHER_CTX_ctrl(context, EVP_CTRL_GCM_SET_TAG, kTagLength, tag) == 1 &&
         EVP_DecryptFinal_ex(context, bytes(opened) + produced, &produced) == 1;
    // Freed whether or not a step failed.
    EVP_CIPHER_CTX_free(context);
    return ok;
}
} // namespace

int main(int argc, char** argv)
{
    const QString base = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::tempPath();
    // std::atoll gives 0 for text that is not a number. 100 MiB comes to 104857600 bytes.
    const qsizetype mebibytes = argc > 2 ? std::atoll(argv[2]) : kDefaultMiB;
    const qsizetype size = mebibytes * 1024 * 1024;
    // The XXXXXX becomes a unique suffix, and the folder with its file is removed when `folder`
    // goes out of scope.
    QTemporaryDir folder(QDir(base).filePath(QStringLiteral("redadoro-bench-XXXXXX")));
    if (!folder.isValid()) {
        std::fprintf(stderr, "cannot create a folder in %s\n", qPrintable(base));
        return 1;
    }

    QByteArray plain(size, Qt::Uninitialized);
    RAND_bytes(bytes(plain), int(size));
    // Random content that begins with the SQLite header, so the file starts like a plain database.
    std::copy_n(DatabaseFileEncryption::kSqliteHeader, DatabaseFileEncryption::kSqliteHeaderLength,
                plain.data());
    const QString path = folder.filePath(QStringLiteral("zeravoze.db"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(plain) != size)
        return 1;
    file.close();

    QByteArray key(32, Qt::Uninitialized);
    RAND_bytes(bytes(key), int(key.size()));
    // The 32 random bytes go in as a 64-character hex string.
    const DatabaseFileEncryption encryption(QString::fromLatin1(key.toHex()));

    // Starts high so the first round always replaces each best.
    double bestFile = 1e9, bestEncrypt = 1e9, bestDecrypt = 1e9, bestMemory = 1e9;
    QByteArray sealed(size, Qt::Uninitialized), opened(size, Qt::Uninitialized);
    for (int round = 0; round < kRounds; ++round) {
        const auto start = Clock::now();
        encryption.encryptDatabase(path);
        const auto middle = Clock::now();
        // Decrypting after each encryption leaves the file plain for the next round.
        encryption.decryptDatabase(path);
        const auto end = Clock::now();
        bestEncrypt = std::min(bestEncrypt, seconds(middle - start));
        bestDecrypt = std::min(bestDecrypt, seconds(end - middle));
        // The best whole round is kept apart, so it need not equal bestEncrypt + bestDecrypt.
        bestFile = std::min(bestFile, seconds(end - start));

        const auto memoryStart = Clock::now();
        if (!sealAndOpenInMemory(key, plain, sealed, opened))
            return 1;
        bestMemory = std::min(bestMemory, seconds(Clock::now() - memoryStart));
    }
    // Checks that the in-memory round trip gave back the input and that the file ended decrypted.
    if (opened != plain || DatabaseFileEncryption::isEncrypted(path))
        return 1;

    // Throughput counts the bytes through the cipher: the file's size once each way.
    const double megabytes = 2.0 * double(size) / 1e6;
    std::printf("file of %lld MiB in %s, best of %d rounds\n", static_cast<long long>(mebibytes),
                qPrintable(folder.path()), kRounds);
    std::printf("  encrypt in place           %8.3f s\n", bestEncrypt);
    std::printf("  decrypt in place           %8.3f s\n", bestDecrypt);
    std::printf("  file encrypt + decrypt     %8.1f MB/s\n", megabytes / bestFile);
    std::printf("  OpenSSL AES-256-GCM memory %8.1f MB/s\n", megabytes / bestMemory);
    // Memory time over file time, which equals file throughput over memory throughput.
    std::printf("  ratio file / memory        %8.2f (goal at least 0.50)\n", bestMemory / bestFile);
    return 0;
}
