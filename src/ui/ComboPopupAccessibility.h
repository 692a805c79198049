#pragma once
// Kit: what a screen reader and voice control see of a pop-up picker's list (every QComboBox). Qt
// offers its items only "Toggle", which selects a row of the hidden list and leaves the picker as it
// was; here each item's "Press" chooses it as a click does (the picker takes it, announces it as
// activated and closes its list), the list's row selection chooses too, and the chosen item is the
// selected one. The kit's accessibility factory hands these out.

class QAccessibleInterface;
class QObject;

namespace ui {
// The interface of the list of a QComboBox's pop-up, or nullptr when object is no such list.
QAccessibleInterface* comboPopupAccessible(QObject* object);
} // namespace ui
