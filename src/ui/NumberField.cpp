#include "NumberField.h"

#include "DecimalText.h"
#include "FieldMessage.h"

#include <QLabel>

#include <cmath>

namespace ui {
namespace {
constexpr int kAmountDecimals = 2;

bool withinLimits(NumberField::Kind kind, double value)
{
    switch (kind) {
    case NumberField::Kind::amount: return std::fabs(value) <= NumberField::kAmountLimit;
    case NumberField::Kind::quantity: return std::fabs(value) <= NumberField::kQuantityLimit;
    case NumberField::Kind::rate:
        return value >= NumberField::kRateMinimum && value <= NumberField::kRateMaximum;
    }
    return false;
}

QString unreadableText(NumberField::Kind kind)
{
    switch (kind) {
    case NumberField::Kind::amount: return QStringLiteral("Neplatná částka");
    case NumberField::Kind::quantity: return QStringLiteral("Neplatný počet");
    case NumberField::Kind::rate: return QStringLiteral("Neplatná sazba DPH");
    }
    return QString();
}

QString outOfLimitsText(NumberField::Kind kind)
{
    switch (kind) {
    case NumberField::Kind::amount:
        return QStringLiteral("Neplatná částka (nejvýše 999\u00A0999\u00A0999,99 Kč)");
    case NumberField::Kind::quantity: return QStringLiteral("Neplatný počet (nejvýše 999\u00A0999\u00A0999)");
    case NumberField::Kind::rate: return QStringLiteral("Neplatná sazba DPH (0 až 100\u00A0%)");
    }
    return QString();
}
} // namespace

NumberField::NumberField(Kind kind, double value, QWidget* parent) : QLineEdit(parent), m_kind(kind)
{
    m_message = fieldMessageLine(this, QStringLiteral("numberFieldMessage"));
    m_value = std::isfinite(value) ? value : 0.0;
    setText(format(m_value));
    connect(this, &QLineEdit::editingFinished, this, [this] {
        if (m_keepsTypedText)
            checkTypedText();
        else
            readText();
    });
    connect(this, &QLineEdit::textChanged, this, [this] {
        // A text that reads again needs no warning; a wrong one is told only when its edit ends.
        if (m_keepsTypedText && !message().isEmpty() && read(text()))
            showMessage(QString());
    });
}

void NumberField::setValue(double value)
{
    if (!std::isfinite(value))
        return;
    const bool changed = value != m_value;
    m_value = value;
    setText(format(value));
    showMessage(QString());
    m_refusalUnreported = false;
    if (changed)
        emit valueChanged(value);
}

bool NumberField::commit()
{
    readText();
    // A text refused when the focus left (on its way to "Uložit") still stops the save it led to.
    const bool taken = !m_refusalUnreported;
    m_refusalUnreported = false;
    return taken;
}

void NumberField::readText()
{
    // Nothing typed since the value was shown: it stands as it is. A typed text is read even when it is
    // the shown one, which for a value of more digits than a double keeps differs from the value.
    if (!isModified() && text() == format(m_value))
        return;
    const std::optional<double> typed = read(text());
    if (!typed) {
        const QString why = problem(text());
        setText(format(m_value));
        showMessage(why);
        m_refusalUnreported = true;
        return;
    }
    setValue(*typed);
}

bool NumberField::checkTypedText()
{
    const QString why = text().trimmed().isEmpty() ? QString() : problem(text());
    showMessage(why);
    return why.isEmpty() && read(text()).has_value();
}

std::optional<double> NumberField::read(Kind kind, const QString& text)
{
    const std::optional<double> value = readDecimal(text);
    if (!value || !withinLimits(kind, *value))
        return std::nullopt;
    return value;
}

QString NumberField::problem(const QString& text) const
{
    const std::optional<double> value = readDecimal(text);
    if (!value)
        return unreadableText(m_kind);
    if (!withinLimits(m_kind, *value))
        return outOfLimitsText(m_kind);
    return QString();
}

QString NumberField::message() const
{
    return m_message->text();
}

void NumberField::showMessage(const QString& message)
{
    showFieldMessage(this, m_message, message);
}

QString NumberField::format(Kind kind, double value)
{
    return czechDecimal(value, kind == Kind::amount ? kAmountDecimals : 0);
}
} // namespace ui
