#pragma once
// The window's content: the sidebar beside the screen switch. It provides the one AppState to every
// widget below it.

#include <QWidget>

class AppState;
class MainContentView;
class SidebarView;

class ContentView : public QWidget
{
    Q_OBJECT

public:
    // state must outlive the view.
    explicit ContentView(AppState* state, QWidget* parent = nullptr);

    AppState* appState() const { return m_state; }
    SidebarView* sidebar() const { return m_sidebar; }
    MainContentView* mainContent() const { return m_mainContent; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    AppState* m_state;
    SidebarView* m_sidebar = nullptr;
    MainContentView* m_mainContent = nullptr;
};
