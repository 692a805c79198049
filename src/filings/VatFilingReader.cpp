#include "VatFilingReader.h"

#include "VatXmlText.h"

#include <QHash>

VatFilingReader::VatFilingReader(DatabaseRepository& repository) : m_repository(repository) {}

VatPeriodRecords VatFilingReader::read(qint64 firmaId, const VatPeriod& period)
{
    VatPeriodRecords records;
    if (!period.isValid())
        return records;
    const QDate from = period.firstDay();
    const QDate to = period.lastDay();

    QHash<qint64, QList<PolozkaFaktury>> polozky;
    for (const PolozkaFaktury& polozka : m_repository.getPolozkyFakturVObdobi(firmaId, from, to))
        polozky[polozka.fakturaId].append(polozka);
    QHash<qint64, QString> dicKlientu;
    for (const Klient& klient : m_repository.getKlienti(firmaId)) {
        if (klient.id)
            dicKlientu.insert(*klient.id, VatXmlText::normalizeDic(klient.dic));
    }

    for (const Faktura& faktura : m_repository.getFakturyVObdobi(firmaId, from, to)) {
        if (!period.contains(VatFilingCalculator::decidingDate(faktura)))
            continue;
        if (!VatFilingCalculator::entersFilings(faktura)) {
            // The result names the advance invoices left out, so that the user knows why they are missing.
            if (faktura.typ == TypFaktury::zaloha && faktura.stav != StavFaktury::zrusena)
                ++records.vynechaneZalohy;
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
    for (const PrijataFaktura& faktura : m_repository.getPrijateFaktury(firmaId)) {
        if (period.contains(VatFilingCalculator::decidingDate(faktura)))
            records.prijate.append(faktura);
    }
    for (const DphOdpocetPolozka& odpocet : m_repository.getDphOdpocty(firmaId)) {
        if (period.contains(odpocet.datumPlneni))
            records.odpocty.append(odpocet);
    }
    return records;
}
