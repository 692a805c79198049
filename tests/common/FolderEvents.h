#pragma once
// The names that appear in a folder while a test watches it, in order, as the kernel reports them:
// "new <name>" for a file created or linked there, "renamed <name>" for one renamed to that name.

#include <QFile>
#include <QString>
#include <QStringList>

#include <sys/inotify.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace redadoro::test {
class FolderEvents
{
public:
    explicit FolderEvents(const QString& folder) : m_fd(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        if (m_fd >= 0)
            m_watching = ::inotify_add_watch(m_fd, QFile::encodeName(folder).constData(),
                                             IN_CREATE | IN_MOVED_TO) >= 0;
    }
    ~FolderEvents()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    FolderEvents(const FolderEvents&) = delete;
    FolderEvents& operator=(const FolderEvents&) = delete;

    bool isWatching() const { return m_watching; }

    // What appeared since the watch began or since the last call.
    QStringList take()
    {
        QStringList events;
        alignas(inotify_event) char buffer[4096];
        for (;;) {
            const ssize_t got = ::read(m_fd, buffer, sizeof buffer);
            if (got <= 0)
                break;
            for (ssize_t offset = 0; offset < got;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + offset);
                if (event->len > 0)
                    events << QStringLiteral("%1 %2").arg(
                        event->mask & IN_MOVED_TO ? QStringLiteral("renamed") : QStringLiteral("new"),
                        QFile::decodeName(event->name));
                offset += ssize_t(sizeof(inotify_event) + event->len);
            }
        }
        return events;
    }

private:
    int m_fd;
    bool m_watching = false;
};
} // namespace redadoro::test
