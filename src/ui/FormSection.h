#pragma once
// Kit: a titled group of an editor's fields (client, company, invoice editors): the heading (20
// semibold), then its rows, 16 apart, lying directly on the editor's background with no fill or
// border. A row holds one field spanning the width, or two or three side by side, 16 apart.

#include <QColor>
#include <QWidget>

class QLabel;
class QVBoxLayout;

class FormSection : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kSpacing = 16;
    static constexpr int kHeadingSize = 20;
    // Two or three fields in one row stand this far apart.
    static constexpr int kFieldSpacing = 16;

    // The heading is dark grey unless an editor gives it another colour.
    explicit FormSection(const QString& heading, QWidget* parent = nullptr);
    FormSection(const QString& heading, const QColor& headingColor, QWidget* parent = nullptr);

    // A row of one field spanning the width, or of several side by side; the section takes them.
    void addRow(const QList<QWidget*>& fields);
    QLabel* heading() const { return m_heading; }

private:
    QVBoxLayout* m_column = nullptr;
    QLabel* m_heading = nullptr;
};
