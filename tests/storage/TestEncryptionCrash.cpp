/*
 * Checks that replacing the database file with its encrypted or plain form is all-or-nothing, by
 * driving a separate helper program whose path comes from ENCRYPTION_CRASH_HELPER. One test kills
 * the helper at spread-out moments while it keeps replacing a 3 MiB file and requires either the
 * original plain bytes or a sealing that decrypts to them; the other caps the helper's writes and
 * requires a Write error exit, an unchanged file and no temporary file. isWholeOldOrNewVersion
 * decrypts only a copy in a second folder, so checking never alters the file or adds files beside
 * it.
 */
#include "TestMain.h"

#include "DatabaseFileEncryption.h"
#include "FileEncryptionError.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>

namespace {
// 64 hex characters, which keyFromText decodes to a 32-byte key; the helper gets the same text, so
// the parent can open what the child sealed.
const QString kKeyText = QStringLiteral("a1b2c3d4e5f60718293a4b5c6d7e8f90a1b2c3d4e5f60718293a4b5c6d7e8f90");
const QString kHelper = QStringLiteral(ENCRYPTION_CRASH_HELPER);
// Large enough that a replacement takes a few milliseconds, so kills land inside reads, the cipher,
// writes, flushes and renames alike.
constexpr qsizetype kDatabaseSize = 3 * 1024 * 1024;
constexpr int kKillRounds = 60;
constexpr int kLongestDelayMs = 40;
constexpr int kStartTimeoutMs = 10'000;
// The helper reports an error by exiting with this plus the FileEncryptionError::Kind value.
constexpr int kFirstErrorCode = 10;

// The SQLite header followed by pseudo-random bytes from a fixed seed, so every call with the same
// size gives the same bytes and isEncrypted sees a plain file.
QByteArray databaseBytes(qsizetype size)
{
    QByteArray bytes(DatabaseFileEncryption::kSqliteHeader, DatabaseFileEncryption::kSqliteHeaderLength);
    QRandomGenerator random(42);
    bytes.resize(size);
    for (qsizetype i = DatabaseFileEncryption::kSqliteHeaderLength; i < size; ++i)
        bytes[i] = char(random.bounded(256));
    return bytes;
}

QByteArray readBytes(const QString& path)
{
    QFile file(path);
    // Gives an empty array both for a file that cannot be opened and for an empty file; the
    // callers compare against non-empty data, so either is a mismatch.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// The file holds the original plain bytes, or a sealing of them that opens with the key.
bool isWholeOldOrNewVersion(const QString& path, const QByteArray& original, const QString& scratch)
{
    const QByteArray now = readBytes(path);
    // A file without the plain header must be exactly original plus kOverhead bytes, and only a
    // copy at scratch is decrypted. A missing file is not encrypted and reads empty, so it fails
    // the plain comparison; a wrong size, a failed copy or any decryption error gives false.
    if (!DatabaseFileEncryption::isEncrypted(path))
        return now == original;
    if (now.size() != original.size() + DatabaseFileEncryption::kOverhead || !writeBytes(scratch, now))
        return false;
    try {
        DatabaseFileEncryption(kKeyText).decryptDatabase(scratch);
    } catch (const FileEncryptionError&) {
        return false;
    }
    return readBytes(scratch) == original;
}
} // namespace

class TestEncryptionCrash : public QObject
{
    Q_OBJECT

private slots:
    // Each round starts the helper in cycle mode, waits for its first output so the delay counts
    // from a running child, sleeps, kills it and checks the file. Extra files are counted as
    // interrupted writes and then removed, so every round starts with only the database in the
    // folder.
    void killedAtAnyMomentLeavesTheOldOrTheNewFileWhole()
    {
        QTemporaryDir folder;
        QTemporaryDir scratchFolder;
        const QString path = folder.filePath(QStringLiteral("zeravoze.db"));
        const QByteArray original = databaseBytes(kDatabaseSize);
        QVERIFY(writeBytes(path, original));

        int foundEncrypted = 0;
        int interruptedWrites = 0;
        for (int round = 0; round < kKillRounds; ++round) {
            QProcess child;
            child.start(kHelper, {QStringLiteral("cycle"), kKeyText, path});
            QVERIFY2(child.waitForReadyRead(kStartTimeoutMs), qPrintable(child.errorString()));
            // Spread the kill points over the first replacements: 0, 1, 2, ... ms, then around again.
            QThread::msleep(ulong(round * 7 % (kLongestDelayMs + 1)));
            child.kill();
            QVERIFY(child.waitForFinished(kStartTimeoutMs));
            // CrashExit shows the kill ended the child rather than a normal exit before it.
            QCOMPARE(child.exitStatus(), QProcess::CrashExit);

            QVERIFY2(
                isWholeOldOrNewVersion(path, original, scratchFolder.filePath(QStringLiteral("copy.db"))),
                qPrintable(QStringLiteral("round %1").arg(round)));
            foundEncrypted += DatabaseFileEncryption::isEncrypted(path) ? 1 : 0;
            // Hidden files count too; the scratch copy lives in another folder and is not counted.
            interruptedWrites += QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).size() - 1;
            DatabaseFileEncryption::removeLeftoverTemporaryFiles(path);
            QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"zeravoze.db"});
        }
        qInfo("%d kills: %d left the file encrypted, %d plain, %d interrupted a write", kKillRounds,
              foundEncrypted, kKillRounds - foundEncrypted, interruptedWrites);
        // The kills have to land inside replacements, not only between them, for the rounds to prove
        // anything; with the child replacing the file all the time, most of them do.
        QVERIFY(interruptedWrites > 0);
    }

    void fullDiskLeavesTheOldFileAndNoTemporaryFile_data()
    {
        QTest::addColumn<bool>("startEncrypted");
        QTest::addColumn<qsizetype>("fileSize");
        QTest::addColumn<qsizetype>("writeLimit");
        // A small file goes through the cipher in one piece, a large one through the chunk pipeline.
        QTest::newRow("encrypting a small file") << false << qsizetype(512 * 1024) << qsizetype(256 * 1024);
        QTest::newRow("decrypting a small file") << true << qsizetype(512 * 1024) << qsizetype(256 * 1024);
        QTest::newRow("encrypting a large file") << false << kDatabaseSize << kDatabaseSize / 2;
        QTest::newRow("decrypting a large file") << true << kDatabaseSize << kDatabaseSize / 2;
    }

    // The file is written plain, and for the decrypting rows sealed first, so the helper in
    // limited mode has the opposite replacement to make. It must exit normally with the Write
    // error code, leaving the original bytes and no other file in the folder.
    void fullDiskLeavesTheOldFileAndNoTemporaryFile()
    {
        QFETCH(bool, startEncrypted);
        QFETCH(qsizetype, fileSize);
        QFETCH(qsizetype, writeLimit);
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("zeravoze.db"));
        QVERIFY(writeBytes(path, databaseBytes(fileSize)));
        if (startEncrypted)
            DatabaseFileEncryption(kKeyText).encryptDatabase(path);
        const QByteArray before = readBytes(path);

        QProcess child;
        child.start(kHelper, {QStringLiteral("limited"), kKeyText, path, QString::number(writeLimit)});
        QVERIFY(child.waitForFinished(kStartTimeoutMs));
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QCOMPARE(child.exitCode(), kFirstErrorCode + int(FileEncryptionError::Kind::Write));
        QCOMPARE(readBytes(path), before);
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"zeravoze.db"});
    }
};

REDADORO_TEST_MAIN(TestEncryptionCrash)
#include "TestEncryptionCrash.moc"
