#pragma once
// The invoice's HTML printed to A4 PDF by Qt WebEngine, on a page that runs no JavaScript and may load
// nothing but its own inline images. Built as a plugin that the application loads with its first PDF;
// the engine itself starts with the first document.

#include "HtmlPdfEngine.h"

#include <QObject>

class WebEnginePdfEngine : public QObject, public HtmlPdfEngine
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID HtmlPdfEngine_iid)
    Q_INTERFACES(HtmlPdfEngine)

public:
    std::optional<QByteArray> generatePDFFromHTML(const QString& html, std::chrono::milliseconds settlePause,
                                                  const LogLine& log) override;
};
