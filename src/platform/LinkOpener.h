#pragma once
// Hands a web or mailto link to the desktop's program for it (browser, e-mail program) and tells whether
// that worked, so that a link the desktop cannot open is told to the user. The real opener runs xdg-open
// and waits for its answer (Qt's own opening only starts it and never hears that it found no program);
// tests install ScriptedLinkOpener.

#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>

#include <functional>

namespace platform {
class LinkOpener
{
public:
    // failure: empty when the link was opened, otherwise a short Czech phrase saying why it was not
    // ("xdg-open skončil s kódem 3"), to be put into a sentence.
    using Done = std::function<void(const QString& failure)>;

    virtual ~LinkOpener();
    // Starts opening and returns at once; done runs later on context's thread, unless context is gone by
    // then.
    virtual void open(const QUrl& link, QObject* context, Done done) = 0;

    static LinkOpener& instance();
    // Makes opener the one in use (nullptr returns to xdg-open); returns the previous installation.
    static LinkOpener* install(LinkOpener* opener);
};

// xdg-open LINK.
class XdgLinkOpener : public LinkOpener
{
public:
    explicit XdgLinkOpener(QString program = QStringLiteral("xdg-open"));
    void open(const QUrl& link, QObject* context, Done done) override;

private:
    QString m_program;
};

// Records the links for a test and answers with a scripted failure (none by default).
class ScriptedLinkOpener : public LinkOpener
{
public:
    ScriptedLinkOpener();
    ~ScriptedLinkOpener() override;
    ScriptedLinkOpener(const ScriptedLinkOpener&) = delete;
    ScriptedLinkOpener& operator=(const ScriptedLinkOpener&) = delete;

    void open(const QUrl& link, QObject* context, Done done) override;
    void nextFailureIs(const QString& failure) { m_nextFailure = failure; }
    QList<QUrl> links() const { return m_links; }

private:
    LinkOpener* m_previous = nullptr;
    QString m_nextFailure;
    QList<QUrl> m_links;
};
} // namespace platform
