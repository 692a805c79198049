/*
 * Lays out a heading and then rows of fields in one column. Each addRow appends a horizontal row
 * in which the fields are reparented to the section and share the width equally.
 */
#include "FormSection.h"

#include "Colors.h"
#include "Fonts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

FormSection::FormSection(const QString& heading, QWidget* parent) : QWidget(parent)
{
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(kSpacing);
    auto* title = new QLabel(heading, this);
    title->setFont(ui::font(kHeadingSize, QFont::DemiBold));
    title->setStyleSheet(QStringLiteral("color: %1;").arg(ui::colors::darkText().name()));
    title->setAccessibleName(heading);
    m_column->addWidget(title);
}

void FormSection::addRow(const QList<QWidget*>& fields)
{
    auto* row = new QHBoxLayout;
    row->setSpacing(kFieldSpacing);
    for (QWidget* field : fields) {
        field->setParent(this);
        row->addWidget(field, 1);
    }
    m_column->addLayout(row);
}
