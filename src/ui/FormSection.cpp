/*
 * Lays out a heading label and, below it, rows of fields in a margin-less column. Each addRow call
 * appends one horizontal row, and the section reparents that row's fields to itself.
 */
#include "FormSection.h"

#include "Colors.h"
#include "TextLabel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

FormSection::FormSection(const QString& heading, QWidget* parent)
    : FormSection(heading, ui::colors::darkText(), parent)
{}

FormSection::FormSection(const QString& heading, const QColor& headingColor, QWidget* parent)
    : QWidget(parent)
{
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(kSpacing);
    m_heading = ui::textLabel(heading, kHeadingSize, QFont::DemiBold, headingColor, this);
    m_column->addWidget(m_heading);
}

void FormSection::addRow(const QList<QWidget*>& fields)
{
    auto* row = new QHBoxLayout;
    row->setSpacing(kFieldSpacing);
    for (QWidget* field : fields) {
        field->setParent(this);
        // Giving each field stretch 1 makes two or three fields in a row share its width equally.
        row->addWidget(field, 1);
    }
    m_column->addLayout(row);
}
