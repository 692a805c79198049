/*
 * Holds the clients screen's state and carries out each client write, deletion, export and import
 * against the repository, reporting results through Qt signals. Each flag setter emits only on a
 * real change; raiseError, raiseDuplicateError and endImport lower their flag first so every new
 * event is announced. Writes that succeed reload m_klienti for the company, which emits
 * klientiChanged. An import lives in m_import from start to endImport. A single-shot zero-interval
 * timer runs it one slice per event-loop turn, and endImport alone reports its outcome and
 * releases it.
 */
#include "KlientiViewModel.h"

#include "KlientiImport.h"

#include "DecimalText.h"
#include "Log.h"

#include <chrono>

namespace {
// Shared title of the client save failures, the export write failure and a failed import.
const QString kSaveErrorTitle = QStringLiteral("Chyba při ukládání");
// The time an import works at one turn of the event loop: short enough for the window to follow the
// pointer and the keyboard, long enough for the import to spend most of its time importing.
constexpr std::chrono::milliseconds kImportTurn{20};

// Formats a count with ui::czechDecimal and no decimal places, for the user-facing import
// messages.
QString count(qsizetype n)
{
    return ui::czechDecimal(double(n), 0, 0);
}

// An absent optional never matches, so a client without e-mail or city can still match on the
// other fields.
bool containsText(const std::optional<QString>& value, const QString& search)
{
    return value && value->contains(search, Qt::CaseInsensitive);
}

// Sets a flag and tells the screen only when it changes, so that a presentation is not repeated.
template <typename Signal> void changeFlag(KlientiViewModel* model, bool& flag, bool value, Signal signal)
{
    // No emit on an unchanged value, so a setter called twice with true does not present the same
    // sheet or alert twice.
    if (flag == value)
        return;
    flag = value;
    // Calls the signal through its member pointer, passing the new value to the screen's slot.
    emit(model->*signal)(value);
}
} // namespace

KlientiViewModel::KlientiViewModel(QObject* parent) : QObject(parent)
{
    // Single-shot with zero interval: each start() queues exactly one continueImport for the next
    // turn of the event loop, so slices never overlap.
    m_importTimer.setSingleShot(true);
    m_importTimer.setInterval(0);
    connect(&m_importTimer, &QTimer::timeout, this, &KlientiViewModel::continueImport);
}

// An import still running is rolled back with its KlientiImport.
KlientiViewModel::~KlientiViewModel() = default;

QList<Klient> KlientiViewModel::filteredKlienti() const
{
    // An empty search returns the whole list unfiltered; otherwise a client is kept if its name,
    // e-mail or city contains the text, so "praha" keeps a client whose city is "Praha 4".
    if (m_searchText.isEmpty())
        return m_klienti;
    QList<Klient> result;
    for (const Klient& k : m_klienti) {
        if (k.nazev.contains(m_searchText, Qt::CaseInsensitive) || containsText(k.email, m_searchText) ||
            containsText(k.mesto, m_searchText))
            result.append(k);
    }
    return result;
}

void KlientiViewModel::setSearchText(const QString& text)
{
    if (m_searchText == text)
        return;
    m_searchText = text;
    emit searchTextChanged();
}

void KlientiViewModel::setShowAddDialog(bool show)
{
    changeFlag(this, m_showAddDialog, show, &KlientiViewModel::showAddDialogChanged);
}

void KlientiViewModel::setShowEditDialog(bool show)
{
    changeFlag(this, m_showEditDialog, show, &KlientiViewModel::showEditDialogChanged);
}

void KlientiViewModel::setShowImportDialog(bool show)
{
    changeFlag(this, m_showImportDialog, show, &KlientiViewModel::showImportDialogChanged);
}

void KlientiViewModel::setSelectedKlient(const std::optional<Klient>& klient)
{
    // Emits on every call, since the value is not compared with the old one.
    m_selectedKlient = klient;
    emit selectedKlientChanged();
}

void KlientiViewModel::setShowDeleteConfirmation(bool show)
{
    changeFlag(this, m_showDeleteConfirmation, show, &KlientiViewModel::showDeleteConfirmationChanged);
}

void KlientiViewModel::setKlientToDelete(const std::optional<Klient>& klient)
{
    m_klientToDelete = klient;
    emit klientToDeleteChanged();
}

QString KlientiViewModel::deleteConfirmationMessage() const
{
    // A pending single client takes precedence: with both it set and three ids selected, the
    // question names the client, matching the order confirmDeletion deletes in.
    if (m_klientToDelete) {
        return QStringLiteral("Opravdu chcete smazat klienta \"") + m_klientToDelete->nazev +
               QStringLiteral("\"? Tato akce je nevratná.");
    }
    if (!m_selectedKlientIds.isEmpty()) {
        return QStringLiteral("Opravdu chcete smazat ") + QString::number(m_selectedKlientIds.size()) +
               QStringLiteral(" vybraných klientů? Tato akce je nevratná.");
    }
    return QString();
}

void KlientiViewModel::setIsSelectionMode(bool on)
{
    if (m_isSelectionMode == on)
        return;
    // Only the mode changes; the selected ids stay as they are, and cancelSelection is what clears
    // both.
    m_isSelectionMode = on;
    emit selectionChanged();
}

void KlientiViewModel::setShowDuplicateError(bool show)
{
    changeFlag(this, m_showDuplicateError, show, &KlientiViewModel::showDuplicateErrorChanged);
}

void KlientiViewModel::setShowError(bool show)
{
    changeFlag(this, m_showError, show, &KlientiViewModel::showErrorChanged);
}

void KlientiViewModel::setShowImportResult(bool show)
{
    changeFlag(this, m_showImportResult, show, &KlientiViewModel::showImportResultChanged);
}

void KlientiViewModel::loadKlienti(qint64 firmaId)
{
    m_klienti = m_repository.getKlienti(firmaId);
    emit klientiChanged();
}

SaveOutcome KlientiViewModel::addKlient(const Klient& klient, qint64 firmaId)
{
    // The record is copied so the company can be forced to firmaId without touching the caller's
    // client.
    Klient copy = klient;
    copy.firmaId = firmaId;
    const SaveOutcome outcome = SaveOutcome::fromNewId(m_repository.addKlient(copy));
    switch (outcome.kind) {
    case SaveOutcome::Kind::saved: loadKlienti(firmaId); break;
    // The caller's original record is passed; its name and IČO are the same as the copy's, which
    // is all the message uses.
    case SaveOutcome::Kind::duplicate: raiseDuplicateError(klient); break;
    case SaveOutcome::Kind::failed:
        raiseError(kSaveErrorTitle, QStringLiteral("Klienta se nepodařilo uložit do databáze."));
        break;
    }
    return outcome;
}

SaveOutcome KlientiViewModel::updateKlient(const Klient& klient)
{
    // A client without id was never stored, so no repository call is made and the failure alert is
    // raised directly.
    if (!klient.id) {
        raiseError(kSaveErrorTitle, QStringLiteral("Klienta se nepodařilo uložit do databáze."));
        return SaveOutcome::failed();
    }
    const SaveOutcome outcome = m_repository.updateKlientResult(*klient.id, klient);
    switch (outcome.kind) {
    // Reloads the company the record itself names.
    case SaveOutcome::Kind::saved: loadKlienti(klient.firmaId); break;
    case SaveOutcome::Kind::duplicate: raiseDuplicateError(klient); break;
    case SaveOutcome::Kind::failed:
        raiseError(kSaveErrorTitle, QStringLiteral("Změny klienta se nepodařilo uložit do databáze."));
        break;
    }
    return outcome;
}

void KlientiViewModel::deleteKlient(const Klient& klient)
{
    // An unsaved client has nothing to delete and triggers no reload.
    if (!klient.id)
        return;
    m_repository.deleteKlient(*klient.id);
    loadKlienti(klient.firmaId);
}

void KlientiViewModel::deleteSelectedKlienti(qint64 firmaId)
{
    // Every id is deleted before the set is cleared, then the mode is turned off directly and a
    // single selectionChanged covers both changes.
    for (const qint64 id : std::as_const(m_selectedKlientIds))
        m_repository.deleteKlient(id);
    m_selectedKlientIds.clear();
    m_isSelectionMode = false;
    emit selectionChanged();
    loadKlienti(firmaId);
}

void KlientiViewModel::toggleSelection(std::optional<qint64> klientId)
{
    if (!klientId)
        return;
    // QSet::remove reports whether the id was present, so one call toggles: with {3}, toggling 3
    // gives {} and toggling 5 gives {3, 5}. A client without id is ignored.
    if (!m_selectedKlientIds.remove(*klientId))
        m_selectedKlientIds.insert(*klientId);
    emit selectionChanged();
}

void KlientiViewModel::cancelSelection()
{
    m_selectedKlientIds.clear();
    m_isSelectionMode = false;
    emit selectionChanged();
}

void KlientiViewModel::confirmDeletion(qint64 firmaId)
{
    if (m_klientToDelete) {
        // A copy is deleted so the record stays valid even if a slot reached by the reload's
        // klientiChanged resets m_klientToDelete.
        const Klient klient = *m_klientToDelete;
        deleteKlient(klient);
        setKlientToDelete(std::nullopt);
        return;
    }
    // Without a pending client and with an empty selection, confirming does nothing.
    if (m_selectedKlientIds.isEmpty())
        return;
    deleteSelectedKlienti(firmaId);
}

void KlientiViewModel::cancelDeletion()
{
    setKlientToDelete(std::nullopt);
}

bool KlientiViewModel::exportKlienti(qint64 firmaId, const QString& path)
{
    QString reason;
    // saveCSVFile fills reason on failure, and the alert appends it to the message.
    if (ExportImport::saveCSVFile(path, m_exportImport.exportKlientiToCSV(firmaId), &reason))
        return true;
    raiseError(kSaveErrorTitle, QStringLiteral("Soubor se nepodařilo uložit: ") + reason);
    return false;
}

ExportImport::ImportResult KlientiViewModel::importKlienti(qint64 firmaId, const QString& csv)
{
    // Refused without touching the running import and without an alert; the caller gets a failed
    // result with the message.
    if (isImporting()) {
        return {ExportImport::ImportOutcome::failed, 0, 0,
                QStringLiteral("Jiný import klientů ještě běží. Nic nebylo importováno.")};
    }
    m_import = std::make_unique<KlientiImport>(csv, firmaId);
    m_importFirmaId = firmaId;
    // Runs the whole import in this call; when start refuses, finish is skipped but endImport
    // still reports the refusal.
    if (m_import->start())
        m_import->finish();
    // Read before endImport, which resets m_import.
    const ExportImport::ImportResult result = m_import->result();
    endImport();
    return result;
}

bool KlientiViewModel::startImport(qint64 firmaId, const QString& csv)
{
    if (isImporting())
        return false;
    m_import = std::make_unique<KlientiImport>(csv, firmaId);
    m_importFirmaId = firmaId;
    // A refused text still goes through endImport, which raises the refusal alert and clears
    // m_import.
    if (!m_import->start()) {
        endImport();
        return false;
    }
    m_importStatus =
        QStringLiteral("Probíhá import… Zpracováno záznamů: 0 / ") + count(m_import->recordCount());
    emit importStateChanged();
    // The first slice runs on the next event-loop turn, after the sheet has had a chance to show
    // "0 / N".
    m_importTimer.start();
    return true;
}

void KlientiViewModel::continueImport()
{
    // Guards a timeout that arrives when no import is running.
    if (!isImporting())
        return;
    // Each slice works for about kImportTurn; a false answer from proceed ends the import through
    // endImport.
    if (!m_import->proceed(kImportTurn)) {
        endImport();
        return;
    }
    m_importStatus = QStringLiteral("Probíhá import… Zpracováno záznamů: ") + count(m_import->recordsRead()) +
                     QStringLiteral(" / ") + count(m_import->recordCount());
    emit importStateChanged();
    // Rescheduled only while the import goes on, so the chain of slices stops by itself after the
    // last one.
    m_importTimer.start();
}

void KlientiViewModel::cancelImport()
{
    if (!isImporting())
        return;
    // The timer is stopped first so no queued slice runs on the import being cancelled.
    m_importTimer.stop();
    m_import->cancel();
    endImport();
}

bool KlientiViewModel::isImporting() const
{
    // m_import is null between imports, since endImport always resets it.
    return m_import && m_import->isRunning();
}

void KlientiViewModel::endImport()
{
    // The result is taken before reset, because it belongs to the KlientiImport being released.
    const ExportImport::ImportResult result = m_import->result();
    m_import.reset();
    m_lastImportResult = result;
    redadoro::printLine(QStringLiteral("Importováno ") + QString::number(result.imported) +
                        QStringLiteral(" klientů"));
    switch (result.outcome) {
    case ExportImport::ImportOutcome::imported: {
        // Reloads the company recorded when the import started, not whichever company is active
        // now.
        loadKlienti(m_importFirmaId);
        // With 12 imported and 3 duplicates the message has two lines, the count of imported
        // clients and then the skipped count; with no duplicates only the first.
        QStringList lines{QStringLiteral("Importováno ") + count(result.imported) +
                          QStringLiteral(" klientů")};
        if (result.duplicates > 0)
            lines.append(QStringLiteral("Přeskočeno jako duplicitní (stejný název nebo IČO): ") +
                         count(result.duplicates));
        m_importResultMessage = lines.join(QLatin1Char('\n'));
        m_importStatus.clear();
        emit importStateChanged();
        // Lowered first so each import's end emits showImportResultChanged(true) even while the
        // previous result is still shown.
        m_showImportResult = false;
        setShowImportResult(true);
        break;
    }
    case ExportImport::ImportOutcome::refused:
        // A refusal leaves no status line; the alert carries the reason.
        m_importStatus.clear();
        emit importStateChanged();
        raiseError(QStringLiteral("Import nelze provést"), result.message);
        break;
    case ExportImport::ImportOutcome::failed:
        // Failed and cancelled imports keep a status line saying nothing was stored, shown until
        // the next import replaces it.
        m_importStatus = QStringLiteral("Import se nezdařil, žádný klient nebyl uložen.");
        emit importStateChanged();
        raiseError(kSaveErrorTitle, result.message);
        break;
    case ExportImport::ImportOutcome::cancelled:
        m_importStatus = QStringLiteral("Import byl zrušen, žádný klient nebyl uložen.");
        emit importStateChanged();
        break;
    }
}

void KlientiViewModel::raiseDuplicateError(const Klient& klient)
{
    QString message = QStringLiteral("Klient s názvem \"") + klient.nazev + QLatin1Char('"');
    // The IČO is named only when present and non-empty: a client "Alfa" with IČO "123" names both;
    // without an IČO only the name.
    if (klient.ico && !klient.ico->isEmpty())
        message += QStringLiteral(" nebo IČO \"") + *klient.ico + QLatin1Char('"');
    message += QStringLiteral(" již existuje v této firmě.");
    m_duplicateErrorMessage = message;
    // Lowered first so that a second duplicate while the alert is still up is announced again.
    m_showDuplicateError = false;
    setShowDuplicateError(true);
}

void KlientiViewModel::raiseError(const QString& title, const QString& message)
{
    m_errorTitle = title;
    m_errorMessage = message;
    // Same lowering as for duplicates, so a second error while the first alert is up is presented
    // again with the new title and message.
    m_showError = false;
    setShowError(true);
}
