#pragma once
// The given invoices as rows on one white card, in the given order, with a thin line between rows; or,
// for no invoices, the "doc.text" symbol and "Žádné faktury" without a card.

#include "Faktura.h"

#include <QList>
#include <QWidget>

class InvoiceRow;

class RecentInvoicesList : public QWidget
{
    Q_OBJECT

public:
    explicit RecentInvoicesList(const QList<Faktura>& faktury = {}, QWidget* parent = nullptr);

    void setFaktury(const QList<Faktura>& faktury);
    QList<InvoiceRow*> rows() const { return m_rows; }
    // The widget of the empty state, or nullptr while invoices are shown.
    QWidget* emptyState() const { return m_emptyState; }

private:
    QWidget* m_content = nullptr;
    QWidget* m_emptyState = nullptr;
    QList<InvoiceRow*> m_rows;
};
