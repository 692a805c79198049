#pragma once
// Kit: the red line under an input that says why a typed text was not taken (a number field's, a date
// field's). The same text is the input's accessible description, so a screen reader reads it with the
// input. LabelledFormField lays the line out under the input.

#include <QString>

class QLabel;
class QWidget;

namespace ui {
constexpr int kFieldMessageSize = 13;

// The line, a child of input until a labelled field lays it out; hidden while there is nothing to say.
QLabel* fieldMessageLine(QWidget* input, const QString& objectName);
// Shows message on the line (or hides it when empty) and makes it input's accessible description.
void showFieldMessage(QWidget* input, QLabel* line, const QString& message);
} // namespace ui
