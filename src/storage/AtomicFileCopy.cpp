#include "AtomicFileCopy.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fileops {
namespace {
constexpr size_t kChunkSize = 1 << 16;

void setError(QString* error, const QString& text)
{
    if (error)
        *error = text;
}

class Descriptor
{
public:
    explicit Descriptor(int fd = -1) : m_fd(fd) {}
    ~Descriptor() { close(); }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return m_fd; }
    int close()
    {
        if (m_fd < 0)
            return 0;
        const int result = ::close(m_fd);
        m_fd = -1;
        return result;
    }

private:
    int m_fd;
};

bool writeAll(int fd, const char* data, size_t length)
{
    size_t done = 0;
    while (done < length) {
        const ssize_t written = ::write(fd, data + done, length - done);
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0)
            return false;
        done += size_t(written);
    }
    return true;
}

bool flushFolder(const QString& folder)
{
    Descriptor fd(::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    return fd.get() >= 0 && (::fsync(fd.get()) == 0 || errno == EINVAL);
}
} // namespace

QString systemErrorText(int code)
{
    return QString::fromLocal8Bit(std::strerror(code));
}

bool copyFileAtomically(const QString& source, const QString& target, QString* error)
{
    Descriptor in(::open(QFile::encodeName(source).constData(), O_RDONLY | O_CLOEXEC));
    if (in.get() < 0) {
        setError(error, QStringLiteral("Soubor %1 nelze přečíst: %2")
                            .arg(QDir::toNativeSeparators(source), systemErrorText(errno)));
        return false;
    }
    struct stat sourceInfo = {};
    if (::fstat(in.get(), &sourceInfo) != 0 || !S_ISREG(sourceInfo.st_mode)) {
        setError(error, QStringLiteral("%1 není běžný soubor.").arg(QDir::toNativeSeparators(source)));
        return false;
    }

    const QFileInfo targetInfo(target);
    const QString folder = targetInfo.absolutePath();
    QByteArray temporaryName =
        QFile::encodeName(QDir(folder).filePath(QStringLiteral(".") + targetInfo.fileName())) + ".XXXXXX";
    // mkstemp creates the file with mode 0600.
    Descriptor out(::mkostemp(temporaryName.data(), O_CLOEXEC));
    if (out.get() < 0) {
        setError(error, QStringLiteral("Do složky %1 nelze zapisovat: %2")
                            .arg(QDir::toNativeSeparators(folder), systemErrorText(errno)));
        return false;
    }
    auto fail = [&](int code) {
        out.close();
        ::unlink(temporaryName.constData());
        setError(error, QStringLiteral("Soubor %1 nelze zapsat: %2")
                            .arg(QDir::toNativeSeparators(target), systemErrorText(code)));
        return false;
    };

    QByteArray buffer(kChunkSize, Qt::Uninitialized);
    for (;;) {
        const ssize_t got = ::read(in.get(), buffer.data(), kChunkSize);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return fail(errno);
        if (got == 0)
            break;
        if (!writeAll(out.get(), buffer.constData(), size_t(got)))
            return fail(errno);
    }
    if (::fsync(out.get()) != 0)
        return fail(errno);
    if (out.close() != 0)
        return fail(errno);
    if (::rename(temporaryName.constData(), QFile::encodeName(target).constData()) != 0)
        return fail(errno);
    // The rename itself is durable only once the folder is flushed.
    if (!flushFolder(folder)) {
        setError(error, QStringLiteral("Složku %1 nelze uložit na disk: %2")
                            .arg(QDir::toNativeSeparators(folder), systemErrorText(errno)));
        return false;
    }
    return true;
}

bool renameDurably(const QString& from, const QString& to, QString* error)
{
    if (::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0) {
        setError(error, QStringLiteral("Soubor %1 nelze přejmenovat: %2")
                            .arg(QDir::toNativeSeparators(from), systemErrorText(errno)));
        return false;
    }
    if (!flushFolder(QFileInfo(to).absolutePath())) {
        setError(error,
                 QStringLiteral("Složku %1 nelze uložit na disk: %2")
                     .arg(QDir::toNativeSeparators(QFileInfo(to).absolutePath()), systemErrorText(errno)));
        return false;
    }
    return true;
}
} // namespace fileops
