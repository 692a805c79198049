#include "FieldMessage.h"

#include "Colors.h"
#include "TextLabel.h"

#include <QLabel>

namespace ui {
QLabel* fieldMessageLine(QWidget* input, const QString& objectName)
{
    QLabel* line = textLabel(QString(), kFieldMessageSize, QFont::Normal, colors::red(), input);
    line->setObjectName(objectName);
    line->setWordWrap(true);
    line->hide();
    return line;
}

void showFieldMessage(QWidget* input, QLabel* line, const QString& message)
{
    if (line->text() == message)
        return;
    line->setText(message);
    line->setAccessibleName(message);
    input->setAccessibleDescription(message);
    // Shown only where a labelled field has laid it out; inside the input it would cover the text.
    line->setVisible(!message.isEmpty() && line->parent() != input);
}
} // namespace ui
