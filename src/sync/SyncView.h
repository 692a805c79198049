#pragma once
// The "Synchronizace" screen: switches the synchronization of the database with a cloud folder on
// and off, chooses the folder, runs a synchronization, and exports or imports the database by hand.
// It owns its CloudSync, created anew each time the section is chosen; it does not depend on the
// active company.

#include "Screen.h"

class CloudSync;
class HeaderButton;
class QLabel;
class QLineEdit;
class SwitchToggle;

namespace ui {
class Card;
class SegmentedControl;
} // namespace ui

class SyncView : public platform::Screen
{
    Q_OBJECT

public:
    // The segments of the kind control, in order, with the stored values.
    static const QStringList& syncTypeValues();
    static const QStringList& syncTypeNames();
    // The name of a stored kind: "Vlastní cesta" for "manual" and for any text it does not know.
    static QString syncTypeName(const QString& value);
    // An ISO 8601 time ("2025-03-01T08:15:30Z") as a Czech date and time in local time; any other
    // text unchanged.
    static QString formatDate(const QString& text);

    explicit SyncView(QWidget* parent = nullptr);

    CloudSync* cloudSync() const { return m_sync; }
    bool isSyncing() const { return m_isSyncing; }

private:
    QWidget* buildSettingsCard();
    QWidget* buildStatusCard();
    QWidget* buildManualCard();
    void refresh();
    void selectFolder();
    void syncNow();
    void syncFinished(bool success, const QString& message);
    void exportDatabase();
    void importDatabase();
    void showResult(bool success, const QString& message);

    CloudSync* m_sync = nullptr;
    bool m_isSyncing = false;

    QLabel* m_configProblemLabel = nullptr;
    SwitchToggle* m_enabledSwitch = nullptr;
    QWidget* m_settingsGroup = nullptr;
    ui::SegmentedControl* m_typeControl = nullptr;
    QWidget* m_pathRow = nullptr;
    QLineEdit* m_pathField = nullptr;
    SwitchToggle* m_autoSwitch = nullptr;
    QWidget* m_statusCard = nullptr;
    QLabel* m_kindLabel = nullptr;
    QLabel* m_lastSyncLabel = nullptr;
    HeaderButton* m_syncButton = nullptr;
};
