#pragma once
// One line of the company list: the name (with a check mark for the active company), IČO and city,
// cut with "…" when they do not fit, and a pencil button that asks to edit the company. The row tints
// itself when active and lightens under the pointer. It is a ui::FocusableRow: a click, Enter or Space
// activates it, the Menu key or Shift+F10 asks for its context menu; both belong to the screen.

#include "Firma.h"

#include "FocusableRow.h"

class QLabel;
class QToolButton;
namespace ui {
class AnimatedLevel;
}

class FirmaRow : public ui::FocusableRow
{
    Q_OBJECT

public:
    static constexpr int kHorizontalPadding = 24;
    static constexpr int kVerticalPadding = 18;

    FirmaRow(const Firma& firma, bool isSelected, QWidget* parent = nullptr);

    const Firma& firma() const { return m_firma; }
    bool isSelected() const { return m_isSelected; }
    bool isHovered() const { return m_isHovered; }
    QToolButton* editButton() const { return m_editButton; }

    // The colour behind the row for the current state (clear when neither active nor hovered).
    QColor backgroundColor() const;

signals:
    // The pencil was pressed.
    void editRequested();

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void setHovered(bool hovered);

    Firma m_firma;
    bool m_isSelected = false;
    bool m_isHovered = false;
    // 0 for not hovered, 1 for hovered; animated between them.
    ui::AnimatedLevel* m_hover = nullptr;
    QToolButton* m_editButton = nullptr;
};
