/*
 * Converts a client record to and from its keyed JSON form and normalizes typed e-mail text before
 * it is stored. Only firma_id and nazev are required. Every other field may be missing or null,
 * and absent fields are left out of the output.
 */
#include "Klient.h"

#include "JsonFields.h"

using namespace redadoro::json;

std::optional<QString> Klient::emailFromText(const QString& text)
{
    QString address = text.trimmed();
    // Text made only of blanks becomes absent rather than an empty address.
    if (address.isEmpty())
        return std::nullopt;
    return address;
}

QJsonObject Klient::toJson() const
{
    QJsonObject o;
    put(o, "id", id);
    put(o, "firma_id", firmaId);
    put(o, "nazev", nazev);
    put(o, "ico", ico);
    put(o, "dic", dic);
    put(o, "adresa", adresa);
    put(o, "mesto", mesto);
    put(o, "psc", psc);
    put(o, "email", email);
    put(o, "telefon", telefon);
    put(o, "poznamka", poznamka);
    put(o, "vytvoreno", vytvoreno);
    return o;
}

std::optional<Klient> Klient::fromJson(const QJsonObject& o)
{
    Klient k;
    // The email field is taken as stored, without emailFromText, so blanks around it in a document
    // are kept.
    const bool ok = take(o, "id", k.id) && take(o, "firma_id", k.firmaId) && take(o, "nazev", k.nazev)
                    && take(o, "ico", k.ico) && take(o, "dic", k.dic) && take(o, "adresa", k.adresa)
                    && take(o, "mesto", k.mesto) && take(o, "psc", k.psc) && take(o, "email", k.email)
                    && take(o, "telefon", k.telefon) && take(o, "poznamka", k.poznamka)
                    && take(o, "vytvoreno", k.vytvoreno);
    if (!ok)
        return std::nullopt;
    return k;
}

const QStringList& Klient::serializedKeys()
{
    static const QStringList keys{"id",  "firma_id", "nazev",   "ico",      "dic",      "adresa",
                                  "mesto", "psc",    "email",   "telefon",  "poznamka", "vytvoreno"};
    return keys;
}
