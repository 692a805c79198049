#include "DateField.h"

#include "Colors.h"
#include "Fonts.h"
#include "LabelledFormField.h"

namespace ui {
DateField::DateField(const QDate& date, const QString& accessibleName, QWidget* parent)
    : QDateEdit(date, parent)
{
    setAccessibleName(accessibleName);
    setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    setCalendarPopup(true);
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
