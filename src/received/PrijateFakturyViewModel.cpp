/*
 * Keeps the lists last read from the repository, the search text, the four sheet flags and the two
 * selections, and emits a signal for each change. Each write copies the record, stamps the given
 * company on it and hands it to the repository. On success an invoice write reloads both lists
 * through loadFaktury, and a deduction write reloads only the deductions. The search filters a
 * copy of the invoices and leaves the stored list untouched.
 */
#include "PrijateFakturyViewModel.h"

namespace {
// Sets a flag and tells the screen only when it changes, so that a sheet is not presented twice.
template <typename Signal>
void changeFlag(PrijateFakturyViewModel* model, bool& flag, bool value, Signal signal)
{
    // Setting true on a flag that is already true emits nothing, so one rise presents exactly one
    // sheet.
    if (flag == value)
        return;
    flag = value;
    emit(model->*signal)(value);
}

// A name typed with a decomposed accent finds the same name stored precomposed, and the other way
// round; letter case is ignored, but an accented letter stays a letter of its own.
bool containsSearch(const QString& text, const QString& normalizedSearch)
{
    // Only the stored text is normalized here. The caller passes a search that is already in
    // composed form, so both sides compare in the same form.
    return text.normalized(QString::NormalizationForm_C).contains(normalizedSearch, Qt::CaseInsensitive);
}
} // namespace

PrijateFakturyViewModel::PrijateFakturyViewModel(QObject* parent) : QObject(parent) {}

QList<PrijataFaktura> PrijateFakturyViewModel::filteredFaktury() const
{
    // Used as typed: a search of spaces is a real search.
    if (m_searchText.isEmpty())
        return m_faktury;
    // The search is normalized once, not once per invoice. A supplier matches when either its name
    // or its document number contains it.
    const QString search = m_searchText.normalized(QString::NormalizationForm_C);
    QList<PrijataFaktura> result;
    for (const PrijataFaktura& f : m_faktury) {
        if (containsSearch(f.dodavatelNazev, search) || containsSearch(f.cisloDokladu, search))
            result.append(f);
    }
    return result;
}

void PrijateFakturyViewModel::setSearchText(const QString& text)
{
    // An unchanged text emits nothing, so the rows are not rebuilt.
    if (m_searchText == text)
        return;
    m_searchText = text;
    emit searchTextChanged();
}

void PrijateFakturyViewModel::setShowAddDialog(bool show)
{
    changeFlag(this, m_showAddDialog, show, &PrijateFakturyViewModel::showAddDialogChanged);
}

void PrijateFakturyViewModel::setShowEditDialog(bool show)
{
    changeFlag(this, m_showEditDialog, show, &PrijateFakturyViewModel::showEditDialogChanged);
}

void PrijateFakturyViewModel::setShowAddOdpocetDialog(bool show)
{
    changeFlag(this, m_showAddOdpocetDialog, show, &PrijateFakturyViewModel::showAddOdpocetDialogChanged);
}

void PrijateFakturyViewModel::setShowEditOdpocetDialog(bool show)
{
    changeFlag(this, m_showEditOdpocetDialog, show, &PrijateFakturyViewModel::showEditOdpocetDialogChanged);
}

void PrijateFakturyViewModel::setSelectedFaktura(const std::optional<PrijataFaktura>& faktura)
{
    // Emits even when the same record is set again.
    m_selectedFaktura = faktura;
    emit selectedFakturaChanged();
}

void PrijateFakturyViewModel::setSelectedOdpocet(const std::optional<DphOdpocetPolozka>& polozka)
{
    m_selectedOdpocet = polozka;
    emit selectedOdpocetChanged();
}

void PrijateFakturyViewModel::loadFaktury(qint64 firmaId)
{
    m_faktury = m_repository.getPrijateFaktury(firmaId);
    // The invoices' signal comes before the deductions are read, so the screen redraws the
    // invoices first.
    emit fakturyChanged();
    loadOdpocty(firmaId);
}

void PrijateFakturyViewModel::loadOdpocty(qint64 firmaId)
{
    m_dphOdpocty = m_repository.getDphOdpocty(firmaId);
    emit dphOdpoctyChanged();
}

SaveOutcome PrijateFakturyViewModel::addFaktura(const PrijataFaktura& faktura, qint64 firmaId)
{
    PrijataFaktura copy = faktura;
    copy.firmaId = firmaId;
    const qint64 id = m_repository.addPrijataFaktura(copy);
    // A non-positive id from the repository counts as a failed insert. The lists are then left as
    // they were.
    if (id <= 0)
        return SaveOutcome::failed();
    loadFaktury(firmaId);
    return SaveOutcome::saved(id);
}

SaveOutcome PrijateFakturyViewModel::updateFaktura(const PrijataFaktura& faktura, qint64 firmaId)
{
    // The repository keeps the row's own company; the id set here moves nothing.
    PrijataFaktura copy = faktura;
    copy.firmaId = firmaId;
    // A record without an id fails before the repository is called.
    if (!faktura.id || !m_repository.updatePrijataFaktura(copy))
        return SaveOutcome::failed();
    loadFaktury(firmaId);
    // The outcome carries the edited record's own id.
    return SaveOutcome::saved(*faktura.id);
}

bool PrijateFakturyViewModel::deleteFaktura(const PrijataFaktura& faktura, qint64 firmaId)
{
    // The list is reloaded only after the repository reports a successful delete.
    if (!faktura.id || !m_repository.deletePrijataFaktura(*faktura.id))
        return false;
    loadFaktury(firmaId);
    return true;
}

SaveOutcome PrijateFakturyViewModel::addOdpocet(const DphOdpocetPolozka& polozka, qint64 firmaId)
{
    DphOdpocetPolozka copy = polozka;
    copy.firmaId = firmaId;
    const qint64 id = m_repository.addDphOdpocet(copy);
    // Same failure rule as for invoices: a non-positive id means nothing was added.
    if (id <= 0)
        return SaveOutcome::failed();
    loadOdpocty(firmaId);
    return SaveOutcome::saved(id);
}

SaveOutcome PrijateFakturyViewModel::updateOdpocet(const DphOdpocetPolozka& polozka, qint64 firmaId)
{
    DphOdpocetPolozka copy = polozka;
    copy.firmaId = firmaId;
    // An item without an id fails before any write.
    if (!polozka.id || !m_repository.updateDphOdpocet(copy))
        return SaveOutcome::failed();
    loadOdpocty(firmaId);
    return SaveOutcome::saved(*polozka.id);
}

bool PrijateFakturyViewModel::deleteOdpocet(const DphOdpocetPolozka& polozka, qint64 firmaId)
{
    // After a successful delete only the deductions are read again; the invoices stay as they
    // were.
    if (!polozka.id || !m_repository.deleteDphOdpocet(*polozka.id))
        return false;
    loadOdpocty(firmaId);
    return true;
}
