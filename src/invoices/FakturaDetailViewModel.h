#pragma once
// The state and work behind the invoice detail sheet: the invoice's items, the PDF that is rendered,
// saved through a save panel and announced by a notification, the same PDF handed to the e-mail
// program, and the deletion of the invoice. Qt Core only; the sheet shows what it publishes.

#include "DatabaseRepository.h"
#include "Dialogs.h"
#include "Faktura.h"
#include "Firma.h"
#include "Klient.h"
#include "PDFGenerator.h"
#include "PolozkaFaktury.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>

#include <chrono>
#include <functional>
#include <optional>

class FakturaDetailViewModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool isGeneratingPDF READ isGeneratingPDF NOTIFY isGeneratingPDFChanged)
    Q_PROPERTY(bool pdfGenerationSuccess READ pdfGenerationSuccess NOTIFY pdfGenerationSuccessChanged)
    Q_PROPERTY(bool isBusy READ isBusy NOTIFY isBusyChanged)

public:
    // A run that has not reached its save panel this long after the press is reported as stuck.
    static constexpr std::chrono::milliseconds kWatchdogDelay{10000};
    // How long the success line stays after a save.
    static constexpr std::chrono::milliseconds kSuccessDuration{3000};

    using PdfRenderer = std::function<std::optional<QByteArray>(const Faktura&, const Firma&, const Klient&,
                                                                const QList<PolozkaFaktury>&)>;
    // Shows the save panel and returns the chosen path, or an empty text when the user cancelled.
    using SavePanel = std::function<QString(const platform::FilePanel&)>;

    explicit FakturaDetailViewModel(QObject* parent = nullptr);
    ~FakturaDetailViewModel() override;

    const QList<PolozkaFaktury>& polozky() const { return m_polozky; }
    bool isGeneratingPDF() const { return m_isGeneratingPDF; }
    const std::optional<QString>& pdfGenerationError() const { return m_pdfGenerationError; }
    bool pdfGenerationSuccess() const { return m_pdfGenerationSuccess; }
    // Set when the e-mail draft opened without the client's address because it was not one plain
    // address; the sentence tells the user to add the recipient. Cleared by the next run.
    const std::optional<QString>& mailNotice() const { return m_mailNotice; }
    // True from the press of a PDF or e-mail action until its work has returned (rendering, the save
    // panel, the file write). The sheet keeps its actions, closing included, disabled meanwhile: the
    // renderer turns the event loop, so anything clicked then would run in the middle of the run.
    bool isBusy() const { return m_busy; }

    void loadPolozky(qint64 fakturaId);
    // Renders the invoice's PDF, asks where to save it, writes it and announces it.
    void generatePDF(const Faktura& faktura, qint64 firmaId);
    // Renders the invoice's PDF into a private folder and opens the e-mail program with it attached.
    void emailPDF(const Faktura& faktura, qint64 firmaId);
    // True when the repository deleted the invoice (also when its row was already gone).
    bool deleteFaktura(const Faktura& faktura);

    // The run under way ends without a save panel or an e-mail when its rendering returns: the sheet
    // is closing. No effect when nothing runs.
    void cancelRun();

    // The suggested name of the saved file: "Faktura_<number>.pdf", made safe. The attachment of the
    // e-mail is named the same way with only letters, digits, "_", "-" and "." in the number.
    static QString pdfFileName(const Faktura& faktura);

    // Replacements for tests: the renderer (the real one starts the HTML engine), the save panel
    // (by default platform::dialogs() without a parent) and the watchdog's delay.
    void setPdfRenderer(PdfRenderer renderer);
    void setSavePanel(SavePanel savePanel);
    void setWatchdogDelay(std::chrono::milliseconds delay);

signals:
    void polozkyChanged();
    void isGeneratingPDFChanged();
    void pdfGenerationErrorChanged();
    void pdfGenerationSuccessChanged();
    void mailNoticeChanged();
    void isBusyChanged();

private:
    struct Inputs
    {
        QList<PolozkaFaktury> polozky;
        Firma firma;
        Klient klient;
    };
    enum class LookupFailure
    {
        none,
        firma,
        klient,
    };

    // Items, the invoice's own company and its client; verbose prints the progress lines of the PDF path.
    LookupFailure lookUpInputs(const Faktura& faktura, qint64 firmaId, bool verbose, Inputs& inputs);
    // The company by the given id, else by the invoice's own firmaId; none when neither exists.
    std::optional<Firma> lookUpFirma(const Faktura& faktura, qint64 firmaId, bool verbose);
    // Starts a run: progress on, old results cleared; the run's number.
    quint64 beginRun();
    void endRun();
    void armWatchdog(quint64 run);
    // Renders on behalf of run; false when the view model was destroyed meanwhile (then touch nothing).
    static bool render(FakturaDetailViewModel* self, const PdfRenderer& renderer, const Faktura& faktura,
                       const Inputs& inputs, std::optional<QByteArray>& bytes);
    void savePDF(const QByteArray& bytes, const Faktura& faktura);
    void announceSaved();
    void fail(const QString& error);

    void setGeneratingPDF(bool value);
    void setError(const std::optional<QString>& error);
    void setSuccess(bool value);
    void setMailNotice(const std::optional<QString>& notice);
    void setBusy(bool value);

    DatabaseRepository m_repository;
    PdfRenderer m_renderer;
    SavePanel m_savePanel;
    std::chrono::milliseconds m_watchdogDelay = kWatchdogDelay;

    QList<PolozkaFaktury> m_polozky;
    bool m_isGeneratingPDF = false;
    std::optional<QString> m_pdfGenerationError;
    bool m_pdfGenerationSuccess = false;
    std::optional<QString> m_mailNotice;
    bool m_busy = false;

    // Each press is a run of its own; its watchdog and success timer act only on their own run.
    quint64 m_lastRun = 0;
    bool m_savePanelOpened = false;
    bool m_cancelled = false;
    quint64 m_successShown = 0;
};
