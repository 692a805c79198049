#pragma once
// Desktop notifications ("PDF vygenerováno") behind a small interface: the real one speaks to the
// desktop's notification server over D-Bus, tests install ScriptedNotifications to read them back.

#include <QList>
#include <QString>

namespace platform {
class Notifications
{
public:
    virtual ~Notifications();
    // Shows a notification; silently nothing when the desktop has no notification server.
    virtual void notify(const QString& title, const QString& body) = 0;

    static Notifications& instance();
    static Notifications* install(Notifications* notifications);
};

// The org.freedesktop.Notifications server of the session bus. The call does not wait for an answer.
class DesktopNotifications : public Notifications
{
public:
    void notify(const QString& title, const QString& body) override;
};

// Records the notifications for a test; installed while it lives.
class ScriptedNotifications : public Notifications
{
public:
    struct Shown
    {
        QString title;
        QString body;
    };

    ScriptedNotifications();
    ~ScriptedNotifications() override;
    ScriptedNotifications(const ScriptedNotifications&) = delete;
    ScriptedNotifications& operator=(const ScriptedNotifications&) = delete;

    void notify(const QString& title, const QString& body) override;
    QList<Shown> shown() const { return m_shown; }

private:
    Notifications* m_previous = nullptr;
    QList<Shown> m_shown;
};
} // namespace platform
