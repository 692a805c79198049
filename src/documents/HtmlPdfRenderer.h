#pragma once
// Prints an HTML text to A4 PDF bytes with Qt WebEngine, on a page that runs no JavaScript and may load
// nothing but its own inline images. The engine starts with the first document, not with the application.

#include <QByteArray>
#include <QString>

#include <chrono>
#include <optional>

class HtmlPdfRenderer
{
public:
    // Time given to layout and painting after the page has loaded, before it is printed.
    static constexpr std::chrono::milliseconds kSettlePause{2000};

    explicit HtmlPdfRenderer(std::chrono::milliseconds settlePause = kSettlePause);

    // The PDF of every page the document needs, or none when the page fails to load or print.
    // Main thread only: it runs the event loop in short slices while the engine works.
    std::optional<QByteArray> generatePDFFromHTML(const QString& html) const;

    // Engine switches that must be in place before the engine starts: the Chromium sandbox cannot run
    // as root (CI), and without a GPU the compositor must not try to use one.
    static void prepareEngineEnvironment();

private:
    std::chrono::milliseconds m_settlePause;
};
