#pragma once
// The fixture the screen and view-model tests share: a new, empty database file for each test case
// (it starts with the default company "Moje firma" as id 1), its key kept in memory; and the same with
// a second company that the screens' cases work in.

#include "DatabaseManager.h"
#include "DatabaseRepository.h"
#include "MemoryKeyring.h"

#include <QFile>
#include <QString>
#include <QTest>

namespace redadoro::test {
inline void startWithFreshDatabase()
{
    useMemoryKeyStore();
    const QString path = DatabaseManager::shared().dbPath();
    DatabaseManager::resetSharedForTesting();
    QFile::remove(path);
    DatabaseManager::shared();
}

// The company the screens' cases work in and show as active. It is not the default company, so a
// screen that read or wrote company 1 whatever is active would fail.
constexpr qint64 kActiveFirmaId = 2;

// A fresh database with that company stored beside the default one.
inline void startWithActiveSecondFirma()
{
    startWithFreshDatabase();
    QCOMPARE(DatabaseRepository().addFirma(Firma{.nazev = QStringLiteral("Aktivní firma s.r.o.")}),
             kActiveFirmaId);
}
} // namespace redadoro::test
