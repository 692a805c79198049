#pragma once
// The running application: the one AppState, the database opened at start, the window, and the quit
// hook that saves and encrypts the database when the event loop ends.

#include <QObject>

#include <memory>

class AppState;
class MainWindow;
class QuitHook;

class Application : public QObject
{
    Q_OBJECT

public:
    explicit Application(QObject* parent = nullptr);
    ~Application() override;

    // Opens the database and shows the window. False when this run must end at once (another
    // Redadoro holds the database); the user has been told why.
    bool start();

    AppState* appState() const { return m_state; }
    MainWindow* window() const { return m_window.get(); }

private:
    AppState* m_state = nullptr;
    std::unique_ptr<MainWindow> m_window;
    QuitHook* m_quitHook = nullptr;
};
