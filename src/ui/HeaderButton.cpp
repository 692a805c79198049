/*
 * Adds the button's own label insets on top of ZevoraButton's size hint. The factory chooses the
 * insets, the weight and the symbol by whether a symbol name was given.
 */
#include "HeaderButton.h"

#include "Fonts.h"

namespace {
constexpr qreal kLabelSize = 15;
constexpr QSize kTextLabelInsets{20, 10};
constexpr int kSymbolSize = 14;
constexpr QSize kSymbolLabelInsets{22, 11};
} // namespace

HeaderButton::HeaderButton(const QString& text, ZevoraButtonStyle::Style style, QSize labelInsets,
                           QWidget* parent)
    : ZevoraButton(text, style, parent), m_labelInsets(labelInsets)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void HeaderButton::setLabel(const QString& text)
{
    setText(text);
    setAccessibleName(text);
    updateGeometry();
}

QSize HeaderButton::sizeHint() const
{
    // The insets count on both sides, so 20 by 10 adds 40 to the width and 20 to the height.
    return ZevoraButton::sizeHint() + 2 * m_labelInsets;
}

QSize HeaderButton::minimumSizeHint() const
{
    // The minimum drops both insets from the width but keeps the full height, so a narrow header
    // squeezes only the width.
    return {ZevoraButton::sizeHint().width(), sizeHint().height()};
}

namespace ui {
HeaderButton* headerButton(const QString& text, ZevoraButtonStyle::Style style, const QString& objectName,
                           const QString& symbol, QWidget* parent)
{
    const bool hasSymbol = !symbol.isEmpty();
    auto* button = new HeaderButton(text, style, hasSymbol ? kSymbolLabelInsets : kTextLabelInsets, parent);
    button->setObjectName(objectName);
    button->setFont(font(kLabelSize, hasSymbol ? QFont::DemiBold : QFont::Medium));
    if (hasSymbol)
        button->setSymbol(symbol, kSymbolSize);
    return button;
}
} // namespace ui
