#pragma once
// Kit: the frame of an editor sheet: a window-modal dialog named by its title, on the window's
// background colour, with the sheet toolbar on top and the form below it in a scroll area that never
// scrolls sideways. "Zavřít" rejects the sheet; the sheet connects "Uložit" and sizes itself.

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

    // The whole form at once where the screen has the room (at most 90 % of its height), never less
    // than minimum; a smaller screen scrolls the form.
    QSize fittedSize(const QDialog* sheet, QSize minimum) const;
};
} // namespace ui
