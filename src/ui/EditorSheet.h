#pragma once
// Kit: the frame of an editor sheet: a window-modal dialog named by its title, on the window's
// background colour, with the sheet toolbar on top and the form below it in a scroll area that never
// scrolls sideways. "Zavřít" rejects the sheet; the sheet connects "Uložit". The sizing rule every sheet
// keeps lives here too: a sheet is never taller than its screen has room for, so its toolbar stays on
// the screen and its form scrolls inside.

#include <QSize>

class QDialog;
class QScrollArea;
class QString;
class QVBoxLayout;
class QWidget;

namespace ui {
class SheetToolbar;

struct EditorSheet
{
    SheetToolbar* toolbar = nullptr;
    QScrollArea* scroll = nullptr;

    // Whether the scroll area is a stop of its own when Tab walks the sheet.
    enum class ScrollFocus
    {
        tabStop,
        none
    };

    // The column of a new form ("form"), inset 32 on every side with 24 between its blocks; the form
    // is the column's parent widget.
    static QVBoxLayout* formColumn();

    // Lays sheet (which must have no layout yet) out around form.
    static EditorSheet frame(QDialog* sheet, const QString& title, QWidget* form, ScrollFocus scrollFocus);

    // The height a sheet may take on the screen of its parent (its own without a parent): 90 % of the
    // screen's available height, which leaves room for the window manager's title bar.
    static int heightRoom(const QWidget* sheet);

    // Fixes sheet at size where the screen has the room for it; a lower screen gets the same width at the
    // height there is, with the sheet's form scrolling under its toolbar.
    static void fixSize(QDialog* sheet, QSize size);

    // Sizes the framed sheet: the whole form at once where the screen has the room, never less than
    // minimum where that fits; a lower screen scrolls the form. Returns the size the sheet took, its
    // size hint.
    QSize fit(QDialog* sheet, QSize minimum) const;
};
} // namespace ui
