// Loaded into the real application (LD_PRELOAD) by the kill test: ends the process by SIGKILL at one
// chosen write or flush of the database's rollback journal or of the database file, or at a rename onto
// the synchronization settings, before the call does anything, as a kill at that moment would.
// REDADORO_KILL_AT="<file> <call> <n>": file "journal", "database" or "config" (sync_config.json), call
// "write", "sync" or "rename", n the number of that call on that file (from 1). With
// REDADORO_KILL_AFTER=<name>, calls count only after a rename from or onto a file of that name. It
// says "kill point reached" on its error output just before.

#undef _FORTIFY_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {
// What a descriptor or path was opened as; other is never counted, and a kill point with an
// unknown file word parses to other and so never fires.
enum class Kind : char
{
    other,
    journal,
    database,
    config,
};

// An unknown call word parses as write.
enum class Call : char
{
    write,
    sync,
    rename,
};

// Parsed once from the environment; calls count from 1, so a number of 0 or below never matches.
struct KillPoint
{
    Kind kind = Kind::other;
    Call call = Call::write;
    int number = 0;
    // "/<name>" of REDADORO_KILL_AFTER, or empty.
    char after[64] = {};
};

// Descriptors at or above this are not tracked, so their writes and syncs are never counted.
constexpr int kMaxDescriptors = 65536;
// Kind of each open descriptor, set at open and reset to other at close; atomic because any thread
// may open, write or close.
std::atomic<Kind> kinds[kMaxDescriptors];
// One count shared by every matching call, whatever descriptor it goes through.
std::atomic<int> calls{0};
// False until the rename named by REDADORO_KILL_AFTER is seen; with no such name it becomes true
// as soon as the kill point is read.
std::atomic<bool> armed{false};

KillPoint readKillPoint()
{
    KillPoint point;
    const char* text = std::getenv("REDADORO_KILL_AT");
    if (!text)
        return point;
    char file[16] = {};
    char call[16] = {};
    // All three fields are needed; otherwise the point stays of kind other and nothing is counted.
    if (std::sscanf(text, "%15s %15s %d", file, call, &point.number) != 3)
        return point;
    point.kind = std::strcmp(file, "journal") == 0    ? Kind::journal
                 : std::strcmp(file, "database") == 0 ? Kind::database
                 : std::strcmp(file, "config") == 0   ? Kind::config
                                                      : Kind::other;
    point.call = std::strcmp(call, "sync") == 0     ? Call::sync
                 : std::strcmp(call, "rename") == 0 ? Call::rename
                                                    : Call::write;
    // Example: REDADORO_KILL_AFTER=zeravoze.db gives after "/zeravoze.db", so armed starts false.
    if (const char* after = std::getenv("REDADORO_KILL_AFTER"))
        std::snprintf(point.after, sizeof point.after, "/%s", after);
    armed = point.after[0] == '\0';
    return point;
}

const KillPoint& killPoint()
{
    // Read on the first wrapped call that reaches it, which also sets armed for the first time.
    static const KillPoint point = readKillPoint();
    return point;
}

bool endsWith(const char* text, const char* suffix)
{
    const size_t length = std::strlen(text);
    const size_t suffixLength = std::strlen(suffix);
    // The length check keeps the pointer arithmetic inside text.
    return length >= suffixLength && std::strcmp(text + length - suffixLength, suffix) == 0;
}

Kind kindOf(const char* path)
{
    // The leading slash makes only that exact file name match, not a longer name ending in it.
    return endsWith(path, "/zeravoze.db-journal") ? Kind::journal
           : endsWith(path, "/zeravoze.db")       ? Kind::database
           : endsWith(path, "/sync_config.json")  ? Kind::config
                                                  : Kind::other;
}

void opened(int fd, const char* path)
{
    // Failed opens (fd -1) and null paths leave the table as it was.
    if (fd < 0 || fd >= kMaxDescriptors || !path)
        return;
    kinds[fd] = kindOf(path);
}

void count(Kind kind, Call call)
{
    const KillPoint& point = killPoint();
    if (point.kind == Kind::other || kind != point.kind || point.call != call || !armed)
        return;
    // Example: "journal write 3" kills at the third write to the journal once armed; that write
    // itself never runs.
    if (++calls == point.number) {
        static const char kLine[] = "kill point reached\n";
        // A raw system call, so the message does not pass back through the write wrapper below.
        syscall(SYS_write, 2, kLine, sizeof kLine - 1);
        kill(getpid(), SIGKILL);
    }
}

void reached(int fd, bool sync)
{
    if (fd >= 0 && fd < kMaxDescriptors)
        count(kinds[fd], sync ? Call::sync : Call::write);
}

void renaming(const char* from, const char* to)
{
    if (!from || !to)
        return;
    // Counted before arming, so the rename that arms the point is not itself counted.
    count(kindOf(to), Call::rename);
    const char* after = killPoint().after;
    if (after[0] != '\0' && (endsWith(from, after) || endsWith(to, after)))
        armed = true;
}

template <typename Function> Function next(const char* name)
{
    // RTLD_NEXT finds the definition that follows this library, normally the C library's; each
    // wrapper looks it up once into a static.
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

mode_t modeArgument(int flags, va_list arguments)
{
    // The mode argument exists only with O_CREAT or O_TMPFILE; O_TMPFILE shares bits with
    // O_DIRECTORY, hence the full-mask compare.
    return (flags & O_CREAT) || (flags & O_TMPFILE) == O_TMPFILE ? mode_t(va_arg(arguments, int)) : 0;
}
} // namespace

extern "C" {
int open(const char* path, int flags, ...)
{
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = modeArgument(flags, arguments);
    va_end(arguments);
    static const auto real = next<int (*)(const char*, int, ...)>("open");
    const int fd = real(path, flags, mode);
    opened(fd, path);
    return fd;
}

int open64(const char* path, int flags, ...)
{
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = modeArgument(flags, arguments);
    va_end(arguments);
    static const auto real = next<int (*)(const char*, int, ...)>("open64");
    const int fd = real(path, flags, mode);
    opened(fd, path);
    return fd;
}

int close(int fd)
{
    // Reset before the real close, so a number later reused by a descriptor that does not come
    // through open is not taken for the old file.
    if (fd >= 0 && fd < kMaxDescriptors)
        kinds[fd] = Kind::other;
    static const auto real = next<int (*)(int)>("close");
    return real(fd);
}

ssize_t write(int fd, const void* data, size_t length)
{
    // Counted before the real call, so a kill leaves nothing of this write on disk.
    reached(fd, false);
    static const auto real = next<ssize_t (*)(int, const void*, size_t)>("write");
    return real(fd, data, length);
}

ssize_t pwrite(int fd, const void* data, size_t length, off_t offset)
{
    reached(fd, false);
    static const auto real = next<ssize_t (*)(int, const void*, size_t, off_t)>("pwrite");
    return real(fd, data, length, offset);
}

ssize_t pwrite64(int fd, const void* data, size_t length, off64_t offset)
{
    reached(fd, false);
    static const auto real = next<ssize_t (*)(int, const void*, size_t, off64_t)>("pwrite64");
    return real(fd, data, length, offset);
}

int rename(const char* from, const char* to)
{
    renaming(from, to);
    static const auto real = next<int (*)(const char*, const char*)>("rename");
    return real(from, to);
}

int fsync(int fd)
{
    // fsync and fdatasync both count as the call sync.
    reached(fd, true);
    static const auto real = next<int (*)(int)>("fsync");
    return real(fd);
}

int fdatasync(int fd)
{
    reached(fd, true);
    static const auto real = next<int (*)(int)>("fdatasync");
    return real(fd);
}
}
