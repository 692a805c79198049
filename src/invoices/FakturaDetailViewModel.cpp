/*
 * Runs the invoice sheet's two long actions, PDF to a file and PDF to an e-mail draft, plus item
 * loading and deletion. Both actions go the same way: beginRun numbers the run and clears old
 * results, lookUpInputs gathers items, company and client, render calls a copy of the renderer
 * under a QPointer guard, and the result is either saved through the save panel or written as a
 * mail attachment. The busy flag blocks a second run until endRun. The run number and
 * m_successShown let delayed callbacks recognise whether they still belong to the current run.
 */
#include "FakturaDetailViewModel.h"

#include "AtomicWrite.h"
#include "DelayedCall.h"
#include "InvoiceFileName.h"
#include "Log.h"
#include "MailAttachmentFolder.h"
#include "MailComposer.h"
#include "Notifications.h"

#include <QPointer>

using redadoro::printLine;

namespace {
const QString kNoFirma = QStringLiteral("Nelze načíst firmu z databáze");
const QString kNoKlient = QStringLiteral("Nelze načíst klienta");
const QString kNoPdf = QStringLiteral("Nepodařilo se vygenerovat PDF");
const QString kWatchdogError = QStringLiteral("Dialog se neotevřel. Zkuste to znovu.");
const QString kNoMailProgram = QStringLiteral("Nelze otevřít e\u2011mailový klient");
const QString kAddressNotUsed =
    QStringLiteral("E\u2011mailová adresa klienta nebyla použita, protože to není jedna platná adresa. "
                   "Příjemce doplňte v e\u2011mailu.");

// An absent id prints as "0", so the log line never needs a separate case for an unsaved record.
QString idText(const std::optional<qint64>& id)
{
    return QString::number(id.value_or(0));
}
} // namespace

// The default renderer keeps its own PDFGenerator by value inside the lambda, and the default save
// panel opens with no parent window; tests swap both through the setters.
FakturaDetailViewModel::FakturaDetailViewModel(QObject* parent)
    : QObject(parent),
      m_renderer([generator = PDFGenerator()](const Faktura& faktura, const Firma& firma,
                                              const Klient& klient, const QList<PolozkaFaktury>& polozky) {
          return generator.generateFakturaPDF(faktura, firma, klient, polozky);
      }),
      m_savePanel(
          [](const platform::FilePanel& panel) { return platform::dialogs().savePanel(nullptr, panel); })
{}

FakturaDetailViewModel::~FakturaDetailViewModel() = default;

void FakturaDetailViewModel::setPdfRenderer(PdfRenderer renderer)
{
    m_renderer = std::move(renderer);
}

void FakturaDetailViewModel::setSavePanel(SavePanel savePanel)
{
    m_savePanel = std::move(savePanel);
}

void FakturaDetailViewModel::setWatchdogDelay(std::chrono::milliseconds delay)
{
    m_watchdogDelay = delay;
}

QString FakturaDetailViewModel::pdfFileName(const Faktura& faktura)
{
    return InvoiceFileName::pdfFileName(faktura.cisloFaktury);
}

// Replaces the cached items. lookUpInputs later reuses this cache whenever it is non-empty, so a
// loaded invoice is not queried again when a PDF is made.
void FakturaDetailViewModel::loadPolozky(qint64 fakturaId)
{
    m_polozky = m_repository.getPolozkyFaktury(fakturaId);
    emit polozkyChanged();
}

// Tries the id handed in by the sheet first. It falls back to the invoice's own firmaId only when
// that is positive and differs, so the same id is never queried twice. Example: firmaId 3 missing
// and faktura.firmaId 5 gives a second lookup of 5; with faktura.firmaId 0 the result is none.
std::optional<Firma> FakturaDetailViewModel::lookUpFirma(const Faktura& faktura, qint64 firmaId, bool verbose)
{
    if (verbose)
        printLine(QStringLiteral("🔍 Hledám firmu s ID: ") + QString::number(firmaId));
    std::optional<Firma> firma = m_repository.getFirma(firmaId);
    if (!firma && faktura.firmaId > 0 && faktura.firmaId != firmaId) {
        if (verbose) {
            printLine(QStringLiteral("⚠️ Firma s ID ") + QString::number(firmaId) +
                      QStringLiteral(" nenalezena, zkouším faktura.firmaId: ") +
                      QString::number(faktura.firmaId));
        }
        firma = m_repository.getFirma(faktura.firmaId);
    }
    // Only the invoice's own company may issue it: another company's name and bank account would end
    // up on the document and in its payment QR code.
    return firma;
}

FakturaDetailViewModel::LookupFailure
FakturaDetailViewModel::lookUpInputs(const Faktura& faktura, qint64 firmaId, bool verbose, Inputs& inputs)
{
    // Uses the cache when it holds items, or when the invoice has no id to query by; in the latter
    // case the list may be empty. A freshly loaded list is not written back into m_polozky.
    if (!m_polozky.isEmpty() || !faktura.id) {
        inputs.polozky = m_polozky;
        if (verbose) {
            printLine(QStringLiteral("📦 Používám ") + QString::number(inputs.polozky.size()) +
                      QStringLiteral(" již načtených položek"));
        }
    } else {
        if (verbose)
            printLine(QStringLiteral("📦 Načítám položky faktury..."));
        inputs.polozky = m_repository.getPolozkyFaktury(*faktura.id);
        if (verbose) {
            printLine(QStringLiteral("📦 Načteno ") + QString::number(inputs.polozky.size()) +
                      QStringLiteral(" položek"));
        }
    }

    // The order is items, company, client. A missing company returns before the client is looked
    // up, so inputs is only partly filled on failure.
    const std::optional<Firma> firma = lookUpFirma(faktura, firmaId, verbose);
    if (!firma) {
        if (verbose)
            printLine(QStringLiteral("❌ Chyba: Nelze načíst firmu faktury z databáze"));
        return LookupFailure::firma;
    }
    inputs.firma = *firma;
    if (verbose) {
        printLine(QStringLiteral("✅ Firma načtena: ") + inputs.firma.nazev + QStringLiteral(" (ID: ") +
                  idText(inputs.firma.id) + QStringLiteral(")"));
        printLine(QStringLiteral("🔍 Hledám klienta s ID: ") + QString::number(faktura.klientId));
    }
    const std::optional<Klient> klient = m_repository.getKlient(faktura.klientId);
    if (!klient) {
        if (verbose)
            printLine(QStringLiteral("❌ Chyba: Nelze načíst klienta s ID ") +
                      QString::number(faktura.klientId));
        return LookupFailure::klient;
    }
    inputs.klient = *klient;
    if (verbose)
        printLine(QStringLiteral("✅ Klient načten: ") + inputs.klient.nazev);
    return LookupFailure::none;
}

quint64 FakturaDetailViewModel::beginRun()
{
    // Each press gets a new number, so a watchdog armed by an earlier run finds run != m_lastRun
    // and stays silent.
    ++m_lastRun;
    m_savePanelOpened = false;
    m_cancelled = false;
    setBusy(true);
    setGeneratingPDF(true);
    setError(std::nullopt);
    setSuccess(false);
    setMailNotice(std::nullopt);
    return m_lastRun;
}

void FakturaDetailViewModel::endRun()
{
    // The progress flag drops before the busy flag, so observers see the run stop rendering before
    // the actions unlock.
    setGeneratingPDF(false);
    setBusy(false);
}

void FakturaDetailViewModel::fail(const QString& error)
{
    setError(error);
    endRun();
}

void FakturaDetailViewModel::armWatchdog(quint64 run)
{
    // When it fires on a stuck run it shows the error and stops the progress display, but the busy
    // flag stays set. The actions stay locked until the renderer or the panel actually returns.
    platform::runAfter(this, m_watchdogDelay, [this, run] {
        // Only the run that armed it, and only while that run has not reached its save panel: a later
        // run and a panel the user keeps open are none of its business.
        if (run != m_lastRun || !m_busy || m_savePanelOpened || !m_isGeneratingPDF)
            return;
        printLine(QStringLiteral("⏰ Timeout: Dialog se neotevřel do 10 sekund"));
        setError(kWatchdogError);
        setGeneratingPDF(false);
    });
}

bool FakturaDetailViewModel::render(FakturaDetailViewModel* self, const PdfRenderer& renderer,
                                    const Faktura& faktura, const Inputs& inputs,
                                    std::optional<QByteArray>& bytes)
{
    // The renderer turns the event loop until the page is printed, and the sheet that owns this view
    // model may be destroyed meanwhile; the renderer is a copy and the guard tells whether self is
    // still there.
    const QPointer<FakturaDetailViewModel> guard(self);
    bytes = renderer(faktura, inputs.firma, inputs.klient, inputs.polozky);
    return !guard.isNull();
}

void FakturaDetailViewModel::generatePDF(const Faktura& faktura, qint64 firmaId)
{
    // A second press while a run is under way is ignored rather than queued.
    if (m_busy)
        return;
    const quint64 run = beginRun();
    armWatchdog(run);
    printLine(QStringLiteral("🔄 Začínám generování PDF pro fakturu: ") + faktura.cisloFaktury);
    printLine(QStringLiteral("🔍 Používám firmaId: ") + QString::number(firmaId) +
              QStringLiteral(" (faktura.firmaId: ") + QString::number(faktura.firmaId) + QStringLiteral(")"));

    Inputs inputs;
    switch (lookUpInputs(faktura, firmaId, true, inputs)) {
    case LookupFailure::firma: fail(kNoFirma); return;
    case LookupFailure::klient: fail(kNoKlient); return;
    case LookupFailure::none: break;
    }

    printLine(QStringLiteral("📄 Generuji PDF data..."));
    // The renderer is copied so that setPdfRenderer, or destruction of this object during
    // rendering, cannot free the callable while it is still running.
    const PdfRenderer renderer = m_renderer;
    std::optional<QByteArray> bytes;
    // False means this object is gone. Returning at once avoids touching any member.
    if (!render(this, renderer, faktura, inputs, bytes))
        return;
    // A cancelled run ends quietly with no error and no save panel. The sheet is waiting for the
    // busy flag to clear before it closes.
    if (m_cancelled) {
        endRun();
        return;
    }
    if (!bytes || bytes->isEmpty()) {
        printLine(QStringLiteral("❌ Chyba: PDFGenerator vrátil nil"));
        fail(kNoPdf);
        return;
    }
    printLine(QStringLiteral("✅ PDF data vygenerována, velikost: ") + QString::number(bytes->size()) +
              QStringLiteral(" bajtů"));
    printLine(QStringLiteral("💾 Otevírám dialog pro uložení PDF pomocí runModal..."));
    savePDF(*bytes, faktura);
}

void FakturaDetailViewModel::savePDF(const QByteArray& bytes, const Faktura& faktura)
{
    printLine(QStringLiteral("💾 Vytvářím NSSavePanel..."));
    platform::FilePanel panel;
    panel.title = QStringLiteral("Uložit fakturu jako PDF");
    panel.suggestedName = pdfFileName(faktura);
    panel.nameFilters = {QStringLiteral("PDF (*.pdf)")};
    panel.defaultSuffix = QStringLiteral("pdf");
    printLine(QStringLiteral("💾 Spouštím runModal()..."));

    // Set before the panel opens, so a watchdog that fires while the user is choosing a path does
    // nothing.
    m_savePanelOpened = true;
    // Same copy-and-guard pattern as render: the panel may keep the event loop turning while the
    // sheet is destroyed.
    const SavePanel savePanel = m_savePanel;
    const QPointer<FakturaDetailViewModel> guard(this);
    const QString path = savePanel(panel);
    if (!guard)
        return;
    printLine(QStringLiteral("💾 Dialog odpověď: ") +
              (path.isEmpty() ? QStringLiteral("Cancel") : QStringLiteral("OK")));
    // An empty path means the user cancelled. The run ends without an error or a success line.
    if (path.isEmpty()) {
        printLine(QStringLiteral("💾 Uživatel zrušil dialog"));
        endRun();
        return;
    }

    QString errorDescription;
    if (!redadoro::writeAtomically(path, bytes, &errorDescription)) {
        printLine(QStringLiteral("❌ Chyba při ukládání PDF: ") + errorDescription);
        fail(QStringLiteral("Chyba při ukládání: ") + errorDescription);
        return;
    }
    printLine(QStringLiteral("✅ PDF úspěšně uloženo: ") + path);
    endRun();
    announceSaved();
}

void FakturaDetailViewModel::announceSaved()
{
    // The file is there: whatever a watchdog said while the run was slow no longer holds.
    setError(std::nullopt);
    setSuccess(true);
    platform::Notifications::instance().notify(QStringLiteral("PDF vygenerováno"),
                                               QStringLiteral("Faktura byla uložena jako PDF"));
    // Each announcement gets its own number. Example: saves at 0 s and 2 s get numbers 1 and 2;
    // the first timer fires at 3 s, sees 2, and leaves the line on until the second timer clears
    // it at 5 s.
    const quint64 shown = ++m_successShown;
    platform::runAfter(this, kSuccessDuration, [this, shown] {
        // A later save shows its own success for its full time.
        if (shown == m_successShown)
            setSuccess(false);
    });
}

void FakturaDetailViewModel::emailPDF(const Faktura& faktura, qint64 firmaId)
{
    if (m_busy)
        return;
    // The run number is not kept because no watchdog is armed for the e-mail path.
    beginRun();
    printLine(QStringLiteral("📧 Začínám přípravu PDF pro odeslání e\u2011mailem: ") + faktura.cisloFaktury);

    Inputs inputs;
    switch (lookUpInputs(faktura, firmaId, false, inputs)) {
    case LookupFailure::firma: fail(kNoFirma); return;
    case LookupFailure::klient: fail(kNoKlient); return;
    case LookupFailure::none: break;
    }

    const PdfRenderer renderer = m_renderer;
    std::optional<QByteArray> bytes;
    if (!render(this, renderer, faktura, inputs, bytes))
        return;
    if (m_cancelled) {
        endRun();
        return;
    }
    if (!bytes || bytes->isEmpty()) {
        fail(kNoPdf);
        return;
    }

    QString errorDescription;
    const QString attachment = MailAttachmentFolder::write(
        InvoiceFileName::mailAttachmentName(faktura.cisloFaktury), *bytes, &errorDescription);
    // An empty path from MailAttachmentFolder::write signals failure; errorDescription then holds
    // the reason.
    if (attachment.isEmpty()) {
        fail(QStringLiteral("Chyba při zápisu PDF: ") + errorDescription);
        return;
    }

    // The run ends before the mail program is asked, so the sheet unlocks while the draft is being
    // composed. A failure reported later sets the error outside any run.
    endRun();
    platform::MailDraft draft;
    draft.subject = QStringLiteral("Faktura ") + faktura.cisloFaktury;
    draft.body = QStringLiteral("Dobrý den,\n\nv příloze zasílám fakturu ") + faktura.cisloFaktury +
                 QStringLiteral(".\n\nS pozdravem\n") + inputs.firma.nazev;
    draft.attachmentPath = attachment;
    // Only one plain address goes to the mail program; anything else the user types into the draft. An
    // address stored with blanks at its ends (before they were trimmed on entry) is still that address.
    const QString address = inputs.klient.email.value_or(QString()).trimmed();
    // A trimmed empty address adds neither a recipient nor a notice. A non-empty address that is
    // not one plain address leaves the recipient blank and raises the notice instead.
    if (platform::MailComposer::isPlainAddress(address))
        draft.address = address;
    else if (!address.isEmpty())
        setMailNotice(kAddressNotUsed);
    platform::MailComposer::instance().compose(draft, this, [this](const platform::MailResult& result) {
        if (result.ok)
            return;
        printLine(QStringLiteral("❌ ") + result.error);
        // No draft opened, so there is no recipient to add either.
        setMailNotice(std::nullopt);
        setError(kNoMailProgram);
    });
}

bool FakturaDetailViewModel::deleteFaktura(const Faktura& faktura)
{
    // An invoice that was never saved has nothing to delete, so the repository is not called.
    if (!faktura.id)
        return false;
    return m_repository.deleteFaktura(*faktura.id);
}

void FakturaDetailViewModel::cancelRun()
{
    // Only marks the flag. generatePDF and emailPDF check it once their rendering returns, and an
    // idle view model keeps the flag false.
    if (m_busy)
        m_cancelled = true;
}

// Each setter emits its signal only on a real change. For example, clearing an error that is
// already empty emits nothing, so beginRun's resets stay silent when there is nothing to clear.
void FakturaDetailViewModel::setGeneratingPDF(bool value)
{
    if (m_isGeneratingPDF == value)
        return;
    m_isGeneratingPDF = value;
    emit isGeneratingPDFChanged();
}

void FakturaDetailViewModel::setError(const std::optional<QString>& error)
{
    if (m_pdfGenerationError == error)
        return;
    m_pdfGenerationError = error;
    emit pdfGenerationErrorChanged();
}

void FakturaDetailViewModel::setSuccess(bool value)
{
    if (m_pdfGenerationSuccess == value)
        return;
    m_pdfGenerationSuccess = value;
    emit pdfGenerationSuccessChanged();
}

void FakturaDetailViewModel::setMailNotice(const std::optional<QString>& notice)
{
    if (m_mailNotice == notice)
        return;
    m_mailNotice = notice;
    emit mailNoticeChanged();
}

void FakturaDetailViewModel::setBusy(bool value)
{
    if (m_busy == value)
        return;
    m_busy = value;
    emit isBusyChanged();
}
