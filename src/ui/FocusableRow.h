#pragma once
// Kit: the base of a list row that is a widget (a company row): it takes focus with Tab, and a click,
// Enter, Space and the accessibility action "Press" all activate it; the Menu key, Shift+F10 and the
// action "ShowMenu" ask for its context menu at the row, a right click at the pointer. Screen readers
// see it as a list item with its accessible name and its selected state. Subclasses paint their face
// and call paintFocusRing() last.

#include <QWidget>

class QPainter;

namespace ui {
class FocusableRow : public QWidget
{
    Q_OBJECT

public:
    explicit FocusableRow(QWidget* parent = nullptr);

    // What a click, Enter, Space and "Press" do.
    void activate();
    // Asks for the context menu at the row, as the keyboard does.
    void requestContextMenu();

signals:
    void activated();
    // byKeyboard: asked for by the Menu key, Shift+F10 or "ShowMenu" (see ui::popupMenu).
    void contextMenuRequested(const QPoint& globalPos, bool byKeyboard);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    // A blue ring inside the row while it has focus reached by the keyboard.
    void paintFocusRing(QPainter& painter, qreal cornerRadius = 0) const;

private:
    bool m_pressed = false;
    bool m_keyboardFocus = false;
};
} // namespace ui
