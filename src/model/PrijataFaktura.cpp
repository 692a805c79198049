/*
 * Converts a received invoice to and from its keyed JSON form. Required are firma_id,
 * dodavatel_nazev, cislo_dokladu, datum_vystaveni and the three amounts. id, dodavatel_dic,
 * datum_zdan_plneni and poznamka may be missing or null, and are left out of the output when
 * absent.
 */
#include "PrijataFaktura.h"

#include "JsonFields.h"

using namespace redadoro::json;

QJsonObject PrijataFaktura::toJson() const
{
    QJsonObject o;
    put(o, "id", id);
    put(o, "firma_id", firmaId);
    put(o, "dodavatel_nazev", dodavatelNazev);
    put(o, "dodavatel_dic", dodavatelDic);
    put(o, "cislo_dokladu", cisloDokladu);
    // Written as ISO text. An unset QDate gives an empty string, which fromJson refuses.
    put(o, "datum_vystaveni", datumVystaveni);
    put(o, "datum_zdan_plneni", datumZdanPlneni);
    put(o, "celkova_castka", celkovaCastka);
    put(o, "dph_castka", dphCastka);
    put(o, "bez_dph_castka", bezDphCastka);
    put(o, "poznamka", poznamka);
    return o;
}

std::optional<PrijataFaktura> PrijataFaktura::fromJson(const QJsonObject& o)
{
    PrijataFaktura f;
    // Dates must parse as ISO dates, so "2025-02-30" or "31.1.2025" fails the whole record, also
    // in the optional datum_zdan_plneni.
    const bool ok = take(o, "id", f.id) && take(o, "firma_id", f.firmaId)
                    && take(o, "dodavatel_nazev", f.dodavatelNazev) && take(o, "dodavatel_dic", f.dodavatelDic)
                    && take(o, "cislo_dokladu", f.cisloDokladu) && take(o, "datum_vystaveni", f.datumVystaveni)
                    && take(o, "datum_zdan_plneni", f.datumZdanPlneni)
                    && take(o, "celkova_castka", f.celkovaCastka) && take(o, "dph_castka", f.dphCastka)
                    && take(o, "bez_dph_castka", f.bezDphCastka) && take(o, "poznamka", f.poznamka);
    if (!ok)
        return std::nullopt;
    return f;
}

const QStringList& PrijataFaktura::serializedKeys()
{
    // Built once on the first call and shared by every caller.
    static const QStringList keys{"id",           "firma_id",        "dodavatel_nazev",   "dodavatel_dic",
                                  "cislo_dokladu", "datum_vystaveni", "datum_zdan_plneni", "celkova_castka",
                                  "dph_castka",    "bez_dph_castka",  "poznamka"};
    return keys;
}
