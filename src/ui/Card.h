#pragma once
// Kit: the white card of the screens, a rounded white surface with a soft shadow under it (the list
// cards, the search field, the statistics cards). Children go into its layout; the padding is the
// layout's margin. The shadow is painted outside the card by DropShadow and needs no room inside it.

#include <QColor>
#include <QWidget>

namespace ui {
class Card : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kCornerRadius = 20;
    static constexpr int kPadding = 28;

    // The shadow under a card: colour (its opacity included), blur radius and downward offset.
    struct Shadow
    {
        QColor color;
        qreal radius = 12;
        qreal offsetY = 4;
    };
    // The shadow of the large cards: black at 6 %, blur 12, 4 down.
    static Shadow standardShadow();
    // The lighter shadow of small cards such as the search field: black at 4 %, blur 6, 2 down.
    static Shadow lightShadow();

    explicit Card(QWidget* parent = nullptr, int cornerRadius = kCornerRadius,
                  const Shadow& shadow = standardShadow());

    int cornerRadius() const { return m_cornerRadius; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_cornerRadius;
};

// Gives widget a soft shadow (or changes the one it has): colour, blur radius and downward offset in
// points, and the widget's corner radius. A transparent colour hides it.
void applyShadow(QWidget* widget, const QColor& color, qreal radius, qreal offsetY, qreal cornerRadius = 12);
} // namespace ui
