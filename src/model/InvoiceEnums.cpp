/*
 * Maps the invoice kind and state enums to the raw texts that are stored and exported, back from
 * those texts, and to display names. fromRaw walks allCases and compares each case's raw value
 * with the text. A new case therefore needs both a switch entry and a place in allCases to
 * round-trip.
 */
#include "StavFaktury.h"
#include "TypFaktury.h"

namespace
{
QString capitalized(const QString& raw)
{
    // Upper-cases only the first character, so "zaloha" becomes "Zaloha" and the rest stays as it
    // is; an empty text stays empty.
    return raw.left(1).toUpper() + raw.mid(1);
}
} // namespace

namespace TypFakturyInfo
{
QString rawValue(TypFaktury typ)
{
    switch (typ) {
    case TypFaktury::faktura: return QStringLiteral("faktura");
    case TypFaktury::proforma: return QStringLiteral("proforma");
    case TypFaktury::zaloha: return QStringLiteral("zaloha");
    case TypFaktury::dobropis: return QStringLiteral("dobropis");
    }
    // Reached only for a value outside the named cases, such as one cast from an integer, which
    // then reads as faktura.
    return QStringLiteral("faktura");
}

std::optional<TypFaktury> fromRaw(const QString& text)
{
    for (TypFaktury typ : allCases)
        if (rawValue(typ) == text)
            return typ;
    return std::nullopt;
}

QString displayName(TypFaktury typ)
{
    return capitalized(rawValue(typ));
}
} // namespace TypFakturyInfo

namespace StavFakturyInfo
{
QString rawValue(StavFaktury stav)
{
    switch (stav) {
    case StavFaktury::vystavena: return QStringLiteral("vystavena");
    case StavFaktury::odeslana: return QStringLiteral("odeslana");
    case StavFaktury::uhrazena: return QStringLiteral("uhrazena");
    case StavFaktury::zrusena: return QStringLiteral("zrusena");
    }
    // Same fallback for states: a value outside the named cases reads as vystavena.
    return QStringLiteral("vystavena");
}

std::optional<StavFaktury> fromRaw(const QString& text)
{
    for (StavFaktury stav : allCases)
        if (rawValue(stav) == text)
            return stav;
    return std::nullopt;
}

QString displayName(StavFaktury stav)
{
    return capitalized(rawValue(stav));
}
} // namespace StavFakturyInfo
