#include "TestMain.h"

#include "BackgroundProgram.h"
#include "DatabaseFileEncryption.h"
#include "RealApplication.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <csignal>

// Starts the real application on a small generated database, on a virtual X display with the
// accessibility bus, in a D-Bus session and keyring of its own. A screen reader's steps open an alert, a
// file dialog, an editor sheet, a PDF run or a confirmation, and sometimes switch the section under it
// (a screen reader can while the dialog is open); then the application is ended by SIGTERM, as at
// logout. It must end with status 0, and leave the database encrypted with no lock file beside it.
namespace {
const QString kRedadoro = QStringLiteral(REDADORO_EXECUTABLE);
const QString kGenerateData = QStringLiteral(REDADORO_GENERATE_DATA);
const QString kSteps = QStringLiteral(REDADORO_ATSPI_STEPS);
constexpr int kStartMs = 30'000;
constexpr int kStepsMs = 60'000;
constexpr int kQuitMs = 30'000;
using redadoro::test::BackgroundProgram;
using redadoro::test::folderEntries;
using redadoro::test::kFileName;
using redadoro::test::kReadyLine;
using redadoro::test::kSavedLine;
} // namespace

class TestQuitWithOpenDialogs : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_scratch;
    QProcessEnvironment m_environment; // the private session, the display and the accessibility bus
    BackgroundProgram m_bus;
    BackgroundProgram m_display;
    BackgroundProgram m_accessibility;
    QString m_database; // the generated plain database every run starts from

private slots:
    void initTestCase()
    {
        QVERIFY(m_scratch.isValid());
        m_environment = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "DBUS_SESSION_BUS_ADDRESS", "QT_QPA_PLATFORM",
                                 "GNOME_KEYRING_CONTROL", "SSH_AUTH_SOCK", "AT_SPI_BUS_ADDRESS",
                                 "XDG_CURRENT_DESKTOP", "QT_QPA_PLATFORMTHEME"})
            m_environment.remove(QString::fromLatin1(name));
        const QString runtime = m_scratch.filePath(QStringLiteral("runtime"));
        QVERIFY(QDir().mkpath(runtime));
        QFile::setPermissions(runtime,
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        m_environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);

        // A session bus of its own: its keyring item is this test's alone, whatever else runs meanwhile.
        QVERIFY(m_bus.start(
            QStringLiteral("dbus-daemon"),
            {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address=1")},
            m_environment));
        const QByteArray address = m_bus.firstLine();
        QVERIFY2(!address.isEmpty(), "dbus-daemon gave no address");
        m_environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QString::fromUtf8(address));

        // The keyring, unlocked with an empty password read from its input. It leaves a daemon on the
        // bus, which ends with the bus.
        QProcess keyring;
        keyring.setProcessEnvironment(m_environment);
        keyring.start(QStringLiteral("gnome-keyring-daemon"),
                      {QStringLiteral("--unlock"), QStringLiteral("--components=secrets")});
        QVERIFY(keyring.waitForStarted(kStartMs));
        keyring.write("\n");
        keyring.closeWriteChannel();
        QVERIFY(keyring.waitForFinished(kStartMs));
        QCOMPARE(keyring.exitCode(), 0);

        // The display: Xvfb writes the number it took.
        QVERIFY(m_display.start(QStringLiteral("Xvfb"),
                                {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                                 QStringLiteral("0"), QStringLiteral("1400x900x24"),
                                 QStringLiteral("-nolisten"), QStringLiteral("tcp")},
                                m_environment));
        const QByteArray display = m_display.firstLine();
        QVERIFY2(!display.isEmpty(), "Xvfb gave no display number");
        m_environment.insert(QStringLiteral("DISPLAY"), QStringLiteral(":") + QString::fromUtf8(display));

        // The accessibility bus, and the application on it whether or not a screen reader runs.
        QVERIFY(m_accessibility.start(QStringLiteral("/usr/libexec/at-spi-bus-launcher"),
                                      {QStringLiteral("--launch-immediately")}, m_environment));
        m_environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        m_environment.insert(QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"), QStringLiteral("1"));
        m_environment.insert(QStringLiteral("NO_AT_BRIDGE"), QStringLiteral("0"));

        m_database = m_scratch.filePath(QStringLiteral("generated.db"));
        QProcess generate;
        generate.start(kGenerateData,
                       {QStringLiteral("--invoices=3"), QStringLiteral("--clients=2"), m_database});
        QVERIFY(generate.waitForFinished(kStartMs));
        QVERIFY2(generate.exitCode() == 0, generate.readAllStandardError().constData());
        // The company has what the filings need, and one invoice falls in January of this year: the
        // filings of January get as far as their save panel.
        sqlite3* db = nullptr;
        QCOMPARE(sqlite3_open(QFile::encodeName(m_database).constData(), &db), SQLITE_OK);
        const int prepared = sqlite3_exec(
            db,
            "UPDATE firmy SET dic = 'CZ12345678', c_ufo = '451', typ_ds = 'F';"
            "UPDATE faktury SET datum_vystaveni = strftime('%Y', 'now') || '-01-15',"
            " datum_zdan_plneni = strftime('%Y', 'now') || '-01-15',"
            " datum_splatnosti = strftime('%Y', 'now') || '-01-29' WHERE id = (SELECT MIN(id) FROM faktury)",
            nullptr, nullptr, nullptr);
        sqlite3_close(db);
        QCOMPARE(prepared, SQLITE_OK);
    }

    void cleanupTestCase()
    {
        m_accessibility.stop();
        m_display.stop();
        m_bus.stop();
    }

    // steps: what a screen reader does before the end; "press:Reporty" switches the section while the
    // dialog is open, which closes the dialogs of the screen it replaces ("gone:" checks that). Then SIGTERM
    // ends it.
    void quitWhileADialogIsOpenSavesAndEncrypts_data()
    {
        QTest::addColumn<QStringList>("steps");
        const QStringList saved{"press:Faktury vydané", "press:Export", "wait:Uložit|Save",
                                "press:Uložit|Save", "wait:Export dokončen"};
        const QStringList savePanel{"press:Faktury vydané", "press:Export", "wait:Uložit|Save"};
        const QStringList editor{"press:Faktury vydané", "press:Nová faktura", "wait:Zrušit"};
        const QStringList pdfRun{"press:Faktury vydané", "row:Seznam faktur", "press:Generovat PDF",
                                 "wait:Generuji..."};
        const QStringList deletion{"press:Faktury vydané", "row:Seznam faktur", "press:Smazat",
                                   "wait:Smazat fakturu?"};
        const QStringList import{"press:Synchronizace", "press:Importovat databázi",
                                 "wait:Otevřít|Open",   "typein:Importovat databázi=" + m_database,
                                 "press:Otevřít|Open",  "wait:Importovat databázi?"};
        const QStringList away{"press:Reporty", "wait:Přiznání k DPH (XML)"};
        QTest::newRow("export result alert") << saved;
        const QStringList alertGone{"gone:Export dokončen"};
        QTest::newRow("export result alert, section switched") << saved + away + alertGone;
        QTest::newRow("save panel") << savePanel;
        QTest::newRow("save panel, section switched") << savePanel + away + QStringList{"gone:Uložit|Save"};
        QTest::newRow("editor sheet") << editor;
        QTest::newRow("editor sheet, section switched") << editor + away + QStringList{"gone:Zrušit"};
        QTest::newRow("detail sheet in a PDF run") << pdfRun;
        QTest::newRow("detail sheet in a PDF run, section switched") << pdfRun + away;
        QTest::newRow("delete confirmation") << deletion;
        const QStringList confirmationGone{"gone:Smazat fakturu?"};
        QTest::newRow("delete confirmation, section switched") << deletion + away + confirmationGone;
        QTest::newRow("import confirmation") << import;
        const QStringList importGone{"gone:Importovat databázi?"};
        QTest::newRow("import confirmation, section switched") << import + away + importGone;
        // The filings' save panels belong to their screen too.
        for (const QString& filing :
             {QStringLiteral("Kontrolní hlášení (XML)"), QStringLiteral("Přiznání k DPH (XML)")})
            QTest::newRow(qPrintable(QStringLiteral("save panel of %1, section switched").arg(filing)))
                << QStringList{"press:Reporty",    "choose:Měsíc=leden", "press:" + filing,
                               "wait:Uložit|Save", "press:Dashboard",    "gone:Uložit|Save"};
    }

    void quitWhileADialogIsOpenSavesAndEncrypts()
    {
        QFETCH(QStringList, steps);
        Run run;
        start(run);
        if (QTest::currentTestFailed())
            return;
        doSteps(run, steps);
        if (QTest::currentTestFailed())
            return;
        quitAndCheck(run);
    }

    // A new invoice issued through the bus alone, as a screen reader or voice control does it: each
    // refused save is told as a status line, the client is chosen by its item's own action in the
    // picker, and the item's fields take text set through the bus.
    void aNewInvoiceIsIssuedThroughTheBusAlone()
    {
        Run run;
        start(run);
        if (QTest::currentTestFailed())
            return;
        doSteps(run,
                {"press:Faktury vydané", "press:Nová faktura", "wait:Zrušit", "press:Uložit fakturu",
                 "wait:Faktura nebyla uložena: vyberte klienta.", "choose:Klient *=Klient 0001 s.r.o.",
                 "press:Uložit fakturu",
                 "wait:Faktura nebyla uložena: alespoň jedna položka musí mít název a počet větší než 0.",
                 "settext:Položka 1: Název *=Konzultace", "settext:Položka 1: Cena bez DPH=1500",
                 "press:Uložit fakturu", "wait:Faktura úspěšně uložena!"});
        if (QTest::currentTestFailed())
            return;
        quitAndCheck(run);
    }

private:
    // One start of the application in a home folder of its own.
    struct Run
    {
        QTemporaryDir home;
        QString folder;
        QProcessEnvironment environment;
        QProcess application;
        QByteArray output;
    };

    void start(Run& run)
    {
        QVERIFY(run.home.isValid());
        run.folder = run.home.filePath(QStringLiteral(".local/share/Zeravoze"));
        QVERIFY(QDir().mkpath(run.folder));
        QVERIFY(QDir().mkpath(run.home.filePath(QStringLiteral("Documents"))));
        QVERIFY(QFile::copy(m_database, run.folder + QLatin1Char('/') + kFileName));

        run.environment = m_environment;
        run.environment.insert(QStringLiteral("HOME"), run.home.path());
        run.environment.insert(QStringLiteral("XDG_DATA_HOME"),
                               run.home.filePath(QStringLiteral(".local/share")));
        run.environment.insert(QStringLiteral("XDG_CONFIG_HOME"),
                               run.home.filePath(QStringLiteral(".config")));
        run.environment.insert(QStringLiteral("XDG_CACHE_HOME"), run.home.filePath(QStringLiteral(".cache")));

        QProcess& application = run.application;
        application.setProcessEnvironment(run.environment);
        application.setProcessChannelMode(QProcess::MergedChannels);
        application.start(kRedadoro, {});
        QVERIFY(application.waitForStarted(kStartMs));
        QElapsedTimer timer;
        timer.start();
        while (!run.output.contains(kReadyLine) && application.state() == QProcess::Running &&
               timer.elapsed() < kStartMs) {
            application.waitForReadyRead(50);
            run.output += application.readAll();
        }
        QVERIFY2(run.output.contains(kReadyLine), run.output.constData());
    }

    void doSteps(Run& run, const QStringList& steps)
    {
        QProcess screenReader;
        screenReader.setProcessEnvironment(run.environment);
        screenReader.setProcessChannelMode(QProcess::MergedChannels);
        screenReader.start(QStringLiteral("/usr/bin/python3"), QStringList{kSteps} + steps);
        const bool stepsDone = screenReader.waitForFinished(kStepsMs) &&
                               screenReader.exitStatus() == QProcess::NormalExit &&
                               screenReader.exitCode() == 0;
        const QByteArray stepsOutput = screenReader.readAll();
        if (screenReader.state() != QProcess::NotRunning) {
            screenReader.kill();
            screenReader.waitForFinished();
        }
        if (!stepsDone) {
            run.application.kill();
            run.application.waitForFinished();
            QFAIL(qPrintable(QString::fromUtf8(stepsOutput + "\n" + run.output + run.application.readAll())));
        }
    }

    void quitAndCheck(Run& run)
    {
        QProcess& application = run.application;
        // (Never kill(0, …): that would be this test's own process group.)
        if (application.state() == QProcess::Running && application.processId() > 0)
            ::kill(pid_t(application.processId()), SIGTERM);
        const bool finished = application.waitForFinished(kQuitMs);
        run.output += application.readAll();
        if (!finished) {
            application.kill();
            application.waitForFinished();
        }
        const bool clean = finished && application.exitStatus() == QProcess::NormalExit &&
                           application.exitCode() == 0 && run.output.contains(kSavedLine);
        if (!clean)
            qInfo().noquote() << QString::fromUtf8(
                run.output); // the whole of it: a failure's text is cut short
        QVERIFY2(finished, "the application did not end");
        QCOMPARE(application.exitStatus(), QProcess::NormalExit);
        QCOMPARE(application.exitCode(), 0);
        QVERIFY(run.output.contains(kSavedLine));
        // The encrypted file alone: the lock went with the process that held it.
        QCOMPARE(folderEntries(run.folder), QStringList{kFileName});
        QVERIFY(DatabaseFileEncryption::isEncrypted(run.folder + QLatin1Char('/') + kFileName));
    }
};

REDADORO_TEST_MAIN(TestQuitWithOpenDialogs)
#include "TestQuitWithOpenDialogs.moc"
