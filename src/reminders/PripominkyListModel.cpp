/*
 * Holds its own copy of the reminders and answers each role from it, formatting amounts and dates
 * on each call rather than caching them.
 */
#include "PripominkyListModel.h"

#include "FormatCurrency.h"

#include "CzechDate.h"

PripominkyListModel::PripominkyListModel(QObject* parent) : QAbstractListModel(parent) {}

void PripominkyListModel::setPripominky(const QList<Pripominka>& pripominky)
{
    // A full reset rather than row inserts: the list is replaced whole, so views re-read every
    // row, including the last-row flag of the former last row.
    beginResetModel();
    m_pripominky = pripominky;
    endResetModel();
}

int PripominkyListModel::rowCount(const QModelIndex& parent) const
{
    // A flat list: only the invisible root has rows.
    return parent.isValid() ? 0 : int(m_pripominky.size());
}

QString PripominkyListModel::overdueText(qint64 days)
{
    return QStringLiteral("Po splatnosti: ") + QString::number(days) + QStringLiteral(" dní");
}

QString PripominkyListModel::longDate(const QDate& date)
{
    return ui::longDate(date);
}

QVariant PripominkyListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_pripominky.size())
        return {};
    const Pripominka& pripominka = m_pripominky.at(index.row());
    switch (role) {
    case CisloRole: return pripominka.faktura.cisloFaktury;
    case OverdueRole: return overdueText(pripominka.daysOverdue);
    case CastkaRole: return formatCurrency(pripominka.faktura.celkovaCastka);
    case SplatnostRole: return longDate(pripominka.faktura.datumSplatnosti);
    // True for one row only; with an empty list no index gets past the guard above.
    case LastRowRole: return index.row() == m_pripominky.size() - 1;
    // Display and accessible text are the same line, joining number, overdue text, total and due
    // date.
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return QStringLiteral("%1, %2, %3, splatnost %4")
            .arg(pripominka.faktura.cisloFaktury, overdueText(pripominka.daysOverdue),
                 formatCurrency(pripominka.faktura.celkovaCastka),
                 longDate(pripominka.faktura.datumSplatnosti));
    default: return {};
    }
}
