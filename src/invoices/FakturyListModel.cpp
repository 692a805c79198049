/*
 * Holds a copy of the invoices to list and serves each one's fields through the roles. setFaktury
 * replaces the whole list inside a model reset, so attached views read every row again.
 */
#include "FakturyListModel.h"

#include "FormatCurrency.h"

FakturyListModel::FakturyListModel(QObject* parent) : QAbstractListModel(parent) {}

void FakturyListModel::setFaktury(const QList<Faktura>& faktury)
{
    beginResetModel();
    m_faktury = faktury;
    endResetModel();
}

int FakturyListModel::rowCount(const QModelIndex& parent) const
{
    // A flat list: no index has children.
    return parent.isValid() ? 0 : int(m_faktury.size());
}

QVariant FakturyListModel::data(const QModelIndex& index, int role) const
{
    // A row past the end gives an empty QVariant rather than reading outside the list.
    if (!index.isValid() || index.row() >= m_faktury.size())
        return {};
    const Faktura& f = m_faktury.at(index.row());
    switch (role) {
    // Falls through, so the plain display text is the invoice number.
    case Qt::DisplayRole:
    case CisloRole: return f.cisloFaktury;
    case TypTextRole: return TypFakturyInfo::displayName(f.typ);
    case CastkaRole: return f.celkovaCastka;
    case CastkaTextRole: return formatCurrency(f.celkovaCastka);
    case StavRole: return int(f.stav);
    case StavTextRole: return StavFakturyInfo::displayName(f.stav);
    case IdRole: return f.id.value_or(0);
    // With three invoices only row 2 is true.
    case LastRowRole: return index.row() == m_faktury.size() - 1;
    case Qt::AccessibleTextRole:
        // Example: number, type, amount and state joined with ", " into one line for a screen
        // reader.
        return QStringList{f.cisloFaktury, TypFakturyInfo::displayName(f.typ),
                           formatCurrency(f.celkovaCastka), StavFakturyInfo::displayName(f.stav)}
            .join(QStringLiteral(", "));
    default: return {};
    }
}
