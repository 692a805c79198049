/*
 * Holds the dashboard's statistics and recent invoices; each setter stores its value and emits its
 * signal even when nothing changed, and loadData fills both from the repository.
 */
#include "DashboardViewModel.h"

DashboardViewModel::DashboardViewModel(QObject* parent) : QObject(parent) {}

void DashboardViewModel::setStats(const QVariantMap& stats)
{
    m_stats = stats;
    emit statsChanged();
}

void DashboardViewModel::setRecentFaktury(const QList<Faktura>& faktury)
{
    m_recentFaktury = faktury;
    emit recentFakturyChanged();
}

void DashboardViewModel::loadData(qint64 firmaId)
{
    setStats(m_repository.getStatistiky(firmaId));
    setRecentFaktury(m_repository.getFaktury(firmaId, kRecentInvoiceCount));
}
