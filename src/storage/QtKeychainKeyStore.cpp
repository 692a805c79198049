#include "QtKeychainKeyStore.h"

#include "SecretServiceLock.h"

#include <qt6keychain/keychain.h>

#include <QEventLoop>
#include <QTimer>

namespace {
struct JobOutcome
{
    bool finished = false;
    QKeychain::Error error = QKeychain::OtherError;
    QString errorString;
    QByteArray data;
};

// Starts the job and runs a local event loop until it finishes or the time is up. A job that outlives
// the wait deletes itself when it finishes; nothing here is touched by it then.
JobOutcome runJob(QKeychain::Job* job, std::chrono::milliseconds timeout)
{
    JobOutcome outcome;
    QEventLoop loop;
    job->setAutoDelete(true);
    // A key in a plain file is never an acceptable stand-in for the keyring.
    job->setInsecureFallback(false);
    QObject::connect(job, &QKeychain::Job::finished, &loop, [&outcome, &loop](QKeychain::Job* done) {
        outcome.finished = true;
        outcome.error = done->error();
        outcome.errorString = done->errorString();
        if (auto* read = qobject_cast<QKeychain::ReadPasswordJob*>(done))
            outcome.data = read->binaryData();
        loop.quit();
    });
    QTimer::singleShot(timeout, &loop, &QEventLoop::quit);
    job->start();
    loop.exec();
    return outcome;
}

QString describe(const JobOutcome& outcome)
{
    if (!outcome.finished)
        return QStringLiteral("klíčenka neodpověděla včas");
    if (outcome.errorString.isEmpty())
        return QStringLiteral("chyba klíčenky %1").arg(int(outcome.error));
    return outcome.errorString;
}
} // namespace

QtKeychainKeyStore::QtKeychainKeyStore(const QString& service, const QString& account,
                                       std::chrono::milliseconds timeout)
    : m_service(service), m_account(account), m_timeout(timeout)
{}

KeyStore::ReadResult QtKeychainKeyStore::readKey()
{
    // QtKeychain reads through libsecret, which answers a locked collection exactly as it answers a
    // missing item. Taken for "no item", that would make a second key and, once the collection is
    // unlocked for the write, replace the key the database is sealed with. So the collection and the
    // item are unlocked here, on the read, or the read fails.
    const SecretServiceLock lock(itemAttributes(), m_timeout);
    const SecretServiceLock::Outcome before = lock.unlockForRead();
    if (before.state == SecretServiceLock::State::Locked || before.state == SecretServiceLock::State::Failed)
        return {ReadStatus::Failed, {}, before.detail};

    auto* job = new QKeychain::ReadPasswordJob(m_service);
    job->setKey(m_account);
    const JobOutcome outcome = runJob(job, m_timeout);
    if (!outcome.finished)
        return {ReadStatus::Failed, {}, describe(outcome)};
    switch (outcome.error) {
    case QKeychain::NoError: return resultForItemData(outcome.data);
    case QKeychain::EntryNotFound: {
        // Locked again meanwhile, or an item the library could not see: either way not "no item".
        const SecretServiceLock::Outcome after = lock.check();
        if (after.state == SecretServiceLock::State::Locked ||
            after.state == SecretServiceLock::State::Failed)
            return {ReadStatus::Failed, {}, after.detail};
        return {ReadStatus::NotFound, {}, {}};
    }
    default: return {ReadStatus::Failed, {}, describe(outcome)};
    }
}

QMap<QString, QString> QtKeychainKeyStore::itemAttributes() const
{
    // The attributes QtKeychain files its entries under on the Secret Service.
    return {{QStringLiteral("server"), m_service}, {QStringLiteral("user"), m_account}};
}

KeyStore::WriteResult QtKeychainKeyStore::writeKey(const QString& key)
{
    auto* job = new QKeychain::WritePasswordJob(m_service);
    job->setKey(m_account);
    job->setTextData(key);
    const JobOutcome outcome = runJob(job, m_timeout);
    if (outcome.finished && outcome.error == QKeychain::NoError)
        return {true, {}};
    return {false, describe(outcome)};
}
