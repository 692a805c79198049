#pragma once
// The screen switch: shows exactly one screen, the one of AppState's selected section. A change of
// section replaces the screen (the old one is deleted with its view model); selecting the shown
// section again keeps it.

#include "AppState.h"

#include <QWidget>

class MainContentView : public QWidget
{
    Q_OBJECT

public:
    explicit MainContentView(QWidget* parent = nullptr);

    QWidget* currentScreen() const { return m_screen; }
    AppState::AppView currentView() const { return m_view; }

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void connectState();
    void showSection(AppState::AppView view);
    // After the database file was replaced (a download or an import): the active company is made
    // real again and the screen on show is built anew, so it reads the new data.
    void reloadAfterReplacement();

    AppState* m_state = nullptr;
    QWidget* m_screen = nullptr;
    AppState::AppView m_view = AppState::AppView::dashboard;
};
