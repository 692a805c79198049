#include "Picker.h"

#include "FieldWheel.h"

#include <QStyleOptionComboBox>
#include <QStylePainter>

namespace ui {
namespace {
// The styles draw the text a pixel in from each side of the field.
constexpr int kTextInset = 2;
} // namespace

Picker::Picker(QWidget* parent) : QComboBox(parent)
{
    keepWheelForFocusedFields();
}

void Picker::paintEvent(QPaintEvent*)
{
    // As QComboBox paints itself, with the text cut to the field.
    QStylePainter painter(this);
    painter.setPen(palette().color(QPalette::Text));
    QStyleOptionComboBox option;
    initStyleOption(&option);
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    if (currentIndex() < 0 && !placeholderText().isEmpty()) {
        option.palette.setBrush(QPalette::ButtonText, option.palette.placeholderText());
        option.currentText = placeholderText();
    }
    const QRect field =
        style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    option.currentText =
        fontMetrics().elidedText(option.currentText, Qt::ElideRight, field.width() - kTextInset);
    m_shownText = option.currentText;
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);
}
} // namespace ui
