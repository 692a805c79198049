#include "FakturyViewModel.h"

#include <QPointer>

namespace {
// Sets a flag and tells the screen only when it changes, so that a presentation is not repeated.
template <typename Signal> void changeFlag(FakturyViewModel* model, bool& flag, bool value, Signal signal)
{
    if (flag == value)
        return;
    flag = value;
    emit(model->*signal)(value);
}

// Why an invoice is left out of the list and the export: it was stored (by an imported file) with an
// amount or a date that is no amount or date.
const QString kUnreadableReason = QStringLiteral("uloženou částku nebo datum se nepodařilo přečíst.");
} // namespace

FakturyViewModel::FakturyViewModel(QObject* parent) : QObject(parent) {}

const QList<Faktura>& FakturyViewModel::filteredFaktury() const
{
    return m_searchText.isEmpty() ? m_faktury : m_filteredFaktury;
}

void FakturyViewModel::setSearchText(const QString& text)
{
    if (m_searchText == text)
        return;
    m_searchText = text;
    refilter();
    emit searchTextChanged();
}

void FakturyViewModel::refilter()
{
    m_filteredFaktury.clear();
    if (m_searchText.isEmpty())
        return;
    for (const Faktura& faktura : std::as_const(m_faktury)) {
        if (faktura.cisloFaktury.contains(m_searchText, Qt::CaseInsensitive))
            m_filteredFaktury.append(faktura);
    }
}

void FakturyViewModel::setShowAddDialog(bool show)
{
    changeFlag(this, m_showAddDialog, show, &FakturyViewModel::showAddDialogChanged);
}

void FakturyViewModel::setShowDetailDialog(bool show)
{
    changeFlag(this, m_showDetailDialog, show, &FakturyViewModel::showDetailDialogChanged);
}

void FakturyViewModel::setShowEditDialog(bool show)
{
    changeFlag(this, m_showEditDialog, show, &FakturyViewModel::showEditDialogChanged);
}

void FakturyViewModel::setSelectedFaktura(const std::optional<Faktura>& faktura)
{
    m_selectedFaktura = faktura;
    emit selectedFakturaChanged();
}

void FakturyViewModel::setSelectedFakturaForEdit(const std::optional<Faktura>& faktura)
{
    m_selectedFakturaForEdit = faktura;
    emit selectedFakturaForEditChanged();
}

void FakturyViewModel::setShowExportResult(bool show)
{
    changeFlag(this, m_showExportResult, show, &FakturyViewModel::showExportResultChanged);
}

QString FakturyViewModel::fakturyCount(int count)
{
    // Czech takes the accusative singular for one, the plural for two to four and the genitive plural
    // for the rest ("21 faktur", "22 faktur").
    const QString number = QString::number(count);
    if (count == 1)
        return number + QStringLiteral(" fakturu");
    if (count >= 2 && count <= 4)
        return number + QStringLiteral(" faktury");
    return number + QStringLiteral(" faktur");
}

QString FakturyViewModel::unreadableText() const
{
    if (m_unreadableCount == 0)
        return QString();
    return fakturyCount(m_unreadableCount) + QStringLiteral(" nelze zobrazit: ") + kUnreadableReason;
}

void FakturyViewModel::loadFaktury(qint64 firmaId)
{
    m_faktury = m_repository.getFaktury(firmaId, std::nullopt, &m_unreadableCount);
    refilter();
    emit fakturyChanged();
}

SaveOutcome FakturyViewModel::addFaktura(const Faktura& faktura, const QList<PolozkaFaktury>& polozky,
                                         qint64 firmaId)
{
    Faktura copy = faktura;
    copy.firmaId = firmaId;
    const qint64 id = m_repository.addFaktura(copy, polozky);
    if (id > 0) {
        loadFaktury(firmaId);
        return SaveOutcome::saved(id);
    }
    return numberTaken(firmaId, copy.cisloFaktury, std::nullopt) ? SaveOutcome::duplicate()
                                                                 : SaveOutcome::failed();
}

SaveOutcome FakturyViewModel::updateFaktura(const Faktura& faktura, const QList<PolozkaFaktury>& polozky,
                                            qint64 firmaId)
{
    // The store answers true for an id no row has; an invoice deleted meanwhile is not "saved".
    if (!faktura.id || !m_repository.getFaktura(*faktura.id))
        return SaveOutcome::failed();
    Faktura copy = faktura;
    copy.firmaId = firmaId;
    if (m_repository.updateFaktura(copy, polozky)) {
        loadFaktury(firmaId);
        return SaveOutcome::saved(*faktura.id);
    }
    return numberTaken(firmaId, copy.cisloFaktury, copy.id) ? SaveOutcome::duplicate()
                                                            : SaveOutcome::failed();
}

bool FakturyViewModel::deleteFaktura(const Faktura& faktura, qint64 firmaId)
{
    if (!m_repository.deleteFaktura(faktura.id.value_or(0)))
        return false;
    loadFaktury(firmaId);
    return true;
}

void FakturyViewModel::exportFaktury(qint64 firmaId, const PathChooser& choosePath)
{
    // The text is read before the panel opens: it is the list as it is when the user asked for it.
    int unreadable = 0;
    const QString csv = m_exportImport.exportFakturyToCSV(firmaId, &unreadable);
    // The panel turns the event loop; the screen that owns this view model may be replaced meanwhile.
    const QPointer<FakturyViewModel> alive(this);
    const QString path = choosePath ? choosePath() : QString();
    if (!alive || path.isEmpty())
        return;
    QString reason;
    if (ExportImport::saveCSVFile(path, csv, &reason)) {
        QString message = QStringLiteral("Seznam faktur byl úspěšně uložen jako CSV.");
        if (unreadable > 0) {
            message += QLatin1Char(' ') + fakturyCount(unreadable) +
                       QStringLiteral(" nebylo možné exportovat: ") + kUnreadableReason;
        }
        raiseExportResult(false, QStringLiteral("Export dokončen"), message);
    } else {
        raiseExportResult(true, QStringLiteral("Chyba při ukládání"),
                          QStringLiteral("Soubor se nepodařilo uložit: ") + reason);
    }
}

bool FakturyViewModel::numberTaken(qint64 firmaId, const QString& cisloFaktury,
                                   std::optional<qint64> exceptId)
{
    for (const Faktura& other : m_repository.getFaktury(firmaId)) {
        if (other.cisloFaktury == cisloFaktury && other.id != exceptId)
            return true;
    }
    return false;
}

void FakturyViewModel::raiseExportResult(bool failed, const QString& title, const QString& message)
{
    m_exportFailed = failed;
    m_exportResultTitle = title;
    m_exportResultMessage = message;
    // Lowered first so that a second export while the alert is still up is announced again.
    m_showExportResult = false;
    setShowExportResult(true);
}
