#pragma once
// The rows of the client list: the clients the search leaves, in order, with the selection mode and
// the ticks of the bulk deletion. The row delegate paints from these roles; in the selection mode the
// rows are checkable items, so Space and screen readers see and change their ticks.

#include "Klient.h"

#include <QAbstractListModel>
#include <QList>
#include <QSet>

class KlientiListModel : public QAbstractListModel
{
    Q_OBJECT

public:
    enum Role
    {
        NazevRole = Qt::UserRole + 1,
        MestoRole,  // absent city: invalid
        EmailRole,  // absent e-mail: invalid
        IdRole,     // the client's id; 0 for a client without one
        TickedRole, // bool: ticked for the bulk deletion
        SelectionModeRole,
        LastRowRole, // bool: the last row, which has no divider below it
    };

    explicit KlientiListModel(QObject* parent = nullptr);

    void setKlienti(const QList<Klient>& klienti);
    void setSelection(bool selectionMode, const QSet<qint64>& ticked);
    const Klient& klient(int row) const { return m_klienti.at(row); }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // A change of the check state asks for the tick to change (tickToggled); the ticks themselves
    // come back through setSelection.
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

signals:
    // The user ticked or unticked the client of this id (0 for a client without one).
    void tickToggled(qint64 klientId);

private:
    QList<Klient> m_klienti;
    bool m_selectionMode = false;
    QSet<qint64> m_ticked;
};
