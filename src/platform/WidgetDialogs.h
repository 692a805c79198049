#pragma once
// The real dialogs of the application: QMessageBox alerts and confirmations and QFileDialog panels,
// each modal to its parent's window.

#include "Dialogs.h"

namespace platform {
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
