/*
 * Keeps three amount texts and recomputes the derived ones in whole haléře. Each edit stores the
 * typed text, then recalcFromBase or recalcFromBaseAndDph rewrites what follows from it, and the
 * editor reads the texts back to show them. amountsToSave converts the same haléře back to crowns.
 */
#include "VatRecalculation.h"

#include "AmountText.h"

#include "DecimalText.h"

namespace received {
namespace {
constexpr double kHalerePerCrown = 100.0;

qint64 halereOf(const QString& text)
{
    // An empty or unreadable text counts as 0 haléře, so recomputing never stops on a half-typed
    // amount.
    return ui::hundredths(readAmount(text).value_or(0.0));
}
} // namespace

void VatRecalculation::editBezDph(const QString& text)
{
    m_bezDph = text;
    recalcFromBase();
}

void VatRecalculation::editDph(const QString& text)
{
    // The VAT field is locked while the switch is off, whichever way a text arrives.
    if (!m_useCustomDph)
        return;
    m_dph = text;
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
    if (m_useCustomDph) {
        recalcFromBaseAndDph();
        return;
    }
    const qint64 base = halereOf(m_bezDph);
    const qint64 dph = dphHalere(base);
    m_dph = ui::czechHundredths(dph);
    m_celkem = ui::czechHundredths(base + dph);
}

void VatRecalculation::recalcFromBaseAndDph()
{
    m_celkem = ui::czechHundredths(halereOf(m_bezDph) + halereOf(m_dph));
}

bool VatRecalculation::hasBase() const
{
    return !m_bezDph.trimmed().isEmpty();
}

bool VatRecalculation::baseIsReadable() const
{
    return readAmount(m_bezDph).has_value();
}

VatRecalculation::Unreadable VatRecalculation::unreadable() const
{
    if (!baseIsReadable())
        return Unreadable::base;
    // An empty VAT passes here because amountsToSave falls back to the rate for it; with the
    // switch off the VAT text is the computed one and is not checked.
    if (m_useCustomDph && !m_dph.trimmed().isEmpty() && !readAmount(m_dph))
        return Unreadable::dph;
    return Unreadable::none;
}

VatRecalculation::Amounts VatRecalculation::amountsToSave() const
{
    const qint64 base = halereOf(m_bezDph);
    // The VAT is what its field shows; only an unreadable field falls back to the rate.
    const std::optional<double> typed = readAmount(m_dph);
    // For example a base of "100" gives 10000 haléře; a readable VAT of "21" gives 2100, and the
    // total is 12100 / 100 = 121.
    const qint64 dph = typed ? ui::hundredths(*typed) : dphHalere(base);
    return Amounts{.base = double(base) / kHalerePerCrown,
                   .dph = double(dph) / kHalerePerCrown,
                   .total = double(base + dph) / kHalerePerCrown};
}
} // namespace received
