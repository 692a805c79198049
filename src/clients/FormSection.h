#pragma once
// A titled group of an editor's fields: the heading, then its rows, 16 apart, lying directly on the
// editor's background.

#include <QWidget>

class QVBoxLayout;

class FormSection : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kSpacing = 16;
    static constexpr int kHeadingSize = 20;
    // Two or three fields in one row stand this far apart.
    static constexpr int kFieldSpacing = 16;

    explicit FormSection(const QString& heading, QWidget* parent = nullptr);

    // A row of one field spanning the width, or of several side by side.
    void addRow(const QList<QWidget*>& fields);

private:
    QVBoxLayout* m_column = nullptr;
};
