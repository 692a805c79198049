/*
 * Holds a copy of the invoices to show and serves each row's texts by role. The whole list is
 * replaced at once and never edited row by row.
 */
#include "PrijateFakturyListModel.h"

#include "RowTexts.h"

#include "FormatCurrency.h"

PrijateFakturyListModel::PrijateFakturyListModel(QObject* parent) : QAbstractListModel(parent) {}

void PrijateFakturyListModel::setFaktury(const QList<PrijataFaktura>& faktury)
{
    // A full reset, so attached views drop their rows and read every row again.
    beginResetModel();
    m_faktury = faktury;
    endResetModel();
}

int PrijateFakturyListModel::rowCount(const QModelIndex& parent) const
{
    // A flat list: only the invisible root has rows.
    return parent.isValid() ? 0 : int(m_faktury.size());
}

QVariant PrijateFakturyListModel::data(const QModelIndex& index, int role) const
{
    // An invalid index, or a row past the end, yields an empty variant rather than reading outside
    // the list.
    if (!index.isValid() || index.row() >= m_faktury.size())
        return {};
    const PrijataFaktura& f = m_faktury.at(index.row());
    switch (role) {
    case DodavatelRole: return f.dodavatelNazev;
    case CisloDokladuRole: return f.cisloDokladu;
    case CastkaRole: return formatCurrency(f.celkovaCastka);
    case DatumRole: return received::formatDate(f.datumVystaveni);
    // With 3 invoices only row 2 is true. With one invoice, row 0 is the last.
    case LastRowRole: return index.row() == m_faktury.size() - 1;
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        // Screen readers get the four row texts joined by commas: supplier, number, total, issue
        // date.
        return QStringList{f.dodavatelNazev, f.cisloDokladu, formatCurrency(f.celkovaCastka),
                           received::formatDate(f.datumVystaveni)}
            .join(QStringLiteral(", "));
    case Qt::AccessibleDescriptionRole: return QStringLiteral("Enter otevře fakturu k úpravě");
    default: return {};
    }
}
