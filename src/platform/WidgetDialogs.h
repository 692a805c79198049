#pragma once
// The real dialogs of the application: QMessageBox alerts and confirmations and QFileDialog panels,
// each modal to its parent's window. Message boxes are wide enough for a one-sentence message to take
// one or two lines; panels without a folder of their own open in the user's documents folder.

#include "Dialogs.h"

class QMessageBox;

namespace platform {
// The width under which a message box does not go.
constexpr int kAlertMinimumWidth = 440;

// QMessageBox sizes itself from its main text and then fixes its size, so a short title over a longer
// message wraps the message into a narrow column; a spacer row across its grid keeps it this wide.
void widenMessageBox(QMessageBox& box, int width = kAlertMinimumWidth);

// The documents folder when it exists, else the home folder: where save and open panels start.
QString defaultPanelFolder();

class WidgetDialogs : public Dialogs
{
public:
    void showAlert(QWidget* parent, AlertStyle style, const QString& title, const QString& message) override;
    bool confirm(QWidget* parent, const Confirmation& confirmation) override;
    QString savePanel(QWidget* parent, const FilePanel& panel) override;
    QString openPanel(QWidget* parent, const FilePanel& panel) override;
    QString folderPanel(QWidget* parent, const QString& title, const QString& directory) override;
};
} // namespace platform
