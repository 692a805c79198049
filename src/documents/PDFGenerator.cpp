/*
 * Builds the invoice's HTML with InvoiceHtmlBuilder and turns it into PDF bytes through
 * HtmlPdfRenderer, which runs only on the GUI thread. A call on the GUI thread renders directly. A
 * call from any other thread posts the rendering to the application object as a queued call, then
 * blocks for at most kOffThreadWait on the semaphore of a shared OffThreadResult. The result is
 * read under the mutex, so it is either fully written or still empty.
 */
#include "PDFGenerator.h"

#include "HtmlPdfRenderer.h"
#include "InvoiceHtmlBuilder.h"
#include "Log.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QMetaObject>
#include <QMutex>
#include <QSemaphore>
#include <QThread>

#include <memory>

using namespace std::chrono_literals;

namespace {
constexpr auto kOffThreadWait = 30s;

// Written by the GUI thread, read by the waiting thread; the two can meet when the wait times out
// just as the work finishes.
struct OffThreadResult
{
    QMutex mutex;
    std::optional<QByteArray> bytes;
    // Released once, by the queued call after it has stored bytes, and acquired only by the
    // waiting thread.
    QSemaphore finished;
};
} // namespace

PDFGenerator::PDFGenerator() : m_settlePause(HtmlPdfRenderer::kSettlePause) {}

PDFGenerator::PDFGenerator(std::chrono::milliseconds settlePause) : m_settlePause(settlePause) {}

void PDFGenerator::prepareApplication()
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    HtmlPdfRenderer::prepareEngineEnvironment();
}

std::optional<QByteArray> PDFGenerator::generateFakturaPDF(const Faktura& faktura, const Firma& firma,
                                                           const Klient& klient,
                                                           const QList<PolozkaFaktury>& polozky) const
{
    redadoro::printLine(QStringLiteral("📄 PDFGenerator: Začínám generování PDF pomocí NSPrintOperation"));
    redadoro::printLine(QStringLiteral("📄 Faktura: ") + faktura.cisloFaktury + QStringLiteral(", Položek: ") +
                        QString::number(polozky.size()));
    const QString html = InvoiceHtmlBuilder::generateHTML(faktura, firma, klient, polozky);
    redadoro::printLine(QStringLiteral("📄 HTML vygenerováno, délka: ") + QString::number(html.size()) +
                        QStringLiteral(" znaků"));

    QCoreApplication* app = QCoreApplication::instance();
    // Without a QGuiApplication, including when no application exists, there is nothing to render
    // with, so the result is none.
    if (!qobject_cast<QGuiApplication*>(app)) {
        redadoro::printLine(QStringLiteral("❌ PDF generování selhalo: aplikace nemá grafické prostředí"));
        return std::nullopt;
    }
    const HtmlPdfRenderer renderer(m_settlePause);
    if (QThread::currentThread() == app->thread())
        return renderer.generatePDFFromHTML(html);

    // Shared, because after a time-out this function returns while the queued call may still run
    // later and write into the result.
    auto result = std::make_shared<OffThreadResult>();
    QMetaObject::invokeMethod(
        app,
        [result, renderer, html] {
            std::optional<QByteArray> bytes = renderer.generatePDFFromHTML(html);
            {
                QMutexLocker lock(&result->mutex);
                result->bytes = std::move(bytes);
            }
            result->finished.release();
        },
        Qt::QueuedConnection);
    // The wait's outcome is ignored: on a time-out bytes is usually still empty and none is
    // returned, unless the work finished between the time-out and the lock.
    result->finished.tryAcquire(1, int(std::chrono::milliseconds(kOffThreadWait).count()));
    QMutexLocker lock(&result->mutex);
    return result->bytes;
}
