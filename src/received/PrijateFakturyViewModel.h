#pragma once
// The state behind the received-invoices screen: the active company's received invoices and VAT
// deduction items as last read, the search over the invoices, the flags of the four editor sheets and
// the two records chosen for editing, and every write of both record kinds. Qt Core only, so it is
// tested without a window.

#include "DatabaseRepository.h"
#include "DphOdpocetPolozka.h"
#include "PrijataFaktura.h"
#include "SaveOutcome.h"

#include <QList>
#include <QObject>
#include <QString>

#include <optional>

class PrijateFakturyViewModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString searchText READ searchText WRITE setSearchText NOTIFY searchTextChanged)
    Q_PROPERTY(bool showAddDialog READ showAddDialog WRITE setShowAddDialog NOTIFY showAddDialogChanged)
    Q_PROPERTY(bool showEditDialog READ showEditDialog WRITE setShowEditDialog NOTIFY showEditDialogChanged)
    Q_PROPERTY(bool showAddOdpocetDialog READ showAddOdpocetDialog WRITE setShowAddOdpocetDialog NOTIFY
                   showAddOdpocetDialogChanged)
    Q_PROPERTY(bool showEditOdpocetDialog READ showEditOdpocetDialog WRITE setShowEditOdpocetDialog NOTIFY
                   showEditOdpocetDialogChanged)

public:
    explicit PrijateFakturyViewModel(QObject* parent = nullptr);

    // In the order the repository reads them: invoices by issue date, newest first, then document
    // number descending; deductions by date of taxable supply, newest first, then id descending.
    const QList<PrijataFaktura>& faktury() const { return m_faktury; }
    const QList<DphOdpocetPolozka>& dphOdpocty() const { return m_dphOdpocty; }
    // The invoices whose supplier or document number contains the search text, in list order; letter
    // case is ignored, diacritics count. Every invoice while the search text is empty. The deductions
    // are never filtered.
    QList<PrijataFaktura> filteredFaktury() const;

    QString searchText() const { return m_searchText; }
    void setSearchText(const QString& text);

    bool showAddDialog() const { return m_showAddDialog; }
    void setShowAddDialog(bool show);
    bool showEditDialog() const { return m_showEditDialog; }
    void setShowEditDialog(bool show);
    bool showAddOdpocetDialog() const { return m_showAddOdpocetDialog; }
    void setShowAddOdpocetDialog(bool show);
    bool showEditOdpocetDialog() const { return m_showEditOdpocetDialog; }
    void setShowEditOdpocetDialog(bool show);

    // The records the edit sheets edit; kept after a sheet closes until the next one is chosen.
    const std::optional<PrijataFaktura>& selectedFaktura() const { return m_selectedFaktura; }
    void setSelectedFaktura(const std::optional<PrijataFaktura>& faktura);
    const std::optional<DphOdpocetPolozka>& selectedOdpocet() const { return m_selectedOdpocet; }
    void setSelectedOdpocet(const std::optional<DphOdpocetPolozka>& polozka);

    // Reads the invoices, then the deductions, of the company.
    void loadFaktury(qint64 firmaId);

    // The writes store the record in the given company, whatever company it names, and read the
    // lists again after a success: both after an invoice write, the deductions only after a
    // deduction write. Each answers whether the database took the write (saved with the record's id,
    // or failed); a failure changes nothing here and is the caller's to tell the user.
    SaveOutcome addFaktura(const PrijataFaktura& faktura, qint64 firmaId);
    SaveOutcome updateFaktura(const PrijataFaktura& faktura, qint64 firmaId);
    // A record without an id is left alone.
    bool deleteFaktura(const PrijataFaktura& faktura, qint64 firmaId);
    SaveOutcome addOdpocet(const DphOdpocetPolozka& polozka, qint64 firmaId);
    SaveOutcome updateOdpocet(const DphOdpocetPolozka& polozka, qint64 firmaId);
    // An item without an id is left alone.
    bool deleteOdpocet(const DphOdpocetPolozka& polozka, qint64 firmaId);

signals:
    void fakturyChanged();
    void dphOdpoctyChanged();
    void searchTextChanged();
    void selectedFakturaChanged();
    void selectedOdpocetChanged();
    void showAddDialogChanged(bool show);
    void showEditDialogChanged(bool show);
    void showAddOdpocetDialogChanged(bool show);
    void showEditOdpocetDialogChanged(bool show);

private:
    void loadOdpocty(qint64 firmaId);

    DatabaseRepository m_repository;

    QList<PrijataFaktura> m_faktury;
    QList<DphOdpocetPolozka> m_dphOdpocty;
    QString m_searchText;
    bool m_showAddDialog = false;
    bool m_showEditDialog = false;
    bool m_showAddOdpocetDialog = false;
    bool m_showEditOdpocetDialog = false;
    std::optional<PrijataFaktura> m_selectedFaktura;
    std::optional<DphOdpocetPolozka> m_selectedOdpocet;
};
