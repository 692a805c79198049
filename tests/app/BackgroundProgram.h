#pragma once
// A helper program that runs as long as a test of the real application needs it (a D-Bus session, a
// virtual display, the accessibility bus): started, its first output line read when asked, ended when
// it goes.

#include <QByteArray>
#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace redadoro::test {
class BackgroundProgram
{
public:
    static constexpr int kStartMs = 30'000;

    ~BackgroundProgram() { stop(); }

    bool start(const QString& program, const QStringList& arguments, const QProcessEnvironment& environment)
    {
        m_process.setProcessEnvironment(environment);
        m_process.setProgram(program);
        m_process.setArguments(arguments);
        m_process.start();
        return m_process.waitForStarted(kStartMs);
    }

    QByteArray firstLine()
    {
        QElapsedTimer timer;
        timer.start();
        while (!m_process.canReadLine() && timer.elapsed() < kStartMs &&
               m_process.state() == QProcess::Running)
            m_process.waitForReadyRead(100);
        return m_process.readLine().trimmed();
    }

    void stop()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        m_process.terminate();
        if (!m_process.waitForFinished(5000)) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }

private:
    QProcess m_process;
};
} // namespace redadoro::test
