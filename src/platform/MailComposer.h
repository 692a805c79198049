#pragma once
// Opens the user's e-mail program with a new message that carries a subject, a body and one
// attached file. The real composer runs xdg-email with an argument list (never a shell); tests
// install ScriptedMailComposer.

#include <QList>
#include <QObject>
#include <QString>

#include <functional>

namespace platform {
struct MailDraft
{
    QString subject;
    QString body;
    QString attachmentPath;
    // Used only when it is one plain address (see isPlainAddress); otherwise the user types it.
    QString address;
};

struct MailResult
{
    bool ok = false;
    // A Czech sentence for the user when ok is false.
    QString error;
};

class MailComposer
{
public:
    using Done = std::function<void(const MailResult&)>;

    virtual ~MailComposer();
    // Starts the composer and returns at once; done runs later on context's thread, unless context is
    // gone by then.
    virtual void compose(const MailDraft& draft, QObject* context, Done done) = 0;

    // One plain address: a local part of letters, digits and . _ + - (not starting with "-"), one "@",
    // and a domain of dot-separated, non-empty labels of letters, digits and "-"; letters beyond ASCII
    // count as letters. Nothing else: xdg-email hands some mail programs the whole draft as one
    // quoted compose argument with backslash escapes decoded, so a quote, a backslash, a comma, a
    // space or a percent sign in the address could add recipients or attachments there.
    static bool isPlainAddress(const QString& address);

    static MailComposer& instance();
    static MailComposer* install(MailComposer* composer);
};

// xdg-email --subject S --body B --attach FILE [ADDRESS].
class XdgMailComposer : public MailComposer
{
public:
    explicit XdgMailComposer(QString program = QStringLiteral("xdg-email"));
    void compose(const MailDraft& draft, QObject* context, Done done) override;
    // The argument list given to the program.
    static QStringList arguments(const MailDraft& draft);

private:
    QString m_program;
};

// Records the drafts for a test and answers with a scripted result (success by default).
class ScriptedMailComposer : public MailComposer
{
public:
    ScriptedMailComposer();
    ~ScriptedMailComposer() override;
    ScriptedMailComposer(const ScriptedMailComposer&) = delete;
    ScriptedMailComposer& operator=(const ScriptedMailComposer&) = delete;

    void compose(const MailDraft& draft, QObject* context, Done done) override;
    void nextResultIs(const MailResult& result) { m_nextResult = result; }
    QList<MailDraft> drafts() const { return m_drafts; }

private:
    MailComposer* m_previous = nullptr;
    MailResult m_nextResult{true, {}};
    QList<MailDraft> m_drafts;
};
} // namespace platform
