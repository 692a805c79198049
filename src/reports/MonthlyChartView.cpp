/*
 * Draws the monthly bars itself. setData stores the months, rewrites the accessible description
 * and asks for a new layout and paint. sizeHint and minimumSizeHint derive the width from the
 * number of months, and paintEvent lays the columns out again on each paint from the actual width.
 */
#include "MonthlyChartView.h"

#include "Card.h"
#include "Colors.h"
#include "Fonts.h"
#include "FormatCurrency.h"

#include <QFontMetrics>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

MonthlyChartView::MonthlyChartView(const QList<ReportyViewModel::MonthAmount>& data, QWidget* parent)
    : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
    setAccessibleName(QStringLiteral("Měsíční přehled"));
    // A narrow window narrows the chart down to its bars rather than cutting off its last months.
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    const ui::Card::Shadow shadow = ui::Card::standardShadow();
    ui::applyShadow(this, shadow.color, shadow.radius, shadow.offsetY, kCornerRadius);
    setData(data);
}

void MonthlyChartView::setData(const QList<ReportyViewModel::MonthAmount>& data)
{
    m_data = data;
    describe();
    // The size hints depend on the number of months and on their names, so the layout must ask for
    // them again.
    updateGeometry();
    update();
}

double MonthlyChartView::maxAmount() const
{
    if (m_data.isEmpty())
        return 1.0;
    // Starting from the first amount rather than 0 lets all-negative data yield a negative
    // maximum.
    double largest = m_data.first().amount;
    for (const ReportyViewModel::MonthAmount& entry : m_data)
        largest = std::max(largest, entry.amount);
    return largest;
}

qreal MonthlyChartView::barHeight(double amount) const
{
    // For amounts 0, 50 and 100 the maximum is 100, so the heights are 20 (clamped), 100 and 200.
    // When every amount is 0 the division is 0/0, which is no number, hence the check below.
    const double height = amount / maxAmount() * kTallestBar;
    if (std::isnan(height))
        return kShortestBar;
    // Only months of negative sums alone could compute above the tallest bar; it stays inside the card.
    return std::clamp(height, double(kShortestBar), double(kTallestBar));
}

int MonthlyChartView::columnWidth() const
{
    const QFontMetrics metrics(ui::font(kLabelSize, QFont::Medium));
    int width = kBarWidth;
    for (const ReportyViewModel::MonthAmount& entry : m_data)
        width = std::max(width, metrics.horizontalAdvance(entry.month));
    return width;
}

QSize MonthlyChartView::sizeHint() const
{
    const int columns = int(m_data.size());
    // Twelve months whose names fit in 40 points give 12 × 40 + 11 × 12 = 612, so the hint is 668
    // × 316.
    const int row = columns > 0 ? columns * columnWidth() + (columns - 1) * kColumnSpacing : 0;
    return {row + 2 * kPadding, kRowHeight + 2 * kPadding};
}

QSize MonthlyChartView::minimumSizeHint() const
{
    const int columns = int(m_data.size());
    // The same twelve months can shrink to 12 × 40 + 11 × 4 = 524, or 580 with padding; names
    // wider than a bar are then staggered.
    const int row = columns > 0 ? columns * kBarWidth + (columns - 1) * kNarrowColumnSpacing : 0;
    return {row + 2 * kPadding, kRowHeight + 2 * kPadding};
}

void MonthlyChartView::describe()
{
    QStringList lines;
    for (const ReportyViewModel::MonthAmount& entry : m_data)
        lines << entry.month + QStringLiteral(": ") + formatCurrency(entry.amount);
    setAccessibleDescription(lines.join(QStringLiteral(", ")));
}

void MonthlyChartView::paintEvent(QPaintEvent*)
{
    ++m_paintCount;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath card;
    card.addRoundedRect(QRectF(rect()), kCornerRadius, kCornerRadius);
    painter.fillPath(card, Qt::white);

    const QFont labelFont = ui::font(kLabelSize, QFont::Medium);
    const QFontMetrics metrics(labelFont);
    painter.setFont(labelFont);
    const qreal bottom = kPadding + kRowHeight;
    const int columns = int(m_data.size());
    // At its natural width every column is as wide as the longest month's name; a narrower chart
    // shares its width out among the columns, and where the names no longer fit side by side, every
    // other one stands a line lower.
    qreal column = columnWidth();
    qreal step = column + kColumnSpacing;
    if (columns > 0 && width() < sizeHint().width()) {
        // For a 600-point chart of twelve months: step = (600 − 56 + 4) / 12 ≈ 45.7 and column ≈
        // 41.7. Adding one narrow spacing to the inner width makes the last column end exactly at
        // the right padding, with no trailing spacing.
        step = qreal(width() - 2 * kPadding + kNarrowColumnSpacing) / columns;
        column = step - kNarrowColumnSpacing;
    }
    const bool staggered = column < columnWidth();
    const qreal lowestLabelTop = bottom - metrics.height();
    // Staggered labels take two lines, so every bar's base rises by one more line height.
    const qreal labelTop = staggered ? lowestLabelTop - metrics.height() : lowestLabelTop;
    qreal x = kPadding;
    for (int i = 0; i < columns; ++i) {
        const ReportyViewModel::MonthAmount& entry = m_data.at(i);
        const qreal height = barHeight(entry.amount);
        // The bar is centred in its column and ends kLabelSpacing above the higher label line.
        const QRectF bar(x + (column - kBarWidth) / 2.0, labelTop - kLabelSpacing - height, kBarWidth,
                         height);
        QLinearGradient gradient(bar.topLeft(), bar.bottomLeft());
        gradient.setColorAt(0, ui::colors::blue());
        gradient.setColorAt(1, ui::colors::lightBlue());
        QPainterPath path;
        path.addRoundedRect(bar, kBarCornerRadius, kBarCornerRadius);
        painter.fillPath(path, gradient);

        painter.setPen(ui::colors::secondaryText());
        const qreal top = staggered && i % 2 == 1 ? lowestLabelTop : labelTop;
        const qreal centre = x + column / 2.0;
        // A label is never narrower than its name, so it is drawn whole even where it reaches into
        // its neighbours' space.
        const qreal labelWidth = std::max(column, qreal(metrics.horizontalAdvance(entry.month)));
        painter.drawText(QRectF(centre - labelWidth / 2.0, top, labelWidth, metrics.height()),
                         Qt::AlignCenter, entry.month);
        x += step;
    }
}
