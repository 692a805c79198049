#include "PripominkyViewModel.h"

#include <algorithm>

namespace {
// A credit note is money owed to the client, and a cancelled invoice is owed by nobody: neither is
// something to remind the client of. Neither is a total of zero or less.
bool isOwed(const Faktura& faktura)
{
    return faktura.stav != StavFaktury::uhrazena && faktura.stav != StavFaktury::zrusena &&
           faktura.typ != TypFaktury::dobropis && faktura.celkovaCastka > 0.0;
}
} // namespace

PripominkyViewModel::PripominkyViewModel(QObject* parent) : QObject(parent) {}

QList<Pripominka> PripominkyViewModel::overdue(const QList<Faktura>& faktury, const QDate& today)
{
    QList<Pripominka> result;
    for (const Faktura& faktura : faktury) {
        if (!isOwed(faktura) || !faktura.datumSplatnosti.isValid())
            continue;
        // Calendar days, so the count moves at local midnight whatever the time of day.
        const qint64 days = faktura.datumSplatnosti.daysTo(today);
        if (days > 0)
            result.append(Pripominka(faktura, days));
    }
    std::stable_sort(result.begin(), result.end(),
                     [](const Pripominka& a, const Pripominka& b) { return a.daysOverdue > b.daysOverdue; });
    return result;
}

void PripominkyViewModel::loadPripominky(qint64 firmaId)
{
    m_pripominky = overdue(m_repository.getFaktury(firmaId), QDate::currentDate());
    emit pripominkyChanged();
}

void PripominkyViewModel::checkSplatneFaktury(qint64 firmaId)
{
    loadPripominky(firmaId);
}
