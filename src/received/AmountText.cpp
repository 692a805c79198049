#include "AmountText.h"

#include "DecimalText.h"
#include "NumberField.h"

namespace received {
namespace {
constexpr qint64 kPercent = 100;
constexpr int kAmountDecimals = 2;
} // namespace

std::optional<double> readAmount(const QString& text)
{
    // The one number reading of the application's fields: "," or "." as the decimal mark, and
    // nothing that is not a finite number as a whole or is beyond what an amount may be.
    return ui::NumberField::read(ui::NumberField::Kind::amount, text);
}

QString amountText(double value)
{
    // These forms keep amounts in whole haléře: what they show is what a save stores.
    return ui::czechDecimal(value, kAmountDecimals, kAmountDecimals);
}

qint64 dphHalere(qint64 baseHalere)
{
    const qint64 magnitude = baseHalere < 0 ? -baseHalere : baseHalere;
    const qint64 rounded = (magnitude * kDphPercent + kPercent / 2) / kPercent;
    return baseHalere < 0 ? -rounded : rounded;
}
} // namespace received
