#include "NumberField.h"

#include <QLocale>

#include <charconv>
#include <cmath>

namespace ui {
NumberField::NumberField(double value, QWidget* parent) : QLineEdit(parent)
{
    setValue(value);
    connect(this, &QLineEdit::editingFinished, this, [this] {
        if (!m_keepsTypedText)
            commit();
    });
}

void NumberField::setValue(double value)
{
    if (!std::isfinite(value))
        return;
    const bool changed = value != m_value;
    m_value = value;
    setText(format(value));
    if (changed)
        emit valueChanged(value);
}

void NumberField::commit()
{
    const std::optional<double> typed = parse(text());
    if (!typed) {
        setText(format(m_value));
        return;
    }
    setValue(*typed);
}

std::optional<double> NumberField::parse(const QString& text)
{
    QString cleaned;
    cleaned.reserve(text.size());
    int decimalMarks = 0;
    for (const QChar c : text) {
        // Spaces group digits in Czech ("1 234,5"), typed or pasted as no-break or narrow spaces.
        if (c.isSpace() || c == QChar(0x00A0) || c == QChar(0x202F))
            continue;
        if (c == QLatin1Char(',') || c == QLatin1Char('.')) {
            ++decimalMarks;
            cleaned.append(QLatin1Char('.'));
            continue;
        }
        // The minus sign of some locales.
        if (c == QChar(0x2212)) {
            cleaned.append(QLatin1Char('-'));
            continue;
        }
        if (c.unicode() > 0x7F)
            return std::nullopt;
        cleaned.append(c);
    }
    if (decimalMarks > 1)
        return std::nullopt;
    if (cleaned.startsWith(QLatin1Char('+')))
        cleaned.remove(0, 1);
    const QByteArray bytes = cleaned.toLatin1();
    if (bytes.isEmpty())
        return std::nullopt;
    // Only digits, one sign, one mark and an exponent: from_chars would also take "inf" and "nan".
    for (const char c : bytes) {
        const bool allowed =
            (c >= '0' && c <= '9') || c == '.' || c == '-' || c == 'e' || c == 'E' || c == '+';
        if (!allowed)
            return std::nullopt;
    }
    double value = 0.0;
    const char* end = bytes.constData() + bytes.size();
    const auto [ptr, error] = std::from_chars(bytes.constData(), end, value);
    if (error != std::errc() || ptr != end || !std::isfinite(value))
        return std::nullopt;
    return value;
}

QString NumberField::format(double value)
{
    QLocale locale;
    locale.setNumberOptions(locale.numberOptions() | QLocale::OmitGroupSeparator);
    return locale.toString(value, 'g', QLocale::FloatingPointShortest);
}
} // namespace ui
