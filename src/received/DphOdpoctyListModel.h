#pragma once
// The rows of the deduction list: every deduction item of the company, in order. The row painter
// draws from these roles; a screen reader reads the row's whole text.

#include "DphOdpocetPolozka.h"

#include <QAbstractListModel>
#include <QList>

class DphOdpoctyListModel : public QAbstractListModel
{
    Q_OBJECT

public:
    enum Role
    {
        DatumRole = Qt::UserRole + 1, // the date of taxable supply as "dd.MM.yyyy"
        PoznamkaRole,                 // the note, or "Položka odpočtu DPH"
        CelkemRole,                   // base plus VAT as currency text
        DetailRole,                   // "Základ: … · DPH: …"
        LastRowRole,                  // bool: the last row, which has no divider below it
    };

    explicit DphOdpoctyListModel(QObject* parent = nullptr);

    void setPolozky(const QList<DphOdpocetPolozka>& polozky);
    const DphOdpocetPolozka& polozka(int row) const { return m_polozky.at(row); }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    QList<DphOdpocetPolozka> m_polozky;
};
