/*
 * Picks the notifications implementation in use and sends desktop notifications as a D-Bus Notify
 * call on the session bus. An installed implementation replaces the DesktopNotifications built on
 * first use. ScriptedNotifications installs itself while it lives, restores the previous one when
 * destroyed, and records title and body instead of sending them.
 */
#include "Notifications.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QVariantMap>

namespace {
platform::Notifications* installedNotifications = nullptr;
// Under the freedesktop notification specification, an expire timeout of -1 leaves the display
// time to the server.
constexpr int kServerDefaultTimeout = -1;
} // namespace

namespace platform {
Notifications::~Notifications() = default;

Notifications& Notifications::instance()
{
    if (installedNotifications)
        return *installedNotifications;
    static DesktopNotifications desktop;
    return desktop;
}

Notifications* Notifications::install(Notifications* notifications)
{
    Notifications* previous = installedNotifications;
    installedNotifications = notifications;
    return previous;
}

void DesktopNotifications::notify(const QString& title, const QString& body)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    // Without a session bus no notification is shown, and no error is raised.
    if (!bus.isConnected())
        return;
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("/org/freedesktop/Notifications"),
        QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("Notify"));
    // Arguments follow the order and types of Notify; replaces_id must be an unsigned 32-bit zero
    // to ask for a new notification rather than replacing one.
    call << QCoreApplication::applicationName() // app_name
         << 0u                                  // replaces_id
         << QString()                           // app_icon
         << title << body << QStringList()      // actions
         << QVariantMap()                       // hints
         << kServerDefaultTimeout;
    // Sent without waiting: with no server the error reply is simply never read.
    bus.send(call);
}

ScriptedNotifications::ScriptedNotifications() : m_previous(Notifications::install(this)) {}

ScriptedNotifications::~ScriptedNotifications()
{
    Notifications::install(m_previous);
}

void ScriptedNotifications::notify(const QString& title, const QString& body)
{
    m_shown.append({title, body});
}
} // namespace platform
