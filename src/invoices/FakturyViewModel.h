#pragma once
// The state behind the issued-invoices screen: the active company's invoices as last read, the search
// by number, the flags and selections of the three sheets, and every invoice write and the CSV export
// the screen makes. Qt Core only, so it is tested without a window.

#include "DatabaseRepository.h"
#include "ExportImport.h"
#include "Faktura.h"
#include "PolozkaFaktury.h"
#include "SaveOutcome.h"

#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>

class FakturyViewModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString searchText READ searchText WRITE setSearchText NOTIFY searchTextChanged)
    Q_PROPERTY(bool showAddDialog READ showAddDialog WRITE setShowAddDialog NOTIFY showAddDialogChanged)
    Q_PROPERTY(
        bool showDetailDialog READ showDetailDialog WRITE setShowDetailDialog NOTIFY showDetailDialogChanged)
    Q_PROPERTY(bool showEditDialog READ showEditDialog WRITE setShowEditDialog NOTIFY showEditDialogChanged)
    Q_PROPERTY(
        bool showExportResult READ showExportResult WRITE setShowExportResult NOTIFY showExportResultChanged)

public:
    // Asks the user where the export goes; an empty text when they cancelled.
    using PathChooser = std::function<QString()>;

    explicit FakturyViewModel(QObject* parent = nullptr);

    // The company's invoices as last loaded, newest issue date first, then number descending.
    const QList<Faktura>& faktury() const { return m_faktury; }
    // How many of the company's stored invoices the last load left out because their amount or date
    // cannot be read, and the Czech line that says so on the list ("3 faktury nelze zobrazit: …");
    // the empty text when there were none.
    int unreadableCount() const { return m_unreadableCount; }
    QString unreadableText() const;
    // "1 fakturu", "3 faktury", "5 faktur": the count with the object form of the word.
    static QString fakturyCount(int count);
    // The invoices whose number contains the search text (case-insensitive, diacritics significant,
    // the text as typed), in list order; every invoice while the search text is empty.
    const QList<Faktura>& filteredFaktury() const;

    QString searchText() const { return m_searchText; }
    void setSearchText(const QString& text);

    bool showAddDialog() const { return m_showAddDialog; }
    void setShowAddDialog(bool show);
    bool showDetailDialog() const { return m_showDetailDialog; }
    void setShowDetailDialog(bool show);
    bool showEditDialog() const { return m_showEditDialog; }
    void setShowEditDialog(bool show);
    // The invoice of the detail sheet (the one activated last) and the invoice of the edit sheet; both
    // are kept after their sheets close until the next one is chosen.
    const std::optional<Faktura>& selectedFaktura() const { return m_selectedFaktura; }
    void setSelectedFaktura(const std::optional<Faktura>& faktura);
    const std::optional<Faktura>& selectedFakturaForEdit() const { return m_selectedFakturaForEdit; }
    void setSelectedFakturaForEdit(const std::optional<Faktura>& faktura);

    // The alert after an export: "Export dokončen" or the reason the file was not written.
    bool showExportResult() const { return m_showExportResult; }
    void setShowExportResult(bool show);
    bool exportFailed() const { return m_exportFailed; }
    QString exportResultTitle() const { return m_exportResultTitle; }
    QString exportResultMessage() const { return m_exportResultMessage; }

    void loadFaktury(qint64 firmaId);
    // Stores a new invoice with its items in the company (whatever company the record names) and
    // reloads. A number the company already uses is a duplicate; nothing is stored then.
    SaveOutcome addFaktura(const Faktura& faktura, const QList<PolozkaFaktury>& polozky, qint64 firmaId);
    // Rewrites the invoice (by its id) and replaces its items, then reloads. A record without an id,
    // or one no stored invoice has, is a failure.
    SaveOutcome updateFaktura(const Faktura& faktura, const QList<PolozkaFaktury>& polozky, qint64 firmaId);
    // Deletes the invoice with its items by id (id 0 when it has none) and reloads; false when the
    // database refused.
    bool deleteFaktura(const Faktura& faktura, qint64 firmaId);
    // Writes every invoice of the company (the search plays no part) as CSV to the path the chooser
    // returns. The text is taken before the chooser runs. A cancelled chooser ends silently; a written
    // file and a failed write raise the export alert, which also tells how many invoices could not be
    // read and so are not in the file.
    void exportFaktury(qint64 firmaId, const PathChooser& choosePath);

signals:
    void fakturyChanged();
    void searchTextChanged();
    void selectedFakturaChanged();
    void selectedFakturaForEditChanged();
    void showAddDialogChanged(bool show);
    void showDetailDialogChanged(bool show);
    void showEditDialogChanged(bool show);
    void showExportResultChanged(bool show);

private:
    // Whether another invoice of the company already carries this number.
    bool numberTaken(qint64 firmaId, const QString& cisloFaktury, std::optional<qint64> exceptId);
    void raiseExportResult(bool failed, const QString& title, const QString& message);
    void refilter();

    DatabaseRepository m_repository;
    ExportImport m_exportImport;

    QList<Faktura> m_faktury;
    int m_unreadableCount = 0;
    QList<Faktura> m_filteredFaktury;
    QString m_searchText;
    bool m_showAddDialog = false;
    bool m_showDetailDialog = false;
    bool m_showEditDialog = false;
    std::optional<Faktura> m_selectedFaktura;
    std::optional<Faktura> m_selectedFakturaForEdit;
    bool m_showExportResult = false;
    bool m_exportFailed = false;
    QString m_exportResultTitle;
    QString m_exportResultMessage;
};
