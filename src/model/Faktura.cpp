/*
 * Converts an issued invoice to and from its keyed JSON form. toJson leaves out absent optional
 * fields and writes typ and stav as their raw texts. fromJson reads every field through take, then
 * maps those two texts back to their enum cases. serializedKeys lists the same twenty keys that
 * both directions use.
 */
#include "Faktura.h"

#include "JsonFields.h"

using namespace redadoro::json;

QJsonObject Faktura::toJson() const
{
    QJsonObject o;
    put(o, "id", id);
    put(o, "firma_id", firmaId);
    put(o, "cislo_faktury", cisloFaktury);
    // Stored as text, so TypFaktury::zaloha becomes "zaloha" and the document does not depend on
    // the enum's numeric order.
    put(o, "typ", TypFakturyInfo::rawValue(typ));
    put(o, "klient_id", klientId);
    // A required date goes out as ISO text such as "2025-03-31". An unset QDate gives an empty
    // string, which fromJson then refuses.
    put(o, "datum_vystaveni", datumVystaveni);
    put(o, "datum_splatnosti", datumSplatnosti);
    put(o, "datum_zdan_plneni", datumZdanPlneni);
    put(o, "datum_uhrazeni", datumUhrazeni);
    // The three amounts are written as held and are not checked against each other.
    put(o, "celkova_castka", celkovaCastka);
    put(o, "dph_castka", dphCastka);
    put(o, "bez_dph_castka", bezDphCastka);
    put(o, "mena", mena);
    put(o, "stav", StavFakturyInfo::rawValue(stav));
    put(o, "poznamka", poznamka);
    put(o, "souvisejici_faktura_id", souvisejiciFakturaId);
    put(o, "variabilni", variabilni);
    put(o, "konstantni", konstantni);
    put(o, "zpusob_platby", zpusobPlatby);
    put(o, "vytvoreno", vytvoreno);
    return o;
}

std::optional<Faktura> Faktura::fromJson(const QJsonObject& o)
{
    Faktura f;
    // typ and stav are read as plain text first, because take converts only text, numbers,
    // booleans and dates.
    QString typ;
    QString stav;
    // Required are firma_id, cislo_faktury, typ, klient_id, the issue and due dates, the three
    // amounts, mena and stav, and every other key may be missing or null. A whole-number field
    // such as klient_id fails on 3.5.
    const bool ok = take(o, "id", f.id) && take(o, "firma_id", f.firmaId)
                    && take(o, "cislo_faktury", f.cisloFaktury) && take(o, "typ", typ)
                    && take(o, "klient_id", f.klientId) && take(o, "datum_vystaveni", f.datumVystaveni)
                    && take(o, "datum_splatnosti", f.datumSplatnosti)
                    && take(o, "datum_zdan_plneni", f.datumZdanPlneni)
                    && take(o, "datum_uhrazeni", f.datumUhrazeni)
                    && take(o, "celkova_castka", f.celkovaCastka) && take(o, "dph_castka", f.dphCastka)
                    && take(o, "bez_dph_castka", f.bezDphCastka) && take(o, "mena", f.mena)
                    && take(o, "stav", stav) && take(o, "poznamka", f.poznamka)
                    && take(o, "souvisejici_faktura_id", f.souvisejiciFakturaId)
                    && take(o, "variabilni", f.variabilni) && take(o, "konstantni", f.konstantni)
                    && take(o, "zpusob_platby", f.zpusobPlatby) && take(o, "vytvoreno", f.vytvoreno);
    if (!ok)
        return std::nullopt;
    // Text that matches no case, even one that differs only in case such as "Faktura", gives no
    // value here. The whole invoice is then refused rather than given a default.
    const auto typCase = TypFakturyInfo::fromRaw(typ);
    const auto stavCase = StavFakturyInfo::fromRaw(stav);
    if (!typCase || !stavCase)
        return std::nullopt;
    f.typ = *typCase;
    f.stav = *stavCase;
    return f;
}

const QStringList& Faktura::serializedKeys()
{
    // Built once on the first call, and every caller gets a reference to the same list.
    static const QStringList keys{"id",
                                  "firma_id",
                                  "cislo_faktury",
                                  "typ",
                                  "klient_id",
                                  "datum_vystaveni",
                                  "datum_splatnosti",
                                  "datum_zdan_plneni",
                                  "datum_uhrazeni",
                                  "celkova_castka",
                                  "dph_castka",
                                  "bez_dph_castka",
                                  "mena",
                                  "stav",
                                  "poznamka",
                                  "souvisejici_faktura_id",
                                  "variabilni",
                                  "konstantni",
                                  "zpusob_platby",
                                  "vytvoreno"};
    return keys;
}
