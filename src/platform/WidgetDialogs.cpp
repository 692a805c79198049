#include "WidgetDialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QSpacerItem>
#include <QStandardPaths>

namespace {
QWidget* windowOf(QWidget* parent)
{
    if (parent)
        return parent->window();
    return QApplication::activeWindow();
}
} // namespace

namespace platform {
void widenMessageBox(QMessageBox& box, int width)
{
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (!grid)
        return;
    grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(), 0, 1,
                  grid->columnCount());
}

QString defaultPanelFolder()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QFileInfo(documents).isDir())
        return documents;
    return QDir::homePath();
}

void WidgetDialogs::showAlert(QWidget* parent, AlertStyle style, const QString& title, const QString& message)
{
    QMessageBox box(windowOf(parent));
    box.setIcon(style == AlertStyle::warning ? QMessageBox::Warning : QMessageBox::Information);
    box.setWindowTitle(title);
    box.setText(title);
    box.setInformativeText(message);
    box.setAccessibleName(title);
    QPushButton* ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    ok->setAccessibleName(QStringLiteral("OK"));
    box.setDefaultButton(ok);
    box.setWindowModality(Qt::WindowModal);
    widenMessageBox(box);
    box.exec();
}

bool WidgetDialogs::confirm(QWidget* parent, const Confirmation& confirmation)
{
    QMessageBox box(windowOf(parent));
    box.setIcon(confirmation.destructive ? QMessageBox::Warning : QMessageBox::Question);
    box.setWindowTitle(confirmation.title);
    box.setText(confirmation.title);
    box.setInformativeText(confirmation.message);
    box.setAccessibleName(confirmation.title);
    QPushButton* cancel = box.addButton(confirmation.cancelText, QMessageBox::RejectRole);
    cancel->setAccessibleName(confirmation.cancelText);
    QPushButton* action =
        box.addButton(confirmation.actionText,
                      confirmation.destructive ? QMessageBox::DestructiveRole : QMessageBox::AcceptRole);
    action->setAccessibleName(confirmation.actionText);
    if (confirmation.destructive)
        action->setStyleSheet(QStringLiteral("color: rgb(255, 59, 48); font-weight: 600;"));
    // Enter must never destroy data by accident.
    box.setDefaultButton(cancel);
    box.setEscapeButton(cancel);
    box.setWindowModality(Qt::WindowModal);
    widenMessageBox(box);
    box.exec();
    return box.clickedButton() == action;
}

QString WidgetDialogs::savePanel(QWidget* parent, const FilePanel& panel)
{
    QFileDialog dialog(windowOf(parent), panel.title);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    if (!panel.nameFilters.isEmpty())
        dialog.setNameFilters(panel.nameFilters);
    if (!panel.defaultSuffix.isEmpty())
        dialog.setDefaultSuffix(panel.defaultSuffix);
    // Not the process's working folder, which is wherever the application was started from.
    dialog.setDirectory(panel.directory.isEmpty() ? defaultPanelFolder() : panel.directory);
    if (!panel.suggestedName.isEmpty())
        dialog.selectFile(panel.suggestedName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

QString WidgetDialogs::openPanel(QWidget* parent, const FilePanel& panel)
{
    QFileDialog dialog(windowOf(parent), panel.title);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (!panel.nameFilters.isEmpty())
        dialog.setNameFilters(panel.nameFilters);
    dialog.setDirectory(panel.directory.isEmpty() ? defaultPanelFolder() : panel.directory);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

QString WidgetDialogs::folderPanel(QWidget* parent, const QString& title, const QString& directory)
{
    return QFileDialog::getExistingDirectory(windowOf(parent), title,
                                             directory.isEmpty() ? defaultPanelFolder() : directory);
}
} // namespace platform
