#pragma once
// Tests keep the database key in memory, never in the desktop keyring: the parallel test processes
// would otherwise share one keyring item, and on a developer's desktop it is the user's own.

#include "DatabaseManager.h"
#include "MemoryKeyStore.h"

#include <memory>

namespace redadoro::test {
// Installs the in-memory key store once per process, before the first DatabaseManager::shared().
// REDADORO_TEST_MAIN calls it for every test that can reach the database; calling it again is harmless.
inline void useMemoryKeyStore()
{
    static const bool installed = [] {
        DatabaseManager::setKeyStore(std::make_shared<MemoryKeyStore>());
        return true;
    }();
    Q_UNUSED(installed);
}
} // namespace redadoro::test
