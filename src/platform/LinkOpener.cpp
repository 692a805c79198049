/*
 * Opens links through an installable LinkOpener; instance returns the installed one or a static
 * XdgLinkOpener. XdgLinkOpener runs a desktop program with the encoded link and reports an empty
 * text on success or a message on failure. ScriptedLinkOpener installs itself for its lifetime,
 * records each link and answers later with a failure set beforehand.
 */
#include "LinkOpener.h"

#include "DesktopProgram.h"

#include <QCoreApplication>
#include <QPointer>

namespace {
platform::LinkOpener* installedOpener = nullptr;
} // namespace

namespace platform {
LinkOpener::~LinkOpener() = default;

LinkOpener& LinkOpener::instance()
{
    if (installedOpener)
        return *installedOpener;
    static XdgLinkOpener xdg;
    return xdg;
}

LinkOpener* LinkOpener::install(LinkOpener* opener)
{
    LinkOpener* previous = installedOpener;
    installedOpener = opener;
    return previous;
}

XdgLinkOpener::XdgLinkOpener(QString program) : m_program(std::move(program)) {}

void XdgLinkOpener::open(const QUrl& link, QObject* context, Done done)
{
    // Captured by value into the callback, so the callback does not refer back to this opener.
    const QString program = m_program;
    // The encoded form: one argument that xdg-open cannot take for an option or a file name.
    runDesktopProgram(
        program, {QString::fromLatin1(link.toEncoded())}, context,
        [program, done](const DesktopProgramEnd& end) {
            // A null callback means nobody wants the answer; the program still runs.
            if (!done)
                return;
            switch (end.kind) {
            case DesktopProgramEnd::Kind::failedToStart:
                done(QStringLiteral("program %1 nelze spustit").arg(program));
                break;
            case DesktopProgramEnd::Kind::crashed:
                done(QStringLiteral("program %1 neočekávaně skončil").arg(program));
                break;
            case DesktopProgramEnd::Kind::exited:
                // Only exit code 0 counts as success and gives an empty text. Any other code, like
                // a start failure or a crash, gives a message naming the program.
                done(end.exitCode == 0
                         ? QString()
                         : QStringLiteral("%1 skončil s kódem %2").arg(program).arg(end.exitCode));
                break;
            }
        });
}

// Restores the previous opener in the destructor, so nested scripted openers must be destroyed in
// reverse order of creation.
ScriptedLinkOpener::ScriptedLinkOpener() : m_previous(LinkOpener::install(this)) {}

ScriptedLinkOpener::~ScriptedLinkOpener()
{
    LinkOpener::install(m_previous);
}

void ScriptedLinkOpener::open(const QUrl& link, QObject* context, Done done)
{
    m_links.append(link);
    // A set failure applies to the next open only; later calls succeed unless it is set again.
    const QString failure = m_nextFailure;
    m_nextFailure.clear();
    // Answers later, as the real opener does.
    const QPointer<QObject> guard(context);
    QMetaObject::invokeMethod(
        context ? context : QCoreApplication::instance(),
        [guard, hadContext = context != nullptr, done, failure] {
            // With a context, done runs only if that object still exists; without one, done always
            // runs.
            if ((guard || !hadContext) && done)
                done(failure);
        },
        Qt::QueuedConnection);
}
} // namespace platform
