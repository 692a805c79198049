#pragma once
// Kit: the editors' date input, a compact date field with the look of the other inputs ("dd.MM.yyyy",
// 18 points on the light rounded fill, at least 60 high) and a calendar that drops down, in Czech
// whatever the desktop's locale. It always holds a date: it cannot be cleared. The arrow keys step the
// day, month or year under the cursor; F4 and Alt+Down open the calendar, as a click on its arrow does.
// The closed calendar stays off the accessibility bus, so the field keeps a screen reader's focus while
// it is typed in or stepped. Only the years 1990-2100 are taken from typing: a typed year outside them
// would file a record in a period nobody looks at. A record's date outside them is still shown as
// stored, and the arrows and the calendar step from it.

#include <QDate>
#include <QDateEdit>

namespace ui {
class DateField : public QDateEdit
{
    Q_OBJECT

public:
    static constexpr int kFirstYear = 1990;
    static constexpr int kLastYear = 2100;

    // accessibleName: what a screen reader calls the field (its caption). date is shown as showDate
    // shows it.
    DateField(const QDate& date, const QString& accessibleName, QWidget* parent = nullptr);

    // Shows the date a record holds. The field's range takes in a date outside 1990-2100, so that it
    // is shown as it is and not as the nearest end of the range; typing stays held to 1990-2100 and
    // that date.
    void showDate(const QDate& date);

protected:
    QValidator::State validate(QString& input, int& pos) const override;
    void keyPressEvent(QKeyEvent* event) override;

signals:
    // The user picked a date in the calendar, also the date the field already showed (which changes
    // nothing and so emits no dateChanged).
    void datePicked(const QDate& date);

private:
    void openCalendar();

    // The record's date outside 1990-2100 that the range was widened for; null when none.
    QDate m_storedOutside;
};
} // namespace ui
