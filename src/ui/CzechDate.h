#pragma once
// Kit: dates as the screens write them. All text of the application is Czech, so dates are written
// in Czech whatever the desktop's locale: "14. prosince 2026", the month in the form that follows a
// day. Qt Core only, for view models and widgets alike.

#include <QDate>
#include <QLocale>
#include <QString>

namespace ui {
// The locale every user-visible date is written in.
QLocale czechLocale();
// "d. MMMM yyyy" in Czech: 1. dubna 2025.
QString longDate(const QDate& date);
} // namespace ui
