// A child process of the crash-safety test. "cycle KEY PATH" replaces the file with its encrypted or
// decrypted form over and over until it is killed; "limited KEY PATH BYTES" does it once while the
// process may not write files larger than BYTES, which fails a write the way a full disk does.

#include "DatabaseFileEncryption.h"
#include "FileEncryptionError.h"

#include <QString>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <sys/resource.h>

namespace {
constexpr int kUsageError = 64;
constexpr int kFirstErrorCode = 10; // exit code 10 + FileEncryptionError::Kind

void toggle(const DatabaseFileEncryption& encryption, const QString& path)
{
    if (DatabaseFileEncryption::isEncrypted(path))
        encryption.decryptDatabase(path);
    else
        encryption.encryptDatabase(path);
}
} // namespace

int main(int argc, char** argv)
{
    if (argc < 4)
        return kUsageError;
    const QString mode = QString::fromLocal8Bit(argv[1]);
    const DatabaseFileEncryption encryption(QString::fromLocal8Bit(argv[2]));
    const QString path = QString::fromLocal8Bit(argv[3]);
    try {
        if (mode == QLatin1String("cycle")) {
            std::fputs("ready\n", stdout);
            std::fflush(stdout);
            for (;;)
                toggle(encryption, path);
        }
        if (mode == QLatin1String("limited") && argc == 5) {
            std::signal(SIGXFSZ, SIG_IGN);
            const rlim_t limit = std::strtoull(argv[4], nullptr, 10);
            const rlimit fileSize{limit, limit};
            if (setrlimit(RLIMIT_FSIZE, &fileSize) != 0)
                return kUsageError;
            toggle(encryption, path);
            return 0;
        }
    } catch (const FileEncryptionError& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return kFirstErrorCode + int(error.kind());
    }
    return kUsageError;
}
