/*
 * Stands in for the real dialogs in tests. Each question is recorded and then answered from the
 * front of its own queue, or answered as a cancel when that queue is empty. Constructing one
 * installs it, and destroying it restores whatever was installed before.
 */
#include "ScriptedDialogs.h"

namespace platform {
ScriptedDialogs::ScriptedDialogs() : m_previous(Dialogs::install(this)) {}

ScriptedDialogs::~ScriptedDialogs()
{
    Dialogs::install(m_previous);
}

void ScriptedDialogs::nextConfirmationAnswers(bool action)
{
    m_confirmationAnswers.enqueue(action);
}

void ScriptedDialogs::nextSavePanelReturns(const QString& path)
{
    m_saveAnswers.enqueue(path);
}

void ScriptedDialogs::nextOpenPanelReturns(const QString& path)
{
    m_openAnswers.enqueue(path);
}

void ScriptedDialogs::nextFolderPanelReturns(const QString& path)
{
    m_folderAnswers.enqueue(path);
}

// Forgets what was shown, but keeps the answers still queued.
void ScriptedDialogs::clear()
{
    m_alerts.clear();
    m_confirmations.clear();
    m_savePanels.clear();
    m_openPanels.clear();
    m_folderPanels = 0;
}

void ScriptedDialogs::showAlert(QWidget*, AlertStyle style, const QString& title, const QString& message)
{
    m_alerts.append({style, title, message});
}

bool ScriptedDialogs::confirm(QWidget*, const Confirmation& confirmation)
{
    m_confirmations.append(confirmation);
    // With no scripted answer, the result is false, as when the user picks cancel.
    return m_confirmationAnswers.isEmpty() ? false : m_confirmationAnswers.dequeue();
}

QString ScriptedDialogs::savePanel(QWidget*, const FilePanel& panel)
{
    m_savePanels.append(panel);
    return m_saveAnswers.isEmpty() ? QString() : m_saveAnswers.dequeue();
}

QString ScriptedDialogs::openPanel(QWidget*, const FilePanel& panel)
{
    m_openPanels.append(panel);
    return m_openAnswers.isEmpty() ? QString() : m_openAnswers.dequeue();
}

// Only the number of panels is kept, not their title or folder.
QString ScriptedDialogs::folderPanel(QWidget*, const QString&, const QString&)
{
    ++m_folderPanels;
    return m_folderAnswers.isEmpty() ? QString() : m_folderAnswers.dequeue();
}
} // namespace platform
