#include "AmountText.h"

#include "NumberField.h"

namespace received {
namespace {
constexpr qint64 kPercent = 100;
} // namespace

std::optional<double> readAmount(const QString& text)
{
    // The one number reading of the application's fields: "," or "." as the decimal mark, and
    // nothing that is not a finite number as a whole or is beyond what an amount may be.
    return ui::NumberField::read(ui::NumberField::Kind::amount, text);
}

QString amountText(double value)
{
    return ui::NumberField::format(ui::NumberField::Kind::amount, value);
}

qint64 dphHalere(qint64 baseHalere)
{
    const qint64 magnitude = baseHalere < 0 ? -baseHalere : baseHalere;
    const qint64 rounded = (magnitude * kDphPercent + kPercent / 2) / kPercent;
    return baseHalere < 0 ? -rounded : rounded;
}
} // namespace received
