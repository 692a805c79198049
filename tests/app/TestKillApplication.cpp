#include "TestMain.h"

#include "CloudSync.h"
#include "DatabaseEncryption.h"
#include "DatabaseFileEncryption.h"
#include "DatabaseManager.h"
#include "DeadProcessLock.h"
#include "FileEncryptionError.h"
#include "QtKeychainKeyStore.h"
#include "RealApplication.h"
#include "VirtualDesktop.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLockFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <sqlite3.h>

#include <csignal>
#include <memory>
#include <optional>

// Starts the real application on a generated database with the desktop keyring of the run, ends it
// with SIGTERM and SIGKILL at many points of its start and of its quit, and checks after each end that
// the file is whole (plain SQLite that passes its integrity check, or an encrypted file that decrypts
// to one), that the next start opens the same data, and that the next start leaves no temporary file.
// The application keeps running on the files each round leaves, so later rounds start from whatever a
// kill left: an encrypted file, a plain one, a leftover temporary file, a stale lock. It also kills an
// invoice save and the synchronization at start at chosen calls (KillAtWrite.cpp).
namespace {
const QString kRedadoro = QStringLiteral(REDADORO_EXECUTABLE);
const QString kGenerateData = QStringLiteral(REDADORO_GENERATE_DATA);
constexpr int kInvoices = 2000;
constexpr int kClients = 200;
constexpr int kDefaultRounds = 20;
constexpr int kTimeoutMs = 120'000;
// Time the window gets after the database is open before the application is ended "while running".
constexpr int kRunningMs = 300;
// Lines the application prints at start (Log.h): the database is open for this run, or it is not.
using redadoro::test::kReadyLine;
const QByteArray kProblemMark = QByteArrayLiteral("❌");
using redadoro::test::kFileName;
using redadoro::test::kSavedLine;
using redadoro::test::VirtualDesktop;
// The library that kills the application at a chosen write call (KillAtWrite.cpp), and the steps of a
// screen reader user (atspi-steps.py).
const QString kKillAtWrite = QStringLiteral(REDADORO_KILL_AT_WRITE);
const QString kSteps = QStringLiteral(REDADORO_ATSPI_STEPS);
const QByteArray kKillPointLine = QByteArrayLiteral("kill point reached");
constexpr int kStepsMs = 60'000;
constexpr int kEndMs = 10'000;
// Set by scripts/test, which starts a private keyring session for the run. The application uses the
// real keyring item of the database key, so this test never runs against a user's own keyring.
constexpr char kRequireKeyring[] = "REDADORO_REQUIRE_KEYRING";

struct Contents
{
    qint64 firmy = -1;
    qint64 klienti = -1;
    qint64 faktury = -1;
    qint64 polozky = -1;
    double total = -1;

    bool operator==(const Contents&) const = default;
};

QString describe(const Contents& c)
{
    return QStringLiteral("%1 firem, %2 klientů, %3 faktur, %4 položek, celkem %5")
        .arg(c.firmy)
        .arg(c.klienti)
        .arg(c.faktury)
        .arg(c.polozky)
        .arg(c.total, 0, 'f', 2);
}

std::optional<double> singleNumber(sqlite3* db, const char* sql)
{
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK)
        return std::nullopt;
    std::optional<double> value;
    if (sqlite3_step(statement) == SQLITE_ROW)
        value = sqlite3_column_double(statement, 0);
    sqlite3_finalize(statement);
    return value;
}

// The counts and the sum of the invoice totals of an open database; none when a read fails.
std::optional<Contents> contentsOf(sqlite3* db)
{
    const auto count = [db](const char* sql) { return singleNumber(db, sql); };
    const auto firmy = count("SELECT COUNT(*) FROM firmy");
    const auto klienti = count("SELECT COUNT(*) FROM klienti");
    const auto faktury = count("SELECT COUNT(*) FROM faktury");
    const auto polozky = count("SELECT COUNT(*) FROM polozky_faktury");
    const auto total = count("SELECT TOTAL(celkova_castka) FROM faktury");
    if (!firmy || !klienti || !faktury || !polozky || !total)
        return std::nullopt;
    return Contents{qint64(*firmy), qint64(*klienti), qint64(*faktury), qint64(*polozky), *total};
}

// A plain database file that passes SQLite's integrity check, with its contents; otherwise why not.
std::optional<Contents> contentsOfPlainFile(const QString& path, QString* why)
{
    sqlite3* db = nullptr;
    std::optional<Contents> contents;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE, nullptr) !=
        SQLITE_OK) {
        *why = QStringLiteral("nelze otevřít: ") + QString::fromUtf8(sqlite3_errmsg(db));
    } else {
        sqlite3_stmt* check = nullptr;
        QByteArray verdict;
        if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &check, nullptr) == SQLITE_OK &&
            sqlite3_step(check) == SQLITE_ROW)
            verdict = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
        sqlite3_finalize(check);
        if (verdict != "ok")
            *why = QStringLiteral("kontrola integrity: ") + QString::fromUtf8(verdict) +
                   QStringLiteral(" (") + QString::fromUtf8(sqlite3_errmsg(db)) + QStringLiteral(")");
        else if (!(contents = contentsOf(db)))
            *why = QStringLiteral("nelze číst: ") + QString::fromUtf8(sqlite3_errmsg(db));
    }
    sqlite3_close(db);
    return contents;
}

using redadoro::test::folderEntries;

bool execute(sqlite3* db, const QString& sql)
{
    return sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
}

// The names of the clients in an open database, sorted.
QStringList clientNames(sqlite3* db)
{
    QStringList names;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT nazev FROM klienti ORDER BY nazev", -1, &statement, nullptr) ==
        SQLITE_OK) {
        while (sqlite3_step(statement) == SQLITE_ROW)
            names << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
    }
    sqlite3_finalize(statement);
    return names;
}

// The clients of a plain database file; sql, when given, is run on it first (another computer's change).
QStringList clientNamesInFile(const QString& path, const QString& sql = {})
{
    sqlite3* db = nullptr;
    QStringList names;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE, nullptr) ==
            SQLITE_OK &&
        (sql.isEmpty() || execute(db, sql)))
        names = clientNames(db);
    sqlite3_close(db);
    return names;
}

QString addClientSql(const QString& name)
{
    return QStringLiteral("INSERT INTO klienti (nazev) VALUES ('%1')").arg(name);
}

bool copyFolder(const QString& from, const QString& to)
{
    QDir().mkpath(to);
    for (const QString& name : folderEntries(from)) {
        QFile::remove(to + QLatin1Char('/') + name);
        if (!QFile::copy(from + QLatin1Char('/') + name, to + QLatin1Char('/') + name))
            return false;
    }
    return true;
}

void removeFolder(const QString& folder)
{
    QDir(folder).removeRecursively();
}

// One way of ending the application; `fraction` places the signal within the start or the quit.
enum class Ending
{
    KillDuringStart,     // SIGKILL while it starts
    TermDuringStart,     // SIGTERM while it starts
    KillDuringQuit,      // running, SIGTERM, then SIGKILL while it quits
    KillWhileRunning,    // running, SIGKILL
    TermTwiceDuringQuit, // running, SIGTERM, another SIGTERM while it quits; the quit still completes
};
constexpr int kEndingCount = 5;

const char* endingName(Ending ending)
{
    switch (ending) {
    case Ending::KillDuringStart: return "SIGKILL při startu";
    case Ending::TermDuringStart: return "SIGTERM při startu";
    case Ending::KillDuringQuit: return "SIGTERM, pak SIGKILL při ukončování";
    case Ending::KillWhileRunning: return "SIGKILL za běhu";
    case Ending::TermTwiceDuringQuit: return "SIGTERM dvakrát při ukončování";
    }
    return "";
}

// The running application and what it printed.
class Run
{
public:
    explicit Run(const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment())
    {
        m_process.setProcessEnvironment(environment);
        m_process.setProgram(kRedadoro);
        m_process.setProcessChannelMode(QProcess::MergedChannels);
        m_clock.start();
        m_process.start();
    }

    ~Run()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(kTimeoutMs);
        }
    }

    bool started() { return m_process.waitForStarted(kTimeoutMs); }
    qint64 elapsedMs() const { return m_clock.elapsed(); }

    // Waits until the database is open; false when the process ended, said it failed, or timed out.
    bool waitUntilReady()
    {
        while (!m_output.contains(kReadyLine)) {
            if (m_output.contains(kProblemMark) || m_process.state() == QProcess::NotRunning ||
                m_clock.elapsed() > kTimeoutMs)
                return false;
            m_process.waitForReadyRead(50);
            m_output += m_process.readAll();
        }
        return true;
    }

    // Lets it run for ms (reading what it prints), or until it ends.
    void runFor(qint64 ms)
    {
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < ms && m_process.state() != QProcess::NotRunning) {
            m_process.waitForReadyRead(int(qMax<qint64>(1, qMin<qint64>(10, ms - timer.elapsed()))));
            m_output += m_process.readAll();
        }
    }

    void signal(int number)
    {
        if (m_process.state() != QProcess::NotRunning)
            ::kill(pid_t(m_process.processId()), number);
    }

    // Waits for the end; true when it ended by itself with status 0.
    bool waitForCleanExit()
    {
        const bool finished = m_process.waitForFinished(kTimeoutMs);
        m_output += m_process.readAll();
        return finished && m_process.exitStatus() == QProcess::NormalExit && m_process.exitCode() == 0;
    }

    void waitForEnd()
    {
        m_process.waitForFinished(kTimeoutMs);
        m_output += m_process.readAll();
    }

    QString output() const { return QString::fromUtf8(m_output); }
    bool printed(const QByteArray& text) const { return m_output.contains(text); }

private:
    QProcess m_process;
    QElapsedTimer m_clock;
    QByteArray m_output;
};
} // namespace

class TestKillApplication : public QObject
{
    Q_OBJECT

private:
    QString m_folder; // the application's database folder
    QTemporaryDir m_scratch;
    QString m_key;
    Contents m_expected;
    qint64 m_startMs = 0;
    qint64 m_quitMs = 0;
    // What the kills left, for the summary line.
    int m_leftPlain = 0;
    int m_leftEncrypted = 0;
    int m_leftTemporary = 0;

    // For the saves through the accessibility bus: a virtual display with that bus, and a small
    // database with its contents.
    VirtualDesktop m_desktop;
    bool m_desktopStarted = false;
    QString m_smallDatabase;
    Contents m_smallExpected;

    QString path() const { return m_folder + QLatin1Char('/') + kFileName; }

    void checkFileWhole(const QString& when) { checkFileWhole(when, m_folder, m_expected); }

    // The file in folder as a kill left it, in a copy: plain and whole, or encrypted and whole.
    void checkFileWhole(const QString& when, const QString& killedFolder, const Contents& expected)
    {
        const QString copy = m_scratch.filePath(QStringLiteral("whole"));
        removeFolder(copy);
        QVERIFY(copyFolder(killedFolder, copy));
        const QString file = copy + QLatin1Char('/') + kFileName;
        QVERIFY2(QFile::exists(file), qPrintable(when + QStringLiteral(": soubor databáze chybí")));
        const bool encrypted = DatabaseFileEncryption::isEncrypted(file);
        ++(encrypted ? m_leftEncrypted : m_leftPlain);
        for (const QString& name : folderEntries(copy))
            m_leftTemporary += name.endsWith(QLatin1String(".tmp")) ? 1 : 0;
        if (encrypted) {
            try {
                DatabaseFileEncryption(m_key).decryptDatabase(file);
            } catch (const FileEncryptionError& error) {
                QFAIL(qPrintable(when + QStringLiteral(": zašifrovaný soubor není celý: ") +
                                 error.description()));
            }
        }
        QString why;
        const std::optional<Contents> contents = contentsOfPlainFile(file, &why);
        QVERIFY2(contents, qPrintable(when +
                                      (encrypted ? QStringLiteral(": dešifrovaný soubor: ")
                                                 : QStringLiteral(": nešifrovaný soubor: ")) +
                                      why));
        QVERIFY2(*contents == expected,
                 qPrintable(when + QStringLiteral(": jiná data v souboru: ") + describe(*contents)));
        removeFolder(copy);
    }

    void checkNextStart(const QString& when) { checkNextStart(when, m_folder, m_expected); }

    // The next start on a copy of the folder, through the application's own start and quit code: it
    // opens the same data, and afterwards the folder holds the encrypted file alone.
    void checkNextStart(const QString& when, const QString& killedFolder, const Contents& expected)
    {
        const QString home = m_scratch.filePath(QStringLiteral("next"));
        const QString folder = home + QStringLiteral("/Zeravoze");
        removeFolder(home);
        QVERIFY(copyFolder(killedFolder, folder));
        const QStringList afterKill = folderEntries(folder);
        const QByteArray dataHome = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", QFile::encodeName(home));
        std::optional<Contents> contents;
        QString problem;
        {
            DatabaseManager& database = DatabaseManager::shared();
            if (database.startupProblem())
                problem = database.startupProblem()->title + QStringLiteral(": ") +
                          database.startupProblem()->message;
            if (database.db())
                contents = contentsOf(database.db());
            database.saveAndEncrypt();
            DatabaseManager::resetSharedForTesting();
        }
        qputenv("XDG_DATA_HOME", dataHome);
        QVERIFY2(problem.isEmpty(), qPrintable(when + QStringLiteral(": další start hlásí: ") + problem));
        QVERIFY2(contents, qPrintable(when + QStringLiteral(": další start nečte data")));
        QVERIFY2(
            *contents == expected,
            qPrintable(when + QStringLiteral(": další start otevřel jiná data: ") + describe(*contents)));
        QVERIFY2(folderEntries(folder) == QStringList{kFileName},
                 qPrintable(when + QStringLiteral(": po dalším startu zůstalo ve složce: ") +
                            folderEntries(folder).join(QStringLiteral(", ")) +
                            QStringLiteral(" (po zabití: ") + afterKill.join(QStringLiteral(", ")) +
                            QStringLiteral(")")));
        QVERIFY(DatabaseFileEncryption::isEncrypted(folder + QLatin1Char('/') + kFileName));
        removeFolder(home);
    }

    // At the moment the database is open, no temporary file of an earlier interrupted write is left.
    void checkNoTemporaryFiles(const QString& when)
    {
        for (const QString& name : folderEntries(m_folder))
            QVERIFY2(!name.endsWith(QLatin1String(".tmp")),
                     qPrintable(when + QStringLiteral(": zůstal dočasný soubor ") + name));
    }

private slots:
    void initTestCase()
    {
        if (!qEnvironmentVariableIsSet(kRequireKeyring))
            QSKIP("Runs only in the private keyring session of scripts/test (it uses the real key item).");
        QVERIFY(m_scratch.isValid());

        // The generated database, plain, where the application looks for it.
        m_folder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                   QStringLiteral("/Zeravoze");
        QVERIFY(QDir().mkpath(m_folder));
        QProcess generate;
        generate.start(kGenerateData, {QStringLiteral("--invoices=%1").arg(kInvoices),
                                       QStringLiteral("--clients=%1").arg(kClients), path()});
        QVERIFY(generate.waitForFinished(kTimeoutMs));
        QVERIFY2(generate.exitCode() == 0, generate.readAllStandardError().constData());
        QString why;
        const std::optional<Contents> generated = contentsOfPlainFile(path(), &why);
        QVERIFY2(generated, qPrintable(why));
        QCOMPARE(generated->faktury, qint64(kInvoices));
        m_expected = *generated;
        // The generator's own lock and journal are gone with it; only the database is there.
        QCOMPARE(folderEntries(m_folder), QStringList{kFileName});

        // The in-process starts use the desktop keyring as the application does.
        DatabaseManager::setKeyStore(std::make_shared<QtKeychainKeyStore>(
            DatabaseEncryption::keychainService, DatabaseEncryption::keychainAccount));

        // A whole start and quit: the first start encrypts the plain file and creates the key; it also
        // measures how long a start and a quit take here, to spread the signals over them.
        Run run;
        QVERIFY(run.started());
        QVERIFY2(run.waitUntilReady(), qPrintable(run.output()));
        m_startMs = run.elapsedMs();
        run.runFor(kRunningMs);
        const qint64 quitFrom = run.elapsedMs();
        run.signal(SIGTERM);
        QVERIFY2(run.waitForCleanExit(), qPrintable(run.output()));
        m_quitMs = run.elapsedMs() - quitFrom;
        QVERIFY2(run.printed(kSavedLine), qPrintable(run.output()));
        QCOMPARE(folderEntries(m_folder), QStringList{kFileName});
        QVERIFY(DatabaseFileEncryption::isEncrypted(path()));

        QtKeychainKeyStore keyring(DatabaseEncryption::keychainService, DatabaseEncryption::keychainAccount);
        const KeyStore::ReadResult key = keyring.readKey();
        QCOMPARE(key.status, KeyStore::ReadStatus::Found);
        m_key = key.key;
        checkFileWhole(QStringLiteral("po prvním ukončení"));
        qInfo("start %lld ms, quit %lld ms", m_startMs, m_quitMs);
    }

    void cleanupTestCase()
    {
        DatabaseManager::resetSharedForTesting();
        DatabaseManager::setKeyStore(nullptr);
        m_desktop.stop();
    }

private:
    // Once: the virtual display, the accessibility bus on the run's session bus, and the small database
    // the saves start from.
    void prepareDesktop()
    {
        if (m_desktopStarted)
            return;
        m_desktop.start(QSize(1400, 900), VirtualDesktop::Session::run);
        if (QTest::currentTestFailed())
            return;
        m_desktopStarted = true;
        prepareSmallDatabase();
    }

    // Once: a small plain database (three invoices, two clients).
    void prepareSmallDatabase()
    {
        if (!m_smallDatabase.isEmpty())
            return;
        const QString database = m_scratch.filePath(QStringLiteral("small.db"));
        QProcess generate;
        generate.start(kGenerateData,
                       {QStringLiteral("--invoices=3"), QStringLiteral("--clients=2"), database});
        QVERIFY(generate.waitForFinished(kTimeoutMs));
        QVERIFY2(generate.exitCode() == 0, generate.readAllStandardError().constData());
        QString why;
        const std::optional<Contents> generated = contentsOfPlainFile(database, &why);
        QVERIFY2(generated, qPrintable(why));
        m_smallExpected = *generated;
        m_smallDatabase = database;
    }

    // The environment of a run the preloaded library kills at killPoint (see KillAtWrite.cpp), counted
    // from the rename of a file named after, when given.
    static QProcessEnvironment killedAt(QProcessEnvironment environment, const QByteArray& killPoint,
                                        const QString& after = {})
    {
        environment.insert(QStringLiteral("LD_PRELOAD"), kKillAtWrite);
        environment.insert(QStringLiteral("REDADORO_KILL_AT"), QString::fromLatin1(killPoint));
        if (!after.isEmpty())
            environment.insert(QStringLiteral("REDADORO_KILL_AFTER"), after);
        // Built with AddressSanitizer, the application wants the sanitizer's library first; the preloaded
        // one comes before it and passes every call on to it.
        const QString sanitizerOptions = environment.value(QStringLiteral("ASAN_OPTIONS"));
        environment.insert(QStringLiteral("ASAN_OPTIONS"),
                           (sanitizerOptions.isEmpty() ? QString() : sanitizerOptions + QLatin1Char(':')) +
                               QStringLiteral("verify_asan_link_order=0"));
        return environment;
    }

private slots:
    // A new invoice saved as a screen reader user saves it, killed inside the save's writes of the
    // rollback journal: early among them, at the journal's first flush (both leave a journal SQLite
    // never plays back, with copies of the data in it), and once the second flush has made the journal
    // complete, while the database file is written (SQLite rolls it back). The file is whole with the
    // data from before the save, and after the next start and quit the folder holds the encrypted
    // database alone.
    void killsInsideAnInvoiceSave_data()
    {
        QTest::addColumn<QByteArray>("killPoint");
        QTest::newRow("zápis do žurnálu") << QByteArray("journal write 2");
        QTest::newRow("první synchronizace žurnálu") << QByteArray("journal sync 1");
        QTest::newRow("po druhé synchronizaci žurnálu, zápis do databáze") << QByteArray("database write 2");
    }

    void killsInsideAnInvoiceSave()
    {
        QFETCH(QByteArray, killPoint);
        prepareDesktop();
        if (QTest::currentTestFailed())
            return;
        const QString when =
            QStringLiteral("uložení faktury zabité v bodě „%1“").arg(QString::fromLatin1(killPoint));
        const QString home = m_scratch.filePath(QStringLiteral("save"));
        const QString folder = home + QStringLiteral("/Zeravoze");
        removeFolder(home);
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(QFile::copy(m_smallDatabase, folder + QLatin1Char('/') + kFileName));

        QProcessEnvironment environment = m_desktop.environment();
        environment.insert(QStringLiteral("XDG_DATA_HOME"), home);
        QProcess screenReader;
        screenReader.setProcessEnvironment(environment);
        Run run(killedAt(environment, killPoint));
        QVERIFY2(run.started(), qPrintable(when));
        QVERIFY2(run.waitUntilReady(), qPrintable(when + QStringLiteral(":\n") + run.output()));

        screenReader.setProcessChannelMode(QProcess::MergedChannels);
        screenReader.start(
            QStringLiteral("/usr/bin/python3"),
            {kSteps, QStringLiteral("press:Faktury vydané"), QStringLiteral("press:Nová faktura"),
             QStringLiteral("wait:Zrušit"), QStringLiteral("choose:Klient *=Klient 0001 s.r.o."),
             QStringLiteral("settext:Položka 1: Název *=Konzultace"),
             QStringLiteral("settext:Položka 1: Cena bez DPH=1500"), QStringLiteral("press:Uložit fakturu")});
        // The last step may fail: the application dies under it.
        screenReader.waitForFinished(kStepsMs);
        if (screenReader.state() != QProcess::NotRunning) {
            screenReader.kill();
            screenReader.waitForFinished();
        }
        const QByteArray steps = screenReader.readAll();
        run.runFor(kEndMs);
        // Ended here when the save never reached the point.
        run.signal(SIGKILL);
        run.waitForEnd();
        QVERIFY2(run.printed(kKillPointLine), qPrintable(when + QStringLiteral(": k zabití nedošlo:\n") +
                                                         QString::fromUtf8(steps) + run.output()));
        // Killed by the save: every field was filled in before.
        QVERIFY2(steps.contains("done: settext:Položka 1: Cena bez DPH=1500"),
                 qPrintable(when + QStringLiteral(": zabito před uložením:\n") + QString::fromUtf8(steps)));
        checkFileWhole(when, folder, m_smallExpected);
        if (QTest::currentTestFailed())
            return;
        checkNextStart(when, folder, m_smallExpected);
        removeFolder(home);
    }

    // The synchronization at start killed at its last step: the cloud file (an upload) or the database
    // (a download) has been replaced, and the process dies at the rename that would record the transfer
    // in sync_config.json. The next start with a change of its own uploads it and keeps no conflict copy;
    // a change on both sides after that is still a conflict.
    void killBeforeTheRecordOfATransfer_data()
    {
        QTest::addColumn<bool>("download");
        QTest::newRow("nahrání") << false;
        QTest::newRow("stažení") << true;
    }

    void killBeforeTheRecordOfATransfer()
    {
        QFETCH(bool, download);
        prepareSmallDatabase();
        if (QTest::currentTestFailed())
            return;
        const QString when = download ? QStringLiteral("stažení zabité před zápisem do sync_config.json")
                                      : QStringLiteral("nahrání zabité před zápisem do sync_config.json");
        const QString home = m_scratch.filePath(QStringLiteral("sync"));
        const QString folder = home + QStringLiteral("/Zeravoze");
        const QString cloud = m_scratch.filePath(QStringLiteral("cloud"));
        const QString cloudFile = cloud + QLatin1Char('/') + CloudSync::kCloudFileName;
        removeFolder(home);
        removeFolder(cloud);
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(QDir().mkpath(cloud));
        QVERIFY(QFile::copy(m_smallDatabase, folder + QLatin1Char('/') + kFileName));
        // The in-process starts use the folder; the test's own comes back however the test ends.
        struct DataHome
        {
            QByteArray saved = qgetenv("XDG_DATA_HOME");
            ~DataHome()
            {
                DatabaseManager::resetSharedForTesting();
                qputenv("XDG_DATA_HOME", saved);
            }
        } dataHome;
        qputenv("XDG_DATA_HOME", QFile::encodeName(home));
        const auto quit = [] {
            DatabaseManager::shared().saveAndEncrypt();
            DatabaseManager::resetSharedForTesting();
        };

        // In step with the cloud folder, then a change on one side for the start's synchronization.
        QStringList expected = clientNames(DatabaseManager::shared().db());
        {
            CloudSync sync;
            sync.setIsEnabled(true);
            sync.setSyncType(QStringLiteral("manual"));
            sync.setCustomPath(cloud);
            sync.setAutoSync(true);
            QCOMPARE(sync.sync().message, QStringLiteral("Data nahrána do cloudu"));
        }
        const QString change = download ? QStringLiteral("Z cloudu") : QStringLiteral("Z tohoto počítače");
        if (download)
            clientNamesInFile(cloudFile, addClientSql(change));
        else
            QVERIFY(execute(DatabaseManager::shared().db(), addClientSql(change)));
        expected << change;
        expected.sort();
        quit();

        Run run(
            killedAt(QProcessEnvironment::systemEnvironment(), "config rename 1",
                     download ? QStringLiteral(".zeravoze_sync_incoming.db") : CloudSync::kCloudFileName));
        QVERIFY2(run.started(), qPrintable(when));
        run.runFor(kEndMs);
        run.signal(SIGKILL);
        run.waitForEnd();
        QVERIFY2(run.printed(kKillPointLine),
                 qPrintable(when + QStringLiteral(": k zabití nedošlo:\n") + run.output()));
        // The transfer was made: both sides hold the change.
        QCOMPARE(clientNamesInFile(cloudFile), expected);

        // The next start, a change on this computer, a synchronization.
        CloudSync::removeLeftovers();
        QCOMPARE(clientNames(DatabaseManager::shared().db()), expected);
        QVERIFY(execute(DatabaseManager::shared().db(), addClientSql(QStringLiteral("Po zabití"))));
        expected << QStringLiteral("Po zabití");
        expected.sort();
        const CloudSync::SyncResult next = CloudSync().sync();
        QVERIFY2(next.message == QStringLiteral("Data nahrána do cloudu"),
                 qPrintable(when + QStringLiteral(": ") + next.message));
        QCOMPARE(next.conflict, false);
        QCOMPARE(clientNamesInFile(cloudFile), expected);
        QCOMPARE(QDir(folder).entryList({QStringLiteral("zeravoze_cloud_*.db")}), QStringList());

        // A change in the cloud and on this computer since that upload: a conflict.
        clientNamesInFile(cloudFile, addClientSql(QStringLiteral("Jinde")));
        QVERIFY(execute(DatabaseManager::shared().db(), addClientSql(QStringLiteral("Zde"))));
        const CloudSync::SyncResult conflict = CloudSync().sync();
        QCOMPARE(conflict.conflict, true);
        QVERIFY2(conflict.message.startsWith(QStringLiteral(
                     "Konflikt: data se od poslední synchronizace změnila na tomto počítači i v cloudu.")),
                 qPrintable(conflict.message));
        QCOMPARE(QDir(folder).entryList({QStringLiteral("zeravoze_cloud_*.db")}).size(), 1);
        quit();
        removeFolder(home);
        removeFolder(cloud);
    }

    // What a kill can leave of the lock: a lock file created but not yet written (empty, held by
    // nobody), or, while the start takes over a dead process's lock, QLockFile's guard of that takeover
    // ("zeravoze.lock.rmlock") written or still empty. The next start takes the database over instead
    // of saying that Redadoro runs already, and leaves only the database file.
    void leftoverLockIsTakenOver_data()
    {
        QTest::addColumn<bool>("lockOfDeadProcess"); // else an empty lock file
        QTest::addColumn<QString>("guard");          // "", "dead" or "empty"
        QTest::newRow("prázdný zámek") << false << QString();
        QTest::newRow("zámek mrtvého procesu, hlídač převzetí mrtvého procesu")
            << true << QStringLiteral("dead");
        QTest::newRow("zámek mrtvého procesu, prázdný hlídač převzetí") << true << QStringLiteral("empty");
    }

    void leftoverLockIsTakenOver()
    {
        QFETCH(bool, lockOfDeadProcess);
        QFETCH(QString, guard);
        const QString home = m_scratch.filePath(QStringLiteral("leftover"));
        const QString folder = home + QStringLiteral("/Zeravoze");
        removeFolder(home);
        QVERIFY(QDir().mkpath(folder));
        const QByteArray deadLock = deadProcessLock();
        QVERIFY(!deadLock.isEmpty());
        const auto writeFile = [](const QString& path, const QByteArray& contents) {
            QFile file(path);
            return file.open(QIODevice::WriteOnly) && file.write(contents) == contents.size();
        };
        QVERIFY(writeFile(folder + QStringLiteral("/zeravoze.lock"),
                          lockOfDeadProcess ? deadLock : QByteArray()));
        if (!guard.isEmpty())
            QVERIFY(writeFile(folder + QStringLiteral("/zeravoze.lock.rmlock"),
                              guard == QLatin1String("dead") ? deadLock : QByteArray()));
        QVERIFY(QFile::copy(path(), folder + QLatin1Char('/') + kFileName));

        const QByteArray dataHome = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", QFile::encodeName(home));
        const bool refused = DatabaseManager::shared().isAnotherInstanceRunning();
        const std::optional<Contents> contents =
            DatabaseManager::shared().db() ? contentsOf(DatabaseManager::shared().db()) : std::nullopt;
        DatabaseManager::shared().saveAndEncrypt();
        DatabaseManager::resetSharedForTesting();
        qputenv("XDG_DATA_HOME", dataHome);
        QVERIFY(!refused);
        QVERIFY(contents);
        QCOMPARE(*contents, m_expected);
        QCOMPARE(folderEntries(folder), QStringList{kFileName});
        removeFolder(home);
    }

    void killsAtStartAndQuit()
    {
        const int rounds = qEnvironmentVariableIsSet("REDADORO_KILL_ROUNDS")
                               ? qEnvironmentVariableIntValue("REDADORO_KILL_ROUNDS")
                               : kDefaultRounds;
        QVERIFY(rounds > 0);
        m_leftPlain = m_leftEncrypted = m_leftTemporary = 0;
        int cleanQuits = 0;
        for (int round = 0; round < rounds; ++round) {
            const auto ending = Ending(round % kEndingCount);
            // Spread over 0 … 1.2 of the measured time, differently for each kind of ending.
            const double fraction = double((round / kEndingCount * 37 + round * 11) % 120) / 100.0;
            const QString when = QStringLiteral("kolo %1 (%2, %3 %)")
                                     .arg(round + 1)
                                     .arg(QString::fromUtf8(endingName(ending)))
                                     .arg(int(fraction * 100));

            Run run;
            QVERIFY2(run.started(), qPrintable(when));
            switch (ending) {
            case Ending::KillDuringStart:
            case Ending::TermDuringStart:
                run.runFor(qint64(fraction * double(m_startMs)));
                run.signal(ending == Ending::KillDuringStart ? SIGKILL : SIGTERM);
                run.waitForEnd();
                break;
            case Ending::KillDuringQuit:
            case Ending::KillWhileRunning:
            case Ending::TermTwiceDuringQuit:
                QVERIFY2(run.waitUntilReady(), qPrintable(when + QStringLiteral(":\n") + run.output()));
                checkNoTemporaryFiles(when);
                if (QTest::currentTestFailed())
                    return;
                run.runFor(kRunningMs);
                if (ending == Ending::KillWhileRunning) {
                    run.signal(SIGKILL);
                    run.waitForEnd();
                    break;
                }
                run.signal(SIGTERM);
                run.runFor(qint64(fraction * double(m_quitMs)));
                if (ending == Ending::KillDuringQuit) {
                    run.signal(SIGKILL);
                    run.waitForEnd();
                    break;
                }
                // The second signal either lands in the quit, which goes on, or after the quit's work,
                // when the process is already tearing down and dies of it: the file is encrypted either
                // way.
                run.signal(SIGTERM);
                if (run.waitForCleanExit())
                    ++cleanQuits;
                QVERIFY2(run.printed(kSavedLine), qPrintable(when + QStringLiteral(":\n") + run.output()));
                QVERIFY2(DatabaseFileEncryption::isEncrypted(path()), qPrintable(when));
                break;
            }
            QVERIFY2(!run.printed(kProblemMark), qPrintable(when + QStringLiteral(":\n") + run.output()));
            checkFileWhole(when);
            if (QTest::currentTestFailed())
                return;
            checkNextStart(when);
            if (QTest::currentTestFailed())
                return;
        }
        qInfo("%d rounds: %d left a plain file, %d an encrypted one, %d a temporary file beside it; %d of "
              "the double SIGTERMs quit with status 0",
              rounds, m_leftPlain, m_leftEncrypted, m_leftTemporary, cleanQuits);

        // The application itself starts on what the last round left and quits cleanly.
        Run last;
        QVERIFY(last.started());
        QVERIFY2(last.waitUntilReady(), qPrintable(last.output()));
        checkNoTemporaryFiles(QStringLiteral("poslední start"));
        last.runFor(kRunningMs);
        last.signal(SIGTERM);
        QVERIFY2(last.waitForCleanExit(), qPrintable(last.output()));
        QCOMPARE(folderEntries(m_folder), QStringList{kFileName});
        QVERIFY(DatabaseFileEncryption::isEncrypted(path()));
        checkFileWhole(QStringLiteral("poslední ukončení"));
    }
};

REDADORO_TEST_MAIN(TestKillApplication)
#include "TestKillApplication.moc"
