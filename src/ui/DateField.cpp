#include "DateField.h"

#include "ClosedPopupAccessibility.h"
#include "Colors.h"
#include "CzechDate.h"
#include "Fonts.h"
#include "LabelledFormField.h"

#include <QCalendarWidget>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionComboBox>

#include <algorithm>

namespace ui {
namespace {
const QDate kFirstDate(DateField::kFirstYear, 1, 1);
const QDate kLastDate(DateField::kLastYear, 12, 31);
} // namespace

DateField::DateField(const QDate& date, const QString& accessibleName, QWidget* parent) : QDateEdit(parent)
{
    // Before the calendar is made: making it already moves its current cell.
    ui::keepPopupsOffBusWhileClosed(this);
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
    QDateEdit::keyPressEvent(event);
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
    const QValidator::State state = QDateEdit::validate(input, pos);
    if (state != QValidator::Acceptable || !m_storedOutside.isValid())
        return state;
    // The range was widened for the record's date: any other typed date keeps to 1990-2100.
    const QDate typed = dateTimeFromText(input).date();
    if (typed == m_storedOutside || (typed >= kFirstDate && typed <= kLastDate))
        return state;
    return QValidator::Intermediate;
}
} // namespace ui
