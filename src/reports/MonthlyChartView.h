#pragma once
// The monthly chart of the reports: one white card with a bar per month, its height in proportion to
// the month's amount (the largest 200 points, none below 20), and the month's name under it. Painted
// with QPainter; it shows figures only, so it takes no focus, and screen readers get the months and
// amounts as its description.

#include "ReportyViewModel.h"

#include <QList>
#include <QWidget>

class MonthlyChartView : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kPadding = 28;
    static constexpr int kCornerRadius = 20;
    static constexpr int kRowHeight = 260;
    static constexpr int kColumnSpacing = 12;
    // Between the bars of a chart narrowed below its natural width.
    static constexpr int kNarrowColumnSpacing = 4;
    static constexpr int kBarWidth = 40;
    static constexpr int kBarCornerRadius = 8;
    static constexpr int kLabelSpacing = 8;
    static constexpr qreal kLabelSize = 12;
    static constexpr qreal kTallestBar = 200;
    static constexpr qreal kShortestBar = 20;

    explicit MonthlyChartView(const QList<ReportyViewModel::MonthAmount>& data = {},
                              QWidget* parent = nullptr);

    void setData(const QList<ReportyViewModel::MonthAmount>& data);
    const QList<ReportyViewModel::MonthAmount>& data() const { return m_data; }

    // The largest amount, or 1.0 without data.
    double maxAmount() const;
    // max(20, amount ÷ maxAmount × 200); 20 where that is no number; never taller than the tallest bar.
    qreal barHeight(double amount) const;
    // Counts paints, so a benchmark can wait for the chart on screen.
    int paintCount() const { return m_paintCount; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int columnWidth() const;
    void describe();

    QList<ReportyViewModel::MonthAmount> m_data;
    int m_paintCount = 0;
};
