#pragma once
// The dark sidebar of the window: the product title, the nine section buttons in a column and the
// version text at the bottom. It takes AppState from its ancestors and follows its selected section.

#include "AppState.h"

#include <QList>
#include <QWidget>

class SidebarButton;
class QLabel;

class SidebarView : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kWidth = 280;

    explicit SidebarView(QWidget* parent = nullptr);

    QList<SidebarButton*> buttons() const { return m_buttons; }
    QLabel* versionLabel() const { return m_version; }

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void connectState();
    void showSelection(AppState::AppView view);

    QList<SidebarButton*> m_buttons;
    QLabel* m_version = nullptr;
    AppState* m_state = nullptr;
};
