#pragma once
// The white card of the screens: a rounded white surface with a soft shadow under it. Children go into
// its layout; the padding is the layout's margin.

#include <QWidget>

namespace ui {
class Card : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kCornerRadius = 20;
    static constexpr int kPadding = 28;

    explicit Card(QWidget* parent = nullptr, int cornerRadius = kCornerRadius);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_cornerRadius;
};

// Gives widget a soft shadow (or changes the one it has): colour, blur radius and downward offset in
// points, and the widget's corner radius. A transparent colour hides it.
void applyShadow(QWidget* widget, const QColor& color, qreal radius, qreal offsetY, qreal cornerRadius = 12);
} // namespace ui
