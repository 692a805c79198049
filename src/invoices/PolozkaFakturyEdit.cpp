/*
 * Converts between a stored invoice item and the editor's working copy: fromPolozka keeps only the
 * five edited fields, and toPolozkaFaktury builds a fresh record for a given invoice.
 */
#include "PolozkaFakturyEdit.h"

PolozkaFakturyEdit PolozkaFakturyEdit::fromPolozka(const PolozkaFaktury& polozka)
{
    PolozkaFakturyEdit edit;
    edit.nazev = polozka.nazev;
    edit.pocet = polozka.pocet;
    edit.jednotka = polozka.jednotka;
    edit.cenaBezDph = polozka.cenaBezDph;
    edit.sazbaDph = polozka.sazbaDph;
    return edit;
}

PolozkaFaktury PolozkaFakturyEdit::toPolozkaFaktury(qint64 fakturaId) const
{
    PolozkaFaktury polozka;
    polozka.id = std::nullopt;
    polozka.fakturaId = fakturaId;
    polozka.nazev = nazev;
    polozka.pocet = pocet;
    polozka.jednotka = jednotka;
    polozka.cenaBezDph = cenaBezDph;
    polozka.sazbaDph = sazbaDph;
    // The totals come from the current fields, never from a stored record: 2 × 100 at 21 % stores
    // 200 and 242.
    polozka.celkemBezDph = celkemBezDph();
    polozka.celkemSDph = celkemSDph();
    return polozka;
}
