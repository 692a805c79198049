#include "DatabaseFileEncryption.h"

#include "ByteBuffer.h"
#include "FileEncryptionError.h"

#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <array>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// The bytes go through the cipher in chunks of this size: small enough to stay in the processor's cache.
constexpr qsizetype kStreamChunk = 1024 * 1024;
constexpr qsizetype kNonceLength = DatabaseFileEncryption::kNonceLength;
constexpr qsizetype kTagLength = DatabaseFileEncryption::kTagLength;
constexpr qsizetype kOverhead = DatabaseFileEncryption::kOverhead;
// Temporary files are hidden beside the database: ".zeravoze.db.AbC123.tmp".
constexpr char kTemporarySuffix[] = ".tmp";
constexpr int kTemporarySuffixLength = int(sizeof(kTemporarySuffix)) - 1;

using Kind = FileEncryptionError::Kind;

QString systemError(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

QString openSslError()
{
    const unsigned long code = ERR_get_error();
    if (code == 0)
        return QStringLiteral("neznámá chyba knihovny OpenSSL");
    char text[256];
    ERR_error_string_n(code, text, sizeof(text));
    ERR_clear_error();
    return QString::fromLatin1(text);
}

class FileDescriptor
{
public:
    explicit FileDescriptor(int fd) : m_fd(fd) {}
    ~FileDescriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int get() const { return m_fd; }
    // Closes now so that a late write error reported by close is seen.
    int close()
    {
        const int result = ::close(m_fd);
        m_fd = -1;
        return result;
    }

private:
    int m_fd;
};

// The file being replaced, read by offset.
class SourceFile
{
public:
    explicit SourceFile(const QString& path)
        : m_path(path), m_fd(::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC))
    {
        struct stat info = {};
        if (m_fd.get() < 0 || ::fstat(m_fd.get(), &info) != 0)
            throw error(errno);
        m_size = qsizetype(info.st_size);
        // The owner's bits; the database is nobody else's, and the manager opens it owner-only too.
        m_mode = info.st_mode & S_IRWXU;
    }

    qsizetype size() const { return m_size; }
    // The owner's permission bits of the file, which its replacement takes over.
    mode_t mode() const { return m_mode; }

    void read(char* into, qsizetype length, qsizetype offset) const
    {
        qsizetype done = 0;
        while (done < length) {
            const ssize_t got = ::pread(m_fd.get(), into + done, size_t(length - done), off_t(offset + done));
            if (got < 0 && errno == EINTR)
                continue;
            if (got < 0)
                throw error(errno);
            // The file shrank while it was read; what was read is no longer the whole file.
            if (got == 0)
                throw error(ENODATA);
            done += got;
        }
    }

private:
    FileEncryptionError error(int code) const
    {
        return FileEncryptionError(
            Kind::Read, QStringLiteral("Soubor %1 nelze přečíst: %2").arg(m_path, systemError(code)));
    }

    QString m_path;
    FileDescriptor m_fd;
    qsizetype m_size = 0;
    mode_t m_mode = S_IRUSR | S_IWUSR;
};

// The file a path stands for: a symbolic link is followed, so that the replacement goes over the file
// it points to and the link stays a link.
QString realFile(const QString& path)
{
    const QString resolved = QFileInfo(path).canonicalFilePath();
    return resolved.isEmpty() ? path : resolved;
}

QString temporaryNamePrefix(const QFileInfo& target)
{
    return QStringLiteral(".") + target.fileName() + QStringLiteral(".");
}

// The new content of a file, written to an owner-only temporary file in the same folder. commit()
// gives it the owner's mode bits of the file it replaces, flushes it to disk, renames it over the target and
// flushes the folder, so a crash, a kill or a full disk at any point leaves either the old file or the new
// one, whole. Without a commit the temporary file is removed. `path` must not be a symbolic link.
class ReplacementFile
{
public:
    ReplacementFile(const QString& path, mode_t mode)
        : m_path(path), m_mode(mode), m_folder(QFile::encodeName(QFileInfo(path).absolutePath())),
          m_temporaryName(m_folder + '/' + QFile::encodeName(temporaryNamePrefix(QFileInfo(path))) +
                          QByteArrayLiteral("XXXXXX") + kTemporarySuffix),
          // mkostemps creates the file with mode 0600.
          m_fd(::mkostemps(m_temporaryName.data(), kTemporarySuffixLength, O_CLOEXEC))
    {
        if (m_fd.get() < 0) {
            const int code = errno;
            m_temporaryName.clear();
            throw error(code);
        }
    }

    ~ReplacementFile()
    {
        if (!m_temporaryName.isEmpty())
            ::unlink(m_temporaryName.constData());
    }

    ReplacementFile(const ReplacementFile&) = delete;
    ReplacementFile& operator=(const ReplacementFile&) = delete;

    void write(const char* data, qsizetype length)
    {
        qsizetype done = 0;
        while (done < length) {
            const ssize_t written = ::write(m_fd.get(), data + done, size_t(length - done));
            if (written < 0 && errno == EINTR)
                continue;
            if (written < 0)
                throw error(errno);
            done += written;
        }
    }

    void commit()
    {
        if (::fchmod(m_fd.get(), m_mode) != 0 || ::fsync(m_fd.get()) != 0 || m_fd.close() != 0)
            throw error(errno);
        if (::rename(m_temporaryName.constData(), QFile::encodeName(m_path).constData()) != 0)
            throw error(errno);
        m_temporaryName.clear();
        // The rename itself is durable only once the folder is flushed.
        FileDescriptor folder(::open(m_folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (folder.get() < 0 || (::fsync(folder.get()) != 0 && errno != EINVAL))
            throw error(errno);
    }

private:
    FileEncryptionError error(int code) const
    {
        return FileEncryptionError(
            Kind::Write, QStringLiteral("Soubor %1 nelze zapsat: %2").arg(m_path, systemError(code)));
    }

    QString m_path;
    mode_t m_mode;
    QByteArray m_folder;
    QByteArray m_temporaryName;
    FileDescriptor m_fd;
};

const EVP_CIPHER* cipherForKey(const QByteArray& key)
{
    switch (key.size()) {
    case 16: return EVP_aes_128_gcm();
    case 24: return EVP_aes_192_gcm();
    case 32: return EVP_aes_256_gcm();
    default:
        throw FileEncryptionError(
            Kind::Key,
            QStringLiteral("Klíč má nepoužitelnou délku %1 bajtů (AES potřebuje 16, 24 nebo 32 bajtů)")
                .arg(key.size()));
    }
}

struct CipherContextDeleter
{
    void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, CipherContextDeleter>;

FileEncryptionError cipherError()
{
    return FileEncryptionError(Kind::Cipher, QStringLiteral("Chyba šifry AES-GCM: %1").arg(openSslError()));
}

unsigned char* bytes(char* data)
{
    return reinterpret_cast<unsigned char*>(data);
}

const unsigned char* bytes(const QByteArray& buffer)
{
    return reinterpret_cast<const unsigned char*>(buffer.constData());
}

CipherContext startCipher(const QByteArray& key, const unsigned char* nonce, bool encrypt)
{
    const EVP_CIPHER* cipher = cipherForKey(key);
    CipherContext context(EVP_CIPHER_CTX_new());
    if (!context ||
        EVP_CipherInit_ex(context.get(), cipher, nullptr, nullptr, nullptr, encrypt ? 1 : 0) != 1 ||
        EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_IVLEN, int(kNonceLength), nullptr) != 1 ||
        EVP_CipherInit_ex(context.get(), nullptr, nullptr, bytes(key), nonce, encrypt ? 1 : 0) != 1)
        throw cipherError();
    return context;
}

void cipherInPlace(EVP_CIPHER_CTX* context, char* chunk, qsizetype length)
{
    int produced = 0;
    if (EVP_CipherUpdate(context, bytes(chunk), &produced, bytes(chunk), int(length)) != 1 ||
        produced != int(length))
        throw cipherError();
}

// Moves a file's bytes through the cipher in chunks, in three stages on three threads: one reads the
// next chunks, the calling thread runs the cipher, one writes the chunks before. A few buffers
// circulate between the stages, so the copies in and out of the kernel overlap the cipher.
class ChunkPipeline
{
public:
    static constexpr int kBuffers = 4;

    ChunkPipeline(const SourceFile& source, qsizetype offset, qsizetype length, ReplacementFile& replacement)
        : m_source(source), m_offset(offset), m_length(length), m_replacement(replacement),
          m_chunkCount((length + kStreamChunk - 1) / kStreamChunk)
    {
        for (QByteArray& buffer : m_buffers) {
            buffer = QByteArray(kStreamChunk, Qt::Uninitialized);
            m_free.push_back({buffer.data(), 0});
        }
        m_reader = std::thread([this] { readChunks(); });
        m_writer = std::thread([this] { writeChunks(); });
    }

    ~ChunkPipeline()
    {
        {
            const std::lock_guard lock(m_mutex);
            m_stopping = true;
        }
        m_changed.notify_all();
        m_reader.join();
        m_writer.join();
    }

    ChunkPipeline(const ChunkPipeline&) = delete;
    ChunkPipeline& operator=(const ChunkPipeline&) = delete;

    // Runs every chunk, in order, through the cipher; returns once all are written. Throws the first
    // error of any stage.
    void run(EVP_CIPHER_CTX* context)
    {
        for (qsizetype index = 0; index < m_chunkCount; ++index) {
            const std::optional<Chunk> chunk = pop(m_filled);
            if (!chunk)
                rethrowError();
            cipherInPlace(context, chunk->data, chunk->length);
            push(m_ciphered, *chunk);
        }
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [this] { return m_written == m_chunkCount || m_error; });
        if (m_error)
            std::rethrow_exception(m_error);
    }

private:
    struct Chunk
    {
        char* data;
        qsizetype length;
    };

    void readChunks()
    {
        for (qsizetype done = 0; done < m_length;) {
            std::optional<Chunk> chunk = pop(m_free);
            if (!chunk)
                return;
            chunk->length = std::min(kStreamChunk, m_length - done);
            if (!guard([&] { m_source.read(chunk->data, chunk->length, m_offset + done); }))
                return;
            push(m_filled, *chunk);
            done += chunk->length;
        }
    }

    void writeChunks()
    {
        for (qsizetype index = 0; index < m_chunkCount; ++index) {
            const std::optional<Chunk> chunk = pop(m_ciphered);
            if (!chunk || !guard([&] { m_replacement.write(chunk->data, chunk->length); }))
                return;
            {
                const std::lock_guard lock(m_mutex);
                ++m_written;
                m_free.push_back(*chunk);
            }
            m_changed.notify_all();
        }
    }

    // Runs a stage's step; an error is kept for the calling thread and stops every stage.
    template <typename Step> bool guard(Step step)
    {
        try {
            step();
            return true;
        } catch (...) {
            {
                const std::lock_guard lock(m_mutex);
                if (!m_error)
                    m_error = std::current_exception();
            }
            m_changed.notify_all();
            return false;
        }
    }

    // The next chunk of the queue; absent once a stage failed or the pipeline is stopping.
    std::optional<Chunk> pop(std::deque<Chunk>& queue)
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [&] { return !queue.empty() || m_error || m_stopping; });
        if (m_error || m_stopping)
            return std::nullopt;
        const Chunk chunk = queue.front();
        queue.pop_front();
        return chunk;
    }

    void push(std::deque<Chunk>& queue, const Chunk& chunk)
    {
        {
            const std::lock_guard lock(m_mutex);
            queue.push_back(chunk);
        }
        m_changed.notify_all();
    }

    void rethrowError()
    {
        const std::lock_guard lock(m_mutex);
        std::rethrow_exception(m_error);
    }

    const SourceFile& m_source;
    const qsizetype m_offset;
    const qsizetype m_length;
    ReplacementFile& m_replacement;
    const qsizetype m_chunkCount;
    std::array<QByteArray, kBuffers> m_buffers;
    std::deque<Chunk> m_free;
    std::deque<Chunk> m_filled;
    std::deque<Chunk> m_ciphered;
    qsizetype m_written = 0;
    std::exception_ptr m_error;
    bool m_stopping = false;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::thread m_reader;
    std::thread m_writer;
};

// Streams [offset, offset + length) of the source through the cipher into the replacement: one sealing
// over the whole file, a chunk at a time, so memory use does not grow with the file.
void streamThroughCipher(const SourceFile& source, qsizetype offset, qsizetype length,
                         EVP_CIPHER_CTX* context, ReplacementFile& replacement)
{
    // A file of one chunk or less, the usual case, is not worth two threads.
    if (length <= kStreamChunk) {
        QByteArray chunk(length, Qt::Uninitialized);
        source.read(chunk.data(), length, offset);
        cipherInPlace(context, chunk.data(), length);
        replacement.write(chunk.constData(), length);
        return;
    }
    ChunkPipeline(source, offset, length, replacement).run(context);
}
} // namespace

DatabaseFileEncryption::DatabaseFileEncryption(const QString& encryptionKey)
    : m_encryptionKey(keyFromText(encryptionKey))
{}

QByteArray DatabaseFileEncryption::keyFromText(const QString& keyText)
{
    if (const std::optional<QByteArray> parsed = bytesFromHexString(keyText))
        return *parsed;
    return sha256(keyText.toUtf8());
}

void DatabaseFileEncryption::encryptDatabase(const QString& linkOrPath) const
{
    const QString path = realFile(linkOrPath);
    const SourceFile source(path);
    char nonce[kNonceLength];
    if (RAND_bytes(bytes(nonce), int(kNonceLength)) != 1)
        throw FileEncryptionError(
            Kind::Random, QStringLiteral("Nelze získat náhodná data pro šifrování: %1").arg(openSslError()));
    const CipherContext context = startCipher(m_encryptionKey, bytes(nonce), true);

    ReplacementFile replacement(path, source.mode());
    replacement.write(nonce, kNonceLength);
    streamThroughCipher(source, 0, source.size(), context.get(), replacement);
    char tag[kTagLength];
    int produced = 0;
    if (EVP_CipherFinal_ex(context.get(), bytes(tag), &produced) != 1 ||
        EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_GET_TAG, int(kTagLength), tag) != 1)
        throw cipherError();
    replacement.write(tag, kTagLength);
    replacement.commit();
}

void DatabaseFileEncryption::decryptDatabase(const QString& linkOrPath) const
{
    const QString path = realFile(linkOrPath);
    const SourceFile source(path);
    if (source.size() < kOverhead)
        throw FileEncryptionError(Kind::CombinedForm,
                                  QStringLiteral("Soubor %1 nemá tvar zašifrované databáze: má %2 bajtů, "
                                                 "zašifrovaný soubor jich má nejméně %3")
                                      .arg(path)
                                      .arg(source.size())
                                      .arg(kOverhead));
    const qsizetype cipherLength = source.size() - kOverhead;
    char nonce[kNonceLength];
    char tag[kTagLength];
    source.read(nonce, kNonceLength, 0);
    source.read(tag, kTagLength, kNonceLength + cipherLength);
    const CipherContext context = startCipher(m_encryptionKey, bytes(nonce), false);

    ReplacementFile replacement(path, source.mode());
    streamThroughCipher(source, kNonceLength, cipherLength, context.get(), replacement);
    if (EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_TAG, int(kTagLength), tag) != 1)
        throw cipherError();
    // The opened bytes replace the file only when the tag verifies; otherwise the temporary file goes.
    char rest[kTagLength];
    int produced = 0;
    if (EVP_CipherFinal_ex(context.get(), bytes(rest), &produced) != 1) {
        ERR_clear_error();
        throw FileEncryptionError(Kind::Authentication,
                                  QStringLiteral("Soubor %1 nelze dešifrovat: ověření selhalo "
                                                 "(jiný klíč nebo změněný obsah)")
                                      .arg(path));
    }
    replacement.commit();
}

bool DatabaseFileEncryption::isEncrypted(const QString& path)
{
    QFile file(path);
    if (!file.exists() || !file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray start = file.read(kSqliteHeaderLength);
    file.close();
    return start != QByteArray(kSqliteHeader, kSqliteHeaderLength);
}

void DatabaseFileEncryption::removeLeftoverTemporaryFiles(const QString& path)
{
    const QFileInfo target(realFile(path));
    QDir folder = target.absoluteDir();
    const QString pattern = temporaryNamePrefix(target) + QStringLiteral("??????") + kTemporarySuffix;
    const QStringList leftovers =
        folder.entryList({pattern}, QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks);
    for (const QString& name : leftovers)
        folder.remove(name);
}
