#pragma once
// Test helpers for the companies tests: a new, empty database file for each test (which starts with
// the default company "Moje firma" as id 1), companies stored in a few words, and SQL run straight
// on the connection to make writes fail.

#include "DatabaseManager.h"
#include "DatabaseRepository.h"
#include "Firma.h"
#include "FreshDatabaseFixture.h"

#include <QString>

#include <sqlite3.h>

namespace companiestest {
using redadoro::test::startWithFreshDatabase;

inline qint64 storeFirma(const QString& nazev, const QString& ico = {}, const QString& mesto = {})
{
    Firma firma;
    firma.nazev = nazev;
    if (!ico.isEmpty())
        firma.ico = ico;
    if (!mesto.isEmpty())
        firma.mesto = mesto;
    return DatabaseRepository().addFirma(firma);
}

inline Firma storedFirma(qint64 id)
{
    return DatabaseRepository().getFirma(id).value_or(Firma{});
}

inline QStringList storedNames()
{
    QStringList names;
    for (const Firma& firma : DatabaseRepository().getFirmy())
        names << firma.nazev;
    return names;
}

// Makes every INSERT or UPDATE of a company fail as a broken database would.
inline void makeCompanyWritesFail(const char* operation)
{
    const QByteArray sql = QByteArray("CREATE TRIGGER refuse_") + operation + " BEFORE " + operation +
                           " ON firmy BEGIN SELECT RAISE(ABORT, 'disk I/O error'); END";
    sqlite3_exec(DatabaseManager::shared().db(), sql.constData(), nullptr, nullptr, nullptr);
}
} // namespace companiestest
