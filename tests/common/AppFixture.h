#pragma once
// A small database for the shell's tests and screenshots: two companies, a few clients and twelve
// invoices of company 1 in all four states, built through the repository in the test's own data folder.

#include "DatabaseManager.h"
#include "DatabaseRepository.h"
#include "MemoryKeyStore.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTest>

#include <array>

namespace redadoro::test {
inline QString appDatabasePath()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
        .filePath(QStringLiteral("Zeravoze/zeravoze.db"));
}

inline Faktura makeFaktura(qint64 firmaId, qint64 klientId, const QString& cislo, const QDate& vystaveno,
                           double bezDph, StavFaktury stav)
{
    Faktura faktura;
    faktura.firmaId = firmaId;
    faktura.klientId = klientId;
    faktura.cisloFaktury = cislo;
    faktura.datumVystaveni = vystaveno;
    faktura.datumSplatnosti = vystaveno.addDays(14);
    faktura.bezDphCastka = bezDph;
    faktura.dphCastka = bezDph * 0.21;
    faktura.celkovaCastka = bezDph * 1.21;
    faktura.stav = stav;
    return faktura;
}

inline qint64 addFaktura(DatabaseRepository& repository, const Faktura& faktura)
{
    PolozkaFaktury polozka;
    polozka.nazev = QStringLiteral("Konzultace");
    polozka.pocet = 1;
    polozka.cenaBezDph = faktura.bezDphCastka;
    polozka.sazbaDph = 21;
    polozka.celkemBezDph = faktura.bezDphCastka;
    polozka.celkemSDph = faktura.celkovaCastka;
    const qint64 id = repository.addFaktura(faktura, {polozka});
    if (id <= 0)
        qWarning("fixture invoice %s was not stored", qPrintable(faktura.cisloFaktury));
    return id;
}

// Company 1 with three clients and twelve invoices issued on 1 to 12 March 2025 (numbers 2025000001
// to 2025000012); company "Beta s.r.o." with one invoice. Returns the id of Beta.
inline qint64 fillFixtureDatabase()
{
    // A new empty database under a new in-memory key store, whatever keyring a case set before.
    DatabaseManager::resetSharedForTesting();
    DatabaseManager::setKeyStore(std::make_shared<MemoryKeyStore>());
    QFile::remove(appDatabasePath());
    DatabaseManager::shared();
    DatabaseRepository repository;
    QList<qint64> klienti;
    for (const QString& nazev : {QStringLiteral("Alfa Trading s.r.o."), QStringLiteral("Novák a syn"),
                                 QStringLiteral("Zelená zahrada, z.s.")}) {
        Klient klient;
        klient.firmaId = 1;
        klient.nazev = nazev;
        klienti.append(repository.addKlient(klient));
    }
    constexpr std::array states{StavFaktury::vystavena, StavFaktury::odeslana, StavFaktury::uhrazena,
                                StavFaktury::zrusena};
    for (int day = 1; day <= 12; ++day) {
        const QString cislo = QStringLiteral("2025%1").arg(day, 6, 10, QLatin1Char('0'));
        addFaktura(repository, makeFaktura(1, klienti[day % klienti.size()], cislo, QDate(2025, 3, day),
                                           1000.0 * day + 250.5, states[day % states.size()]));
    }
    Firma beta;
    beta.nazev = QStringLiteral("Beta s.r.o.");
    const qint64 betaId = repository.addFirma(beta);
    addFaktura(repository, makeFaktura(betaId, 0, QStringLiteral("B-1"), QDate(2025, 1, 5), 500.0,
                                       StavFaktury::uhrazena));
    return betaId;
}
} // namespace redadoro::test
