#pragma once
// The state behind the clients screen: the active company's clients as last read, the search, the
// selection for bulk deletion, the flags of the sheets and alerts, and every client write, export and
// import the screen makes. Qt Core only, so it is tested without a window.

#include "DatabaseRepository.h"
#include "ExportImport.h"
#include "Klient.h"
#include "SaveOutcome.h"

#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QTimer>

#include <memory>
#include <optional>

class KlientiImport;

class KlientiViewModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString searchText READ searchText WRITE setSearchText NOTIFY searchTextChanged)
    Q_PROPERTY(bool showAddDialog READ showAddDialog WRITE setShowAddDialog NOTIFY showAddDialogChanged)
    Q_PROPERTY(bool showEditDialog READ showEditDialog WRITE setShowEditDialog NOTIFY showEditDialogChanged)
    Q_PROPERTY(
        bool showImportDialog READ showImportDialog WRITE setShowImportDialog NOTIFY showImportDialogChanged)
    Q_PROPERTY(bool showDeleteConfirmation READ showDeleteConfirmation WRITE setShowDeleteConfirmation NOTIFY
                   showDeleteConfirmationChanged)
    Q_PROPERTY(bool isSelectionMode READ isSelectionMode WRITE setIsSelectionMode NOTIFY selectionChanged)
    Q_PROPERTY(bool showDuplicateError READ showDuplicateError WRITE setShowDuplicateError NOTIFY
                   showDuplicateErrorChanged)
    Q_PROPERTY(bool showError READ showError WRITE setShowError NOTIFY showErrorChanged)
    Q_PROPERTY(
        bool showImportResult READ showImportResult WRITE setShowImportResult NOTIFY showImportResultChanged)
    Q_PROPERTY(bool isImporting READ isImporting NOTIFY importStateChanged)

public:
    explicit KlientiViewModel(QObject* parent = nullptr);
    ~KlientiViewModel() override;

    const QList<Klient>& klienti() const { return m_klienti; }
    // The clients whose name, e-mail or city contains the search text (case-insensitive, diacritics
    // significant), in list order; every client while the search text is empty.
    QList<Klient> filteredKlienti() const;

    QString searchText() const { return m_searchText; }
    void setSearchText(const QString& text);

    bool showAddDialog() const { return m_showAddDialog; }
    void setShowAddDialog(bool show);
    bool showEditDialog() const { return m_showEditDialog; }
    void setShowEditDialog(bool show);
    bool showImportDialog() const { return m_showImportDialog; }
    void setShowImportDialog(bool show);
    // The client the edit sheet edits; kept after the sheet closes until the next one is chosen.
    const std::optional<Klient>& selectedKlient() const { return m_selectedKlient; }
    void setSelectedKlient(const std::optional<Klient>& klient);

    bool showDeleteConfirmation() const { return m_showDeleteConfirmation; }
    void setShowDeleteConfirmation(bool show);
    // The client of a single deletion; absent means the confirmation deletes the selection.
    const std::optional<Klient>& klientToDelete() const { return m_klientToDelete; }
    void setKlientToDelete(const std::optional<Klient>& klient);
    // The question of the delete confirmation: the single client first, else the selection's count;
    // empty when there is nothing to delete.
    QString deleteConfirmationMessage() const;

    bool isSelectionMode() const { return m_isSelectionMode; }
    void setIsSelectionMode(bool on);
    const QSet<qint64>& selectedKlientIds() const { return m_selectedKlientIds; }

    bool showDuplicateError() const { return m_showDuplicateError; }
    void setShowDuplicateError(bool show);
    QString duplicateErrorMessage() const { return m_duplicateErrorMessage; }

    // A failure the user must hear of (a database write or a file write).
    bool showError() const { return m_showError; }
    void setShowError(bool show);
    QString errorTitle() const { return m_errorTitle; }
    QString errorMessage() const { return m_errorMessage; }

    // The outcome of the last import.
    bool showImportResult() const { return m_showImportResult; }
    void setShowImportResult(bool show);
    QString importResultMessage() const { return m_importResultMessage; }

    void loadKlienti(qint64 firmaId);
    // Stores a new client in the company (whatever company the record names) and reloads; a duplicate
    // or a failure raises its alert and leaves the list as it was.
    SaveOutcome addKlient(const Klient& klient, qint64 firmaId);
    // Stores the changed client in its own company and reloads; a duplicate or a failure raises its
    // alert. A record without id is a failure.
    SaveOutcome updateKlient(const Klient& klient);
    void deleteKlient(const Klient& klient);
    // Deletes every selected client, ends the selection mode and reloads.
    void deleteSelectedKlienti(qint64 firmaId);
    void toggleSelection(std::optional<qint64> klientId);
    // Leaves the selection mode with an empty selection.
    void cancelSelection();
    // The answers of the delete confirmation: the pending single client goes before a selection.
    void confirmDeletion(qint64 firmaId);
    void cancelDeletion();
    // Writes the company's clients as CSV to path; a failed write raises the error alert. Success is
    // silent.
    bool exportKlienti(qint64 firmaId, const QString& path);
    // Imports the clients of the CSV text into the company at once, reloads and reports the count; ends
    // as an import started by startImport ends.
    ExportImport::ImportResult importKlienti(qint64 firmaId, const QString& csv);
    // Starts importing the clients of the CSV text into the company. It runs in slices on the main
    // thread, the window redrawn and the user heard between them; importStateChanged tells each step
    // and the end. The end reloads and reports the count, or raises the error alert when nothing was
    // stored because a write failed. A refused text raises the error alert, starts nothing and gives false.
    bool startImport(qint64 firmaId, const QString& csv);
    // Stops the running import; none of its clients stays.
    void cancelImport();
    bool isImporting() const;
    // The line the import sheet shows under the text: the progress while an import runs, and after one
    // that stored nothing because it was cancelled or failed, that nothing was stored. Empty otherwise.
    QString importStatus() const { return m_importStatus; }
    // How the last import ended; none before the first.
    const std::optional<ExportImport::ImportResult>& lastImportResult() const { return m_lastImportResult; }

signals:
    void klientiChanged();
    void searchTextChanged();
    void selectionChanged();
    void selectedKlientChanged();
    void klientToDeleteChanged();
    void showAddDialogChanged(bool show);
    void showEditDialogChanged(bool show);
    void showImportDialogChanged(bool show);
    void showDeleteConfirmationChanged(bool show);
    void showDuplicateErrorChanged(bool show);
    void showErrorChanged(bool show);
    void showImportResultChanged(bool show);
    // An import started, went on, or ended (isImporting, importStatus, lastImportResult).
    void importStateChanged();

private:
    void continueImport();
    // Tells the end of the current import and lets it go.
    void endImport();
    void raiseDuplicateError(const Klient& klient);
    void raiseError(const QString& title, const QString& message);

    DatabaseRepository m_repository;
    ExportImport m_exportImport;

    QList<Klient> m_klienti;
    QString m_searchText;
    bool m_showAddDialog = false;
    bool m_showEditDialog = false;
    bool m_showImportDialog = false;
    std::optional<Klient> m_selectedKlient;
    bool m_showDeleteConfirmation = false;
    std::optional<Klient> m_klientToDelete;
    bool m_isSelectionMode = false;
    QSet<qint64> m_selectedKlientIds;
    bool m_showDuplicateError = false;
    QString m_duplicateErrorMessage;
    bool m_showError = false;
    QString m_errorTitle;
    QString m_errorMessage;
    bool m_showImportResult = false;
    QString m_importResultMessage;
    std::unique_ptr<KlientiImport> m_import;
    qint64 m_importFirmaId = 0;
    QTimer m_importTimer;
    QString m_importStatus;
    std::optional<ExportImport::ImportResult> m_lastImportResult;
};
