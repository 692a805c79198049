/*
 * Holds the state behind the companies screen and performs its repository writes. Flag setters
 * emit only when the value really changes, while the selected-company and company-to-delete
 * setters always emit. A stored add or update reloads the list now and again after
 * kSecondReloadDelay. Each load reads the repository at once but publishes from the event loop,
 * where the active company is recomputed from currentFirmaId. Duplicate and save-error alerts are
 * also raised from the event loop. A deletion first moves currentFirmaId off the deleted company
 * and then puts back the default company if the table is left empty.
 */
#include "FirmyViewModel.h"

#include "VatXmlText.h"

#include <QMetaObject>
#include <QTimer>

FirmyViewModel::FirmyViewModel(QObject* parent) : QObject(parent) {}

void FirmyViewModel::setShowAddDialog(bool value)
{
    if (m_showAddDialog == value)
        return;
    m_showAddDialog = value;
    emit showAddDialogChanged(value);
}

void FirmyViewModel::setShowEditDialog(bool value)
{
    if (m_showEditDialog == value)
        return;
    m_showEditDialog = value;
    emit showEditDialogChanged(value);
}

// Emits with no comparison, unlike the bool setters, so choosing the same company again still
// notifies listeners.
void FirmyViewModel::setSelectedFirma(const std::optional<Firma>& firma)
{
    m_selectedFirma = firma;
    emit selectedFirmaChanged();
}

void FirmyViewModel::setShowDeleteConfirmation(bool value)
{
    if (m_showDeleteConfirmation == value)
        return;
    m_showDeleteConfirmation = value;
    emit showDeleteConfirmationChanged(value);
}

void FirmyViewModel::setFirmaToDelete(const std::optional<Firma>& firma)
{
    m_firmaToDelete = firma;
    emit firmaToDeleteChanged();
}

void FirmyViewModel::setIsSelectionMode(bool value)
{
    if (m_isSelectionMode == value)
        return;
    m_isSelectionMode = value;
    emit isSelectionModeChanged(value);
}

// Emits selectedFirmaIdsChanged even when the set was already empty, then leaves selection mode
// through the setter, which stays silent if the mode was already off.
void FirmyViewModel::clearSelection()
{
    m_selectedFirmaIds = QSet<qint64>();
    emit selectedFirmaIdsChanged();
    setIsSelectionMode(false);
}

void FirmyViewModel::setShowDuplicateError(bool value)
{
    if (m_showDuplicateError == value)
        return;
    m_showDuplicateError = value;
    emit showDuplicateErrorChanged(value);
}

void FirmyViewModel::setShowSaveError(bool value)
{
    if (m_showSaveError == value)
        return;
    m_showSaveError = value;
    emit showSaveErrorChanged(value);
}

void FirmyViewModel::setCurrentFirmaId(qint64 id)
{
    if (m_currentFirmaId == id)
        return;
    m_currentFirmaId = id;
    emit currentFirmaIdChanged(id);
}

void FirmyViewModel::loadFirmy()
{
    // The repository read is synchronous, and the list is captured by value, so the queued publish
    // shows the list as it was at this moment.
    const QList<Firma> firmy = m_repository.getFirmy();
    // Published from the event loop, so a caller that loads and then changes currentFirmaId sees the
    // active company worked out from the id it set last.
    QMetaObject::invokeMethod(
        this, [this, firmy] { publishFirmy(firmy); }, Qt::QueuedConnection);
}

void FirmyViewModel::publishFirmy(const QList<Firma>& firmy)
{
    m_firmy = firmy;
    emit firmyChanged();
    // Companies without an id never match. If no company carries currentFirmaId, aktivniFirma
    // stays empty, and aktivniFirmaChanged is still emitted.
    m_aktivniFirma.reset();
    for (const Firma& firma : m_firmy) {
        if (firma.id && *firma.id == m_currentFirmaId) {
            m_aktivniFirma = firma;
            break;
        }
    }
    emit aktivniFirmaChanged();
}

void FirmyViewModel::reloadNowAndShortlyAfter()
{
    loadFirmy();
    // Each of the two loads queues its own publish, so listeners get firmyChanged (and
    // aktivniFirmaChanged) twice for one write.
    QTimer::singleShot(kSecondReloadDelay, this, [this] { loadFirmy(); });
}

SaveOutcome FirmyViewModel::addFirma(const Firma& firma)
{
    const qint64 result = m_repository.addFirma(firma);
    // The repository answers -1 for a duplicate and a positive new id for a stored row; any other
    // value counts as a failure. For example, 0 reloads the list, posts the save error and returns
    // failed.
    if (result == -1) {
        postDuplicateError(firma);
        return SaveOutcome::duplicate();
    }
    // Runs for every non-duplicate result, including a failed insert.
    reloadNowAndShortlyAfter();
    if (result > 0)
        return SaveOutcome::saved(result);
    postSaveError(addFailedMessage(firma));
    return SaveOutcome::failed();
}

SaveOutcome FirmyViewModel::updateFirma(const Firma& firma)
{
    if (!firma.id)
        return SaveOutcome::failed();
    const SaveOutcome outcome = m_repository.updateFirmaResult(*firma.id, firma);
    // Only a stored update reloads; duplicate and failed outcomes post their alert and leave the
    // list as it is.
    switch (outcome.kind) {
    case SaveOutcome::Kind::saved: reloadNowAndShortlyAfter(); break;
    case SaveOutcome::Kind::duplicate: postDuplicateError(firma); break;
    case SaveOutcome::Kind::failed: postSaveError(updateFailedMessage(firma)); break;
    }
    return outcome;
}

void FirmyViewModel::deleteFirma(const Firma& firma)
{
    if (!firma.id)
        return;
    const qint64 id = *firma.id;
    // The current company is moved before the row is deleted, to the first other company with an
    // id in the last published list. With ids [3, 5, 7] and current 3, deleting 3 makes 5 current.
    // If no other company exists, the id stays until restoreDefaultFirmaIfNoneLeft sets a new one.
    if (id == m_currentFirmaId) {
        for (const Firma& other : m_firmy) {
            if (other.id && *other.id != id) {
                setCurrentFirmaId(*other.id);
                break;
            }
        }
    }
    m_repository.deleteFirma(id);
    restoreDefaultFirmaIfNoneLeft();
    loadFirmy();
}

void FirmyViewModel::deleteSelectedFirmy()
{
    // A copy, because clearSelection below replaces the member set. With selection {1, 2},
    // companies [1, 2, 4] and current 2, company 4 becomes current.
    const QSet<qint64> ids = m_selectedFirmaIds;
    if (ids.contains(m_currentFirmaId)) {
        for (const Firma& firma : m_firmy) {
            if (firma.id && !ids.contains(*firma.id)) {
                setCurrentFirmaId(*firma.id);
                break;
            }
        }
    }
    for (const qint64 id : ids)
        m_repository.deleteFirma(id);
    restoreDefaultFirmaIfNoneLeft();
    clearSelection();
    loadFirmy();
}

void FirmyViewModel::restoreDefaultFirmaIfNoneLeft()
{
    // Reads the repository rather than m_firmy, which still holds the list from before the
    // deletion until the queued publish runs.
    if (!m_repository.getFirmy().isEmpty())
        return;
    Firma defaultFirma;
    defaultFirma.nazev = kDefaultFirmaNazev;
    const qint64 id = m_repository.addFirma(defaultFirma);
    // If re-inserting the default company fails, currentFirmaId keeps pointing at a deleted id.
    if (id > 0)
        setCurrentFirmaId(id);
}

void FirmyViewModel::toggleSelection(std::optional<qint64> firmaId)
{
    if (!firmaId)
        return;
    // QSet::remove reports whether the id was present, so one call both tests and removes; only an
    // absent id is inserted.
    if (!m_selectedFirmaIds.remove(*firmaId))
        m_selectedFirmaIds.insert(*firmaId);
    emit selectedFirmaIdsChanged();
}

void FirmyViewModel::postDuplicateError(const Firma& firma)
{
    const QString message = duplicateMessage(firma);
    // Raised from the event loop, after the editor's save has returned, so the alert opens over it.
    QMetaObject::invokeMethod(
        this,
        [this, message] {
            // The message is set and announced before the flag, so an alert opened by the flag
            // change reads the new text. If the flag is already true, only the message updates.
            m_duplicateErrorMessage = message;
            emit duplicateErrorMessageChanged(message);
            setShowDuplicateError(true);
        },
        Qt::QueuedConnection);
}

void FirmyViewModel::postSaveError(const QString& message)
{
    QMetaObject::invokeMethod(
        this,
        [this, message] {
            // Same order as the duplicate alert: message first, then the flag.
            m_saveErrorMessage = message;
            emit saveErrorMessageChanged(message);
            setShowSaveError(true);
        },
        Qt::QueuedConnection);
}

namespace {
// The filings' schemas take the office code as a number of up to 3 digits (the specialised tax
// office is 13) and the workplace code as one of up to 4.
constexpr int kCUfoLongestDigits = 3;
constexpr int kCPracufoLongestDigits = 4;
constexpr int kShortestCode = 1;
constexpr int kCOkecShortestDigits = 5;
constexpr int kCOkecLongestDigits = 6;
constexpr double kLowestRate = 0.0;
constexpr double kHighestRate = 100.0;

// An optional code: absent or blank passes, anything else must be its digits, as the filings write it.
bool codeIsEmptyOrDigits(const std::optional<QString>& code, int shortest, int longest)
{
    // Surrounding spaces are dropped before checking. Only the lower bound is tested here; the
    // upper one is passed to VatXmlText::isDigits. For example, " 13 " becomes "13", which passes
    // for the office code.
    const QString text = code.value_or(QString()).trimmed();
    return text.isEmpty() || (text.size() >= shortest && VatXmlText::isDigits(text, longest));
}

// Empty, or the digits the filings take as a Czech VAT id, with "CZ" before them or without it (the
// filings write the digits alone).
bool dicIsEmptyOrCzech(const std::optional<QString>& dic)
{
    const QString text = dic.value_or(QString()).trimmed();
    // The DIČ is normalized before the Czech format check, so both the written and stored forms
    // are judged alike.
    return text.isEmpty() || VatXmlText::isCzechDic(VatXmlText::normalizeDic(text));
}
} // namespace

std::optional<FirmyViewModel::Refusal> FirmyViewModel::refusal(const Firma& firma)
{
    // Checks run in a fixed order, and only the first failing field is reported, starting with the
    // DIČ.
    if (!dicIsEmptyOrCzech(firma.dic))
        return Refusal{CheckedField::dic,
                       QStringLiteral("DIČ musí být prázdné, nebo 8 až 10 číslic (s CZ na začátku, nebo bez "
                                      "něj).")};
    // Written as a negated range so a NaN rate, which fails both comparisons, is refused.
    if (!(firma.sazbaDph >= kLowestRate && firma.sazbaDph <= kHighestRate))
        return Refusal{CheckedField::sazbaDph, QStringLiteral("Sazba DPH musí být od 0 do 100 %.")};
    if (!codeIsEmptyOrDigits(firma.cUfo, kShortestCode, kCUfoLongestDigits))
        return Refusal{CheckedField::cUfo, QStringLiteral("Kód finančního úřadu musí mít 1 až 3 číslice.")};
    if (!codeIsEmptyOrDigits(firma.cPracufo, kShortestCode, kCPracufoLongestDigits))
        return Refusal{CheckedField::cPracufo,
                       QStringLiteral("Kód územního pracoviště musí mít 1 až 4 číslice.")};
    if (!codeIsEmptyOrDigits(firma.cOkec, kCOkecShortestDigits, kCOkecLongestDigits))
        return Refusal{CheckedField::cOkec,
                       QStringLiteral("Kód hlavní činnosti (CZ-NACE) musí mít 5 nebo 6 číslic.")};
    return std::nullopt;
}

QString FirmyViewModel::duplicateMessage(const Firma& firma)
{
    // An IČO that is present but empty falls through to the name-only message.
    if (firma.ico && !firma.ico->isEmpty())
        return QStringLiteral("Firma s názvem \"%1\" nebo IČO \"%2\" již existuje.")
            .arg(firma.nazev, *firma.ico);
    return QStringLiteral("Firma s názvem \"%1\" již existuje.").arg(firma.nazev);
}

QString FirmyViewModel::addFailedMessage(const Firma& firma)
{
    return QStringLiteral("Firmu \"%1\" se nepodařilo uložit do databáze. Zkuste to prosím znovu.")
        .arg(firma.nazev);
}

QString FirmyViewModel::updateFailedMessage(const Firma& firma)
{
    return QStringLiteral("Změny firmy \"%1\" se nepodařilo uložit do databáze. Zkuste to prosím znovu.")
        .arg(firma.nazev);
}
