#include "TestMain.h"

#include "DatabaseEncryption.h"
#include "QtKeychainKeyStore.h"

#include <qt6keychain/keychain.h>

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QEventLoop>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTimer>

using namespace std::chrono_literals;

namespace {
constexpr auto kJobTimeout = 20s;
const QString kSecretService = QStringLiteral("org.freedesktop.secrets");
// Set by scripts/test, which starts a keyring for the run: there a missing keyring is a failure, not a
// reason to skip, so the suite cannot pass without this test having run.
constexpr char kRequireKeyring[] = "REDADORO_REQUIRE_KEYRING";

// Skips the test, or fails it where the keyring must be there.
#define SKIP_UNLESS_REQUIRED(reason)                                                                         \
    do {                                                                                                     \
        if (qEnvironmentVariableIsSet(kRequireKeyring))                                                      \
            QFAIL(reason);                                                                                   \
        QSKIP(reason);                                                                                       \
    } while (false)

// Runs a QtKeychain job to its end; true when it finished without an error (or found nothing to delete).
bool runJob(QKeychain::Job* job)
{
    bool ok = false;
    QEventLoop loop;
    QObject::connect(job, &QKeychain::Job::finished, &loop, [&](QKeychain::Job* done) {
        ok = done->error() == QKeychain::NoError || done->error() == QKeychain::EntryNotFound;
        loop.quit();
    });
    QTimer::singleShot(kJobTimeout, &loop, &QEventLoop::quit);
    job->start();
    loop.exec();
    return ok;
}
} // namespace

// Stores and reads the key through the real Secret Service of the session bus. The item uses a service
// name of its own, so the user's real database key is never touched, and it is removed afterwards.
class TestKeyring : public QObject
{
    Q_OBJECT

private:
    QString m_service;

    void removeItem()
    {
        auto* job = new QKeychain::DeletePasswordJob(m_service);
        job->setKey(DatabaseEncryption::keychainAccount);
        QVERIFY(runJob(job));
    }

private slots:
    void initTestCase()
    {
        const QDBusConnection bus = QDBusConnection::sessionBus();
        if (!bus.isConnected())
            SKIP_UNLESS_REQUIRED("no D-Bus session bus");
        if (!bus.interface()->isServiceRegistered(kSecretService).value())
            SKIP_UNLESS_REQUIRED("no Secret Service on the session bus");
        m_service =
            QStringLiteral("redadoro.test.keyring.%1").arg(QRandomGenerator::global()->generate64(), 0, 16);
    }

    void init() { removeItem(); }
    void cleanup() { removeItem(); }

    void firstRunStoresTheKeyAndLaterRunsReadTheSameKey()
    {
        QtKeychainKeyStore store(m_service, DatabaseEncryption::keychainAccount);
        QCOMPARE(store.readKey().status, KeyStore::ReadStatus::NotFound);

        const DatabaseEncryption::KeyResult first = DatabaseEncryption::getOrCreateEncryptionKey(store);
        QVERIFY2(first.key.has_value(), qPrintable(first.detail));
        QCOMPARE(first.key->size(), 64);

        QtKeychainKeyStore laterRun(m_service, DatabaseEncryption::keychainAccount);
        const DatabaseEncryption::KeyResult second = DatabaseEncryption::getOrCreateEncryptionKey(laterRun);
        QCOMPARE(second.key, first.key);
        QCOMPARE(laterRun.readKey().key, *first.key);
    }

    void itemValueIsTheKeyText()
    {
        const QString secretTool = QStandardPaths::findExecutable(QStringLiteral("secret-tool"));
        if (secretTool.isEmpty())
            SKIP_UNLESS_REQUIRED("secret-tool is not installed");
        QtKeychainKeyStore store(m_service, DatabaseEncryption::keychainAccount);
        const std::optional<QString> key = DatabaseEncryption::getOrCreateEncryptionKey(store).key;
        QVERIFY(key.has_value());

        // QtKeychain files the entry under "server" (the service) and "user" (the account).
        QProcess lookup;
        lookup.start(secretTool, {QStringLiteral("lookup"), QStringLiteral("server"), m_service,
                                  QStringLiteral("user"), DatabaseEncryption::keychainAccount});
        QVERIFY(lookup.waitForFinished());
        QCOMPARE(QString::fromUtf8(lookup.readAllStandardOutput()).trimmed(), *key);
    }

    void itemThatIsNotTextIsReportedAndKept()
    {
        const QByteArray notText("\xff\xfe\x00\x80", 4);
        auto* write = new QKeychain::WritePasswordJob(m_service);
        write->setKey(DatabaseEncryption::keychainAccount);
        write->setBinaryData(notText);
        QVERIFY(runJob(write));

        QtKeychainKeyStore store(m_service, DatabaseEncryption::keychainAccount);
        const DatabaseEncryption::KeyResult result = DatabaseEncryption::getOrCreateEncryptionKey(store);
        QVERIFY(!result.key);
        QCOMPARE(result.problem, DatabaseEncryption::KeyProblem::ItemUnreadable);

        auto* read = new QKeychain::ReadPasswordJob(m_service);
        read->setAutoDelete(false);
        read->setKey(DatabaseEncryption::keychainAccount);
        QVERIFY(runJob(read));
        QCOMPARE(read->binaryData(), notText);
        delete read;
    }
};

REDADORO_TEST_MAIN(TestKeyring)
#include "TestKeyring.moc"
