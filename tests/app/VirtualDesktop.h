#pragma once
// A desktop of a test's own for the real application: a virtual X display of a given size with the
// accessibility bus on it and, when asked, a D-Bus session with an unlocked keyring of its own (else the
// session of the test run, which scripts/test makes private). environment() is what the application and
// a screen reader's steps (atspi-steps.py) run in. Needs Xvfb, dbus-daemon, gnome-keyring and at-spi2-core
// (scripts/install-deps). Everything it started ends with it.

#include "BackgroundProgram.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSize>
#include <QString>
#include <QTest>

namespace redadoro::test {
class VirtualDesktop
{
public:
    enum class Session
    {
        run,
        own
    };

    // Starts it; a failed start fails the running test (check QTest::currentTestFailed()). runtime is an
    // empty folder for the session's sockets, used only with a session of its own.
    void start(QSize screen, Session session, const QString& runtime = QString())
    {
        m_environment = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "AT_SPI_BUS_ADDRESS", "XDG_CURRENT_DESKTOP",
                                 "QT_QPA_PLATFORMTHEME", "QT_QPA_PLATFORM"})
            m_environment.remove(QString::fromLatin1(name));
        if (session == Session::own)
            startSession(runtime);
        if (QTest::currentTestFailed())
            return;

        // The display: Xvfb writes the number it took.
        const QString size = QStringLiteral("%1x%2x24").arg(screen.width()).arg(screen.height());
        QVERIFY(
            m_display.start(QStringLiteral("Xvfb"),
                            {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                             QStringLiteral("0"), size, QStringLiteral("-nolisten"), QStringLiteral("tcp")},
                            m_environment));
        const QByteArray display = m_display.firstLine();
        QVERIFY2(!display.isEmpty(), "Xvfb gave no display number");
        m_environment.insert(QStringLiteral("DISPLAY"), QStringLiteral(":") + QString::fromUtf8(display));

        // The accessibility bus, and the application on it whether or not a screen reader runs.
        QVERIFY(m_accessibility.start(QStringLiteral("/usr/libexec/at-spi-bus-launcher"),
                                      {QStringLiteral("--launch-immediately")}, m_environment));
        m_environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        m_environment.insert(QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"), QStringLiteral("1"));
        m_environment.insert(QStringLiteral("NO_AT_BRIDGE"), QStringLiteral("0"));
    }

    const QProcessEnvironment& environment() const { return m_environment; }

    void stop()
    {
        m_accessibility.stop();
        m_display.stop();
        m_bus.stop();
    }

    ~VirtualDesktop() { stop(); }

private:
    // A session bus of its own: its keyring item is this desktop's alone, whatever else runs meanwhile.
    void startSession(const QString& runtime)
    {
        for (const char* name : {"DBUS_SESSION_BUS_ADDRESS", "GNOME_KEYRING_CONTROL", "SSH_AUTH_SOCK"})
            m_environment.remove(QString::fromLatin1(name));
        QVERIFY(QDir().mkpath(runtime));
        QFile::setPermissions(runtime,
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        m_environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
        QVERIFY(m_bus.start(
            QStringLiteral("dbus-daemon"),
            {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address=1")},
            m_environment));
        const QByteArray address = m_bus.firstLine();
        QVERIFY2(!address.isEmpty(), "dbus-daemon gave no address");
        m_environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QString::fromUtf8(address));

        // The keyring, unlocked with an empty password read from its input. It leaves a daemon on the
        // bus, which ends with the bus.
        QProcess keyring;
        keyring.setProcessEnvironment(m_environment);
        keyring.start(QStringLiteral("gnome-keyring-daemon"),
                      {QStringLiteral("--unlock"), QStringLiteral("--components=secrets")});
        QVERIFY(keyring.waitForStarted(BackgroundProgram::kStartMs));
        keyring.write("\n");
        keyring.closeWriteChannel();
        QVERIFY(keyring.waitForFinished(BackgroundProgram::kStartMs));
        QCOMPARE(keyring.exitCode(), 0);
    }

    QProcessEnvironment m_environment;
    BackgroundProgram m_bus;
    BackgroundProgram m_display;
    BackgroundProgram m_accessibility;
};
} // namespace redadoro::test
