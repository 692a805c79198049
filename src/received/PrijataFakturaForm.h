#pragma once
// What the received-invoice editor holds: the typed texts, the two dates and the amounts with their
// 21 % arithmetic. It opens filled from the record being edited (stored amounts shown as they are,
// switch off) or empty for a new one, says when "Uložit" may be pressed, and builds the record that
// a save hands on. Qt Core only; the editor's widgets show it and forward the user's edits.

#include "PrijataFaktura.h"
#include "VatRecalculation.h"

#include <QDate>
#include <QString>

#include <optional>

namespace received {
class PrijataFakturaForm
{
public:
    // today: the issue and taxable-supply dates of a new invoice.
    PrijataFakturaForm(const std::optional<PrijataFaktura>& faktura, const QDate& today);

    bool isNew() const { return !m_faktura.has_value(); }

    QString dodavatelNazev;
    QString dodavatelDic;
    QString cisloDokladu;
    QDate datumVystaveni;
    QDate datumZdanPlneni;
    QString poznamka;
    // The base, VAT and total texts and the manual-VAT switch.
    VatRecalculation castky;

    // Supplier, document number and base typed (spaces and tabs do not count): "Uložit" is offered.
    bool isSaveOffered() const;
    // Offered, and the base (and a VAT typed by hand) read as amounts.
    bool canSave() const;
    // The record "Uložit" hands on: the edited record's id and company (none and 1 for a new one),
    // trimmed texts, both dates, the base, the VAT read back from its text and their sum.
    PrijataFaktura record() const;

private:
    void load(const PrijataFaktura& faktura);

    std::optional<PrijataFaktura> m_faktura;
};
} // namespace received
