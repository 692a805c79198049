#pragma once
// Kit: a line edit that holds a number (a VAT rate, a quantity, a price). The text is read when its
// edit ends (Enter, or the focus leaves) and when the editor calls commit() before it saves, never on
// each keystroke. Both "," and "." are decimal marks under every locale, and spaces between digit
// groups are ignored. A text that is not a number as a whole ("12abc"), or not a finite one ("1e309",
// "nan"), leaves the value as it was and the field shows that value again. The value is shown the way
// the user's locale writes it, without trailing zeros or digit grouping.

#include <QLineEdit>

#include <optional>

namespace ui {
class NumberField : public QLineEdit
{
    Q_OBJECT

public:
    explicit NumberField(double value = 0.0, QWidget* parent = nullptr);

    double value() const { return m_value; }
    // Sets the value and shows it.
    void setValue(double value);
    // Reads the typed text into the value (or restores the shown value); call before a save so an
    // edit still in progress counts.
    void commit();

    // For a form that recomputes from every keystroke (amounts with their VAT): the field keeps the
    // text exactly as typed, the end of an edit neither reads nor rewrites it, and typedValue() reads it.
    void setKeepsTypedText(bool keep) { m_keepsTypedText = keep; }
    // The number the text stands for now, or nothing when it is not one (see parse()).
    std::optional<double> typedValue() const { return parse(text()); }

    // The number a text stands for, or nothing when the whole text is not one finite number.
    static std::optional<double> parse(const QString& text);
    // The text the field shows for value under the current default locale.
    static QString format(double value);

signals:
    // The committed value changed.
    void valueChanged(double value);

private:
    double m_value = 0.0;
    bool m_keepsTypedText = false;
};
} // namespace ui
