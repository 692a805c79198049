/*
 * Provides two QLabel kinds for user text of any length, plus factories that give them the kit's
 * font and colour. ElidedLabel paints as a plain label while its text fits and otherwise draws one
 * elided line itself. WrappingLabel always draws through a QTextLayout, and heightForWidth() and
 * paintEvent() share layoutLines(), so the height it asks for is the height it paints. Both cap
 * their minimum width at a few characters, so a layout can narrow them.
 */
#include "ElidedLabel.h"

#include "Fonts.h"

#include <QPainter>
#include <QTextLayout>

namespace {
// The smallest width either label asks for: a few characters and the ellipsis.
constexpr int kMinimumCharacters = 4;

int smallestWidth(const QFontMetrics& metrics)
{
    // 'M' sets the per-character width; an advance of 10 gives 40.
    return metrics.horizontalAdvance(QLatin1Char('M')) * kMinimumCharacters;
}

void applyLook(QLabel* label, qreal size, QFont::Weight weight, const QColor& color)
{
    label->setFont(ui::font(size, weight));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
}

// Lays text out in lines of at most width, breaking between words where it can and anywhere else
// where it must; returns the height.
int layoutLines(QTextLayout& layout, int width)
{
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    const int leading = QFontMetrics(layout.font()).leading();
    qreal height = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // The width is kept at 1 or more even before the label has a real width.
        line.setLineWidth(qMax(1, width));
        // Leading goes above every line, the first included. For example, three lines of 17 with a
        // leading of 1 give 54.
        height += leading;
        line.setPosition(QPointF(0, height));
        height += line.height();
    }
    layout.endLayout();
    // Rounding up keeps a fractional height from clipping the last line.
    return qCeil(height);
}
} // namespace

namespace ui {
ElidedLabel::ElidedLabel(const QString& text, Qt::TextElideMode mode, QWidget* parent)
    : QLabel(text, parent), m_mode(mode)
{
    // Plain text shows a name containing "<" or "&" exactly as typed.
    setTextFormat(Qt::PlainText);
    setAccessibleName(text);
}

bool ElidedLabel::isElided() const
{
    const QRect area = contentsRect();
    // Compares the whole text's one-line width with the current contents width, so the answer
    // follows the label's present size.
    return fontMetrics().horizontalAdvance(text()) > area.width();
}

QSize ElidedLabel::minimumSizeHint() const
{
    const QSize hint = QLabel::minimumSizeHint();
    // Takes the smaller of QLabel's own minimum and four 'M's, so a long text never forces width
    // while a short one keeps its own.
    return {qMin(hint.width(), smallestWidth(fontMetrics())), hint.height()};
}

void ElidedLabel::paintEvent(QPaintEvent* event)
{
    if (!isElided()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    const QRect area = contentsRect();
    painter.setPen(palette().color(foregroundRole()));
    painter.setFont(font());
    // elidedText cuts at the place m_mode names, end or middle, to fit the width. TextSingleLine
    // keeps the text on one line.
    const QString shown = fontMetrics().elidedText(text(), m_mode, area.width());
    painter.drawText(area, int(alignment()) | Qt::TextSingleLine, shown);
}

WrappingLabel::WrappingLabel(const QString& text, QWidget* parent) : QLabel(text, parent)
{
    setTextFormat(Qt::PlainText);
    setAccessibleName(text);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // With height-for-width set, layouts first fix the width and then ask heightForWidth() for the
    // height.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

int WrappingLabel::heightForWidth(int width) const
{
    const QMargins margins = contentsMargins();
    QTextLayout layout(text(), font());
    // The horizontal margins are taken from the width before laying out, and the vertical margins
    // are added to the result.
    return layoutLines(layout, width - margins.left() - margins.right()) + margins.top() + margins.bottom();
}

QSize WrappingLabel::sizeHint() const
{
    const QMargins margins = contentsMargins();
    // The preferred width holds the whole text on one line, and the height is what that width
    // gives.
    const int width = fontMetrics().horizontalAdvance(text()) + margins.left() + margins.right() + 1;
    return {width, heightForWidth(width)};
}

QSize WrappingLabel::minimumSizeHint() const
{
    const QMargins margins = contentsMargins();
    const int width = qMin(sizeHint().width(), smallestWidth(fontMetrics()) + margins.left() + margins.right());
    // The minimum height is one font line plus the margins.
    return {width, fontMetrics().height() + margins.top() + margins.bottom()};
}

void WrappingLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(palette().color(foregroundRole()));
    const QRect area = contentsRect();
    QTextLayout layout(text(), font());
    const int height = layoutLines(layout, area.width());
    // The text is centred vertically when the area is taller; when the text is taller it starts at
    // the top, not above it.
    const int top = area.top() + qMax(0, (area.height() - height) / 2);
    layout.draw(&painter, QPointF(area.left(), top));
}

ElidedLabel* elidedLabel(const QString& text, qreal size, QFont::Weight weight, const QColor& color,
                         Qt::TextElideMode mode, QWidget* parent)
{
    auto* label = new ElidedLabel(text, mode, parent);
    applyLook(label, size, weight, color);
    return label;
}

WrappingLabel* wrappingLabel(const QString& text, qreal size, QFont::Weight weight, const QColor& color,
                             QWidget* parent)
{
    auto* label = new WrappingLabel(text, parent);
    applyLook(label, size, weight, color);
    return label;
}
} // namespace ui
