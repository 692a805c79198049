#include "LabelledFormField.h"

#include "Colors.h"
#include "Fonts.h"
#include "TextLabel.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

LabelledFormField::LabelledFormField(const QString& caption, const QString& objectName, QWidget* parent)
    : LabelledFormField(caption, new QLineEdit, parent)
{
    m_input->setObjectName(objectName);
}

LabelledFormField::LabelledFormField(const QString& caption, QLineEdit* input, QWidget* parent)
    : QWidget(parent), m_input(input)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(kCaptionSpacing);
    m_caption = ui::textLabel(caption, kCaptionSize, QFont::Medium, ui::colors::secondaryText(), this);
    column->addWidget(m_caption);
    m_input->setParent(this);
    m_input->setAccessibleName(caption);
    styleInput(m_input);
    m_caption->setBuddy(m_input);
    column->addWidget(m_input);
}

QWidget* LabelledFormField::captioned(const QString& caption, QWidget* input)
{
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
    input->setFont(ui::font(kTextSize));
    input->setFrame(false);
    input->setMinimumHeight(kMinimumHeight);
    input->setStyleSheet(inputStyleSheet(QStringLiteral("QLineEdit"), kPadding));
}

QString LabelledFormField::inputStyleSheet(const QString& widgetClass, int padding)
{
    return QStringLiteral(
               "%1 { background: %2; color: %3; border: none; border-radius: %4px; padding: %5px; }")
        .arg(widgetClass, ui::cssColor(ui::colors::fieldFill()), ui::cssColor(ui::colors::darkText()))
        .arg(kCornerRadius)
        .arg(padding);
}
