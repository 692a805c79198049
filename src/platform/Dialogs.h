#pragma once
// The modal questions and panels of the application behind one small interface: alerts, the
// destructive confirmation and the save, open and folder panels. The application installs the real
// widget dialogs; tests install ScriptedDialogs and decide the answers themselves.

#include <QString>
#include <QStringList>

class QWidget;

namespace platform {
enum class AlertStyle
{
    information,
    warning,
};

// A question with two answers: cancel (always safe) and the action that may destroy data.
struct Confirmation
{
    QString title;
    QString message;
    QString actionText = QStringLiteral("Smazat");
    QString cancelText = QStringLiteral("Zrušit");
    bool destructive = true;
};

// A save or open panel. nameFilters use QFileDialog's form ("CSV (*.csv)"); defaultSuffix is added
// to a typed name without one.
struct FilePanel
{
    QString title;
    QString suggestedName;
    QStringList nameFilters;
    QString defaultSuffix;
    QString directory;
};

// `parent` is the screen or sheet a dialog is for: the dialog is modal to its window and closes, as if
// cancelled, when that widget is destroyed. A caller that goes on using itself after the call checks
// first (a QPointer to itself) that it is still there.
class Dialogs
{
public:
    virtual ~Dialogs();

    virtual void showAlert(QWidget* parent, AlertStyle style, const QString& title,
                           const QString& message) = 0;
    // True when the user chose the action, false for cancel or a closed dialog.
    virtual bool confirm(QWidget* parent, const Confirmation& confirmation) = 0;
    // The chosen path, or an empty text when the user cancelled.
    virtual QString savePanel(QWidget* parent, const FilePanel& panel) = 0;
    virtual QString openPanel(QWidget* parent, const FilePanel& panel) = 0;
    virtual QString folderPanel(QWidget* parent, const QString& title, const QString& directory) = 0;

    void showInformation(QWidget* parent, const QString& title, const QString& message);
    void showWarning(QWidget* parent, const QString& title, const QString& message);
    // "Zrušit" / "Smazat" with the destructive role.
    bool confirmDestructive(QWidget* parent, const QString& title, const QString& message,
                            const QString& actionText = QStringLiteral("Smazat"));

    // The dialogs in use: the installed ones, or the real widget dialogs when none is installed.
    static Dialogs& instance();
    // Makes dialogs the ones in use (nullptr returns to the real ones); returns the previous installation.
    static Dialogs* install(Dialogs* dialogs);
};

// Shortcut for Dialogs::instance().
inline Dialogs& dialogs()
{
    return Dialogs::instance();
}
} // namespace platform
