#pragma once
// Test helpers for the reports: a fresh database for each case whose default company (id 1) is ready
// to file, and invoices stored in a few words.

#include "DatabaseManager.h"
#include "DatabaseRepository.h"
#include "FreshDatabaseFixture.h"

#include <QFile>
#include <QTest>

#include <sqlite3.h>

namespace reportstest {
using redadoro::test::startWithFreshDatabase;

// The default company with everything the filings need.
inline Firma readyFirma()
{
    Firma firma = DatabaseRepository().getFirma(1).value_or(Firma{});
    firma.nazev = QStringLiteral("Jan Novák");
    firma.dic = QStringLiteral("CZ8001011234");
    firma.adresa = QStringLiteral("Dlouhá 12");
    firma.mesto = QStringLiteral("Praha");
    firma.psc = QStringLiteral("11000");
    firma.cUfo = QStringLiteral("451");
    firma.cPracufo = QStringLiteral("2001");
    firma.cOkec = QStringLiteral("620100");
    firma.typDs = QStringLiteral("F");
    return firma;
}

inline void storeReadyFirma()
{
    DatabaseRepository().updateFirma(1, readyFirma());
}

inline qint64 storeKlient(const QString& dic = QStringLiteral("CZ12345678"), qint64 firmaId = 1)
{
    static int counter = 0;
    return DatabaseRepository().addKlient(
        Klient{.firmaId = firmaId, .nazev = QStringLiteral("Klient %1").arg(++counter), .dic = dic});
}

// An invoice of one item at the rate, its totals from the item.
inline qint64 storeFaktura(const QString& cislo, const QDate& vystaveni, double zaklad, double sazba = 21,
                           const std::optional<QDate>& zdanPlneni = std::nullopt,
                           TypFaktury typ = TypFaktury::faktura, StavFaktury stav = StavFaktury::vystavena,
                           qint64 klientId = 0, qint64 firmaId = 1)
{
    const double dph = zaklad * sazba / 100;
    const Faktura faktura{.firmaId = firmaId,
                          .cisloFaktury = cislo,
                          .typ = typ,
                          .klientId = klientId ? klientId : storeKlient(),
                          .datumVystaveni = vystaveni,
                          .datumSplatnosti = vystaveni.addDays(14),
                          .datumZdanPlneni = zdanPlneni,
                          .celkovaCastka = zaklad + dph,
                          .dphCastka = dph,
                          .bezDphCastka = zaklad,
                          .stav = stav};
    const PolozkaFaktury polozka{.nazev = QStringLiteral("Práce"),
                                 .pocet = 1,
                                 .cenaBezDph = zaklad,
                                 .sazbaDph = sazba,
                                 .celkemBezDph = zaklad,
                                 .celkemSDph = zaklad + dph};
    return DatabaseRepository().addFaktura(faktura, {polozka});
}

// Runs SQL straight on the connection, as only a file from outside could change the records; fails the
// test on an error.
inline void exec(const QByteArray& sql)
{
    char* error = nullptr;
    const int result =
        sqlite3_exec(DatabaseManager::shared().db(), sql.constData(), nullptr, nullptr, &error);
    const QString message = error ? QString::fromUtf8(error) : QString();
    sqlite3_free(error);
    QVERIFY2(result == SQLITE_OK, qPrintable(message));
}
} // namespace reportstest
