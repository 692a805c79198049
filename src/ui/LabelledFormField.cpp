/*
 * Puts an input under a grey caption in a margin-less column, and gives line edits, pickers and
 * date fields a shared filled, rounded look through style sheets. Every constructor ends in the
 * control constructor. It reparents the control, names it by the caption, styles it and makes the
 * caption its buddy; number and date fields also get their message label below. Static helpers
 * reuse the same style sheet for captioned blocks, loose line edits and the multi-line note.
 */
#include "LabelledFormField.h"

#include "Colors.h"
#include "DateField.h"
#include "Fonts.h"
#include "NumberField.h"
#include "TextLabel.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace {
constexpr int kChevronWidth = 12;
}

LabelledFormField::LabelledFormField(const QString& caption, const QString& objectName, QWidget* parent)
    : LabelledFormField(caption, new QLineEdit, parent)
{
    // The delegated constructor has already styled the new line edit, so only its object name is
    // set here.
    m_input->setObjectName(objectName);
}

LabelledFormField::LabelledFormField(const QString& caption, QLineEdit* input, QWidget* parent)
    : LabelledFormField(caption, input, Size::regular, parent)
{}

LabelledFormField::LabelledFormField(const QString& caption, QWidget* control, Size size, QWidget* parent)
    : QWidget(parent), m_input(qobject_cast<QLineEdit*>(control)), m_control(control)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(kCaptionSpacing);
    m_caption = ui::textLabel(caption, kCaptionSize, QFont::Medium, ui::colors::secondaryText(), this);
    column->addWidget(m_caption);
    m_control->setParent(this);
    m_control->setAccessibleName(caption);
    styleControl(m_control, size);
    // As buddy, the control takes the focus when the caption's mnemonic, if it has one, is used.
    m_caption->setBuddy(m_control);
    column->addWidget(m_control);
    // A number or date field says under itself why a text was not taken.
    if (auto* number = qobject_cast<ui::NumberField*>(control))
        column->addWidget(number->messageLabel());
    if (auto* date = qobject_cast<ui::DateField*>(control))
        column->addWidget(date->messageLabel());
}

QWidget* LabelledFormField::captioned(const QString& caption, QWidget* input)
{
    // The block is returned without a parent; the layout it is added to takes ownership of it.
    auto* block = new QWidget;
    auto* column = new QVBoxLayout(block);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(kCaptionSpacing);
    QLabel* label = ui::textLabel(caption, kCaptionSize, QFont::Medium, ui::colors::secondaryText(), block);
    label->setBuddy(input);
    column->addWidget(label);
    if (input->accessibleName().isEmpty())
        input->setAccessibleName(caption);
    column->addWidget(input);
    if (auto* date = qobject_cast<ui::DateField*>(input))
        column->addWidget(date->messageLabel());
    return block;
}

QString LabelledFormField::text() const
{
    return m_input->text();
}

void LabelledFormField::setText(const QString& text)
{
    m_input->setText(text);
}

void LabelledFormField::styleInput(QLineEdit* input)
{
    styleControl(input, Size::regular);
}

void LabelledFormField::styleControl(QWidget* control, Size size)
{
    const bool compact = size == Size::compact;
    const int padding = compact ? kCompactPadding : kPadding;
    // Text size, minimum height and padding switch together on the size: 18, 60 and 18 for
    // regular, 16, 50 and 16 for compact.
    control->setFont(ui::font(compact ? kCompactTextSize : kTextSize));
    control->setMinimumHeight(compact ? kCompactMinimumHeight : kMinimumHeight);
    if (auto* lineEdit = qobject_cast<QLineEdit*>(control)) {
        // The native frame is turned off so that only the style sheet's fill and radius show.
        lineEdit->setFrame(false);
        lineEdit->setStyleSheet(inputStyleSheet(QStringLiteral("QLineEdit"), padding));
        return;
    }
    // A picker or a date field shows the up-and-down chevron of a pop-up menu at the end of the same fill.
    const QString widgetClass =
        QString::fromLatin1(qobject_cast<QComboBox*>(control) ? "QComboBox" : "QAbstractSpinBox");
    // Any control that is not a QComboBox, a QDateEdit included, takes the QAbstractSpinBox
    // selector. The drop-down area is padding plus chevron wide: 18 + 12 = 30 px for regular, 16 +
    // 12 = 28 px for compact.
    control->setStyleSheet(inputStyleSheet(widgetClass, padding) +
                           QStringLiteral(" %1::drop-down { border: none; width: %2px; }"
                                          " %1::down-arrow { image: url(:/ui/chevron-up-down.png); }")
                               .arg(widgetClass)
                               .arg(padding + kChevronWidth));
}

QString LabelledFormField::inputStyleSheet(const QString& widgetClass, int padding)
{
    // The multi-argument arg fills %1 to %3 in one pass, so text from a colour cannot be read as a
    // later placeholder. Radius and padding then fill %4 and %5.
    return QStringLiteral(
               "%1 { background: %2; color: %3; border: none; border-radius: %4px; padding: %5px; }")
        .arg(widgetClass, ui::cssColor(ui::colors::fieldFill()), ui::cssColor(ui::colors::darkText()))
        .arg(kCornerRadius)
        .arg(padding);
}

QPlainTextEdit* LabelledFormField::noteInput(int textSize, int minimumHeight, QWidget* parent)
{
    auto* note = new QPlainTextEdit(parent);
    note->setObjectName(QStringLiteral("poznamkaField"));
    note->setAccessibleName(QStringLiteral("Poznámka"));
    note->setFont(ui::font(textSize));
    note->setFrameShape(QFrame::NoFrame);
    note->setMinimumHeight(minimumHeight);
    note->setTabChangesFocus(true);
    note->setStyleSheet(inputStyleSheet(QStringLiteral("QPlainTextEdit"), kNotePadding));
    return note;
}
