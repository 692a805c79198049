/*
 * Converts a company record to and from its keyed JSON form with the shared put and take helpers.
 * Only nazev, plavec_dph, sazba_dph and aktivni are required. id, the contact and bank fields,
 * vytvoreno and the four tax office fields are optional and are left out of the output when
 * absent.
 */
#include "Firma.h"

#include "JsonFields.h"

using namespace redadoro::json;

QJsonObject Firma::toJson() const
{
    QJsonObject o;
    put(o, "id", id);
    put(o, "nazev", nazev);
    put(o, "ico", ico);
    put(o, "dic", dic);
    put(o, "adresa", adresa);
    put(o, "mesto", mesto);
    put(o, "psc", psc);
    put(o, "email", email);
    put(o, "telefon", telefon);
    put(o, "banka_nazev", bankaNazev);
    put(o, "banka_ucet", bankaUcet);
    put(o, "banka_iban", bankaIban);
    put(o, "banka_swift", bankaSwift);
    // plavec_dph and aktivni must come back as JSON booleans; a 0 or 1 in their place makes
    // fromJson refuse the record.
    put(o, "plavec_dph", plavecDph);
    // Written as a plain number, 21.0 by default, with no range check in either direction.
    put(o, "sazba_dph", sazbaDph);
    put(o, "aktivni", aktivni);
    put(o, "vytvoreno", vytvoreno);
    put(o, "c_ufo", cUfo);
    put(o, "c_pracufo", cPracufo);
    put(o, "c_okec", cOkec);
    put(o, "typ_ds", typDs);
    return o;
}

std::optional<Firma> Firma::fromJson(const QJsonObject& o)
{
    Firma f;
    // A required key that is missing or null fails the record. So does an optional key that is
    // present but of another kind, such as ico given as a number instead of text.
    const bool ok = take(o, "id", f.id) && take(o, "nazev", f.nazev) && take(o, "ico", f.ico)
                    && take(o, "dic", f.dic) && take(o, "adresa", f.adresa) && take(o, "mesto", f.mesto)
                    && take(o, "psc", f.psc) && take(o, "email", f.email) && take(o, "telefon", f.telefon)
                    && take(o, "banka_nazev", f.bankaNazev) && take(o, "banka_ucet", f.bankaUcet)
                    && take(o, "banka_iban", f.bankaIban) && take(o, "banka_swift", f.bankaSwift)
                    && take(o, "plavec_dph", f.plavecDph) && take(o, "sazba_dph", f.sazbaDph)
                    && take(o, "aktivni", f.aktivni) && take(o, "vytvoreno", f.vytvoreno)
                    && take(o, "c_ufo", f.cUfo) && take(o, "c_pracufo", f.cPracufo)
                    && take(o, "c_okec", f.cOkec) && take(o, "typ_ds", f.typDs);
    if (!ok)
        return std::nullopt;
    return f;
}

const QStringList& Firma::serializedKeys()
{
    // Built once on the first call and shared by every caller.
    static const QStringList keys{"id",          "nazev",      "ico",        "dic",         "adresa",
                                  "mesto",       "psc",        "email",      "telefon",     "banka_nazev",
                                  "banka_ucet",  "banka_iban", "banka_swift", "plavec_dph", "sazba_dph",
                                  "aktivni",     "vytvoreno",  "c_ufo",      "c_pracufo",   "c_okec",
                                  "typ_ds"};
    return keys;
}
