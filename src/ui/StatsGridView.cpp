/*
 * Turns a statistics map into six Figure entries through figures, each a label, a formatted value
 * and a colour. Each entry is shown in a StatCard, filled row by row across three equally
 * stretched columns. setStats keeps the same cards and only replaces their values, since the
 * labels and colours of the six figures do not depend on the map.
 */
#include "StatsGridView.h"

#include "Colors.h"
#include "FormatCurrency.h"
#include "StatCard.h"

#include <QGridLayout>

namespace {
// Only a Double counts. A missing key gives an invalid QVariant and reads as 0.0, and so does an
// integer: 1500 stored as an int shows as zero.
double moneyValue(const QVariantMap& stats, const QString& key)
{
    const QVariant value = stats.value(key);
    return value.typeId() == QMetaType::Double ? value.toDouble() : 0.0;
}

// Any of the four integer types is read through toLongLong; a double such as 3.0, or a missing
// key, gives 0.
qint64 countValue(const QVariantMap& stats, const QString& key)
{
    const QVariant value = stats.value(key);
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong: return value.toLongLong();
    default: return 0;
    }
}
} // namespace

StatsGridView::StatsGridView(const QVariantMap& stats, QWidget* parent) : QWidget(parent), m_stats(stats)
{
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(kSpacing);
    grid->setVerticalSpacing(kSpacing);
    const QList<Figure> all = figures(stats);
    for (int i = 0; i < all.size(); ++i) {
        auto* card = new StatCard(all[i].label, all[i].value, all[i].color, this);
        // Row is i / 3 and column is i % 3; for example, the fourth figure (i = 3) lands in row 1,
        // column 0.
        grid->addWidget(card, i / kColumns, i % kColumns);
        m_cards.append(card);
    }
    // Equal stretch, together with the Ignored width of each card's value, keeps the three columns
    // equally wide.
    for (int column = 0; column < kColumns; ++column)
        grid->setColumnStretch(column, 1);
    setAccessibleName(QStringLiteral("Statistiky faktur"));
}

void StatsGridView::setStats(const QVariantMap& stats)
{
    m_stats = stats;
    const QList<Figure> all = figures(stats);
    // figures always returns six entries and the constructor made one card for each, so all[i]
    // matches m_cards[i].
    for (int i = 0; i < m_cards.size(); ++i)
        m_cards[i]->setValue(all[i].value);
}

QList<StatsGridView::Figure> StatsGridView::figures(const QVariantMap& stats)
{
    // The order of this list is the grid order, three figures to a row.
    return {
        {QStringLiteral("Celkové tržby"), formatCurrency(moneyValue(stats, QStringLiteral("celkem_trzby"))),
         ui::colors::blue()},
        {QStringLiteral("Bez DPH"), formatCurrency(moneyValue(stats, QStringLiteral("bez_dph"))),
         ui::colors::lightBlue()},
        {QStringLiteral("DPH"), formatCurrency(moneyValue(stats, QStringLiteral("dph"))),
         ui::colors::green()},
        {QStringLiteral("Počet faktur"), QString::number(countValue(stats, QStringLiteral("pocet_faktur"))),
         ui::colors::indigo()},
        {QStringLiteral("Neuhrazené"), formatCurrency(moneyValue(stats, QStringLiteral("neuhrazene_celkem"))),
         ui::colors::red()},
        {QStringLiteral("Uhrazené"), formatCurrency(moneyValue(stats, QStringLiteral("uhrazene_celkem"))),
         ui::colors::green()},
    };
}
