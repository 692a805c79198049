#pragma once
// The rows of the invoice list: the invoices the search leaves, in order. The row delegate paints from
// these roles; a screen reader reads a row as number, type, amount and state.

#include "Faktura.h"

#include <QAbstractListModel>
#include <QList>

class FakturyListModel : public QAbstractListModel
{
    Q_OBJECT

public:
    enum Role
    {
        CisloRole = Qt::UserRole + 1,
        TypTextRole,    // "Faktura", "Zaloha", ...
        CastkaRole,     // double: the total with VAT
        CastkaTextRole, // the total with VAT as the screens show amounts
        StavRole,       // int: the StavFaktury
        StavTextRole,   // "Vystavena", ...
        IdRole,         // the invoice's id; 0 for one without
        LastRowRole,    // bool: the last row, which has no divider below it
    };

    explicit FakturyListModel(QObject* parent = nullptr);

    void setFaktury(const QList<Faktura>& faktury);
    const QList<Faktura>& faktury() const { return m_faktury; }
    const Faktura& faktura(int row) const { return m_faktury.at(row); }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    QList<Faktura> m_faktury;
};
