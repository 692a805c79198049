/*
 * Runs the key policy against the real Secret Service on the D-Bus session bus, through
 * QtKeychainKeyStore and DatabaseManager. The helpers in the anonymous namespace call the service
 * directly to list items, read the default collection, lock and unlock it, and run QtKeychain jobs
 * to their end in a local event loop. initTestCase picks a random service name and registers the
 * D-Bus types. init removes the item and the database file before each test, and cleanup unlocks a
 * collection that a test left locked before removing the item again. Tests compare snapshots of
 * the keyring's items and of the database file's bytes to show that a failure changed nothing.
 */
#include "TestMain.h"

#include "DatabaseEncryption.h"
#include "DatabaseManager.h"
#include "QtKeychainKeyStore.h"

#include <qt6keychain/keychain.h>

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTimer>

using namespace std::chrono_literals;

// A secret as the Secret Service passes it: session, parameters, value, content type.
struct ServiceSecret
{
    // Object path of the session returned by OpenSession; the service reads the value under that
    // session.
    QDBusObjectPath session;
    // Left empty by unlockCollection, which opens a plain session.
    QByteArray parameters;
    QByteArray value;
    QString contentType;
};
Q_DECLARE_METATYPE(ServiceSecret)

QDBusArgument& operator<<(QDBusArgument& argument, const ServiceSecret& secret)
{
    // The struct is marshalled with its fields in declaration order, and the service reads them by
    // position, so the order must stay session, parameters, value, content type.
    argument.beginStructure();
    argument << secret.session << secret.parameters << secret.value << secret.contentType;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, ServiceSecret& secret)
{
    // Mirrors operator<< field for field; both must change together.
    argument.beginStructure();
    argument >> secret.session >> secret.parameters >> secret.value >> secret.contentType;
    argument.endStructure();
    return argument;
}

namespace {
// How long runJob waits for a QtKeychain job before it gives up and returns false.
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

const QString kServicePath = QStringLiteral("/org/freedesktop/secrets");
const QString kServiceInterface = QStringLiteral("org.freedesktop.Secret.Service");
// The unlock prompt cannot be shown without a display; the store gives up on it after this long.
constexpr auto kPromptTimeout = 5s;
const QByteArray kKeyringPassword = QByteArrayLiteral("\n");

QDBusMessage callService(const QString& path, const QString& interface, const QString& method,
                         const QVariantList& arguments = {})
{
    // This is a blocking call. A failure does not throw; it comes back as an error reply, so
    // callers check reply.type() or read back state.
    QDBusMessage message = QDBusMessage::createMethodCall(kSecretService, path, interface, method);
    message.setArguments(arguments);
    return QDBusConnection::sessionBus().call(message);
}

QString defaultCollection()
{
    const QDBusMessage reply = callService(kServicePath, kServiceInterface, QStringLiteral("ReadAlias"),
                                           {QStringLiteral("default")});
    // On failure this yields an empty path. Under the Secret Service API, a missing alias gives
    // "/"; initTestCase rejects both.
    return reply.arguments().value(0).value<QDBusObjectPath>().path();
}

QList<QDBusObjectPath> pathList(const QVariant& value)
{
    QList<QDBusObjectPath> paths;
    // The array arrives as a QDBusArgument rather than as a ready list, so it is demarshalled
    // here.
    value.value<QDBusArgument>() >> paths;
    return paths;
}

// Every item of the keyring, open or locked, by its object path.
QStringList allItems()
{
    // SearchItems with no attributes matches every item and answers with two lists, unlocked items
    // then locked items. Both lists are joined and sorted, so snapshots taken before and after a
    // test compare equal whatever order the service returns.
    const QDBusMessage reply = callService(kServicePath, kServiceInterface, QStringLiteral("SearchItems"),
                                           {QVariant::fromValue(QMap<QString, QString>())});
    QStringList paths;
    for (const QVariant& list : {reply.arguments().value(0), reply.arguments().value(1)})
        for (const QDBusObjectPath& path : pathList(list))
            paths << path.path();
    paths.sort();
    return paths;
}

bool isCollectionLocked(const QString& collection)
{
    const QDBusMessage reply =
        callService(collection, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"),
                    {QStringLiteral("org.freedesktop.Secret.Collection"), QStringLiteral("Locked")});
    // Properties.Get wraps the value in a variant, which is unwrapped before toBool. A failed call
    // reads as false, that is, as unlocked.
    return reply.arguments().value(0).value<QDBusVariant>().variant().toBool();
}

// Locks the collection the way the desktop does when the screen locks: the service's own Lock method.
bool lockCollection(const QString& collection)
{
    const QDBusMessage reply =
        callService(kServicePath, kServiceInterface, QStringLiteral("Lock"),
                    {QVariant::fromValue(QList<QDBusObjectPath>{QDBusObjectPath(collection)})});
    // Success needs both a normal reply and the Locked property reading true afterwards.
    return reply.type() == QDBusMessage::ReplyMessage && isCollectionLocked(collection);
}

// Unlocks it again without a prompt, with the password scripts/test started the keyring with: the one
// line feed it pipes into the daemon.
bool unlockCollection(const QString& collection)
{
    // A plain session sends the secret unencrypted, so no key exchange is needed. Its object path
    // is the second output argument.
    const QDBusMessage session =
        callService(kServicePath, kServiceInterface, QStringLiteral("OpenSession"),
                    {QStringLiteral("plain"), QVariant::fromValue(QDBusVariant(QString()))});
    if (session.type() != QDBusMessage::ReplyMessage)
        return false;
    const ServiceSecret password{session.arguments().value(1).value<QDBusObjectPath>(),
                                 {},
                                 kKeyringPassword,
                                 QStringLiteral("text/plain")};
    // The reply is ignored: success is judged only by re-reading the Locked property.
    callService(kServicePath, QStringLiteral("org.gnome.keyring.InternalUnsupportedGuiltRiddenInterface"),
                QStringLiteral("UnlockWithMasterPassword"),
                {QVariant::fromValue(QDBusObjectPath(collection)), QVariant::fromValue(password)});
    return !isCollectionLocked(collection);
}

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    // A missing or unopenable file reads as empty bytes, so a before-and-after comparison also
    // holds when no database exists.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Runs a QtKeychain job to its end; true when it finished without an error (or found nothing to delete).
bool runJob(QKeychain::Job* job)
{
    bool ok = false;
    QEventLoop loop;
    QObject::connect(job, &QKeychain::Job::finished, &loop, [&](QKeychain::Job* done) {
        // EntryNotFound counts as success, so removeItem also works when there is nothing to
        // remove, as in init before the first test.
        ok = done->error() == QKeychain::NoError || done->error() == QKeychain::EntryNotFound;
        loop.quit();
    });
    // The timer is tied to the loop and ends it if finished never arrives; ok then stays false.
    QTimer::singleShot(kJobTimeout, &loop, &QEventLoop::quit);
    // The job starts only after both the connection and the timer exist, so its finish cannot be
    // missed.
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
    // Random for each run and set in initTestCase; every item this suite makes is filed under it.
    QString m_service;
    // Object path of the default collection, which the lock, unlock and Locked helpers act on.
    QString m_collection;

    // Each call gives a new store with kPromptTimeout, so an unlock prompt on a locked collection
    // ends instead of waiting for input.
    std::shared_ptr<QtKeychainKeyStore> store() const
    {
        return std::make_shared<QtKeychainKeyStore>(m_service, DatabaseEncryption::keychainAccount,
                                                    kPromptTimeout);
    }

    static QString databasePath()
    {
        // The file the tests delete, snapshot and check for encryption, taken to be the one
        // DatabaseManager opens.
        return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
            .filePath(QStringLiteral("Zeravoze/zeravoze.db"));
    }

    // A run that makes the key in the keyring, stores a row and quits: the file is then encrypted.
    void makeEncryptedDatabase()
    {
        // The key store is set first; the reset then makes the next shared() build a manager that
        // takes its key from this service's item.
        DatabaseManager::setKeyStore(store());
        DatabaseManager::resetSharedForTesting();
        DatabaseManager& manager = DatabaseManager::shared();
        QVERIFY2(!manager.startupProblem(),
                 qPrintable(manager.startupProblem().value_or(DatabaseManager::StartupProblem{}).message));
        // The reset ends this run before the file is checked, just as quitting the program would.
        manager.saveAndEncrypt();
        DatabaseManager::resetSharedForTesting();
        QVERIFY(DatabaseEncryption::isDatabaseEncrypted(databasePath()));
    }

    QByteArray itemValue()
    {
        auto* read = new QKeychain::ReadPasswordJob(m_service);
        // Auto-delete is turned off so that binaryData can still be read after the job finishes;
        // the job is deleted by hand below.
        read->setAutoDelete(false);
        read->setKey(DatabaseEncryption::keychainAccount);
        runJob(read);
        // A failed read or a missing item gives empty data, which the tests treat as no item.
        const QByteArray value = read->binaryData();
        delete read;
        return value;
    }

    void removeItem()
    {
        auto* job = new QKeychain::DeletePasswordJob(m_service);
        job->setKey(DatabaseEncryption::keychainAccount);
        // The job deletes itself after finishing. Because runJob accepts EntryNotFound, removing
        // an absent item passes.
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
        // The random 64-bit suffix in hex keeps runs apart, and keeps them away from the service
        // name of the real database key.
        m_service =
            QStringLiteral("redadoro.test.keyring.%1").arg(QRandomGenerator::global()->generate64(), 0, 16);
        // Both types must be registered before ServiceSecret and the empty attribute map can be
        // sent as D-Bus arguments.
        qDBusRegisterMetaType<ServiceSecret>();
        qDBusRegisterMetaType<QMap<QString, QString>>();
        m_collection = defaultCollection();
        QVERIFY2(!m_collection.isEmpty() && m_collection != QStringLiteral("/"), "no default collection");
    }

    void init()
    {
        // Each test starts with no key item and no database file, so the manager sees a first run
        // unless the test sets up more.
        removeItem();
        DatabaseManager::resetSharedForTesting();
        QFile::remove(databasePath());
    }

    void cleanup()
    {
        DatabaseManager::resetSharedForTesting();
        // A test that fails between locking and unlocking would leave the collection locked.
        // Unlocking here lets removeItem and later tests work.
        if (isCollectionLocked(m_collection))
            QVERIFY(unlockCollection(m_collection));
        removeItem();
    }

    void firstRunStoresTheKeyAndLaterRunsReadTheSameKey()
    {
        QtKeychainKeyStore store(m_service, DatabaseEncryption::keychainAccount);
        // Before the first call, the item must not exist yet.
        QCOMPARE(store.readKey().status, KeyStore::ReadStatus::NotFound);

        const DatabaseEncryption::KeyResult first = DatabaseEncryption::getOrCreateEncryptionKey(store);
        QVERIFY2(first.key.has_value(), qPrintable(first.detail));
        QCOMPARE(first.key->size(), 64);

        // A second store object stands for a later run of the program, so the key has to come from
        // the keyring and not from state kept in the first object.
        QtKeychainKeyStore laterRun(m_service, DatabaseEncryption::keychainAccount);
        const DatabaseEncryption::KeyResult second = DatabaseEncryption::getOrCreateEncryptionKey(laterRun);
        QCOMPARE(second.key, first.key);
        QCOMPARE(laterRun.readKey().key, *first.key);
    }

    void lockedCollectionIsAKeyringErrorAndChangesNothing_data()
    {
        QTest::addColumn<bool>("withDatabase");
        QTest::newRow("key item and encrypted database") << true;
        QTest::newRow("no item, no database") << false;
    }

    void lockedCollectionIsAKeyringErrorAndChangesNothing()
    {
        QFETCH(bool, withDatabase);
        // With the database row, the item and an encrypted file both exist; without it neither
        // exists, which the empty-key check confirms.
        if (withDatabase)
            makeEncryptedDatabase();
        const QByteArray key = itemValue();
        QCOMPARE(key.isEmpty(), !withDatabase);
        const QByteArray fileBefore = fileBytes(databasePath());
        const QStringList itemsBefore = allItems();
        // All snapshots are taken before locking, while the item can still be read.
        QVERIFY(lockCollection(m_collection));

        DatabaseManager::setKeyStore(store());
        DatabaseManager& manager = DatabaseManager::shared();
        QVERIFY(manager.startupProblem().has_value());
        // The expected title depends on whether an encrypted database already exists, and the
        // message must name the locked keyring.
        QCOMPARE(manager.startupProblem()->title, withDatabase ? QStringLiteral("Databázi nelze otevřít")
                                                               : QStringLiteral("Databáze není šifrovaná"));
        QVERIFY2(manager.startupProblem()->message.contains(QStringLiteral("zamčená")),
                 qPrintable(manager.startupProblem()->message));
        // Saving after a failed start must neither create a key nor rewrite the file; the
        // comparisons below show it did neither.
        manager.saveAndEncrypt();
        DatabaseManager::resetSharedForTesting();

        // Nothing was added to the keyring, and the old key is still the one there.
        QCOMPARE(allItems(), itemsBefore);
        // The items are compared again once the collection is open, and the key is re-read, so an
        // item hidden while locked would still show up.
        QVERIFY(unlockCollection(m_collection));
        QCOMPARE(allItems(), itemsBefore);
        QCOMPARE(itemValue(), key);
        if (withDatabase)
            QCOMPARE(fileBytes(databasePath()), fileBefore);
    }

    void encryptedDatabaseWithoutItemMakesNoKey()
    {
        makeEncryptedDatabase();
        // The encrypted file is kept but its key is removed; the manager must report that the key
        // was not found instead of making a new one.
        removeItem();
        const QByteArray fileBefore = fileBytes(databasePath());
        const QStringList itemsBefore = allItems();

        DatabaseManager::setKeyStore(store());
        DatabaseManager& manager = DatabaseManager::shared();
        QVERIFY(manager.startupProblem().has_value());
        QCOMPARE(manager.startupProblem()->title, QStringLiteral("Databázi nelze otevřít"));
        QVERIFY2(manager.startupProblem()->message.contains(QStringLiteral("nebyl v klíčence nalezen")),
                 qPrintable(manager.startupProblem()->message));
        manager.saveAndEncrypt();
        DatabaseManager::resetSharedForTesting();

        QCOMPARE(allItems(), itemsBefore);
        // An empty value means no item was created under this service.
        QVERIFY(itemValue().isEmpty());
        QCOMPARE(fileBytes(databasePath()), fileBefore);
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
        // Waits for Qt's default of 30 seconds.
        QVERIFY(lookup.waitForFinished());
        // trimmed drops the line break that secret-tool prints after the value, so the stored
        // bytes must be exactly the key's text.
        QCOMPARE(QString::fromUtf8(lookup.readAllStandardOutput()).trimmed(), *key);
    }

    void itemThatIsNotTextIsReportedAndKept()
    {
        // The length is given so that every byte is stored, not only those before the first zero
        // byte.
        const QByteArray notText("\xff\xfe\x00\x80", 4);
        // The item is written directly through QtKeychain so that it exists before the policy
        // runs; the job deletes itself once finished.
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
        // Reads the raw item again to show that the policy left it exactly as written.
        QVERIFY(runJob(read));
        QCOMPARE(read->binaryData(), notText);
        delete read;
    }
};

REDADORO_TEST_MAIN(TestKeyring)
#include "TestKeyring.moc"
