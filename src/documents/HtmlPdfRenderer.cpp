#include "HtmlPdfRenderer.h"

#include "HtmlPdfEngine.h"
#include "Log.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPluginLoader>
#include <QStringList>

#include <unistd.h>

namespace {
void appendChromiumFlag(const QByteArray& flag)
{
    QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    if (flags.split(' ').contains(flag))
        return;
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags.isEmpty() ? flag : flags + ' ' + flag);
}

// Where the engine plugin lies: beside an installed executable first, then where this build put it (the
// build tree, from which scripts/run and the tests start the program).
QStringList engineLocations()
{
    const QString installed =
        QDir(QCoreApplication::applicationDirPath())
            .filePath(QStringLiteral(REDADORO_PDF_ENGINE_INSTALL_DIR "/" REDADORO_PDF_ENGINE_FILE));
    return {QDir::cleanPath(installed), QStringLiteral(REDADORO_PDF_ENGINE_BUILD_PATH)};
}

// The engine, loaded with the first PDF and kept for the rest of the run, as the engine keeps itself.
HtmlPdfEngine* loadEngine(QString* error)
{
    static HtmlPdfEngine* engine = nullptr;
    if (engine)
        return engine;
    QStringList problems;
    for (const QString& location : engineLocations()) {
        if (!QFileInfo::exists(location))
            continue;
        // Never unloaded: the engine's threads and its helper process outlive any one document.
        auto* loader = new QPluginLoader(location, QCoreApplication::instance());
        engine = qobject_cast<HtmlPdfEngine*>(loader->instance());
        if (engine)
            return engine;
        problems << loader->errorString();
        delete loader;
    }
    *error = problems.isEmpty() ? QStringLiteral("modul pro tvorbu PDF nebyl nalezen (%1)")
                                      .arg(engineLocations().join(QStringLiteral(", ")))
                                : QStringLiteral("modul pro tvorbu PDF nelze načíst: %1")
                                      .arg(problems.join(QStringLiteral("; ")));
    return nullptr;
}
} // namespace

HtmlPdfRenderer::HtmlPdfRenderer(std::chrono::milliseconds settlePause) : m_settlePause(settlePause) {}

void HtmlPdfRenderer::prepareEngineEnvironment()
{
    // Only root needs the sandbox off; a normal user keeps Chromium's sandbox.
    if (::geteuid() == 0)
        appendChromiumFlag("--no-sandbox");
    // Printing needs no GPU, and a machine without one (CI, a remote desktop) would otherwise spend
    // time probing for it and log errors.
    appendChromiumFlag("--disable-gpu");
}

std::optional<QByteArray> HtmlPdfRenderer::generatePDFFromHTML(const QString& html) const
{
    prepareEngineEnvironment();
    QString error;
    HtmlPdfEngine* engine = loadEngine(&error);
    if (!engine) {
        redadoro::printLine(QStringLiteral("❌ PDF generování selhalo: ") + error);
        return std::nullopt;
    }
    return engine->generatePDFFromHTML(html, m_settlePause,
                                       [](const QString& line) { redadoro::printLine(line); });
}
