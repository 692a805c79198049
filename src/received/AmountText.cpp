#include "AmountText.h"

#include "DecimalText.h"
#include "NumberField.h"

#include <cmath>

namespace received {
namespace {
constexpr int kAmountDecimals = 2;
constexpr qint64 kPercent = 100;
} // namespace

std::optional<double> readAmount(const QString& text)
{
    // The one number reading of the application's fields: "," or "." as the decimal mark, and
    // nothing that is not a finite number as a whole or is beyond what an amount may be.
    const std::optional<double> value = ui::readDecimal(text);
    if (!value || std::fabs(*value) > ui::NumberField::kAmountLimit)
        return std::nullopt;
    return value;
}

QString amountText(double value)
{
    return ui::czechDecimal(value, kAmountDecimals, kAmountDecimals);
}

qint64 dphHalere(qint64 baseHalere)
{
    const qint64 magnitude = baseHalere < 0 ? -baseHalere : baseHalere;
    const qint64 rounded = (magnitude * kDphPercent + kPercent / 2) / kPercent;
    return baseHalere < 0 ? -rounded : rounded;
}
} // namespace received
