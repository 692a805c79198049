#pragma once
// The application's one window: the content view, a minimum size of 1000 × 700 and the quit action
// (Ctrl+Q). It opens at 1200 × 800, or at the free area of a smaller screen, within that screen.
// There is no command that opens a second window.

#include <QMainWindow>

class AppState;
class ContentView;
class QAction;

class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    static constexpr int kMinimumWidth = 1000;
    static constexpr int kMinimumHeight = 700;

    // A window whose content is the application's ContentView for state.
    explicit MainWindow(AppState* state, QWidget* parent = nullptr);
    // A window with other content (tests of the window's behaviour without the screens).
    explicit MainWindow(QWidget* content, QWidget* parent = nullptr);

    ContentView* contentView() const { return m_contentView; }
    QAction* quitAction() const { return m_quitAction; }

private:
    void setUp(QWidget* content);
    void fitToScreen();

    ContentView* m_contentView = nullptr;
    QAction* m_quitAction = nullptr;
};
