#include "MailComposer.h"

#include <QCoreApplication>
#include <QPointer>
#include <QProcess>

namespace {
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
    const qsizetype at = address.indexOf(QLatin1Char('@'));
    if (at <= 0 || at > kMaxLocalPartLength || at == address.size() - 1)
        return false;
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
    static XdgMailComposer xdg;
    return xdg;
}

MailComposer* MailComposer::install(MailComposer* composer)
{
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
    if (isPlainAddress(draft.address))
        args << draft.address;
    return args;
}

void XdgMailComposer::compose(const MailDraft& draft, QObject* context, Done done)
{
    // The process is not a child of context: closing the screen must not kill the user's mail program.
    auto* process = new QProcess;
    process->setProgram(m_program);
    process->setArguments(arguments(draft));
    process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process->setStandardOutputFile(QProcess::nullDevice());
    const QPointer<QObject> guard(context);
    const bool hadContext = context != nullptr;
    auto finish = [process, guard, hadContext, done](const MailResult& result) {
        process->disconnect();
        process->deleteLater();
        if ((guard || !hadContext) && done)
            done(result);
    };
    const QString program = m_program;
    QObject::connect(
        process, &QProcess::errorOccurred, process, [finish, program](QProcess::ProcessError error) {
            if (error == QProcess::FailedToStart) {
                finish({false, QStringLiteral("Program pro e-mail (%1) nelze spustit. Nainstalujte balíček "
                                              "xdg-utils.")
                                   .arg(program)});
            } else if (error == QProcess::Crashed) {
                finish({false, QStringLiteral("Program pro e-mail (%1) neočekávaně skončil.").arg(program)});
            }
        });
    QObject::connect(
        process, &QProcess::finished, process, [finish, program](int exitCode, QProcess::ExitStatus status) {
            if (status != QProcess::NormalExit)
                return; // a crash is reported through errorOccurred
            if (exitCode == 0) {
                finish({true, {}});
            } else {
                finish({false, QStringLiteral("E-mail se nepodařilo připravit: %1 skončil s kódem %2.")
                                   .arg(program)
                                   .arg(exitCode)});
            }
        });
    process->start();
}

ScriptedMailComposer::ScriptedMailComposer() : m_previous(MailComposer::install(this)) {}

ScriptedMailComposer::~ScriptedMailComposer()
{
    MailComposer::install(m_previous);
}

void ScriptedMailComposer::compose(const MailDraft& draft, QObject* context, Done done)
{
    m_drafts.append(draft);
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
