#pragma once
// The rows of the reminders list, in the view model's order. The row painter draws from these roles;
// a screen reader reads the row's whole text.

#include "Pripominka.h"

#include <QAbstractListModel>
#include <QList>

class PripominkyListModel : public QAbstractListModel
{
    Q_OBJECT

public:
    enum Role
    {
        CisloRole = Qt::UserRole + 1,
        OverdueRole,   // "Po splatnosti: 12 dní"
        CastkaRole,    // the total with VAT as currency text
        SplatnostRole, // the due date in the long Czech form ("31. ledna 2025")
        LastRowRole,   // bool: the last row, which has no divider below it
    };

    explicit PripominkyListModel(QObject* parent = nullptr);

    void setPripominky(const QList<Pripominka>& pripominky);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    // "Po splatnosti: n dní", the same words for every n.
    static QString overdueText(qint64 days);
    // The due date as a person reads it: day, month name, year.
    static QString longDate(const QDate& date);

private:
    QList<Pripominka> m_pripominky;
};
