#pragma once
// The working copy of one invoice item inside the invoice editor: only what the user edits. The two
// totals are always computed from the edited fields, never kept.

#include "PolozkaFaktury.h"

#include <QString>

struct PolozkaFakturyEdit
{
    QString nazev;
    double pocet = 1.0;
    QString jednotka = QStringLiteral("ks");
    double cenaBezDph = 0.0;
    double sazbaDph = 21.0;

    PolozkaFakturyEdit() = default;
    // The edited fields of a stored item; its stored totals are not carried over.
    static PolozkaFakturyEdit fromPolozka(const PolozkaFaktury& polozka);

    // Plain double arithmetic without a rounding step: amounts are rounded only where shown as text.
    double celkemBezDph() const { return pocet * cenaBezDph; }
    double celkemSDph() const { return celkemBezDph() * (1.0 + sazbaDph / 100.0); }

    // An item the invoice stores: it has a name and a quantity above 0 (NaN is not above 0). A name
    // of blanks is a name.
    bool isFilledIn() const { return !nazev.isEmpty() && pocet > 0.0; }
    // Something was typed in it: a name or a price. An untouched new card is no item the user meant.
    bool isTypedIn() const { return !nazev.isEmpty() || cenaBezDph != 0.0; }

    // The record to store, with no id, the given invoice id and the totals computed now.
    PolozkaFaktury toPolozkaFaktury(qint64 fakturaId) const;
};
