#pragma once
// The state behind the companies screen: every company, the active one the banner names, bulk
// selection, the flags that open the screen's sheets and alerts, and the writes through the repository.
// Qt Core only, so it is tested without a window.

#include "DatabaseRepository.h"
#include "Firma.h"
#include "SaveOutcome.h"

#include <QList>
#include <QObject>
#include <QSet>
#include <QString>

#include <chrono>
#include <optional>

class FirmyViewModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool showAddDialog READ showAddDialog WRITE setShowAddDialog NOTIFY showAddDialogChanged)
    Q_PROPERTY(bool showEditDialog READ showEditDialog WRITE setShowEditDialog NOTIFY showEditDialogChanged)
    Q_PROPERTY(bool showDeleteConfirmation READ showDeleteConfirmation WRITE setShowDeleteConfirmation NOTIFY
                   showDeleteConfirmationChanged)
    Q_PROPERTY(
        bool isSelectionMode READ isSelectionMode WRITE setIsSelectionMode NOTIFY isSelectionModeChanged)
    Q_PROPERTY(bool showDuplicateError READ showDuplicateError WRITE setShowDuplicateError NOTIFY
                   showDuplicateErrorChanged)
    Q_PROPERTY(QString duplicateErrorMessage READ duplicateErrorMessage NOTIFY duplicateErrorMessageChanged)
    Q_PROPERTY(bool showSaveError READ showSaveError WRITE setShowSaveError NOTIFY showSaveErrorChanged)
    Q_PROPERTY(QString saveErrorMessage READ saveErrorMessage NOTIFY saveErrorMessageChanged)
    Q_PROPERTY(qint64 currentFirmaId READ currentFirmaId WRITE setCurrentFirmaId NOTIFY currentFirmaIdChanged)

public:
    // A write can change what a read right after it sees (the list order follows the new name), so the
    // list is read once more shortly after every stored add or update.
    static constexpr std::chrono::milliseconds kSecondReloadDelay{100};
    // The company that is filed under when the user has deleted every other one; the same as the
    // company a new database starts with.
    static inline const QString kDefaultFirmaNazev = QStringLiteral("Moje firma");

    explicit FirmyViewModel(QObject* parent = nullptr);

    const QList<Firma>& firmy() const { return m_firmy; }
    const std::optional<Firma>& aktivniFirma() const { return m_aktivniFirma; }

    bool showAddDialog() const { return m_showAddDialog; }
    void setShowAddDialog(bool value);
    bool showEditDialog() const { return m_showEditDialog; }
    void setShowEditDialog(bool value);
    const std::optional<Firma>& selectedFirma() const { return m_selectedFirma; }
    void setSelectedFirma(const std::optional<Firma>& firma);

    bool showDeleteConfirmation() const { return m_showDeleteConfirmation; }
    void setShowDeleteConfirmation(bool value);
    const std::optional<Firma>& firmaToDelete() const { return m_firmaToDelete; }
    void setFirmaToDelete(const std::optional<Firma>& firma);

    bool isSelectionMode() const { return m_isSelectionMode; }
    void setIsSelectionMode(bool value);
    const QSet<qint64>& selectedFirmaIds() const { return m_selectedFirmaIds; }
    // The screen's way out of selection mode without deleting.
    void clearSelection();

    bool showDuplicateError() const { return m_showDuplicateError; }
    void setShowDuplicateError(bool value);
    const QString& duplicateErrorMessage() const { return m_duplicateErrorMessage; }
    bool showSaveError() const { return m_showSaveError; }
    void setShowSaveError(bool value);
    const QString& saveErrorMessage() const { return m_saveErrorMessage; }

    qint64 currentFirmaId() const { return m_currentFirmaId; }
    void setCurrentFirmaId(qint64 id);

    // Reads the list now and publishes it (and the active company) from the event loop.
    void loadFirmy();
    // The company's id is not used. A duplicate raises the duplicate alert and a failed insert the
    // save-error alert, both from the event loop.
    SaveOutcome addFirma(const Firma& firma);
    // A company without id is ignored (reported as failed, without an alert).
    SaveOutcome updateFirma(const Firma& firma);
    void deleteFirma(const Firma& firma);
    void deleteSelectedFirmy();
    void toggleSelection(std::optional<qint64> firmaId);

    // The company editor's fields that a save checks.
    enum class CheckedField
    {
        dic,
        sazbaDph,
        cUfo,
        cPracufo,
        cOkec,
    };
    struct Refusal
    {
        CheckedField field;
        QString message;
    };
    // Why the company cannot be saved as it is, naming the field, or nothing. The VAT filings take the
    // tax office codes as they are stored, so a malformed one is refused here rather than at the first
    // filing: the office code has 1 to 3 digits, the workplace code 1 to 4, the activity code (CZ-NACE)
    // 5 or 6, each may be left empty; the DIČ is empty or 8 to 10 digits, with "CZ" before them or
    // without; the VAT rate is 0 to 100.
    static std::optional<Refusal> refusal(const Firma& firma);

    // "Firma s názvem "<nazev>" již existuje." with the IČO named when the company has one.
    static QString duplicateMessage(const Firma& firma);
    static QString addFailedMessage(const Firma& firma);
    static QString updateFailedMessage(const Firma& firma);

signals:
    void firmyChanged();
    void aktivniFirmaChanged();
    void showAddDialogChanged(bool value);
    void showEditDialogChanged(bool value);
    void selectedFirmaChanged();
    void showDeleteConfirmationChanged(bool value);
    void firmaToDeleteChanged();
    void isSelectionModeChanged(bool value);
    void selectedFirmaIdsChanged();
    void showDuplicateErrorChanged(bool value);
    void duplicateErrorMessageChanged(const QString& message);
    void showSaveErrorChanged(bool value);
    void saveErrorMessageChanged(const QString& message);
    void currentFirmaIdChanged(qint64 id);

private:
    void publishFirmy(const QList<Firma>& firmy);
    void postDuplicateError(const Firma& firma);
    void postSaveError(const QString& message);
    void reloadNowAndShortlyAfter();
    // After a deletion: an empty company table gets the default company back, which becomes current,
    // so there is always a company to file records under.
    void restoreDefaultFirmaIfNoneLeft();

    QList<Firma> m_firmy;
    bool m_showAddDialog = false;
    bool m_showEditDialog = false;
    std::optional<Firma> m_selectedFirma;
    std::optional<Firma> m_aktivniFirma;
    bool m_showDeleteConfirmation = false;
    std::optional<Firma> m_firmaToDelete;
    bool m_isSelectionMode = false;
    QSet<qint64> m_selectedFirmaIds;
    bool m_showDuplicateError = false;
    QString m_duplicateErrorMessage;
    bool m_showSaveError = false;
    QString m_saveErrorMessage;
    DatabaseRepository m_repository;
    qint64 m_currentFirmaId = 1;
};
