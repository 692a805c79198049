/*
 * Gives a filing period its month range, first and last day and a membership test, and adds
 * amounts per rate. vystup and vstup fold the listed documents into the summed rows, giving the
 * output and input totals the return is built from.
 */
#include "VatFiling.h"

bool VatPeriod::isValid() const
{
    const bool monthly = month >= 1 && month <= 12 && quarter == 0;
    const bool quarterly = quarter >= 1 && quarter <= 4 && month == 0;
    return year >= 1 && (monthly || quarterly);
}

int VatPeriod::firstMonth() const
{
    // For example, quarter 2 spans months 4 to 6, while a monthly period returns its own month.
    return quarter > 0 ? (quarter - 1) * 3 + 1 : month;
}

int VatPeriod::lastMonth() const
{
    return quarter > 0 ? quarter * 3 : month;
}

QDate VatPeriod::firstDay() const
{
    return QDate(year, firstMonth(), 1);
}

QDate VatPeriod::lastDay() const
{
    // The first day of the last month plus its length minus one gives the last day; quarter 1
    // gives 31 March.
    const QDate first(year, lastMonth(), 1);
    return first.addDays(first.daysInMonth() - 1);
}

bool VatPeriod::contains(const QDate& date) const
{
    // An invalid period contains no date at all.
    return isValid() && date.isValid() && date.year() == year && date.month() >= firstMonth() &&
           date.month() <= lastMonth();
}

VatAmounts& VatAmounts::operator+=(const VatAmounts& other)
{
    zaklad1 += other.zaklad1;
    dan1 += other.dan1;
    zaklad2 += other.zaklad2;
    dan2 += other.dan2;
    zaklad3 += other.zaklad3;
    dan3 += other.dan3;
    return *this;
}

VatAmounts VatFilingFigures::vystup() const
{
    VatAmounts sum = a5;
    for (const VatDocumentRow& row : a4)
        sum += row.castky;
    return sum;
}

VatAmounts VatFilingFigures::vstup() const
{
    VatAmounts sum = b3;
    for (const VatDocumentRow& row : b2)
        sum += row.castky;
    return sum;
}
