#pragma once
// Kit: a header button of a list screen ("Vybrat", "Přidat klienta", "Smazat (2)"), a ZevoraButton
// whose label carries insets of its own inside the style's. A text-only label is 15 medium, inset 20
// by 10; a label with a symbol has the 14 point symbol 6 before its 15 semibold text, inset 22 by 11.
// When the header is too narrow for every button, the label insets give way first, so the buttons
// shrink to the style's own size instead of overlapping. Make them with ui::headerButton().

#include "ZevoraButton.h"

class HeaderButton : public ZevoraButton
{
    Q_OBJECT

public:
    // labelInsets: the label's own inset on each side, horizontally and vertically.
    HeaderButton(const QString& text, ZevoraButtonStyle::Style style, QSize labelInsets,
                 QWidget* parent = nullptr);

    // Changes the text (and the accessible name with it) and re-measures the button.
    void setLabel(const QString& text);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

private:
    QSize m_labelInsets;
};

namespace ui {
// A header button with the screens' label font and insets; a symbol name ("plus", "trash") puts the
// symbol before the text. objectName names it for tests.
HeaderButton* headerButton(const QString& text, ZevoraButtonStyle::Style style, const QString& objectName,
                           const QString& symbol = QString(), QWidget* parent = nullptr);
} // namespace ui
