/*
 * Decides whether a draft may name its recipient, picks the composer in use and runs it. An
 * installed composer replaces the XdgMailComposer that instance() builds on first use.
 * XdgMailComposer turns a draft into an xdg-email argument list and maps how the program ended
 * onto a MailResult carrying a Czech sentence. ScriptedMailComposer installs itself for its
 * lifetime, records each draft and always answers through the event loop, never inside compose.
 */
#include "MailComposer.h"

#include "DesktopProgram.h"

#include <QCoreApplication>
#include <QPointer>

namespace {
// Null means the built-in XdgMailComposer is used; changed only through install().
platform::MailComposer* installedComposer = nullptr;
// The longest address mail servers carry, and the longest local part.
constexpr qsizetype kMaxAddressLength = 254;
constexpr qsizetype kMaxLocalPartLength = 64;

bool isLetterOrDigit(uint c)
{
    return QChar::isLetter(char32_t(c)) || QChar::isDigit(char32_t(c));
}
} // namespace

namespace platform {
MailComposer::~MailComposer() = default;

bool MailComposer::isPlainAddress(const QString& address)
{
    if (address.size() > kMaxAddressLength)
        return false;
    // The first "@" splits the address: at 0 means an empty local part, at above 64 a local part
    // that is too long, and an "@" in the last place an empty domain.
    const qsizetype at = address.indexOf(QLatin1Char('@'));
    if (at <= 0 || at > kMaxLocalPartLength || at == address.size() - 1)
        return false;
    // Compared by code point, so a letter outside the basic plane is checked as one character
    // rather than as two surrogate halves.
    const QList<uint> local = QStringView(address).left(at).toUcs4();
    if (local.constFirst() == '-')
        return false;
    for (const uint c : local) {
        if (!isLetterOrDigit(c) && c != '.' && c != '_' && c != '+' && c != '-')
            return false;
    }
    bool labelEmpty = true;
    for (const uint c : QStringView(address).mid(at + 1).toUcs4()) {
        if (c == '.') {
            if (labelEmpty)
                return false;
            labelEmpty = true;
        } else if (isLetterOrDigit(c) || c == '-') {
            labelEmpty = false;
        } else {
            return false; // a second "@" among them
        }
    }
    return !labelEmpty;
}

MailComposer& MailComposer::instance()
{
    if (installedComposer)
        return *installedComposer;
    // Built on first use when nothing is installed, and kept for the rest of the process.
    static XdgMailComposer xdg;
    return xdg;
}

MailComposer* MailComposer::install(MailComposer* composer)
{
    // No stack is kept: ScriptedMailComposer stores the returned value and restores it, so nested
    // composers must end in the reverse order of their creation.
    MailComposer* previous = installedComposer;
    installedComposer = composer;
    return previous;
}

XdgMailComposer::XdgMailComposer(QString program) : m_program(std::move(program)) {}

QStringList XdgMailComposer::arguments(const MailDraft& draft)
{
    QStringList args{QStringLiteral("--subject"), draft.subject, QStringLiteral("--body"), draft.body};
    if (!draft.attachmentPath.isEmpty())
        args << QStringLiteral("--attach") << draft.attachmentPath;
    // Otherwise no recipient is passed, and the user types it in the mail program.
    if (isPlainAddress(draft.address))
        args << draft.address;
    return args;
}

void XdgMailComposer::compose(const MailDraft& draft, QObject* context, Done done)
{
    // Copied into the callback so the callback does not refer to this composer once compose has
    // returned.
    const QString program = m_program;
    runDesktopProgram(program, arguments(draft), context, [program, done](const DesktopProgramEnd& end) {
        if (!done)
            return;
        switch (end.kind) {
        case DesktopProgramEnd::Kind::failedToStart:
            done({false, QStringLiteral("Program pro e-mail (%1) nelze spustit. Nainstalujte balíček "
                                        "xdg-utils.")
                             .arg(program)});
            break;
        case DesktopProgramEnd::Kind::crashed:
            done({false, QStringLiteral("Program pro e-mail (%1) neočekávaně skončil.").arg(program)});
            break;
        case DesktopProgramEnd::Kind::exited:
            // Only exit code zero counts as success; any other code is put into the error
            // sentence.
            if (end.exitCode == 0)
                done({true, {}});
            else
                done({false, QStringLiteral("E-mail se nepodařilo připravit: %1 skončil s kódem %2.")
                                 .arg(program)
                                 .arg(end.exitCode)});
            break;
        }
    });
}

ScriptedMailComposer::ScriptedMailComposer() : m_previous(MailComposer::install(this)) {}

ScriptedMailComposer::~ScriptedMailComposer()
{
    MailComposer::install(m_previous);
}

void ScriptedMailComposer::compose(const MailDraft& draft, QObject* context, Done done)
{
    m_drafts.append(draft);
    // Each scripted result serves one call only; it is taken here, and the next call answers
    // success unless scripted again.
    const MailResult result = m_nextResult;
    m_nextResult = {true, {}};
    // Answers later, as the real composer does, so callers cannot depend on a synchronous answer.
    const QPointer<QObject> guard(context);
    QMetaObject::invokeMethod(
        context ? context : QCoreApplication::instance(),
        [guard, hadContext = context != nullptr, done, result] {
            if ((guard || !hadContext) && done)
                done(result);
        },
        Qt::QueuedConnection);
}
} // namespace platform
