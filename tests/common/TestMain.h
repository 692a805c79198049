#pragma once
// The main of every test executable: a temporary HOME and XDG folders of its own, so a test never
// touches a real database, preference or keyring file, and the offscreen platform. A test that can
// reach the database gets an in-memory key store before anything else runs, so no test asks the
// desktop keyring for the database key (the keyring integration test talks to the keyring itself).

#if __has_include("DatabaseManager.h")
#include "MemoryKeyring.h"
#define REDADORO_TEST_KEY_STORE() redadoro::test::useMemoryKeyStore()
// Closes the database (and releases its lock file) while the temporary home still exists.
#define REDADORO_TEST_RELEASE_DATABASE() DatabaseManager::resetSharedForTesting()
#else
#define REDADORO_TEST_KEY_STORE() static_cast<void>(0)
#define REDADORO_TEST_RELEASE_DATABASE() static_cast<void>(0)
#endif

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>

#include <clocale>
#include <cstdlib>

namespace redadoro::test {
inline void isolateEnvironment(const QTemporaryDir& home)
{
    const QByteArray root = home.path().toUtf8();
    qputenv("HOME", root);
    qputenv("XDG_DATA_HOME", root + "/.local/share");
    qputenv("XDG_CONFIG_HOME", root + "/.config");
    qputenv("XDG_CACHE_HOME", root + "/.cache");
    qputenv("XDG_STATE_HOME", root + "/.local/state");
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}
} // namespace redadoro::test

#define REDADORO_TEST_MAIN(TestObject)                                                                       \
    int main(int argc, char** argv)                                                                          \
    {                                                                                                        \
        QTemporaryDir home;                                                                                  \
        redadoro::test::isolateEnvironment(home);                                                            \
        QApplication app(argc, argv);                                                                        \
        app.setOrganizationName(QStringLiteral("Redadoro"));                                                 \
        app.setApplicationName(QStringLiteral("Redadoro"));                                                  \
        std::setlocale(LC_NUMERIC, "C");                                                                     \
        REDADORO_TEST_KEY_STORE();                                                                           \
        QTEST_SET_MAIN_SOURCE_PATH                                                                           \
        TestObject tc;                                                                                       \
        const int status = QTest::qExec(&tc, argc, argv);                                                    \
        REDADORO_TEST_RELEASE_DATABASE();                                                                    \
        return status;                                                                                       \
    }
