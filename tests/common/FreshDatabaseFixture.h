#pragma once
// The fixture the screen and view-model tests share: a new, empty database file for each test case
// (it starts with the default company "Moje firma" as id 1), its key kept in memory.

#include "DatabaseManager.h"
#include "MemoryKeyring.h"

#include <QFile>
#include <QString>

namespace redadoro::test {
inline void startWithFreshDatabase()
{
    useMemoryKeyStore();
    const QString path = DatabaseManager::shared().dbPath();
    DatabaseManager::resetSharedForTesting();
    QFile::remove(path);
    DatabaseManager::shared();
}
} // namespace redadoro::test
