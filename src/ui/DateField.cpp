#include "DateField.h"

#include "ClosedPopupAccessibility.h"
#include "Colors.h"
#include "CzechDate.h"
#include "FieldMessage.h"
#include "FieldWheel.h"
#include "Fonts.h"
#include "LabelledFormField.h"

#include <QCalendarWidget>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QWheelEvent>

#include <algorithm>
#include <optional>

namespace ui {
namespace {
const QDate kFirstDate(DateField::kFirstYear, 1, 1);
const QDate kLastDate(DateField::kLastYear, 12, 31);
// Longer than any way of writing a date; a longer text is not taken into the field at all.
constexpr qsizetype kLongestText = 32;
// The digits alone: two of the day, two of the month, four of the year.
constexpr int kDayDigits = 2;
constexpr int kDayAndMonthDigits = 4;

const QString kUnreadable = QStringLiteral("Neplatné datum – zadejte den.měsíc.rok, např. 5.10.2026");
const QString kNoSuchDay = QStringLiteral("Neplatné datum – takový den v kalendáři není");
const QString kYearOutside = QStringLiteral("Neplatné datum – rok musí být od %1 do %2")
                                 .arg(DateField::kFirstYear)
                                 .arg(DateField::kLastYear);

struct DayMonthYear
{
    int day = 0;
    int month = 0;
    int year = 0;
};

// The day, month and year a text is written as, whether or not the calendar has that day.
std::optional<DayMonthYear> writtenDate(const QString& text)
{
    static const QRegularExpression dotted(QStringLiteral("^(\\d{1,2}) *\\. *(\\d{1,2}) *\\. *(\\d{4})$"));
    static const QRegularExpression digits(QStringLiteral("^(\\d{2})(\\d{2})(\\d{4})$"));
    // A date copied from a document may carry no-break spaces after its dots.
    const QString plain = QString(text).replace(QChar::Nbsp, QLatin1Char(' ')).trimmed();
    QRegularExpressionMatch match = dotted.match(plain);
    if (!match.hasMatch())
        match = digits.match(plain);
    if (!match.hasMatch())
        return std::nullopt;
    return DayMonthYear{match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt()};
}

// The day of the calendar a text is written as, of any year; null when the calendar has no such day.
QDate calendarDate(const QString& text)
{
    const std::optional<DayMonthYear> written = writtenDate(text);
    return written ? QDate(written->year, written->month, written->day) : QDate();
}

bool withinYears(const QDate& date)
{
    return date >= kFirstDate && date <= kLastDate;
}

// Why a text stands for no date of 1990-2100 ("Neplatné datum – …"), or empty when it reads.
QString problem(const QString& text)
{
    const std::optional<DayMonthYear> written = writtenDate(text);
    if (!written)
        return kUnreadable;
    const QDate date(written->year, written->month, written->day);
    if (!date.isValid())
        return kNoSuchDay;
    return withinYears(date) ? QString() : kYearOutside;
}
} // namespace

DateField::DateField(const QDate& date, const QString& accessibleName, QWidget* parent) : QDateEdit(parent)
{
    // Before the calendar is made: making it already moves its current cell.
    ui::keepPopupsOffBusWhileClosed(this);
    keepWheelForFocusedFields();
    setAccessibleName(accessibleName);
    setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    setDateRange(kFirstDate, kLastDate);
    showDate(date);
    setCalendarPopup(true);
    // The calendar names months and days in Czech, as all the other text does.
    setLocale(czechLocale());
    QCalendarWidget* calendar = calendarWidget();
    calendar->setLocale(czechLocale());
    // The calendar takes its first weekday from the locale it was made with, not a later one.
    calendar->setFirstDayOfWeek(czechLocale().firstDayOfWeek());
    connect(calendar, &QCalendarWidget::clicked, this, &DateField::datePicked);
    connect(calendar, &QCalendarWidget::activated, this, &DateField::datePicked);
    // A date the field came to (typed, picked or stepped), or the one shown picked in the calendar, is a
    // good date: a line about a text refused before no longer holds. A text refused by the very key or
    // wheel that steps the date keeps its line: the step began from the date shown, not the one typed.
    connect(this, &QDateEdit::dateChanged, this, [this] {
        if (!m_stepFromRefusal)
            showMessage(QString());
    });
    connect(this, &DateField::datePicked, this, [this] { showMessage(QString()); });
    // The date is read from the whole text when its edit ends, never from a half-typed one.
    setKeyboardTracking(false);
    // Qt follows the cursor to know the part of the date the arrows step, moving it onto a whole day,
    // month or year and reading the text part by part; on a text being typed that would overwrite it
    // part by part. It follows the cursor only while the text is the date as shown.
    disconnect(lineEdit(), SIGNAL(cursorPositionChanged(int, int)), this,
               SLOT(_q_editorCursorPositionChanged(int, int)));
    connect(lineEdit(), &QLineEdit::cursorPositionChanged, this, [this](int from, int to) {
        if (lineEdit()->text() == textFromDateTime(dateTime()))
            QMetaObject::invokeMethod(this, "_q_editorCursorPositionChanged", Q_ARG(int, from),
                                      Q_ARG(int, to));
    });
    m_message = fieldMessageLine(this, QStringLiteral("dateFieldMessage"));
    connect(lineEdit(), &QLineEdit::textChanged, this, [this](const QString& text) {
        // A text that reads again needs no warning; a wrong one is told only when its edit ends.
        if (!message().isEmpty() && typedDate(text).isValid())
            showMessage(QString());
    });
    setFrame(false);
    setFont(ui::font(LabelledFormField::kTextSize));
    setMinimumHeight(LabelledFormField::kMinimumHeight);
    setStyleSheet(QStringLiteral("QDateEdit { background: %1; color: %2; border: none; border-radius: %3px;"
                                 " padding: 0 %4px; }"
                                 "QDateEdit::drop-down { border: none; width: 32px; }"
                                 "QDateEdit::down-arrow { image: url(:/ui/chevron-up-down.png); }")
                      .arg(cssColor(colors::fieldFill()), cssColor(colors::darkText()))
                      .arg(LabelledFormField::kCornerRadius)
                      .arg(LabelledFormField::kPadding));
}

void DateField::showDate(const QDate& date)
{
    if (!date.isValid())
        return;
    const QDate first = std::min(kFirstDate, date);
    const QDate last = std::max(kLastDate, date);
    // Widened first to hold both the shown date and the new one, so that no step between clamps
    // either of them.
    setDateRange(std::min(first, this->date()), std::max(last, this->date()));
    setDate(date);
    setDateRange(first, last);
    m_storedOutside = date < kFirstDate || date > kLastDate ? date : QDate();
}

void DateField::keyPressEvent(QKeyEvent* event)
{
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if ((event->key() == Qt::Key_F4 && modifiers == Qt::NoModifier) ||
        (event->key() == Qt::Key_Down && modifiers == Qt::AltModifier)) {
        openCalendar();
        event->accept();
        return;
    }
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown: {
        // A step starts from the typed date, in the part of it the cursor is in.
        const Section section = sectionAtCursor();
        m_stepFromRefusal = !readText();
        setCurrentSection(section);
        QDateEdit::keyPressEvent(event);
        m_stepFromRefusal = false;
        return;
    }
    case Qt::Key_Enter:
    case Qt::Key_Return: readText(); break;
    default: break;
    }
    // The text is edited as a line edit's: Qt's date edit would take each key into one part of the date.
    QAbstractSpinBox::keyPressEvent(event);
}

void DateField::mousePressEvent(QMouseEvent* event)
{
    // The calendar opens on the typed date.
    if (!calendarWidget()->isVisible())
        readText();
    QDateEdit::mousePressEvent(event);
}

void DateField::wheelEvent(QWheelEvent* event)
{
    // A step starts from the typed date. The wheel reaches the field only while the user is in it
    // (FieldWheel.h).
    m_stepFromRefusal = !readText();
    QDateEdit::wheelEvent(event);
    m_stepFromRefusal = false;
}

void DateField::focusInEvent(QFocusEvent* event)
{
    // As a text field: Tab selects the whole text, a click puts the cursor where it is. Qt's date edit
    // would select the day alone.
    QAbstractSpinBox::focusInEvent(event);
}

void DateField::focusOutEvent(QFocusEvent* event)
{
    readText();
    QDateEdit::focusOutEvent(event);
}

bool DateField::focusNextPrevChild(bool next)
{
    // Tab leaves the field, as it leaves a text field; Qt's date edit would move to the next part.
    return QAbstractSpinBox::focusNextPrevChild(next);
}

void DateField::openCalendar()
{
    if (isReadOnly() || calendarWidget()->isVisible())
        return;
    // Qt opens the calendar only for a press on the arrow. The keys press it, so the calendar opens
    // where, and with the date, that a click gives it, and closes as it does after a click.
    QStyleOptionComboBox option;
    option.initFrom(this);
    option.editable = true;
    option.subControls = QStyle::SC_All;
    const QPoint arrow =
        style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, this).center();
    QMouseEvent press(QEvent::MouseButtonPress, arrow, mapToGlobal(arrow), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(this, &press);
}

QValidator::State DateField::validate(QString& input, int& pos) const
{
    Q_UNUSED(pos)
    if (input.size() > kLongestText)
        return QValidator::Invalid;
    // Anything shorter may be on its way to a date: it is judged when the edit ends.
    return typedDate(input).isValid() ? QValidator::Acceptable : QValidator::Intermediate;
}

void DateField::fixup(QString& input) const
{
    // A text that is no date is never made into one: the field says why instead.
    Q_UNUSED(input)
}

QDateTime DateField::dateTimeFromText(const QString& text) const
{
    const QDate typed = typedDate(text);
    return typed.isValid() ? QDateTime(typed, QTime(0, 0)) : dateTime();
}

QDate DateField::typedDate(const QString& text) const
{
    const QDate date = calendarDate(text);
    // The record's date outside 1990-2100 stands as it is; any other typed date keeps to the years.
    return withinYears(date) || (date.isValid() && date == m_storedOutside) ? date : QDate();
}

bool DateField::commit()
{
    readText();
    // A text refused when the focus left (on its way to "Uložit") still stops the save it led to, while
    // its line shows: a good date the field came to since took the line and the refusal away.
    const bool taken = !m_refusalUnreported;
    m_refusalUnreported = false;
    return taken;
}

DateField* DateField::commitAll(const QWidget* form)
{
    DateField* refused = nullptr;
    for (DateField* field : form->findChildren<DateField*>()) {
        if (!field->commit() && !refused)
            refused = field;
    }
    return refused;
}

bool DateField::readText()
{
    const QString shown = textFromDateTime(dateTime());
    const QString typed = lineEdit()->text();
    // Nothing typed since the date was shown: it stands, and so does a line about a refused text.
    if (!lineEdit()->isModified() && typed == shown)
        return true;
    const QDate date = typedDate(typed);
    if (!date.isValid()) {
        lineEdit()->setText(shown);
        showMessage(problem(typed));
        m_refusalUnreported = true;
        return false;
    }
    showMessage(QString());
    setDate(date);
    // The same date typed another way ("5.10.2026") is shown as every date is.
    if (lineEdit()->text() != textFromDateTime(dateTime()))
        lineEdit()->setText(textFromDateTime(dateTime()));
    lineEdit()->setModified(false);
    return true;
}

QDateTimeEdit::Section DateField::sectionAtCursor() const
{
    const QString text = lineEdit()->text();
    const int at =
        lineEdit()->hasSelectedText() ? lineEdit()->selectionStart() : lineEdit()->cursorPosition();
    const qsizetype dots = text.left(at).count(QLatin1Char('.'));
    if (dots == 0 && !text.contains(QLatin1Char('.'))) {
        // The digits alone.
        if (at < kDayDigits)
            return DaySection;
        return at < kDayAndMonthDigits ? MonthSection : YearSection;
    }
    return dots == 0 ? DaySection : dots == 1 ? MonthSection : YearSection;
}

QString DateField::message() const
{
    return m_message->text();
}

void DateField::showMessage(const QString& message)
{
    showFieldMessage(this, m_message, message);
    // A refusal stops a save only while its line shows.
    if (message.isEmpty())
        m_refusalUnreported = false;
}
} // namespace ui
