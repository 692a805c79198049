/*
 * Fills the received-invoice editor's state from an existing record, or leaves it at today's dates
 * for a new one. It decides when saving is offered and when it is allowed, and turns the edited
 * texts back into a record. The constructor calls load only when a record is given. isSaveOffered
 * checks the typed texts and the base. canSave also requires that the amounts read as numbers.
 * record builds its result from the amounts VatRecalculation hands back for saving.
 */
#include "PrijataFakturaForm.h"

#include "FormText.h"

namespace received {
PrijataFakturaForm::PrijataFakturaForm(const std::optional<PrijataFaktura>& faktura, const QDate& today)
    : datumVystaveni(today), datumZdanPlneni(today), m_faktura(faktura)
{
    // A new invoice starts with empty amounts: the fields show their "0,00" placeholders.
    if (m_faktura)
        load(*m_faktura);
}

void PrijataFakturaForm::load(const PrijataFaktura& faktura)
{
    dodavatelNazev = faktura.dodavatelNazev;
    dodavatelDic = faktura.dodavatelDic.value_or(QString());
    cisloDokladu = faktura.cisloDokladu;
    datumVystaveni = faktura.datumVystaveni;
    // A record without a taxable-supply date shows its issue date here. A save then stores that
    // date as the taxable-supply date, because record always fills it.
    datumZdanPlneni = faktura.datumZdanPlneni.value_or(faktura.datumVystaveni);
    // The stored amounts as they are, even when the VAT is not 21 % of the base.
    castky.load(faktura.bezDphCastka, faktura.dphCastka, faktura.celkovaCastka);
    poznamka = faktura.poznamka.value_or(QString());
}

bool PrijataFakturaForm::isSaveOffered() const
{
    return !trimmedOfSpaces(dodavatelNazev).isEmpty() && !trimmedOfSpaces(cisloDokladu).isEmpty() &&
           castky.hasBase();
}

bool PrijataFakturaForm::canSave() const
{
    return isSaveOffered() && castky.unreadable() == VatRecalculation::Unreadable::none;
}

PrijataFaktura PrijataFakturaForm::record() const
{
    const VatRecalculation::Amounts amounts = castky.amountsToSave();
    // A DIC that is empty after trimming is stored as none rather than as an empty text.
    const QString dic = trimmedOfSpacesAndLineBreaks(dodavatelDic);
    return PrijataFaktura{
        .id = m_faktura ? m_faktura->id : std::nullopt,
        .firmaId = m_faktura ? m_faktura->firmaId : 1,
        .dodavatelNazev = trimmedOfSpacesAndLineBreaks(dodavatelNazev),
        .dodavatelDic = dic.isEmpty() ? std::nullopt : std::optional<QString>(dic),
        .cisloDokladu = trimmedOfSpacesAndLineBreaks(cisloDokladu),
        .datumVystaveni = datumVystaveni,
        .datumZdanPlneni = datumZdanPlneni,
        .celkovaCastka = amounts.total,
        .dphCastka = amounts.dph,
        .bezDphCastka = amounts.base,
        .poznamka = noteText(poznamka),
    };
}
} // namespace received
