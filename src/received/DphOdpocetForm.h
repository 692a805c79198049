#pragma once
// What the deduction editor holds: the date of taxable supply, the base, VAT and total texts with the
// 21 % arithmetic, and the note. A new item opens with "0,00" as its VAT and total; an existing one
// shows its stored base, VAT and their sum. Qt Core only; the editor's widgets show it.

#include "DphOdpocetPolozka.h"
#include "VatRecalculation.h"

#include <QDate>
#include <QString>

#include <optional>

namespace received {
class DphOdpocetForm
{
public:
    // today: the date of a new item.
    DphOdpocetForm(const std::optional<DphOdpocetPolozka>& polozka, const QDate& today);

    bool isNew() const { return !m_polozka.has_value(); }

    QDate datumPlneni;
    QString poznamka;
    // The base, VAT and total texts and the manual-VAT switch.
    VatRecalculation castky;

    // A typed base offers "Uložit".
    bool isSaveOffered() const;
    // A readable base (and a readable VAT when typed by hand) is all a save needs.
    bool canSave() const;
    // The item "Uložit" hands on: the edited item's id and company (none and 1 for a new one), the
    // date, the base and the VAT read back from its text, the note.
    DphOdpocetPolozka record() const;

private:
    std::optional<DphOdpocetPolozka> m_polozka;
};
} // namespace received
