#include "AmountText.h"

#include "NumberField.h"

namespace received {
std::optional<double> readAmount(const QString& text)
{
    // The one number reading of the application's fields: "," or "." as the decimal mark, and
    // nothing that is not a finite number as a whole.
    return ui::NumberField::parse(text);
}

QString amountText(double value)
{
    // QString::asprintf formats as the C locale does, whatever the desktop's; the point becomes the
    // Czech comma here, not through a locale.
    return QString::asprintf("%.2f", value).replace(QLatin1Char('.'), QLatin1Char(','));
}
} // namespace received
