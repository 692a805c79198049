/*
 * Asks the desktop Secret Service over the session D-Bus whether the default collection, or any
 * item carrying the given attributes, is locked, and on request has it unlocked. inspect runs the
 * whole exchange: it reads the "default" alias, asks that collection's Locked property, searches
 * for the items, and only when unlocking calls Unlock and lets runPrompt show the service's
 * prompt. runPrompt blocks in a local event loop until the prompt's Completed signal or the
 * timeout, after which inspect asks once more without unlocking. Every call blocks for up to ten
 * seconds, and errors that mean no reachable service become NoService rather than Failed.
 */
#include "SecretServiceLock.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QDBusVariant>
#include <QEventLoop>
#include <QTimer>

namespace {
const QString kService = QStringLiteral("org.freedesktop.secrets");
const QString kServicePath = QStringLiteral("/org/freedesktop/secrets");
const QString kServiceInterface = QStringLiteral("org.freedesktop.Secret.Service");
const QString kCollectionInterface = QStringLiteral("org.freedesktop.Secret.Collection");
const QString kPromptInterface = QStringLiteral("org.freedesktop.Secret.Prompt");
const QString kPropertiesInterface = QStringLiteral("org.freedesktop.DBus.Properties");
const QString kNoObject = QStringLiteral("/");
// A call that is not a prompt is answered at once by a working service.
constexpr int kCallTimeoutMs = 10000;

using Outcome = SecretServiceLock::Outcome;
using State = SecretServiceLock::State;

// A timed-out call gives NoReply, so a service that hangs is judged missing, just like one that is
// absent.
bool isMissingService(const QDBusError& error)
{
    return error.type() == QDBusError::ServiceUnknown || error.type() == QDBusError::NoReply ||
           error.type() == QDBusError::Disconnected || error.type() == QDBusError::NoServer;
}

// NoService keeps the bare bus message; any other error becomes Failed, with the "Secret Service:
// " prefix so the user can tell where it came from.
Outcome failure(const QDBusError& error)
{
    if (isMissingService(error))
        return {State::NoService, error.message()};
    return {State::Failed, QStringLiteral("Secret Service: %1").arg(error.message())};
}

// The reply's array of object paths may still be marshalled as a QDBusArgument or may already be
// converted; each form needs its own extraction. Anything unreadable yields an empty list.
QList<QDBusObjectPath> pathList(const QVariant& value)
{
    QList<QDBusObjectPath> paths;
    if (value.canConvert<QDBusArgument>())
        value.value<QDBusArgument>() >> paths;
    else
        paths = qdbus_cast<QList<QDBusObjectPath>>(value);
    return paths;
}

// QDBus::Block waits without running the event loop. A call that times out or fails comes back as
// an ErrorMessage rather than throwing, and every caller checks for that.
QDBusMessage call(const QString& path, const QString& interface, const QString& method,
                  const QVariantList& arguments)
{
    QDBusMessage message = QDBusMessage::createMethodCall(kService, path, interface, method);
    message.setArguments(arguments);
    return QDBusConnection::sessionBus().call(message, QDBus::Block, kCallTimeoutMs);
}

// Receives the prompt's Completed signal.
class PromptWaiter : public QObject
{
    Q_OBJECT
public:
    // Set only by the Completed signal, so runPrompt can tell a real answer from the timer running
    // out.
    bool completed = false;
    // Starts as true so that a prompt that never answers is never read as approval.
    bool dismissed = true;
    QEventLoop loop;

public slots:
    // The prompt's result value is ignored: inspect reads the lock state from the service
    // afterwards.
    void onCompleted(bool wasDismissed, const QDBusVariant&)
    {
        completed = true;
        dismissed = wasDismissed;
        loop.quit();
    }
};

// Shows the service's prompt and waits for the user's answer; true when it was not dismissed.
bool runPrompt(const QString& promptPath, std::chrono::milliseconds timeout)
{
    // The signal is connected before Prompt is called, so an answer sent right after the call's
    // reply cannot be missed.
    PromptWaiter waiter;
    QDBusConnection bus = QDBusConnection::sessionBus();
    bus.connect(kService, promptPath, kPromptInterface, QStringLiteral("Completed"), &waiter,
                SLOT(onCompleted(bool, QDBusVariant)));
    // No window of ours to attach the prompt to: the service shows it on its own.
    const QDBusMessage shown = call(promptPath, kPromptInterface, QStringLiteral("Prompt"), {QString()});
    // A prompt that could not be shown counts as not confirmed; the connection is dropped first so
    // no late signal reaches the waiter.
    if (shown.type() == QDBusMessage::ErrorMessage) {
        bus.disconnect(kService, promptPath, kPromptInterface, QStringLiteral("Completed"), &waiter,
                       SLOT(onCompleted(bool, QDBusVariant)));
        return false;
    }
    // The wait is skipped when the answer has already arrived. The timer is a child of the loop,
    // so it goes away together with the waiter.
    if (!waiter.completed) {
        QTimer::singleShot(timeout, &waiter.loop, &QEventLoop::quit);
        waiter.loop.exec();
    }
    bus.disconnect(kService, promptPath, kPromptInterface, QStringLiteral("Completed"), &waiter,
                   SLOT(onCompleted(bool, QDBusVariant)));
    // On timeout the prompt is dismissed, so the service's dialog does not stay open with nobody
    // waiting for it.
    if (!waiter.completed)
        call(promptPath, kPromptInterface, QStringLiteral("Dismiss"), {});
    return waiter.completed && !waiter.dismissed;
}
} // namespace

// The string map has to be registered as a D-Bus type before SearchItems can send m_attributes as
// a string-to-string dictionary.
SecretServiceLock::SecretServiceLock(QMap<QString, QString> attributes,
                                     std::chrono::milliseconds promptTimeout)
    : m_attributes(std::move(attributes)), m_promptTimeout(promptTimeout)
{
    qDBusRegisterMetaType<QMap<QString, QString>>();
}

// Same check as check(), but locked objects are unlocked.
SecretServiceLock::Outcome SecretServiceLock::unlockForRead() const
{
    return inspect(true);
}

SecretServiceLock::Outcome SecretServiceLock::check() const
{
    return inspect(false);
}

// With unlock true, this recurses exactly once, with unlock false, to confirm the result.
SecretServiceLock::Outcome SecretServiceLock::inspect(bool unlock) const
{
    if (!QDBusConnection::sessionBus().isConnected())
        return {State::NoService, QStringLiteral("no session bus")};

    // The collection new items go to, and where the keyring library looks first.
    const QDBusMessage alias =
        call(kServicePath, kServiceInterface, QStringLiteral("ReadAlias"), {QStringLiteral("default")});
    if (alias.type() == QDBusMessage::ErrorMessage)
        return failure(QDBusError(alias));
    // An empty path, or "/", means no collection carries the alias, so only the items are checked.
    const QString collection = alias.arguments().value(0).value<QDBusObjectPath>().path();

    QList<QDBusObjectPath> locked;
    if (!collection.isEmpty() && collection != kNoObject) {
        const QDBusMessage property = call(collection, kPropertiesInterface, QStringLiteral("Get"),
                                           {kCollectionInterface, QStringLiteral("Locked")});
        if (property.type() == QDBusMessage::ErrorMessage)
            return failure(QDBusError(property));
        // Properties.Get answers with a variant wrapped inside a variant, so it has to be
        // unwrapped before toBool.
        if (property.arguments().value(0).value<QDBusVariant>().variant().toBool())
            locked << QDBusObjectPath(collection);
    }

    // Locked items are listed apart from the open ones: a locked one is never "no item".
    const QDBusMessage search = call(kServicePath, kServiceInterface, QStringLiteral("SearchItems"),
                                     {QVariant::fromValue(m_attributes)});
    if (search.type() == QDBusMessage::ErrorMessage)
        return failure(QDBusError(search));
    // SearchItems answers with two lists, open items then locked ones; only the second is kept.
    locked << pathList(search.arguments().value(1));

    // Nothing locked gives Unlocked, even when no item matched at all.
    if (locked.isEmpty())
        return {State::Unlocked, {}};
    const QString lockedText = QStringLiteral("klíčenka je zamčená");
    if (!unlock)
        return {State::Locked, lockedText};

    const QDBusMessage unlocked =
        call(kServicePath, kServiceInterface, QStringLiteral("Unlock"), {QVariant::fromValue(locked)});
    if (unlocked.type() == QDBusMessage::ErrorMessage)
        return failure(QDBusError(unlocked));
    // The second reply value is the prompt's path; "/" means the service unlocked without asking.
    const QString prompt = unlocked.arguments().value(1).value<QDBusObjectPath>().path();
    if (!prompt.isEmpty() && prompt != kNoObject && !runPrompt(prompt, m_promptTimeout))
        return {State::Locked, lockedText + QStringLiteral(" a odemčení nebylo potvrzeno")};
    // Whatever the prompt said, only the service's own state counts.
    const Outcome after = inspect(false);
    // A state that is still Locked gets the plain text back; NoService, Failed and Unlocked pass
    // through unchanged.
    return after.state == State::Locked ? Outcome{State::Locked, lockedText} : after;
}

#include "SecretServiceLock.moc"
