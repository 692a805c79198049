#pragma once
// The editors' text input: a grey caption above a borderless single-line field on a light rounded
// fill. An asterisk in the caption marks a required field.

#include <QWidget>

class QLabel;
class QLineEdit;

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

    // objectName names the input, so tests and screen readers can find it.
    LabelledFormField(const QString& caption, const QString& objectName, QWidget* parent = nullptr);

    QLineEdit* input() const { return m_input; }
    QString text() const;
    void setText(const QString& text);

    // The look of the editors' inputs, shared with the multi-line note.
    static QString inputStyleSheet(const QString& widgetClass, int padding);

private:
    QLabel* m_caption = nullptr;
    QLineEdit* m_input = nullptr;
};
