#pragma once
// Helpers of the received-invoice tests: a new, empty database for each test whose active company is a
// second one (kFirmaId) beside the default "Moje firma" (id 1), records stored in it in a few words,
// and triggers that make writes fail as a broken database would.

#include "DatabaseManager.h"
#include "DatabaseRepository.h"
#include "FreshDatabaseFixture.h"

#include <QTest>

#include <sqlite3.h>

namespace receivedtest {
constexpr qint64 kFirmaId = redadoro::test::kActiveFirmaId;

inline void startWithFreshDatabase()
{
    redadoro::test::startWithActiveSecondFirma();
}

inline PrijataFaktura prijata(const QString& dodavatel, const QString& cislo, const QDate& vystaveni,
                              double base = 1000.0, qint64 firmaId = kFirmaId)
{
    return PrijataFaktura{.firmaId = firmaId,
                          .dodavatelNazev = dodavatel,
                          .cisloDokladu = cislo,
                          .datumVystaveni = vystaveni,
                          .celkovaCastka = base * 1.21,
                          .dphCastka = base * 0.21,
                          .bezDphCastka = base};
}

inline DphOdpocetPolozka odpocet(const QDate& datum, double base, const QString& poznamka = {},
                                 qint64 firmaId = kFirmaId)
{
    DphOdpocetPolozka polozka{
        .firmaId = firmaId, .datumPlneni = datum, .zakladCastka = base, .dphCastka = base * 0.21};
    if (!poznamka.isEmpty())
        polozka.poznamka = poznamka;
    return polozka;
}

inline qint64 store(const PrijataFaktura& faktura)
{
    return DatabaseRepository().addPrijataFaktura(faktura);
}

inline qint64 store(const DphOdpocetPolozka& polozka)
{
    return DatabaseRepository().addDphOdpocet(polozka);
}

// Makes every INSERT, UPDATE or DELETE ("INSERT", ...) on the table fail with a disk error.
inline void makeWritesFail(const char* table, const char* operation)
{
    const QByteArray sql = QByteArray("CREATE TRIGGER refuse_") + table + "_" + operation + " BEFORE " +
                           operation + " ON " + table + " BEGIN SELECT RAISE(ABORT, 'disk I/O error'); END";
    QCOMPARE(sqlite3_exec(DatabaseManager::shared().db(), sql.constData(), nullptr, nullptr, nullptr),
             SQLITE_OK);
}
} // namespace receivedtest
