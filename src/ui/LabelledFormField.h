#pragma once
// Kit: the editors' text input, a grey caption (14 medium) above a borderless single-line field (18
// points, padded 18, at least 60 high) on a light rounded fill. An asterisk in the caption marks a
// required field. The input is a plain QLineEdit, or one the editor brings (a ui::NumberField, or a
// pop-up picker or date field in the same padded fill; a number field's warning line goes under it);
// styleInput() gives any line edit the same look.
// The compact size (16 points, padded 16, at least 50 high) is for fields inside a card.

#include <QWidget>

class QLabel;
class QLineEdit;
class QPlainTextEdit;

class LabelledFormField : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kCaptionSpacing = 12;
    static constexpr int kCaptionSize = 14;
    static constexpr int kTextSize = 18;
    static constexpr int kPadding = 18;
    static constexpr int kMinimumHeight = 60;
    static constexpr int kCornerRadius = 10;
    static constexpr int kCompactTextSize = 16;
    static constexpr int kCompactPadding = 16;
    static constexpr int kCompactMinimumHeight = 50;
    static constexpr int kNotePadding = 12;

    enum class Size
    {
        regular,
        compact,
    };

    // objectName names the input, so tests and screen readers can find it; the caption names it for
    // screen readers.
    LabelledFormField(const QString& caption, const QString& objectName, QWidget* parent = nullptr);
    // The field takes input and gives it the look.
    LabelledFormField(const QString& caption, QLineEdit* input, QWidget* parent = nullptr);
    // The field takes control (a line edit, a QComboBox or a QDateEdit) and gives it the look of the size.
    LabelledFormField(const QString& caption, QWidget* control, Size size, QWidget* parent = nullptr);

    // The line edit; nullptr when the field holds another control.
    QLineEdit* input() const { return m_input; }
    QWidget* control() const { return m_control; }
    QLabel* caption() const { return m_caption; }
    QString text() const;
    void setText(const QString& text);

    // The caption above any other input (a date, a note) with the same look and spacing; the input keeps
    // its own look and is named for screen readers by the caption unless it has a name already.
    static QWidget* captioned(const QString& caption, QWidget* input);

    // The look of the editors' inputs on a line edit (font, fill, padding, height).
    static void styleInput(QLineEdit* input);
    // The look of the size on a line edit, a pop-up picker or a date field.
    static void styleControl(QWidget* control, Size size);
    // The same look as a style sheet, shared with the multi-line note.
    static QString inputStyleSheet(const QString& widgetClass, int padding);
    // The editors' multi-line note ("poznamkaField", named "Poznámka" for screen readers) in the same
    // fill, padded 12; Tab leaves it rather than typing a tab. Each editor picks its text size and height.
    static QPlainTextEdit* noteInput(int textSize, int minimumHeight, QWidget* parent = nullptr);

private:
    QLabel* m_caption = nullptr;
    QLineEdit* m_input = nullptr;
    QWidget* m_control = nullptr;
};
