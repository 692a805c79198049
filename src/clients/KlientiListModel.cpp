/*
 * Holds a copy of the client list, the selection flag and the ticked ids, and answers the row
 * delegate's roles from them. setKlienti resets the whole model. setSelection only announces a
 * data change over every row. Tick requests from the view arrive through setData and leave as
 * tickToggled. The model's own ticks change only when setSelection hands in a new set.
 */
#include "KlientiListModel.h"

KlientiListModel::KlientiListModel(QObject* parent) : QAbstractListModel(parent) {}

void KlientiListModel::setKlienti(const QList<Klient>& klienti)
{
    beginResetModel();
    m_klienti = klienti;
    endResetModel();
}

void KlientiListModel::setSelection(bool selectionMode, const QSet<qint64>& ticked)
{
    m_selectionMode = selectionMode;
    m_ticked = ticked;
    // The guard avoids building a range from row 0 to row -1 when the list is empty.
    if (!m_klienti.isEmpty())
        emit dataChanged(index(0), index(int(m_klienti.size()) - 1));
}

int KlientiListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_klienti.size());
}

QVariant KlientiListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_klienti.size())
        return {};
    const Klient& k = m_klienti.at(index.row());
    // Every client without an id maps to 0, both here and in setData.
    const qint64 id = k.id.value_or(0);
    switch (role) {
    case Qt::DisplayRole:
    case NazevRole: return k.nazev;
    case MestoRole: return k.mesto ? QVariant(*k.mesto) : QVariant();
    case EmailRole: return k.email ? QVariant(*k.email) : QVariant();
    case IdRole: return id;
    case TickedRole: return m_ticked.contains(id);
    case SelectionModeRole: return m_selectionMode;
    // Recomputed on each call, so after setKlienti the new last row loses its divider.
    case LastRowRole: return index.row() == m_klienti.size() - 1;
    case Qt::CheckStateRole:
        // Outside the selection mode no check state is reported, so views and screen readers show
        // no checkbox.
        if (!m_selectionMode)
            return {};
        return m_ticked.contains(id) ? Qt::Checked : Qt::Unchecked;
    case Qt::AccessibleTextRole: {
        QStringList parts{k.nazev};
        if (k.mesto)
            parts.append(*k.mesto);
        if (k.email)
            parts.append(*k.email);
        // For example "Name, City, e-mail", with absent parts left out rather than shown empty.
        return parts.join(QStringLiteral(", "));
    }
    default: return {};
    }
}

Qt::ItemFlags KlientiListModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags flags = QAbstractListModel::flags(index);
    if (index.isValid() && m_selectionMode)
        flags |= Qt::ItemIsUserCheckable;
    return flags;
}

bool KlientiListModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::CheckStateRole || !m_selectionMode || !index.isValid() || index.row() >= m_klienti.size())
        return false;
    const qint64 id = m_klienti.at(index.row()).id.value_or(0);
    // The tick set itself is left unchanged; the signal fires only when the wanted state differs.
    // Unchecking a ticked row emits, while checking it again does not. Any valid request still
    // returns true.
    const bool wanted = value.toInt() == Qt::Checked;
    if (wanted != m_ticked.contains(id))
        emit tickToggled(id);
    return true;
}
