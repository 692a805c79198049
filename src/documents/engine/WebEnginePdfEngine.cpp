#include "WebEnginePdfEngine.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPointer>
#include <QScopeGuard>
#include <QTimer>
#include <QUrl>
#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestInfo>
#include <QWebEngineUrlRequestInterceptor>

#include <memory>

using namespace std::chrono_literals;

namespace {
constexpr auto kSlice = 100ms;
constexpr int kLoadSlices = 300;
constexpr int kProgressEverySlices = 30;
constexpr int kPrintSlices = 200;
constexpr double kSliceSeconds = 0.1;
// The engine prints with the margins of the page layout and not those of the document's @page rule,
// so the layout carries the same 15 mm.
constexpr double kPageMarginMillimetres = 15.0;
const QString kNoPrintData = QStringLiteral("tisk nevrátil žádná data");

// The invoice is self-contained: its one image is an inline data: URL. Anything else the page asks for
// (a link smuggled in through a record, a font, a tracking pixel) is refused.
class InlineOnlyInterceptor : public QWebEngineUrlRequestInterceptor
{
public:
    using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;

    void interceptRequest(QWebEngineUrlRequestInfo& info) override
    {
        if (info.requestUrl().scheme() != QLatin1String("data"))
            info.block(true);
    }
};

// Runs the event loop in bounded slices; a slice ends early when the awaited event has come.
class EventLoopSlices
{
public:
    EventLoopSlices()
    {
        m_timer.setSingleShot(true);
        QObject::connect(&m_timer, &QTimer::timeout, &m_loop, &QEventLoop::quit);
    }

    void runSlice()
    {
        if (m_woken) {
            m_woken = false;
            return;
        }
        m_timer.start(kSlice);
        m_ended |= m_loop.exec() < 0;
        m_timer.stop();
        m_woken = false;
    }

    // True once the application has ended its event loops (a quit signal): no loop runs any more, so
    // the engine can no longer answer.
    bool applicationEnded() const { return m_ended; }

    // The whole duration, whatever happens meanwhile.
    void runFor(std::chrono::milliseconds duration)
    {
        const QDeadlineTimer deadline(duration);
        while (!deadline.hasExpired()) {
            m_timer.start(std::max<qint64>(1, deadline.remainingTime()));
            m_ended |= m_loop.exec() < 0;
            m_timer.stop();
            if (m_ended)
                break;
        }
        m_woken = false;
    }

    void wake()
    {
        m_woken = true;
        m_loop.quit();
    }

private:
    QEventLoop m_loop;
    QTimer m_timer;
    bool m_woken = false;
    bool m_ended = false;
};

struct PrintState
{
    bool done = false;
    std::optional<QByteArray> bytes;
    EventLoopSlices* slices = nullptr;
};

QString boolText(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

// One private, memory-only profile for every invoice: nothing is written to the user's folders and the
// engine stays up between documents, so only the first one pays for starting it.
QWebEngineProfile* invoiceProfile()
{
    static QPointer<QWebEngineProfile> profile;
    if (!profile) {
        profile = new QWebEngineProfile(QCoreApplication::instance());
        profile->setHttpCacheType(QWebEngineProfile::MemoryHttpCache);
        profile->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
        profile->setUrlRequestInterceptor(new InlineOnlyInterceptor(profile));
    }
    return profile;
}

void lockDown(QWebEngineSettings* settings)
{
    settings->setAttribute(QWebEngineSettings::JavascriptEnabled, false);
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
    settings->setAttribute(QWebEngineSettings::PluginsEnabled, false);
    settings->setAttribute(QWebEngineSettings::AutoLoadImages, true);
}
} // namespace

std::optional<QByteArray> WebEnginePdfEngine::generatePDFFromHTML(const QString& html,
                                                                  std::chrono::milliseconds settlePause,
                                                                  const LogLine& log)
{
    log(QStringLiteral("📄 Vytvářím WebView pro PDF generování..."));
    // Declared before the page, so that they outlive it should it report anything while it is destroyed.
    EventLoopSlices slices;
    bool loading = false;
    bool loaded = false;
    bool loadSucceeded = false;
    QString loadError;
    std::unique_ptr<QWebEnginePage> page = std::make_unique<QWebEnginePage>(invoiceProfile());
    // A page deleted while the engine still loads or prints it, with no event loop left to let the
    // engine finish, crashes the engine: when the application is ending, the page is left to the
    // process's end.
    const auto leaveToTheEnd = qScopeGuard([&] {
        if (!slices.applicationEnded())
            return;
        // Its handlers reach into this frame: they go first.
        page->disconnect();
        static_cast<void>(page.release());
    });
    lockDown(page->settings());

    QObject::connect(page.get(), &QWebEnginePage::loadStarted, [&] { loading = true; });
    QObject::connect(page.get(), &QWebEnginePage::loadingChanged, [&](const QWebEngineLoadingInfo& info) {
        if (info.status() == QWebEngineLoadingInfo::LoadFailedStatus && !info.errorString().isEmpty())
            loadError = info.errorString();
    });
    QObject::connect(page.get(), &QWebEnginePage::loadFinished, [&](bool ok) {
        loading = false;
        loaded = true;
        loadSucceeded = ok;
        if (ok) {
            log(QStringLiteral("📄 WebView didFinish navigation"));
        } else {
            if (loadError.isEmpty())
                loadError = QStringLiteral("stránku se nepodařilo načíst");
            log(QStringLiteral("❌ WebView didFail navigation: ") + loadError);
        }
        slices.wake();
    });

    log(QStringLiteral("📄 Načítám HTML do WebView..."));
    page->setHtml(html, QUrl());

    bool ready = false;
    int attempts = 0;
    while (!ready && attempts < kLoadSlices) {
        slices.runSlice();
        if (!loading && loaded) {
            // A page that failed to load would print blank; that is a failure, not an invoice.
            if (!loadSucceeded) {
                log(QStringLiteral("❌ PDF generování selhalo: ") + loadError);
                return std::nullopt;
            }
            log(QStringLiteral("📄 WebView načten, čekám na vykreslení..."));
            slices.runFor(settlePause);
            ready = true;
        }
        ++attempts;
        if (attempts % kProgressEverySlices == 0) {
            log(QStringLiteral("📄 Čekám na načtení... (%1/%2, isLoading: %3, delegate: %4)")
                    .arg(attempts)
                    .arg(kLoadSlices)
                    .arg(boolText(loading), boolText(loaded)));
        }
    }
    if (!ready) {
        log(QStringLiteral("❌ Timeout při načítání HTML (čekal jsem ") +
            QString::number(attempts * kSliceSeconds, 'f', 1) + QStringLiteral(" sekund)"));
        return std::nullopt;
    }

    log(QStringLiteral("📄 WebView načten, generuji PDF pomocí createPDF..."));
    // The engine may answer after a time-out, when this frame is gone; the state it writes outlives it.
    auto state = std::make_shared<PrintState>();
    state->slices = &slices;
    const QPageLayout a4(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                         QMarginsF(kPageMarginMillimetres, kPageMarginMillimetres, kPageMarginMillimetres,
                                   kPageMarginMillimetres),
                         QPageLayout::Millimeter);
    page->printToPdf(
        [state, log](const QByteArray& bytes) {
            if (bytes.isEmpty()) {
                // The engine reports a failed print only by returning no bytes: no message, no code.
                log(QStringLiteral("❌ Chyba při generování PDF: ") + kNoPrintData);
                log(QStringLiteral("❌ Error domain: QtWebEngine, code: 0"));
                state->bytes.reset();
            } else {
                log(QStringLiteral("✅ PDF úspěšně vygenerováno pomocí createPDF, velikost: ") +
                    QString::number(bytes.size()) + QStringLiteral(" bajtů"));
                state->bytes = bytes;
            }
            state->done = true;
            if (state->slices)
                state->slices->wake();
        },
        a4);

    for (int i = 0; i < kPrintSlices && !state->done; ++i)
        slices.runSlice();
    state->slices = nullptr;
    if (!state->done) {
        log(QStringLiteral("❌ Timeout při čekání na dokončení createPDF"));
        return std::nullopt;
    }
    if (!state->bytes)
        log(QStringLiteral("❌ PDF generování selhalo: ") + kNoPrintData);
    return state->bytes;
}
