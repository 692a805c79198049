/*
 * Converts one invoice item line to and from its keyed JSON form. Only id is optional. The unit
 * and all five numbers must be present, so a document without jednotka is refused rather than
 * given the default "ks".
 */
#include "PolozkaFaktury.h"

#include "JsonFields.h"

using namespace redadoro::json;

QJsonObject PolozkaFaktury::toJson() const
{
    QJsonObject o;
    put(o, "id", id);
    put(o, "faktura_id", fakturaId);
    put(o, "nazev", nazev);
    put(o, "pocet", pocet);
    put(o, "jednotka", jednotka);
    put(o, "cena_bez_dph", cenaBezDph);
    put(o, "sazba_dph", sazbaDph);
    // Both totals are written as held and never recomputed from pocet, cenaBezDph and sazbaDph.
    put(o, "celkem_bez_dph", celkemBezDph);
    put(o, "celkem_s_dph", celkemSDph);
    return o;
}

std::optional<PolozkaFaktury> PolozkaFaktury::fromJson(const QJsonObject& o)
{
    PolozkaFaktury p;
    // faktura_id must be a whole number, while pocet and the prices may be fractional, such as
    // 1.5.
    const bool ok = take(o, "id", p.id) && take(o, "faktura_id", p.fakturaId) && take(o, "nazev", p.nazev)
                    && take(o, "pocet", p.pocet) && take(o, "jednotka", p.jednotka)
                    && take(o, "cena_bez_dph", p.cenaBezDph) && take(o, "sazba_dph", p.sazbaDph)
                    && take(o, "celkem_bez_dph", p.celkemBezDph) && take(o, "celkem_s_dph", p.celkemSDph);
    if (!ok)
        return std::nullopt;
    return p;
}

const QStringList& PolozkaFaktury::serializedKeys()
{
    static const QStringList keys{"id",          "faktura_id", "nazev",          "pocet",       "jednotka",
                                  "cena_bez_dph", "sazba_dph", "celkem_bez_dph", "celkem_s_dph"};
    return keys;
}
