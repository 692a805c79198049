#pragma once
// Helpers of the invoice tests: a fresh database for each case whose active company is a second one
// (kFirmaId) beside the default "Moje firma" (id 1), clients and invoices stored in it in a few words,
// and SQL run straight on the connection to make writes fail as a broken database would.

#include "DatabaseManager.h"
#include "DatabaseRepository.h"
#include "FreshDatabaseFixture.h"

#include <QTest>

#include <sqlite3.h>

namespace invoicetest {
constexpr qint64 kFirmaId = redadoro::test::kActiveFirmaId;

inline void startWithFreshDatabase()
{
    redadoro::test::startWithActiveSecondFirma();
}

inline qint64 storeKlient(const QString& nazev, qint64 firmaId = kFirmaId)
{
    Klient klient;
    klient.firmaId = firmaId;
    klient.nazev = nazev;
    return DatabaseRepository().addKlient(klient);
}

inline Faktura faktura(const QString& cislo, const QDate& vystaveni, qint64 klientId,
                       qint64 firmaId = kFirmaId)
{
    Faktura f;
    f.firmaId = firmaId;
    f.cisloFaktury = cislo;
    f.klientId = klientId;
    f.datumVystaveni = vystaveni;
    f.datumSplatnosti = vystaveni.addDays(14);
    f.bezDphCastka = 1000.0;
    f.dphCastka = 210.0;
    f.celkovaCastka = 1210.0;
    return f;
}

inline PolozkaFaktury polozka(const QString& nazev, double pocet, double cena, double sazba = 21.0)
{
    PolozkaFaktury p;
    p.nazev = nazev;
    p.pocet = pocet;
    p.cenaBezDph = cena;
    p.sazbaDph = sazba;
    p.celkemBezDph = pocet * cena;
    p.celkemSDph = pocet * cena * (1 + sazba / 100);
    return p;
}

inline qint64 storeFaktura(const QString& cislo, const QDate& vystaveni, qint64 klientId,
                           qint64 firmaId = kFirmaId, const QList<PolozkaFaktury>& polozky = {})
{
    return DatabaseRepository().addFaktura(faktura(cislo, vystaveni, klientId, firmaId), polozky);
}

// Runs SQL on the shared connection; fails the test on an error.
inline void exec(const char* sql)
{
    char* error = nullptr;
    const int result = sqlite3_exec(DatabaseManager::shared().db(), sql, nullptr, nullptr, &error);
    const QString message = error ? QString::fromUtf8(error) : QString();
    sqlite3_free(error);
    QVERIFY2(result == SQLITE_OK, qPrintable(message));
}

inline QStringList numbers(const QList<Faktura>& faktury)
{
    QStringList result;
    for (const Faktura& f : faktury)
        result << f.cisloFaktury;
    return result;
}
} // namespace invoicetest
