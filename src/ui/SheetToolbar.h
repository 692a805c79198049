#pragma once
// Kit: the toolbar of an editor sheet: "Zavřít" (the cancel place) on the left, the sheet's title in
// the middle and the filled blue "Uložit" (the confirm place, the dialog's default button, so Return
// presses it) on the right, on white with a thin line under it. The sheet connects the two buttons.

#include <QWidget>

class QLabel;
class QPushButton;

namespace ui {
class SheetToolbar : public QWidget
{
    Q_OBJECT

public:
    explicit SheetToolbar(const QString& title, QWidget* parent = nullptr);

    QPushButton* closeButton() const { return m_close; }
    QPushButton* saveButton() const { return m_save; }
    QLabel* titleLabel() const { return m_title; }
    // Enables "Uložit", with its blue glow only while it can be pressed.
    void setSaveEnabled(bool enabled);
    // For a sheet that only shows something: no "Uložit", but its room is kept, so the title stands
    // where every other sheet has it.
    void setSaveVisible(bool visible);

private:
    QPushButton* m_close = nullptr;
    QLabel* m_title = nullptr;
    QPushButton* m_save = nullptr;
};
} // namespace ui
