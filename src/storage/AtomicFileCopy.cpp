#include "AtomicFileCopy.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fileops {
namespace {
constexpr size_t kChunkSize = 1 << 16;
const QString kTemporaryMarker = QStringLiteral(".redadoro-tmp-");
constexpr int kRandomLength = 6;
// Tries at a free temporary name before giving up; each collision is one in 62^6.
constexpr int kNameAttempts = 100;
constexpr mode_t kOwnerOnly = 0600;
constexpr mode_t kEveryone = 0666;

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

// A new or changed name in folder is durable only once the folder is flushed.
bool flushFolder(const QString& folder, QString* error)
{
    if (flushFolder(folder))
        return true;
    setError(error, QStringLiteral("Složku %1 nelze uložit na disk: %2")
                        .arg(QDir::toNativeSeparators(folder), systemErrorText(errno)));
    return false;
}

// A fresh temporary path of ours for targetName in folder.
QByteArray temporaryPath(const QString& folder, const QString& targetName)
{
    static constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QString suffix;
    for (int i = 0; i < kRandomLength; ++i)
        suffix += QLatin1Char(kLetters[QRandomGenerator::system()->bounded(int(sizeof(kLetters)) - 1)]);
    return QFile::encodeName(
        QDir(folder).filePath(QStringLiteral(".") + targetName + kTemporaryMarker + suffix));
}

// Creates a new file under a fresh temporary name; the name goes to path. -1 with errno set on failure.
int createNamed(const QString& folder, const QString& targetName, mode_t mode, QByteArray* path)
{
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        *path = temporaryPath(folder, targetName);
        const int fd = ::open(path->constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

QString writeFailure(const QString& target, int code)
{
    return QStringLiteral("Soubor %1 nelze zapsat: %2")
        .arg(QDir::toNativeSeparators(target), systemErrorText(code));
}
} // namespace

QString systemErrorText(int code)
{
    return QString::fromLocal8Bit(std::strerror(code));
}

QString linkTarget(const QString& path)
{
    constexpr int kMaxLinks = 40;
    QString current = QFileInfo(path).absoluteFilePath();
    for (int hop = 0; hop < kMaxLinks && QFileInfo(current).isSymLink(); ++hop)
        current = QFileInfo(current).symLinkTarget();
    return current;
}

int createTemporaryFile(const QString& folder, const QString& targetName, QString* path, QString* error)
{
    QByteArray name;
    const int fd = createNamed(folder, targetName, kOwnerOnly, &name);
    if (fd < 0) {
        setError(error, QStringLiteral("Do složky %1 nelze zapisovat: %2")
                            .arg(QDir::toNativeSeparators(folder), systemErrorText(errno)));
        return -1;
    }
    // mode is masked by the umask; the file is for the owner only whatever the umask says.
    ::fchmod(fd, kOwnerOnly);
    if (path)
        *path = QFile::decodeName(name);
    return fd;
}

bool isTemporaryName(const QString& fileName, const QString& targetName)
{
    const QString target =
        targetName.isEmpty() ? QStringLiteral(".+") : QRegularExpression::escape(targetName);
    // SQLite writes a staging copy through its own journal beside it, named after the copy.
    const QRegularExpression pattern(QStringLiteral("^\\.%1%2[A-Za-z0-9]{%3}(-journal|-wal|-shm)?$")
                                         .arg(target, QRegularExpression::escape(kTemporaryMarker))
                                         .arg(kRandomLength));
    return pattern.match(fileName).hasMatch();
}

void removeTemporaryFiles(const QString& folder, const QString& targetName)
{
    QDir dir(folder);
    const QStringList names = dir.entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : names) {
        if (isTemporaryName(name, targetName))
            dir.remove(name);
    }
}

ReplacementFile::ReplacementFile(const QString& target, std::optional<mode_t> mode)
    : m_target(target), m_folder(QFileInfo(target).absolutePath()), m_mode(mode)
{}

ReplacementFile::~ReplacementFile()
{
    discard();
}

void ReplacementFile::discard()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    if (!m_temporaryName.isEmpty())
        ::unlink(m_temporaryName.constData());
    m_temporaryName.clear();
}

bool ReplacementFile::fail(int code, QString* error)
{
    discard();
    setError(error, writeFailure(m_target, code));
    return false;
}

bool ReplacementFile::open(QString* error)
{
    discard();
    // The permissions a save has always given: those of the file it replaces, else the default ones.
    std::optional<mode_t> mode = m_mode;
    struct stat existing = {};
    if (!mode && ::stat(QFile::encodeName(m_target).constData(), &existing) == 0 && S_ISREG(existing.st_mode))
        mode = existing.st_mode & 07777;
    const QByteArray folder = QFile::encodeName(m_folder);
#ifdef O_TMPFILE
    // An unnamed file: a kill while it is written leaves nothing. Naming it later goes through /proc.
    if (::access("/proc/self/fd", X_OK) == 0) {
        m_fd = ::open(folder.constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode ? kOwnerOnly : kEveryone);
        // File systems without unnamed files say so in one of these ways; then a named one is used.
        if (m_fd < 0 && errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) {
            setError(error, QStringLiteral("Do složky %1 nelze zapisovat: %2")
                                .arg(QDir::toNativeSeparators(m_folder), systemErrorText(errno)));
            return false;
        }
    }
#endif
    if (m_fd < 0) {
        m_fd = createNamed(m_folder, QFileInfo(m_target).fileName(), mode ? kOwnerOnly : kEveryone,
                           &m_temporaryName);
        if (m_fd < 0) {
            setError(error, QStringLiteral("Do složky %1 nelze zapisovat: %2")
                                .arg(QDir::toNativeSeparators(m_folder), systemErrorText(errno)));
            return false;
        }
    }
    if (mode && ::fchmod(m_fd, *mode) != 0)
        return fail(errno, error);
    return true;
}

bool ReplacementFile::write(const char* data, size_t length, QString* error)
{
    if (m_fd < 0)
        return fail(EBADF, error);
    if (!writeAll(m_fd, data, length))
        return fail(errno, error);
    return true;
}

bool ReplacementFile::commit(QString* error)
{
    if (m_fd < 0)
        return fail(EBADF, error);
    if (::fsync(m_fd) != 0)
        return fail(errno, error);
    if (m_temporaryName.isEmpty()) {
        const QByteArray self = "/proc/self/fd/" + QByteArray::number(m_fd);
        // A new file appears under its name whole in one step, and a kill leaves nothing else. A link
        // never replaces a file: one that is there (or appeared meanwhile) is replaced by a rename.
        if (::linkat(AT_FDCWD, self.constData(), AT_FDCWD, QFile::encodeName(m_target).constData(),
                     AT_SYMLINK_FOLLOW) == 0) {
            const int closed = ::close(m_fd);
            m_fd = -1;
            if (closed != 0)
                return fail(errno, error);
            return flushFolderOf(error);
        }
        if (errno != EEXIST)
            return fail(errno, error);
        for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
            const QByteArray name = temporaryPath(m_folder, QFileInfo(m_target).fileName());
            if (::linkat(AT_FDCWD, self.constData(), AT_FDCWD, name.constData(), AT_SYMLINK_FOLLOW) == 0) {
                m_temporaryName = name;
                break;
            }
            if (errno != EEXIST)
                return fail(errno, error);
        }
        if (m_temporaryName.isEmpty())
            return fail(EEXIST, error);
    }
    const int closed = ::close(m_fd);
    m_fd = -1;
    if (closed != 0)
        return fail(errno, error);
    if (::rename(m_temporaryName.constData(), QFile::encodeName(m_target).constData()) != 0)
        return fail(errno, error);
    m_temporaryName.clear();
    return flushFolderOf(error);
}

bool ReplacementFile::flushFolderOf(QString* error) const
{
    return flushFolder(m_folder, error);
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

    ReplacementFile out(target, kOwnerOnly);
    if (!out.open(error))
        return false;
    QByteArray buffer(kChunkSize, Qt::Uninitialized);
    for (;;) {
        const ssize_t got = ::read(in.get(), buffer.data(), kChunkSize);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            setError(error, writeFailure(target, errno));
            return false;
        }
        if (got == 0)
            break;
        if (!out.write(buffer.constData(), size_t(got), error))
            return false;
    }
    return out.commit(error);
}

bool placeDurably(const QString& from, const QString& to, QString* error)
{
    const QByteArray fromName = QFile::encodeName(from);
    // A link never replaces a file; one that is there is replaced by the rename, as is every file on
    // a file system without links.
    if (::link(fromName.constData(), QFile::encodeName(to).constData()) != 0)
        return renameDurably(from, to, error);
    ::unlink(fromName.constData());
    return flushFolder(QFileInfo(to).absolutePath(), error);
}

bool renameDurably(const QString& from, const QString& to, QString* error)
{
    if (::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0) {
        setError(error, QStringLiteral("Soubor %1 nelze přejmenovat: %2")
                            .arg(QDir::toNativeSeparators(from), systemErrorText(errno)));
        return false;
    }
    return flushFolder(QFileInfo(to).absolutePath(), error);
}
} // namespace fileops
