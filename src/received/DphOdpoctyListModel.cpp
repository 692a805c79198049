/*
 * Holds the company's deduction items as one flat list and hands the row delegate a preformatted
 * text per role; the plain display and accessible text join all four texts with commas. setPolozky
 * replaces the whole list with a model reset.
 */
#include "DphOdpoctyListModel.h"

#include "RowTexts.h"

#include "FormatCurrency.h"

DphOdpoctyListModel::DphOdpoctyListModel(QObject* parent) : QAbstractListModel(parent) {}

void DphOdpoctyListModel::setPolozky(const QList<DphOdpocetPolozka>& polozky)
{
    beginResetModel();
    m_polozky = polozky;
    endResetModel();
}

int DphOdpoctyListModel::rowCount(const QModelIndex& parent) const
{
    // A flat list: a valid parent has no children.
    return parent.isValid() ? 0 : int(m_polozky.size());
}

QVariant DphOdpoctyListModel::data(const QModelIndex& index, int role) const
{
    // A row past the end gives an empty value rather than reading outside the list.
    if (!index.isValid() || index.row() >= m_polozky.size())
        return {};
    const DphOdpocetPolozka& p = m_polozky.at(index.row());
    switch (role) {
    case DatumRole: return received::formatDate(p.datumPlneni);
    case PoznamkaRole: return received::odpocetNoteLine(p);
    // The total is never stored; it is the base plus the VAT.
    case CelkemRole: return formatCurrency(p.zakladCastka + p.dphCastka);
    case DetailRole: return received::odpocetDetailLine(p);
    // True for the final row only; the delegate then paints no divider and sizes the row without
    // one.
    case LastRowRole: return index.row() == m_polozky.size() - 1;
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return QStringList{received::formatDate(p.datumPlneni), received::odpocetNoteLine(p),
                           formatCurrency(p.zakladCastka + p.dphCastka), received::odpocetDetailLine(p)}
            .join(QStringLiteral(", "));
    case Qt::AccessibleDescriptionRole:
        return QStringLiteral("Enter otevře položku k úpravě, Delete ji smaže");
    default: return {};
    }
}
