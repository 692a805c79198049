#pragma once
// The data of the dashboard: the statistics of the active company's invoices and its ten most recent
// invoices, read from the database each time the dashboard loads.

#include "DatabaseRepository.h"
#include "Faktura.h"

#include <QList>
#include <QObject>
#include <QVariantMap>

class DashboardViewModel : public QObject
{
    Q_OBJECT

public:
    static constexpr qint64 kRecentInvoiceCount = 10;

    explicit DashboardViewModel(QObject* parent = nullptr);

    QVariantMap stats() const { return m_stats; }
    void setStats(const QVariantMap& stats);
    QList<Faktura> recentFaktury() const { return m_recentFaktury; }
    void setRecentFaktury(const QList<Faktura>& faktury);

    // Reads the statistics, then the recent invoices, of the company; each is announced at once.
    void loadData(qint64 firmaId);

signals:
    void statsChanged();
    void recentFakturyChanged();

private:
    QVariantMap m_stats;
    QList<Faktura> m_recentFaktury;
    DatabaseRepository m_repository;
};
