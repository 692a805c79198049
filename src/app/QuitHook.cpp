#include "QuitHook.h"

#include "Log.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <array>

#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {
// The self-pipe: the signal handler may only write a byte; the event loop reads it and quits.
std::array<int, 2> signalSockets{-1, -1};
constexpr std::array kQuitSignals{SIGTERM, SIGINT, SIGHUP};

void onQuitSignal(int signalNumber)
{
    const char byte = char(signalNumber);
    [[maybe_unused]] const ssize_t written = ::write(signalSockets[0], &byte, 1);
}
} // namespace

QuitHook::QuitHook(std::function<void()> action, QObject* parent)
    : QObject(parent), m_action(std::move(action))
{
    connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this, &QuitHook::runOnce);
}

QuitHook::~QuitHook()
{
    if (m_notifier) {
        for (int signalNumber : kQuitSignals)
            std::signal(signalNumber, SIG_DFL);
        ::close(signalSockets[0]);
        ::close(signalSockets[1]);
        signalSockets = {-1, -1};
    }
}

bool QuitHook::handleTerminationSignals()
{
    if (m_notifier || signalSockets[0] != -1)
        return false;
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, signalSockets.data()) != 0) {
        redadoro::printLine(QStringLiteral("⚠️ Signály ukončení nelze zachytit"));
        return false;
    }
    ::fcntl(signalSockets[0], F_SETFL, O_NONBLOCK);
    m_notifier = new QSocketNotifier(signalSockets[1], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &QuitHook::readSignal);
    struct sigaction handler = {};
    handler.sa_handler = onQuitSignal;
    sigemptyset(&handler.sa_mask);
    handler.sa_flags = SA_RESTART;
    for (int signalNumber : kQuitSignals)
        ::sigaction(signalNumber, &handler, nullptr);
    return true;
}

void QuitHook::readSignal()
{
    char byte = 0;
    [[maybe_unused]] const ssize_t got = ::read(signalSockets[1], &byte, 1);
    // A quit under way finishes its work first: another signal (a logout sends more than one, Ctrl+C is
    // pressed twice) would end the local loops that work waits in, the keyring's answer among them, and
    // the database would stay unencrypted.
    if (m_hasRun)
        return;
    // exit(), not quit(): quit() first asks every window to close, and a window may refuse (the invoice
    // sheet does while it makes a PDF), which would drop the signal. A signal ends the loops at once,
    // nested ones included; the quit hook then runs as for any other end.
    QCoreApplication::exit(0);
}

void QuitHook::runOnce()
{
    if (m_hasRun)
        return;
    m_hasRun = true;
    if (m_action)
        m_action();
}
