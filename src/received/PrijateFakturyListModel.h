#pragma once
// The rows of the received-invoice list: the invoices the search leaves, in order. The row painter
// draws from these roles; a screen reader reads the row's whole text.

#include "PrijataFaktura.h"

#include <QAbstractListModel>
#include <QList>

class PrijateFakturyListModel : public QAbstractListModel
{
    Q_OBJECT

public:
    enum Role
    {
        DodavatelRole = Qt::UserRole + 1,
        CisloDokladuRole,
        CastkaRole,  // the total with VAT as currency text
        DatumRole,   // the issue date as "dd.MM.yyyy"
        LastRowRole, // bool: the last row, which has no divider below it
    };

    explicit PrijateFakturyListModel(QObject* parent = nullptr);

    void setFaktury(const QList<PrijataFaktura>& faktury);
    const PrijataFaktura& faktura(int row) const { return m_faktury.at(row); }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    QList<PrijataFaktura> m_faktury;
};
