/*
 * Checks the key policy of DatabaseEncryption against MemoryKeyStore, an in-memory store whose
 * stored item, failures and read and write counts each test sets up and then inspects. Each slot
 * builds its own store, calls getOrCreateEncryptionKey once, and checks the returned KeyResult's
 * key, problem and detail together with what the store holds afterwards. In each failing case the
 * expected result carries no key, and the store's item is either untouched or absent.
 */
#include "TestMain.h"

#include "DatabaseEncryption.h"
#include "MemoryKeyStore.h"

#include <QRegularExpression>

using KeyProblem = DatabaseEncryption::KeyProblem;

class TestKeyPolicy : public QObject
{
    Q_OBJECT

private slots:
    void generatedKeyIs64LowerCaseHexCharactersAndFresh()
    {
        // Two calls in a row must give different keys, so a generator that repeats a value fails
        // the last check. The pattern accepts only 64 digits drawn from 0-9 and a-f.
        const std::optional<QString> first = DatabaseEncryption::generateEncryptionKey();
        const std::optional<QString> second = DatabaseEncryption::generateEncryptionKey();
        QVERIFY(first && second);
        QVERIFY(QRegularExpression(QStringLiteral("^[0-9a-f]{64}$")).match(*first).hasMatch());
        QVERIFY(*first != *second);
    }

    void noItemMakesAKeyAndUsesItOnceReadBack()
    {
        MemoryKeyStore store;
        const DatabaseEncryption::KeyResult result = DatabaseEncryption::getOrCreateEncryptionKey(store);
        QVERIFY(result.key.has_value());
        QCOMPARE(result.problem, KeyProblem::None);
        QCOMPARE(store.item(), std::optional<QByteArray>(result.key->toUtf8()));
        QCOMPARE(store.writeCount(), 1);
        // Two reads are expected: one that finds no item, and one that reads the new key back
        // after the single write.
        QCOMPARE(store.readCount(), 2);
    }

    void existingItemIsUsedAndNeverRewritten()
    {
        MemoryKeyStore store;
        // A valid 64-character key is already stored, so the policy must return it unchanged and
        // must not write.
        store.setItem(QByteArray("abcdef0123456789abcdef0123456789abcdef0123456789abcdef0123456789"));
        const DatabaseEncryption::KeyResult result = DatabaseEncryption::getOrCreateEncryptionKey(store);
        QCOMPARE(result.key, std::optional<QString>(QStringLiteral(
                                 "abcdef0123456789abcdef0123456789abcdef0123456789abcdef0123456789")));
        QCOMPARE(store.writeCount(), 0);
    }

    void keyringErrorGivesNoKeyAndWritesNothing()
    {
        MemoryKeyStore store;
        // The failure text is expected to reach result.detail, so the user sees the store's own
        // reason.
        store.setFailure(QStringLiteral("The name org.freedesktop.secrets was not provided"));
        const DatabaseEncryption::KeyResult result = DatabaseEncryption::getOrCreateEncryptionKey(store);
        QVERIFY(!result.key);
        QCOMPARE(result.problem, KeyProblem::KeyringFailed);
        QVERIFY(result.detail.contains(QLatin1String("org.freedesktop.secrets")));
        QCOMPARE(store.writeCount(), 0);
    }

    void unreadableItemIsNeverOverwritten_data()
    {
        QTest::addColumn<QByteArray>("itemData");
        // The explicit length keeps every byte of the literal. Both rows must be reported as
        // unreadable and left as they were, not replaced with a fresh key.
        QTest::newRow("not UTF-8") << QByteArray("\xff\xfe\x80 key", 7);
        QTest::newRow("empty") << QByteArray("");
    }

    void unreadableItemIsNeverOverwritten()
    {
        QFETCH(QByteArray, itemData);
        MemoryKeyStore store;
        store.setItem(itemData);
        const DatabaseEncryption::KeyResult result = DatabaseEncryption::getOrCreateEncryptionKey(store);
        QVERIFY(!result.key);
        QCOMPARE(result.problem, KeyProblem::ItemUnreadable);
        QCOMPARE(store.writeCount(), 0);
        QCOMPARE(store.item(), std::optional<QByteArray>(itemData));
    }

    void keyThatWasNotKeptIsNotUsed_data()
    {
        QTest::addColumn<bool>("writeFails");
        QTest::newRow("the write fails") << true;
        QTest::newRow("the write is accepted but not kept") << false;
    }

    void keyThatWasNotKeptIsNotUsed()
    {
        QFETCH(bool, writeFails);
        MemoryKeyStore store;
        // Covers both ways a write can be lost: the store reports an error, or it accepts the
        // write but keeps no item. In either case the key must not be handed out.
        if (writeFails)
            store.setWriteFailure(QStringLiteral("Cannot create an item in a locked collection"));
        else
            store.setForgetsWrites(true);
        const DatabaseEncryption::KeyResult result = DatabaseEncryption::getOrCreateEncryptionKey(store);
        QVERIFY(!result.key);
        QCOMPARE(result.problem, KeyProblem::KeyNotKept);
        QVERIFY(!result.detail.isEmpty());
        // No item may remain, including one from the write that was refused.
        QVERIFY(!store.item());
    }
};

REDADORO_TEST_MAIN(TestKeyPolicy)
#include "TestKeyPolicy.moc"
