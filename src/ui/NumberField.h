#pragma once
// Kit: a line edit that holds a number of one kind: an amount in crowns, a quantity or a VAT rate. The
// text is read when its edit ends (Enter, or the focus leaves) and when the editor calls commit()
// before it saves, never on each keystroke. Both "," and "." are decimal marks under every locale, and
// spaces between digit groups are ignored. The value is shown in Czech whatever the desktop's locale:
// a decimal comma, digit groups split by no-break spaces, never an exponent, and the decimals the value
// has (an amount at least two): 38,459 shows "38,459", 12 as an amount "12,00", 0,00004 "0,00004". A
// typed text that reads sets the value, also the text the field showed; only an edit that typed
// nothing leaves the value as it was.
//
// A text that is not a number as a whole ("12abc"), not a finite one ("1e309", "nan"), or one beyond
// what the kind allows (an amount above 999 999 999,99 or a quantity above 999 999 999 either way, a
// rate outside 0-100) leaves the value as it was, the field shows that value again, and a red line
// under the field says why ("Neplatná částka"). The same line is the field's accessible description,
// so a screen reader reads it with the field. The line is placed by LabelledFormField.

#include <QLineEdit>

#include <optional>

class QLabel;

namespace ui {
class NumberField : public QLineEdit
{
    Q_OBJECT

public:
    enum class Kind
    {
        amount,
        quantity,
        rate,
    };

    static constexpr double kAmountLimit = 999'999'999.99;
    // Keeps an item's totals finite numbers; it judges no business (1 500 000 g or kWh are common).
    static constexpr double kQuantityLimit = 999'999'999.0;
    static constexpr double kRateMinimum = 0.0;
    static constexpr double kRateMaximum = 100.0;

    explicit NumberField(Kind kind, double value = 0.0, QWidget* parent = nullptr);

    Kind kind() const { return m_kind; }
    double value() const { return m_value; }
    // Sets the value and shows it; a value that is not finite is not taken.
    void setValue(double value);
    // Reads the typed text into the value (or restores the shown value and says why); call before a
    // save so an edit still in progress counts. False when a text was refused since the last call,
    // also one refused when the edit ended: the save stops once, and the field's line says why.
    bool commit();

    // For a form that recomputes from every keystroke (amounts with their VAT): the field keeps the
    // text exactly as typed, the end of an edit neither reads nor rewrites it, and typedValue() reads it.
    // The line under the field then appears when an edit ends on a text that does not read (an empty
    // text is no number yet, not a wrong one) and goes as soon as the text reads.
    void setKeepsTypedText(bool keep) { m_keepsTypedText = keep; }
    // The number the text stands for now, or nothing when it does not read as this kind (see read()).
    std::optional<double> typedValue() const { return read(text()); }
    // For a form that keeps the typed text: shows why the text does not read, or hides the line when it
    // does. False when it does not read.
    bool checkTypedText();
    // Hides the line under the field.
    void clearMessage() { showMessage(QString()); }

    // The number a text stands for within the limits of the field's kind, or nothing.
    std::optional<double> read(const QString& text) const { return read(m_kind, text); }
    // The same for a kind, for forms that read a text of their own as the field would.
    static std::optional<double> read(Kind kind, const QString& text);
    // Why a text does not read as this kind ("Neplatná částka"), or empty when it reads.
    QString problem(const QString& text) const;
    // The line shown under the field now; empty when none.
    QString message() const;
    // The red line under the field, hidden while there is nothing to say; LabelledFormField lays it out
    // under the input.
    QLabel* messageLabel() const { return m_message; }

    // The text the field shows for value.
    static QString format(Kind kind, double value);
    QString format(double value) const { return format(m_kind, value); }

signals:
    // The committed value changed.
    void valueChanged(double value);

private:
    void showMessage(const QString& message);
    // Takes the typed text, or restores the shown value and says why.
    void readText();

    Kind m_kind;
    double m_value = 0.0;
    bool m_keepsTypedText = false;
    // A text was refused and no commit() has reported it yet.
    bool m_refusalUnreported = false;
    QLabel* m_message = nullptr;
};
} // namespace ui
