#include "VatFilingReader.h"

#include "VatXmlText.h"

#include <QHash>
#include <QSet>

namespace {
// A column of a row that could not be read, as text for naming the record; empty when absent.
QString storedText(const DatabaseRow& row, const QString& column)
{
    const std::optional<DatabaseValue> value = row.value(column);
    return value && !std::holds_alternative<DatabaseNull>(*value) ? redadoro::databaseValueText(*value)
                                                                  : QString();
}

std::optional<QDate> storedDate(const DatabaseRow& row, const QString& column)
{
    const std::optional<QString> text = row.text(column);
    return text ? DatabaseRepository::parseDateText(*text) : std::nullopt;
}

// The date that puts a stored invoice into a period, as decidingDate does for one that can be read.
std::optional<QDate> storedDecidingDate(const DatabaseRow& row)
{
    if (const std::optional<QDate> plneni = storedDate(row, QStringLiteral("datum_zdan_plneni")))
        return plneni;
    return storedDate(row, QStringLiteral("datum_vystaveni"));
}

// Whether an issued invoice that cannot be read is one the filings would take: by its stored type and
// state, read as the record would read them.
bool storedEntersFilings(const DatabaseRow& row)
{
    Faktura faktura;
    if (const std::optional<QString> typ = row.text(QStringLiteral("typ")))
        faktura.typ = TypFakturyInfo::fromRaw(*typ).value_or(TypFaktury::faktura);
    if (const std::optional<QString> stav = row.text(QStringLiteral("stav")))
        faktura.stav = StavFakturyInfo::fromRaw(*stav).value_or(StavFaktury::vystavena);
    return VatFilingCalculator::entersFilings(faktura);
}
} // namespace

VatFilingReader::VatFilingReader(DatabaseRepository& repository) : m_repository(repository) {}

VatPeriodRecords VatFilingReader::read(qint64 firmaId, const VatPeriod& period)
{
    VatPeriodRecords records;
    if (!period.isValid())
        return records;
    const QDate from = period.firstDay();
    const QDate to = period.lastDay();

    // A record that cannot be read would be left out of the filing: each one of the period is named, and
    // the filing stops. An issued invoice read by the period's dates whose dates cannot be read counts
    // as one of the period.
    QList<DatabaseRow> unreadable;
    QHash<qint64, QList<PolozkaFaktury>> polozky;
    for (const PolozkaFaktury& polozka : m_repository.getPolozkyFakturVObdobi(firmaId, from, to, &unreadable))
        polozky[polozka.fakturaId].append(polozka);
    QSet<qint64> unreadableItemsOf;
    for (const DatabaseRow& row : std::as_const(unreadable)) {
        if (const std::optional<qint64> fakturaId = row.integer(QStringLiteral("faktura_id")))
            unreadableItemsOf.insert(*fakturaId);
    }
    unreadable.clear();
    QHash<qint64, QString> dicKlientu;
    for (const Klient& klient : m_repository.getKlienti(firmaId)) {
        if (klient.id)
            dicKlientu.insert(*klient.id, VatXmlText::normalizeDic(klient.dic));
    }

    const QList<Faktura> faktury = m_repository.getFakturyVObdobi(firmaId, from, to, &unreadable);
    for (const DatabaseRow& row : std::as_const(unreadable)) {
        const std::optional<QDate> date = storedDecidingDate(row);
        if ((!date || period.contains(*date)) && storedEntersFilings(row))
            records.necitelne.append(
                VatFilingCalculator::issuedName(storedText(row, QStringLiteral("cislo_faktury"))));
    }
    for (const Faktura& faktura : faktury) {
        if (!period.contains(VatFilingCalculator::decidingDate(faktura)))
            continue;
        if (!VatFilingCalculator::entersFilings(faktura)) {
            // The result names the advance invoices left out, so that the user knows why they are missing.
            if (faktura.typ == TypFaktury::zaloha && faktura.stav != StavFaktury::zrusena)
                ++records.vynechaneZalohy;
            continue;
        }
        if (faktura.id && unreadableItemsOf.contains(*faktura.id)) {
            records.necitelne.append(VatFilingCalculator::issuedName(faktura.cisloFaktury));
            continue;
        }
        VatIssuedDocument document{.faktura = faktura};
        if (faktura.id)
            document.polozky = polozky.value(*faktura.id);
        const auto known = dicKlientu.constFind(faktura.klientId);
        if (known != dicKlientu.constEnd()) {
            document.dicOdberatele = *known;
        } else if (const std::optional<Klient> klient = m_repository.getKlient(faktura.klientId)) {
            document.dicOdberatele = VatXmlText::normalizeDic(klient->dic);
        }
        if (faktura.typ == TypFaktury::dobropis && faktura.souvisejiciFakturaId) {
            if (const std::optional<Faktura> puvodni = m_repository.getFaktura(*faktura.souvisejiciFakturaId))
                document.celkemOpravovaneho = puvodni->bezDphCastka + puvodni->dphCastka;
        }
        records.vydane.append(document);
    }
    // Received invoices and deductions are read for the whole company: one whose dates cannot be read
    // belongs to no period.
    unreadable.clear();
    for (const PrijataFaktura& faktura : m_repository.getPrijateFaktury(firmaId, &unreadable)) {
        if (period.contains(VatFilingCalculator::decidingDate(faktura)))
            records.prijate.append(faktura);
    }
    for (const DatabaseRow& row : std::as_const(unreadable)) {
        const std::optional<QDate> date = storedDecidingDate(row);
        if (date && period.contains(*date))
            records.necitelne.append(
                VatFilingCalculator::receivedName(storedText(row, QStringLiteral("cislo_dokladu")),
                                                  storedText(row, QStringLiteral("dodavatel_nazev"))));
    }
    unreadable.clear();
    for (const DphOdpocetPolozka& odpocet : m_repository.getDphOdpocty(firmaId, &unreadable)) {
        if (period.contains(odpocet.datumPlneni))
            records.odpocty.append(odpocet);
    }
    for (const DatabaseRow& row : std::as_const(unreadable)) {
        const std::optional<QDate> date = storedDate(row, QStringLiteral("datum_plneni"));
        if (date && period.contains(*date))
            records.necitelne.append(
                VatFilingCalculator::deductionName(*date, storedText(row, QStringLiteral("poznamka"))));
    }
    return records;
}
