#include "DphOdpocetForm.h"

#include "FormText.h"

namespace received {
DphOdpocetForm::DphOdpocetForm(const std::optional<DphOdpocetPolozka>& polozka, const QDate& today)
    : datumPlneni(today), m_polozka(polozka)
{
    if (!m_polozka) {
        // A new item shows "0,00" as its VAT and total, written as texts, not placeholders.
        castky.recalcFromBase();
        return;
    }
    datumPlneni = m_polozka->datumPlneni;
    // The item stores no total: it is shown as the sum of the stored base and VAT.
    castky.load(m_polozka->zakladCastka, m_polozka->dphCastka,
                m_polozka->zakladCastka + m_polozka->dphCastka);
    poznamka = m_polozka->poznamka.value_or(QString());
}

bool DphOdpocetForm::isSaveOffered() const
{
    return castky.hasBase();
}

bool DphOdpocetForm::canSave() const
{
    return castky.unreadable() == VatRecalculation::Unreadable::none;
}

DphOdpocetPolozka DphOdpocetForm::record() const
{
    const VatRecalculation::Amounts amounts = castky.amountsToSave();
    return DphOdpocetPolozka{
        .id = m_polozka ? m_polozka->id : std::nullopt,
        .firmaId = m_polozka ? m_polozka->firmaId : 1,
        .datumPlneni = datumPlneni,
        .zakladCastka = amounts.base,
        .dphCastka = amounts.dph,
        .poznamka = noteText(poznamka),
    };
}
} // namespace received
