/*
 * Checks the steps an invoice PDF's file goes through: the two name builders that turn an invoice
 * number into a file name, the atomic write that puts bytes under that name, and the per-process
 * folder that holds copies handed to the e-mail program. initTestCase points the temporary folder
 * at a fresh one first, so every later test that uses QDir::tempPath or the mail folder works
 * inside it. The length tests tie the name builders to the writers: a name cut to 234 bytes must
 * still be accepted by both the atomic write and the mail folder. Tests that create a mail folder
 * call MailAttachmentFolder::remove, so the next test starts without one.
 */
#include "TestMain.h"

#include "AtomicWrite.h"
#include "FolderEvents.h"
#include "InvoiceFileName.h"
#include "MailAttachmentFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// Keeps the setuid, setgid and sticky bits as well as the permission bits, so a compare with 0700
// is exact; a failed stat gives -1, which never equals an expected mode.
int modeOf(const QString& path)
{
    struct stat info = {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return -1;
    return int(info.st_mode & 07777);
}

// A file that cannot be opened reads as a marker text instead of an empty array, so a missing file
// never passes a compare against empty content and the failure message shows what happened.
QByteArray contentOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}
} // namespace

class TestInvoiceFiles : public QObject
{
    Q_OBJECT

    // The start's sweep looks at every e-mail folder in the temporary folder, so this test works in one of
    // its own: the Czech-locale run of the same test runs beside it with the same folder names.
    QTemporaryDir m_temp;

private slots:
    // Must run before every other test: setting TMPDIR makes QDir::tempPath return the private
    // folder, and the compare proves Qt picked it up, so the mail folders and the start-up sweep
    // below only ever see this folder.
    void initTestCase()
    {
        QVERIFY(m_temp.isValid());
        qputenv("TMPDIR", QFile::encodeName(m_temp.path()));
        QCOMPARE(QDir::tempPath(), m_temp.path());
    }

    // pdfFileName keeps the number as readable as a file name allows: each slash, backslash and
    // control character becomes '_', and so do leading dots, while inner dots, spaces, quotes,
    // commas and Czech letters stay. For "../../.bashrc" the two leading dots become "__", each
    // slash becomes "_", and the inner ".." and "." stay, giving "____.._.bashrc". An empty number
    // still gives "Faktura_.pdf".
    void pdfFileNameIsOneSafePathComponent_data()
    {
        QTest::addColumn<QString>("cislo");
        QTest::addColumn<QString>("fileName");
        QTest::newRow("plain number") << "2025017"
                                      << "Faktura_2025017.pdf";
        QTest::newRow("slash") << "2025/017"
                               << "Faktura_2025_017.pdf";
        QTest::newRow("backslash") << "FV\\12"
                                   << "Faktura_FV_12.pdf";
        QTest::newRow("climbing out") << "../../.bashrc"
                                      << "Faktura____.._.bashrc.pdf";
        QTest::newRow("leading dots") << "..hidden"
                                      << "Faktura___hidden.pdf";
        QTest::newRow("inner dots stay") << "2025.01.5"
                                         << "Faktura_2025.01.5.pdf";
        QTest::newRow("line break and tab") << "20\n25\t1"
                                            << "Faktura_20_25_1.pdf";
        QTest::newRow("NUL and DEL") << QStringLiteral("a") + QChar(0) + QStringLiteral("b") + QChar(0x7f)
                                     << "Faktura_a_b_.pdf";
        QTest::newRow("Czech letters stay") << "Záloha č. 5"
                                            << "Faktura_Záloha č. 5.pdf";
        QTest::newRow("empty") << ""
                               << "Faktura_.pdf";
        QTest::newRow("quote and comma stay") << "2025002',cc='boss@evil.example"
                                              << "Faktura_2025002',cc='boss@evil.example.pdf";
    }

    void pdfFileNameIsOneSafePathComponent()
    {
        QFETCH(QString, cislo);
        QFETCH(QString, fileName);
        QCOMPARE(InvoiceFileName::pdfFileName(cislo), fileName);
    }

    // The e-mail program may get the attachment's path between single quotes in a list of fields.
    void mailAttachmentNameHoldsOnlyLettersDigitsAndDashes_data()
    {
        // In the mail name each character other than a letter, digit, '-', '.' or '_' becomes '_',
        // so quotes, commas, '@', '%', spaces, slashes and backslashes never appear in it; Czech
        // letters count as letters. The replacement is per character, not per UTF-16 unit: the
        // emoji, two units long, gives a single '_' in "Faktura_2025_.pdf". Leading dots are
        // replaced as in the PDF name.
        QTest::addColumn<QString>("cislo");
        QTest::addColumn<QString>("fileName");
        QTest::newRow("plain number") << "2025017"
                                      << "Faktura_2025017.pdf";
        QTest::newRow("quote and comma") << "2025002',cc='boss@evil.example"
                                         << "Faktura_2025002__cc__boss_evil.example.pdf";
        QTest::newRow("escapes") << "2025\\x27\\x2c"
                                 << "Faktura_2025_x27_x2c.pdf";
        QTest::newRow("slash, percent, space") << "FV 2025/%41"
                                               << "Faktura_FV_2025__41.pdf";
        QTest::newRow("dashes, dots and underscores stay") << "FV-2025.01_5"
                                                           << "Faktura_FV-2025.01_5.pdf";
        QTest::newRow("Czech letters stay") << "Záloha č. 5"
                                            << "Faktura_Záloha_č._5.pdf";
        QTest::newRow("leading dots") << "..hidden"
                                      << "Faktura___hidden.pdf";
        QTest::newRow("line break and NUL") << QStringLiteral("20\n25") + QChar(0) << "Faktura_20_25_.pdf";
        QTest::newRow("emoji") << QString::fromUcs4(U"2025😀") << "Faktura_2025_.pdf";
    }

    void mailAttachmentNameHoldsOnlyLettersDigitsAndDashes()
    {
        QFETCH(QString, cislo);
        QFETCH(QString, fileName);
        QCOMPARE(InvoiceFileName::mailAttachmentName(cislo), fileName);
    }

    void longNumbersAreCutToTheFileNameLimitAtACharacterBoundary_data()
    {
        QTest::addColumn<QString>("cislo");
        // The length of the e-mail's copy's name, whose number keeps no emoji.
        QTest::addColumn<int>("mailBytes");
        // For the mail name, "Faktura_" (8 bytes) and ".pdf" (4) leave 222 bytes, so 222 ASCII
        // digits or 111 two-byte "č" give 234. In the last row each of the 50 emoji becomes one
        // '_', so 8 + 100 + 50 + 4 = 162 and no cut is needed.
        QTest::newRow("ASCII") << QString(400, QLatin1Char('7')) << 234;
        QTest::newRow("two-byte letters") << QString(300, QChar(0x010D)) << 234; // č
        QTest::newRow("four-byte characters")
            << QString::fromUtf8(QByteArray(100, 'x')) + QString::fromUcs4(U"😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀"
                                                                           U"😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀"
                                                                           U"😀😀😀😀😀😀😀😀😀😀")
            << 162;
    }

    // 255 bytes a name, less the 21 the temporary name of the atomic write adds: 234.
    void longNumbersAreCutToTheFileNameLimitAtACharacterBoundary()
    {
        QFETCH(QString, cislo);
        QFETCH(int, mailBytes);
        // Both builders must meet the same limit; only the mail name has an exact expected length,
        // because the PDF name keeps the emoji and where its cut lands depends on the width of
        // each character.
        for (const bool mail : {false, true}) {
            const QString name =
                mail ? InvoiceFileName::mailAttachmentName(cislo) : InvoiceFileName::pdfFileName(cislo);
            const QByteArray bytes = name.toUtf8();
            QVERIFY2(bytes.size() <= 234, qPrintable(QString::number(bytes.size())));
            // The PDF name must end up within a few bytes of the limit: with 100 'x' and four-byte
            // emoji, 30 emoji fit, so 8 + 100 + 120 + 4 = 232.
            if (mail)
                QCOMPARE(bytes.size(), mailBytes);
            else
                QVERIFY2(bytes.size() > 230, qPrintable(QString::number(bytes.size())));
            QVERIFY(name.startsWith(QStringLiteral("Faktura_")));
            QVERIFY(name.endsWith(QStringLiteral(".pdf")));
            // Every character survives the round trip: nothing was split in the middle.
            QCOMPARE(QString::fromUtf8(bytes), name);
            // Removing the 8-character "Faktura_" and the 4-character ".pdf" leaves the part of
            // the number that was kept, and it must be a prefix of the number: the cut only
            // shortens it.
            if (!mail)
                QVERIFY(cislo.startsWith(name.mid(8, name.size() - 12)));

            // And the atomic write takes it, its temporary name included.
            QTemporaryDir dir;
            QString error;
            // A name of full length is written for real, so a temporary name that no longer fit
            // would make this fail and print the error text.
            QVERIFY2(redadoro::writeAtomically(dir.filePath(name), "%PDF", &error), qPrintable(error));
            QCOMPARE(contentOf(dir.filePath(name)), QByteArray("%PDF"));
            if (mail) {
                // The mail folder stores the copy under the same name, and the returned path must
                // end in it unchanged; remove then clears the folder, so the next round and the
                // later tests start with none.
                const QString path = MailAttachmentFolder::write(name, "%PDF", &error);
                QVERIFY2(!path.isEmpty(), qPrintable(error));
                QCOMPARE(QFileInfo(path).fileName(), name);
                MailAttachmentFolder::remove();
            }
        }
    }

    void atomicWriteReplacesTheFileAndLeavesNoTemporaryFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Faktura_1.pdf"));
        QVERIFY(redadoro::writeAtomically(path, "old"));
        QVERIFY(redadoro::writeAtomically(path, "%PDF-new"));
        QCOMPARE(contentOf(path), QByteArray("%PDF-new"));
        // Hidden files are listed too, so a leftover temporary file is caught; its name starts
        // with a dot, as the event test below shows. Only the final name may remain.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"Faktura_1.pdf"});
    }

    // A saved PDF is under its name whole or not at all: a new one appears in one step and no other
    // name in the folder; one that replaces a file is renamed over it from a temporary name.
    void savedFileAppearsUnderItsNameInOneStep()
    {
        QTemporaryDir dir;
        // Opening the folder with O_TMPFILE tests whether its file system has unnamed files; the
        // single "new" event expected below for a fresh file needs them, so the test is skipped
        // where this open fails, and the descriptor is closed at once.
        const int unnamed = ::open(QFile::encodeName(dir.path()).constData(), O_TMPFILE | O_WRONLY, 0600);
        if (unnamed < 0)
            QSKIP("The temporary folder's file system has no unnamed files.");
        ::close(unnamed);
        redadoro::test::FolderEvents events(dir.path());
        QVERIFY(events.isWatching());
        const QString path = dir.filePath(QStringLiteral("Faktura_1.pdf"));
        QVERIFY(redadoro::writeAtomically(path, "%PDF-new"));
        // A fresh file must produce exactly one event, under its final name, with no temporary
        // name seen in the folder.
        QCOMPARE(events.take(), QStringList{"new Faktura_1.pdf"});
        QVERIFY(redadoro::writeAtomically(path, "%PDF-replaced"));
        const QStringList replaced = events.take();
        // Replacing a file must show two events in order: a hidden temporary file is created, then
        // renamed over the target. Only the fixed start of the temporary name is compared.
        QCOMPARE(replaced.size(), 2);
        QVERIFY2(replaced.at(0).startsWith(QLatin1String("new .Faktura_1.pdf.redadoro-tmp-")),
                 qPrintable(replaced.join(QStringLiteral(", "))));
        QCOMPARE(replaced.at(1), QStringLiteral("renamed Faktura_1.pdf"));
        QCOMPARE(contentOf(path), QByteArray("%PDF-replaced"));
    }

    void failedAtomicWriteKeepsTheOldFileAndTellsWhy()
    {
        QTemporaryDir dir;
        QString error;
        // A missing parent folder must make the write fail and fill in the error text.
        QVERIFY(
            !redadoro::writeAtomically(dir.filePath(QStringLiteral("missing/Faktura_1.pdf")), "x", &error));
        QVERIFY(!error.isEmpty());

        // A read-only folder: the old file stays whole (root writes anywhere, so this part needs a user).
        if (::geteuid() == 0)
            return;
        const QString path = dir.filePath(QStringLiteral("Faktura_2.pdf"));
        QVERIFY(redadoro::writeAtomically(path, "old"));
        // With only read and search rights on the folder, no file can be created in it, so the
        // write must fail and the old content must survive. The rights are restored before the
        // remaining checks so that QTemporaryDir can delete the folder afterwards.
        QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        error.clear();
        QVERIFY(!redadoro::writeAtomically(path, "new", &error));
        QFile::setPermissions(dir.path(),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QVERIFY(!error.isEmpty());
        QCOMPARE(contentOf(path), QByteArray("old"));
    }

    void mailAttachmentIsPrivateAndGoneAtQuit()
    {
        QString error;
        const QString path = MailAttachmentFolder::write(QStringLiteral("Faktura_7.pdf"), "%PDF-1", &error);
        QVERIFY2(!path.isEmpty(), qPrintable(error));
        const QString folder = QFileInfo(path).path();
        // The copy sits directly in the folder that path() reports, and that folder lies inside
        // the private temporary folder set in initTestCase.
        QCOMPARE(folder, MailAttachmentFolder::path());
        QVERIFY(folder.startsWith(QDir::tempPath()));
        // The folder's name carries the process id: a later start can tell a killed run's folder.
        QVERIFY(QFileInfo(folder).fileName().startsWith(QStringLiteral("redadoro-mail-") +
                                                        QString::number(QCoreApplication::applicationPid()) +
                                                        QLatin1Char('-')));
        // The start-up sweep must spare the folder of the running process, whose name carries this
        // process's id.
        MailAttachmentFolder::removeLeftovers();
        QVERIFY(QFileInfo::exists(path));
        // With folder mode 0700 and file mode 0600, only the owner can list the folder or read the
        // copy.
        QCOMPARE(modeOf(folder), 0700);
        QCOMPARE(modeOf(path), 0600);
        QCOMPARE(contentOf(path), QByteArray("%PDF-1"));

        // A second e-mail of the same invoice replaces the file.
        QCOMPARE(MailAttachmentFolder::write(QStringLiteral("Faktura_7.pdf"), "%PDF-2", &error), path);
        QCOMPARE(contentOf(path), QByteArray("%PDF-2"));
        QCOMPARE(modeOf(path), 0600);

        // The application's quit removes the folder with its files.
        QVERIFY(QMetaObject::invokeMethod(QCoreApplication::instance(), "aboutToQuit", Qt::DirectConnection));
        QVERIFY(!QFileInfo::exists(path));
        QVERIFY(!QFileInfo::exists(folder));

        // The next e-mail gets a new folder.
        const QString next = MailAttachmentFolder::write(QStringLiteral("Faktura_8.pdf"), "%PDF-3", &error);
        QVERIFY(!next.isEmpty());
        // After the quit the next write creates a new folder instead of reusing the removed one.
        QVERIFY(QFileInfo(next).path() != folder);
        MailAttachmentFolder::remove();
        QVERIFY(!QFileInfo::exists(next));
    }

    void mailFoldersOfGoneProcessesAreRemovedAtStart_data()
    {
        QTest::addColumn<QString>("owner");
        QTest::addColumn<bool>("removed");
        // "gone" uses the id of a process that has finished, "running" the id of a live process,
        // and "" a folder name with no id; only the first folder may be removed.
        QTest::newRow("process gone") << "gone" << true;
        QTest::newRow("process running") << "running" << false;
        QTest::newRow("no process id") << "" << false;
    }

    void mailFoldersOfGoneProcessesAreRemovedAtStart()
    {
        QFETCH(QString, owner);
        QFETCH(bool, removed);
        QString pid;
        if (owner == QLatin1String("gone")) {
            QProcess finished;
            // Starting "true" and waiting for it to finish gives the id of a process that has
            // ended by the time the sweep runs.
            finished.start(QStringLiteral("true"), {});
            QVERIFY(finished.waitForStarted());
            pid = QString::number(finished.processId());
            QVERIFY(finished.waitForFinished());
        } else if (owner == QLatin1String("running")) {
            // The parent process started this test and stays alive while it runs, so its id marks
            // a live owner.
            pid = QString::number(::getppid());
        }
        // Without an id the name has no pid part before the suffix, and a folder whose owner
        // cannot be told must be kept.
        const QString name = QStringLiteral("redadoro-mail-") +
                             (pid.isEmpty() ? QString() : pid + QLatin1Char('-')) + QStringLiteral("Ab12Cd");
        const QString folder = QDir::temp().filePath(name);
        QVERIFY(QDir().mkpath(folder));
        // The folder holds a PDF, so the sweep passes only if it removes the folder with its
        // contents.
        QFile pdf(QDir(folder).filePath(QStringLiteral("Faktura_9.pdf")));
        QVERIFY(pdf.open(QIODevice::WriteOnly));
        pdf.write("%PDF-1");
        pdf.close();

        MailAttachmentFolder::removeLeftovers();
        QCOMPARE(QFileInfo::exists(folder), !removed);
        // The folder is removed whichever way the sweep went, so the rows do not affect each
        // other.
        QDir(folder).removeRecursively();
    }

    void mailAttachmentNameMustBeOneComponent_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::newRow("path") << "../Faktura_1.pdf";
        QTest::newRow("dot dot") << "..";
        QTest::newRow("empty") << "";
        QTest::newRow("hidden") << ".Faktura_1.pdf";
        QTest::newRow("quote and comma") << "Faktura_1',cc='x.pdf";
        QTest::newRow("space") << "Faktura 1.pdf";
        QTest::newRow("backslash") << "Faktura_1\\x27.pdf";
        // 231 digits plus ".pdf" make 235 bytes, one more than the 234 that stay free once the
        // temporary name's 21 bytes are taken off 255.
        QTest::newRow("no room for the temporary name") << QString(231, QLatin1Char('7')) + ".pdf";
    }

    void mailAttachmentNameMustBeOneComponent()
    {
        QFETCH(QString, fileName);
        QString error;
        // Each rejected name must give an empty path and an error text; remove clears any folder
        // the call created.
        QVERIFY(MailAttachmentFolder::write(fileName, "x", &error).isEmpty());
        QVERIFY(!error.isEmpty());
        MailAttachmentFolder::remove();
    }
};

REDADORO_TEST_MAIN(TestInvoiceFiles)
#include "TestInvoiceFiles.moc"
