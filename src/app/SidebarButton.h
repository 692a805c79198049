#pragma once
// One section button of the sidebar: a symbol and a title on a rounded highlight that is strong while
// the section is selected and faint while the pointer is over an unselected button. A click, Enter,
// Space and the accessibility action "Press" select the button's section in AppState; screen readers
// see a page tab that is selected while its section is open. Tab reaches the selected section's
// button; the arrow keys, Home and End move between the sections without opening them.

#include "AppState.h"

#include <QAbstractButton>

namespace ui {
class AnimatedLevel;
}

class SidebarButton : public QAbstractButton
{
    Q_OBJECT

public:
    SidebarButton(const QString& icon, const QString& title, AppState::AppView view,
                  QWidget* parent = nullptr);

    QString icon() const { return m_icon; }
    QString title() const { return text(); }
    AppState::AppView view() const { return m_view; }
    bool isSelected() const { return m_selected; }
    bool isHovered() const { return m_hovered; }
    // Follows AppState: the selected look when view equals the selected section.
    void setSelected(bool selected);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void nextCheckState() override;

private:
    void setHovered(bool hovered);
    // Gives the focus to the section button step places away (or to the first or last one).
    void moveFocus(int step);

    QString m_icon;
    AppState::AppView m_view;
    bool m_selected = false;
    bool m_hovered = false;
    // The focus ring shows only for focus reached with the keyboard.
    bool m_keyboardFocus = false;
    ui::AnimatedLevel* m_selectedLevel = nullptr;
    ui::AnimatedLevel* m_hoverLevel = nullptr;
};
