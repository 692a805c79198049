/*
 * Converts a VAT deduction to and from its keyed JSON form through the shared put and take
 * helpers, under the six keys that serializedKeys lists.
 */
#include "DphOdpocetPolozka.h"

#include "JsonFields.h"

using namespace redadoro::json;

QJsonObject DphOdpocetPolozka::toJson() const
{
    QJsonObject o;
    put(o, "id", id);
    put(o, "firma_id", firmaId);
    put(o, "datum_plneni", datumPlneni);
    put(o, "zaklad_castka", zakladCastka);
    put(o, "dph_castka", dphCastka);
    put(o, "poznamka", poznamka);
    return o;
}

std::optional<DphOdpocetPolozka> DphOdpocetPolozka::fromJson(const QJsonObject& o)
{
    DphOdpocetPolozka d;
    // firma_id, datum_plneni and both amounts are required, and id and poznamka may be missing or
    // null. The && chain stops at the first failing take, and the whole record is refused, so a
    // half-filled record is never returned.
    const bool ok = take(o, "id", d.id) && take(o, "firma_id", d.firmaId)
                    && take(o, "datum_plneni", d.datumPlneni) && take(o, "zaklad_castka", d.zakladCastka)
                    && take(o, "dph_castka", d.dphCastka) && take(o, "poznamka", d.poznamka);
    if (!ok)
        return std::nullopt;
    return d;
}

const QStringList& DphOdpocetPolozka::serializedKeys()
{
    static const QStringList keys{"id", "firma_id", "datum_plneni", "zaklad_castka", "dph_castka", "poznamka"};
    return keys;
}
