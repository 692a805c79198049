#include "DateField.h"

#include "Colors.h"
#include "CzechDate.h"
#include "Fonts.h"
#include "LabelledFormField.h"

#include <QCalendarWidget>

namespace ui {
DateField::DateField(const QDate& date, const QString& accessibleName, QWidget* parent)
    : QDateEdit(date, parent)
{
    setAccessibleName(accessibleName);
    setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    setDateRange(QDate(kFirstYear, 1, 1), QDate(kLastYear, 12, 31));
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
} // namespace ui
