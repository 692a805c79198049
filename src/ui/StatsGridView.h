#pragma once
// Six invoice figures of one company in a grid of three columns: total revenue, without VAT, VAT, the
// number of invoices, unpaid and paid. Built from a statistics map (the dashboard's from the
// repository, the reports' own totals); a missing key or a value of the other kind shows as zero.

#include <QColor>
#include <QList>
#include <QVariantMap>
#include <QWidget>

class StatCard;

class StatsGridView : public QWidget
{
    Q_OBJECT

public:
    struct Figure
    {
        QString label;
        QString value;
        QColor color;
    };

    static constexpr int kColumns = 3;
    static constexpr int kSpacing = 24;

    explicit StatsGridView(const QVariantMap& stats = {}, QWidget* parent = nullptr);

    // Shows other figures in the same cards.
    void setStats(const QVariantMap& stats);
    QVariantMap stats() const { return m_stats; }
    QList<StatCard*> cards() const { return m_cards; }

    // The six figures in grid order. Money keys count only as doubles, "pocet_faktur" only as an
    // integer; no value is converted from one kind to the other.
    static QList<Figure> figures(const QVariantMap& stats);

private:
    QVariantMap m_stats;
    QList<StatCard*> m_cards;
};
