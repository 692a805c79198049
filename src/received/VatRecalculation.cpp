#include "VatRecalculation.h"

#include "AmountText.h"

namespace received {
void VatRecalculation::editBezDph(const QString& text)
{
    m_bezDph = text;
    recalcFromBase();
}

void VatRecalculation::editDph(const QString& text)
{
    m_dph = text;
    if (m_useCustomDph)
        recalcFromBaseAndDph();
}

void VatRecalculation::load(double base, double dph, double total)
{
    m_bezDph = amountText(base);
    m_dph = amountText(dph);
    m_celkem = amountText(total);
}

void VatRecalculation::recalcFromBase()
{
    const double base = readAmount(m_bezDph).value_or(0.0);
    if (m_useCustomDph) {
        recalcFromBaseAndDph();
        return;
    }
    const double dph = base * kDphRate;
    m_dph = amountText(dph);
    // The total adds the unrounded VAT, not the two-decimal text just written.
    m_celkem = amountText(base + dph);
}

void VatRecalculation::recalcFromBaseAndDph()
{
    const double base = readAmount(m_bezDph).value_or(0.0);
    const double dph = readAmount(m_dph).value_or(0.0);
    m_celkem = amountText(base + dph);
}

bool VatRecalculation::baseIsReadable() const
{
    return readAmount(m_bezDph).has_value();
}

VatRecalculation::Amounts VatRecalculation::amountsToSave() const
{
    const double base = readAmount(m_bezDph).value_or(0.0);
    // The VAT is what its field shows; only an unreadable field falls back to the rate.
    const double dph = readAmount(m_dph).value_or(base * kDphRate);
    return Amounts{.base = base, .dph = dph, .total = base + dph};
}
} // namespace received
