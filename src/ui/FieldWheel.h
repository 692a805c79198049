#pragma once
// Kit: the mouse wheel over a pop-up picker or a date field (every QComboBox and QAbstractSpinBox of the
// application) that the user is not in scrolls the form or page around it, as it does over a label: it
// neither changes the field nor moves the focus into it, so a wheel that only passes over a form on its
// way down cannot choose another client or date. The field the user is in (it has the focus) takes the
// wheel as before: a picker moves its choice, a date field steps the part under the cursor. Installed
// for every window when the application object is made, and by the first picker or date field.

namespace ui {
// Watches the whole application; calling it again changes nothing.
void keepWheelForFocusedFields();
} // namespace ui
