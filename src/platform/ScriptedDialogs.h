#pragma once
// Dialogs for tests: while an instance lives it is the one in use. A test scripts the next answers
// ("the next confirmation answers Smazat", "the next save panel returns this path") and reads back
// what was shown. Unscripted questions answer as a user who cancels.

#include "Dialogs.h"

#include <QList>
#include <QQueue>

namespace platform {
class ScriptedDialogs : public Dialogs
{
public:
    struct ShownAlert
    {
        AlertStyle style;
        QString title;
        QString message;
    };

    ScriptedDialogs();
    ~ScriptedDialogs() override;
    ScriptedDialogs(const ScriptedDialogs&) = delete;
    ScriptedDialogs& operator=(const ScriptedDialogs&) = delete;

    // Scripted answers, used in order; each question takes the first answer of its own kind.
    void nextConfirmationAnswers(bool action);
    void nextSavePanelReturns(const QString& path);
    void nextOpenPanelReturns(const QString& path);
    void nextFolderPanelReturns(const QString& path);

    // What was shown, in order.
    QList<ShownAlert> alerts() const { return m_alerts; }
    QList<Confirmation> confirmations() const { return m_confirmations; }
    QList<FilePanel> savePanels() const { return m_savePanels; }
    QList<FilePanel> openPanels() const { return m_openPanels; }
    int folderPanelCount() const { return m_folderPanels; }
    void clear();

    void showAlert(QWidget* parent, AlertStyle style, const QString& title, const QString& message) override;
    bool confirm(QWidget* parent, const Confirmation& confirmation) override;
    QString savePanel(QWidget* parent, const FilePanel& panel) override;
    QString openPanel(QWidget* parent, const FilePanel& panel) override;
    QString folderPanel(QWidget* parent, const QString& title, const QString& directory) override;

private:
    Dialogs* m_previous = nullptr;
    QQueue<bool> m_confirmationAnswers;
    QQueue<QString> m_saveAnswers;
    QQueue<QString> m_openAnswers;
    QQueue<QString> m_folderAnswers;
    QList<ShownAlert> m_alerts;
    QList<Confirmation> m_confirmations;
    QList<FilePanel> m_savePanels;
    QList<FilePanel> m_openPanels;
    int m_folderPanels = 0;
};
} // namespace platform
