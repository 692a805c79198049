#pragma once
// Kit: the editors' date input, a compact date field with the look of the other inputs ("dd.MM.yyyy",
// 18 points on the light rounded fill, at least 60 high) and a calendar that drops down, in Czech
// whatever the desktop's locale. It always holds a date: it cannot be cleared. The arrow keys step the
// day, month or year under the cursor. Only the years 1990-2100 are taken: a typed year outside them
// would file a record in a period nobody looks at.

#include <QDateEdit>

namespace ui {
class DateField : public QDateEdit
{
    Q_OBJECT

public:
    static constexpr int kFirstYear = 1990;
    static constexpr int kLastYear = 2100;

    // accessibleName: what a screen reader calls the field (its caption).
    DateField(const QDate& date, const QString& accessibleName, QWidget* parent = nullptr);

signals:
    // The user picked a date in the calendar, also the date the field already showed (which changes
    // nothing and so emits no dateChanged).
    void datePicked(const QDate& date);
};
} // namespace ui
