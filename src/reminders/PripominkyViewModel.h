#pragma once
// The state behind the reminders screen: the active company's invoices that are past due and still
// owed, the most overdue first. Reads through the repository and computes in memory; it changes
// nothing. Qt Core only.

#include "DatabaseRepository.h"
#include "Pripominka.h"

#include <QDate>
#include <QList>
#include <QObject>

class PripominkyViewModel : public QObject
{
    Q_OBJECT

public:
    explicit PripominkyViewModel(QObject* parent = nullptr);

    const QList<Pripominka>& pripominky() const { return m_pripominky; }

    // Rebuilds the list for the company from its issued invoices, as of today.
    void loadPripominky(qint64 firmaId);
    // The action of the screen's button: the same load, nothing else.
    void checkSplatneFaktury(qint64 firmaId);

    // The reminders among invoices (in the repository's order: newest issue first) on the day today.
    // Only what is owed counts: paid and cancelled invoices, credit notes and totals not above zero
    // are left out. Equal counts keep the order they came in.
    static QList<Pripominka> overdue(const QList<Faktura>& faktury, const QDate& today);

signals:
    void pripominkyChanged();

private:
    DatabaseRepository m_repository;
    QList<Pripominka> m_pripominky;
};
