#pragma once
// Runs the application's work at quit exactly once, when the event loop ends: after the window is
// closed, after the quit action, and after SIGTERM, SIGINT or SIGHUP (a logout), which end the event
// loop cleanly instead of killing the process.

#include <QObject>

#include <functional>

class QSocketNotifier;

class QuitHook : public QObject
{
    Q_OBJECT

public:
    // action runs on the main thread when the application is about to quit; at most once.
    explicit QuitHook(std::function<void()> action, QObject* parent = nullptr);
    ~QuitHook() override;

    // Makes SIGTERM, SIGINT and SIGHUP quit the event loop (one hook per process may do this). Once the
    // action runs, further signals are left to the quit under way.
    bool handleTerminationSignals();
    // Runs the action unless it has run already.
    void runOnce();
    bool hasRun() const { return m_hasRun; }

private:
    void readSignal();

    std::function<void()> m_action;
    bool m_hasRun = false;
    QSocketNotifier* m_notifier = nullptr;
};
