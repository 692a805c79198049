#pragma once
// One start of the real application (REDADORO_EXECUTABLE) on a virtual desktop, in a home folder of its
// own with a copy of a given database; a screen reader's steps in it (REDADORO_ATSPI_STEPS); and its end
// by SIGTERM, as at logout, after which it must have ended with status 0 and left the database
// encrypted, alone in its folder (but for the files the steps made there). A failure fails the running test
// (check QTest::currentTestFailed()).

#include "DatabaseFileEncryption.h"
#include "RealApplication.h"

#include <QByteArray>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

namespace redadoro::test {
// A small plain database (REDADORO_GENERATE_DATA: three invoices, two clients) for the runs to start from.
inline void generateSmallDatabase(const QString& path)
{
    QProcess generate;
    generate.start(QStringLiteral(REDADORO_GENERATE_DATA),
                   {QStringLiteral("--invoices=3"), QStringLiteral("--clients=2"), path});
    QVERIFY(generate.waitForFinished(30'000));
    QVERIFY2(generate.exitCode() == 0, generate.readAllStandardError().constData());
}

class ApplicationRun
{
public:
    static constexpr int kStartMs = 30'000;
    static constexpr int kStepsMs = 60'000;
    static constexpr int kQuitMs = 30'000;

    void start(const QProcessEnvironment& desktop, const QString& database)
    {
        QVERIFY(m_home.isValid());
        m_folder = m_home.filePath(QStringLiteral(".local/share/Zeravoze"));
        QVERIFY(QDir().mkpath(m_folder));
        QVERIFY(QDir().mkpath(m_home.filePath(QStringLiteral("Documents"))));
        QVERIFY(QFile::copy(database, m_folder + QLatin1Char('/') + kFileName));

        m_environment = desktop;
        m_environment.insert(QStringLiteral("HOME"), m_home.path());
        m_environment.insert(QStringLiteral("XDG_DATA_HOME"),
                             m_home.filePath(QStringLiteral(".local/share")));
        m_environment.insert(QStringLiteral("XDG_CONFIG_HOME"), m_home.filePath(QStringLiteral(".config")));
        m_environment.insert(QStringLiteral("XDG_CACHE_HOME"), m_home.filePath(QStringLiteral(".cache")));

        m_application.setProcessEnvironment(m_environment);
        m_application.setProcessChannelMode(QProcess::MergedChannels);
        m_application.start(QStringLiteral(REDADORO_EXECUTABLE), {});
        QVERIFY(m_application.waitForStarted(kStartMs));
        QElapsedTimer timer;
        timer.start();
        while (!m_output.contains(kReadyLine) && m_application.state() == QProcess::Running &&
               timer.elapsed() < kStartMs) {
            m_application.waitForReadyRead(50);
            m_output += m_application.readAll();
        }
        QVERIFY2(m_output.contains(kReadyLine), m_output.constData());
    }

    // The database file of the run, encrypted once the run has ended.
    QString databaseFile() const { return m_folder + QLatin1Char('/') + kFileName; }

    // What the run's processes see: the desktop and the run's home.
    const QProcessEnvironment& environment() const { return m_environment; }

    void doSteps(const QStringList& steps)
    {
        QProcess screenReader;
        screenReader.setProcessEnvironment(m_environment);
        screenReader.setProcessChannelMode(QProcess::MergedChannels);
        screenReader.start(QStringLiteral("/usr/bin/python3"),
                           QStringList{QStringLiteral(REDADORO_ATSPI_STEPS)} + steps);
        const bool stepsDone = screenReader.waitForFinished(kStepsMs) &&
                               screenReader.exitStatus() == QProcess::NormalExit &&
                               screenReader.exitCode() == 0;
        const QByteArray stepsOutput = screenReader.readAll();
        if (screenReader.state() != QProcess::NotRunning) {
            screenReader.kill();
            screenReader.waitForFinished();
        }
        if (!stepsDone) {
            m_application.kill();
            m_application.waitForFinished();
            QFAIL(qPrintable(QString::fromUtf8(stepsOutput + "\n" + m_output + m_application.readAll())));
        }
    }

    // alsoThere: files the steps made beside the database (the synchronization's settings).
    void quitAndCheck(const QStringList& alsoThere = {})
    {
        // (Never kill(0, …): that would be the test's own process group.)
        if (m_application.state() == QProcess::Running && m_application.processId() > 0)
            ::kill(pid_t(m_application.processId()), SIGTERM);
        const bool finished = m_application.waitForFinished(kQuitMs);
        m_output += m_application.readAll();
        if (!finished) {
            m_application.kill();
            m_application.waitForFinished();
        }
        const bool clean = finished && m_application.exitStatus() == QProcess::NormalExit &&
                           m_application.exitCode() == 0 && m_output.contains(kSavedLine);
        if (!clean)
            qInfo().noquote() << QString::fromUtf8(
                m_output); // the whole of it: a failure's text is cut short
        QVERIFY2(finished, "the application did not end");
        QCOMPARE(m_application.exitStatus(), QProcess::NormalExit);
        QCOMPARE(m_application.exitCode(), 0);
        QVERIFY(m_output.contains(kSavedLine));
        // The encrypted file alone: the lock went with the process that held it.
        QStringList expected = alsoThere + QStringList{kFileName};
        expected.sort();
        QCOMPARE(folderEntries(m_folder), expected);
        QVERIFY(DatabaseFileEncryption::isEncrypted(m_folder + QLatin1Char('/') + kFileName));
    }

    ~ApplicationRun()
    {
        if (m_application.state() != QProcess::NotRunning) {
            m_application.kill();
            m_application.waitForFinished();
        }
    }

private:
    QTemporaryDir m_home;
    QString m_folder;
    QProcessEnvironment m_environment;
    QProcess m_application;
    QByteArray m_output;
};
} // namespace redadoro::test
