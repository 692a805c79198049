#pragma once
// Kit: the editors' date input, a compact date field with the look of the other inputs ("dd.MM.yyyy",
// 18 points on the light rounded fill, at least 60 high) and a calendar that drops down, in Czech
// whatever the desktop's locale. It always holds a date: it cannot be cleared.
//
// The text is edited as any text field's (typing replaces the selection, Ctrl+A, Home, End, Backspace,
// Delete and the mouse) and read as a whole, as Czech people write a date: "5.10.2026", "05.10.2026",
// "5. 10. 2026", or the digits alone, "05102026". It is read when its edit ends (Enter, or the focus
// leaves) and when the editor calls commitAll() before it saves, never on each keystroke, so a half-typed
// date is never stored. A text that is not a whole date of the calendar ("31.2.2026", "5.10.", letters)
// or whose year lies outside 1990-2100 is never turned into another date: the field shows its date again
// and a red line under it says why; the line is the field's accessible description, so a screen reader
// reads it with the field, and it goes once the field holds a good date again, however it came there:
// typed, picked in the calendar (also the date shown) or stepped. The line is placed by
// LabelledFormField. A typed year outside 1990-2100 would file a record in a period nobody looks at; a
// record's date outside them is still shown as stored, and the arrows and the calendar step from it.
//
// Up and Down, and the wheel while the user is in the field (FieldWheel.h), step the day, month or year
// under the cursor; F4 and Alt+Down open the calendar, as a click on its arrow does. The closed calendar
// stays off the accessibility bus, so the field keeps a screen reader's focus while it is typed in or
// stepped.

#include <QDate>
#include <QDateEdit>

class QLabel;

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

    // Reads the typed text into the date (or shows the date again and says why); call before a save
    // so an edit still in progress counts. False when a text was refused since the last call, also one
    // refused when the edit ended, and its line still shows: the save stops once, and the line says why.
    bool commit();
    // Commits every date field in form; the first that refused its text, or nullptr.
    static DateField* commitAll(const QWidget* form);

    // The line shown under the field now; empty when none.
    QString message() const;
    // The red line under the field, hidden while there is nothing to say; LabelledFormField lays it out
    // under the input.
    QLabel* messageLabel() const { return m_message; }

protected:
    QValidator::State validate(QString& input, int& pos) const override;
    void fixup(QString& input) const override;
    QDateTime dateTimeFromText(const QString& text) const override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool focusNextPrevChild(bool next) override;

signals:
    // The user picked a date in the calendar, also the date the field already showed (which changes
    // nothing and so emits no dateChanged).
    void datePicked(const QDate& date);

private:
    void openCalendar();
    // Takes the typed text (true), or shows the date again and says why (false).
    bool readText();
    // The date the text stands for: a typed one, or the record's date outside 1990-2100 as shown.
    QDate typedDate(const QString& text) const;
    void showMessage(const QString& message);
    // The section (day, month, year) the cursor is in, counted by the dots before it.
    Section sectionAtCursor() const;

    // The record's date outside 1990-2100 that the range was widened for; null when none.
    QDate m_storedOutside;
    // A text was refused, its line still shows, and no commit() has reported it yet.
    bool m_refusalUnreported = false;
    // The key or the wheel that is stepping the date refused the typed text first.
    bool m_stepFromRefusal = false;
    QLabel* m_message = nullptr;
};
} // namespace ui
