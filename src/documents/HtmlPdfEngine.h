#pragma once
// The HTML engine behind HtmlPdfRenderer: Qt WebEngine, built as a plugin of ours that is loaded with the
// first PDF. Linking the engine into the application would make every start map and relocate its
// libraries, although most runs never print an invoice.

#include <QByteArray>
#include <QString>
#include <QtPlugin>

#include <chrono>
#include <functional>
#include <optional>

class HtmlPdfEngine
{
public:
    // Where the engine's diagnostic lines go: the application's own line printer.
    using LogLine = std::function<void(const QString&)>;

    virtual ~HtmlPdfEngine() = default;

    // The PDF of every page the document needs, or none when the page fails to load or print. Main
    // thread only: it runs the event loop in short slices while the engine works.
    virtual std::optional<QByteArray>
    generatePDFFromHTML(const QString& html, std::chrono::milliseconds settlePause, const LogLine& log) = 0;
};

#define HtmlPdfEngine_iid "cz.redadoro.HtmlPdfEngine/1"
Q_DECLARE_INTERFACE(HtmlPdfEngine, HtmlPdfEngine_iid)
