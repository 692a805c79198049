/*
 * Builds a captioned text input: a caption label above a frameless QLineEdit, both styled from the
 * shared fonts and colors. The caption text doubles as the input's accessible name, and the static
 * inputStyleSheet gives other editors the same rounded fill.
 */
#include "LabelledFormField.h"

#include "Colors.h"
#include "Fonts.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

LabelledFormField::LabelledFormField(const QString& caption, const QString& objectName, QWidget* parent)
    : QWidget(parent)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(kCaptionSpacing);
    m_caption = new QLabel(caption, this);
    m_caption->setFont(ui::font(kCaptionSize, QFont::Medium));
    m_caption->setStyleSheet(QStringLiteral("color: %1;").arg(ui::colors::secondaryText().name()));
    column->addWidget(m_caption);
    m_input = new QLineEdit(this);
    m_input->setObjectName(objectName);
    m_input->setAccessibleName(caption);
    m_input->setFont(ui::font(kTextSize));
    m_input->setFrame(false);
    m_input->setMinimumHeight(kMinimumHeight);
    m_input->setStyleSheet(inputStyleSheet(QStringLiteral("QLineEdit"), kPadding));
    // As the label's buddy, the input receives focus when the caption's mnemonic shortcut is used.
    m_caption->setBuddy(m_input);
    column->addWidget(m_input);
}

QString LabelledFormField::text() const
{
    return m_input->text();
}

void LabelledFormField::setText(const QString& text)
{
    m_input->setText(text);
}

QString LabelledFormField::inputStyleSheet(const QString& widgetClass, int padding)
{
    // widgetClass is the selector, so the same rule serves any input class; the first arg fills %1
    // to %3, the next two fill radius and padding.
    return QStringLiteral(
               "%1 { background: %2; color: %3; border: none; border-radius: %4px; padding: %5px; }")
        .arg(widgetClass, ui::colors::rowHover().name(), ui::colors::darkText().name())
        .arg(kCornerRadius)
        .arg(padding);
}
