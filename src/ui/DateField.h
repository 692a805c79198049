#pragma once
// Kit: the editors' date input, a compact date field with the look of the other inputs ("dd.MM.yyyy",
// 18 points on the light rounded fill, at least 60 high) and a calendar that drops down. It always
// holds a date: it cannot be cleared. The arrow keys step the day, month or year under the cursor.

#include <QDateEdit>

namespace ui {
class DateField : public QDateEdit
{
    Q_OBJECT

public:
    // accessibleName: what a screen reader calls the field (its caption).
    DateField(const QDate& date, const QString& accessibleName, QWidget* parent = nullptr);
};
} // namespace ui
