#include "WidgetDialogs.h"

#include "WidgetDisposal.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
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

// A dialog asked for a screen or a sheet means nothing once that widget is gone: a screen reader can
// switch the section while the dialog is open, and a replaced database rebuilds the screen. It then
// closes as if cancelled, so that its nested event loop ends and the code that opened it can see
// (through a QPointer of its own) that it has nothing left to do. Queued: the owner is in the middle
// of its destruction when it says so, and the dialog hands the focus back to the window on closing.
void closeWithOwner(QWidget* owner, QDialog& dialog)
{
    if (owner)
        QObject::connect(owner, &QObject::destroyed, &dialog, &QDialog::reject, Qt::QueuedConnection);
}

// A dialog on the heap, run modally. It is a child of the window it is modal to, and that window can be
// a sheet of the screen, destroyed with it while the dialog runs; a dialog on the stack would then be
// deleted twice. Whatever is left of it goes at the end of the scope, freed once the event loop is back:
// the accessibility bus still has questions queued about the dialog and its controls that just closed.
template <typename Dialog> class ModalDialog
{
public:
    explicit ModalDialog(Dialog* dialog) : m_dialog(dialog) {}
    ~ModalDialog() { platform::disposeLater(m_dialog.data()); }
    ModalDialog(const ModalDialog&) = delete;
    ModalDialog& operator=(const ModalDialog&) = delete;

    Dialog* operator->() const { return m_dialog.data(); }
    Dialog& operator*() const { return *m_dialog; }
    bool alive() const { return !m_dialog.isNull(); }

    // Runs it until it closes or is gone; true when it is still there and was accepted.
    bool run(QWidget* owner)
    {
        closeWithOwner(owner, *m_dialog);
        const int result = m_dialog->exec();
        return alive() && result == QDialog::Accepted;
    }

private:
    QPointer<Dialog> m_dialog;
};

// Titles and messages embed names from the records (a client, an invoice number), and QMessageBox reads
// a text that looks like markup as rich text: a name could load a picture, blow the box up past the
// screen or hide the rest of the message. The main text follows setTextFormat; the informative label
// is made by setInformativeText and keeps Qt's automatic format, so it is set here too.
void showAsPlainText(QMessageBox& box)
{
    box.setTextFormat(Qt::PlainText);
    for (auto* label : box.findChildren<QLabel*>(QStringLiteral("qt_msgbox_informativelabel")))
        label->setTextFormat(Qt::PlainText);
}

QString firstSelectedFile(ModalDialog<QFileDialog>& dialog, QWidget* owner)
{
    if (!dialog.run(owner) || dialog->selectedFiles().isEmpty())
        return {};
    return dialog->selectedFiles().constFirst();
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
    ModalDialog<QMessageBox> box(new QMessageBox(windowOf(parent)));
    box->setIcon(style == AlertStyle::warning ? QMessageBox::Warning : QMessageBox::Information);
    box->setWindowTitle(title);
    box->setText(title);
    box->setInformativeText(message);
    showAsPlainText(*box);
    box->setAccessibleName(title);
    QPushButton* ok = box->addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    ok->setAccessibleName(QStringLiteral("OK"));
    box->setDefaultButton(ok);
    box->setWindowModality(Qt::WindowModal);
    widenMessageBox(*box);
    box.run(parent);
}

bool WidgetDialogs::confirm(QWidget* parent, const Confirmation& confirmation)
{
    ModalDialog<QMessageBox> box(new QMessageBox(windowOf(parent)));
    box->setIcon(confirmation.destructive ? QMessageBox::Warning : QMessageBox::Question);
    box->setWindowTitle(confirmation.title);
    box->setText(confirmation.title);
    box->setInformativeText(confirmation.message);
    showAsPlainText(*box);
    box->setAccessibleName(confirmation.title);
    QPushButton* cancel = box->addButton(confirmation.cancelText, QMessageBox::RejectRole);
    cancel->setAccessibleName(confirmation.cancelText);
    QPushButton* action =
        box->addButton(confirmation.actionText,
                       confirmation.destructive ? QMessageBox::DestructiveRole : QMessageBox::AcceptRole);
    action->setAccessibleName(confirmation.actionText);
    if (confirmation.destructive)
        action->setStyleSheet(QStringLiteral("color: rgb(255, 59, 48); font-weight: 600;"));
    // Enter must never destroy data by accident.
    box->setDefaultButton(cancel);
    box->setEscapeButton(cancel);
    box->setWindowModality(Qt::WindowModal);
    widenMessageBox(*box);
    box.run(parent);
    return box.alive() && box->clickedButton() == action;
}

QString WidgetDialogs::savePanel(QWidget* parent, const FilePanel& panel)
{
    ModalDialog<QFileDialog> dialog(new QFileDialog(windowOf(parent), panel.title));
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    if (!panel.nameFilters.isEmpty())
        dialog->setNameFilters(panel.nameFilters);
    if (!panel.defaultSuffix.isEmpty())
        dialog->setDefaultSuffix(panel.defaultSuffix);
    // Not the process's working folder, which is wherever the application was started from.
    dialog->setDirectory(panel.directory.isEmpty() ? defaultPanelFolder() : panel.directory);
    if (!panel.suggestedName.isEmpty())
        dialog->selectFile(panel.suggestedName);
    return firstSelectedFile(dialog, parent);
}

QString WidgetDialogs::openPanel(QWidget* parent, const FilePanel& panel)
{
    ModalDialog<QFileDialog> dialog(new QFileDialog(windowOf(parent), panel.title));
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setFileMode(QFileDialog::ExistingFile);
    if (!panel.nameFilters.isEmpty())
        dialog->setNameFilters(panel.nameFilters);
    dialog->setDirectory(panel.directory.isEmpty() ? defaultPanelFolder() : panel.directory);
    return firstSelectedFile(dialog, parent);
}

QString WidgetDialogs::folderPanel(QWidget* parent, const QString& title, const QString& directory)
{
    // What QFileDialog::getExistingDirectory shows, as an object that can close with its owner.
    ModalDialog<QFileDialog> dialog(
        new QFileDialog(windowOf(parent), title, directory.isEmpty() ? defaultPanelFolder() : directory));
    dialog->setFileMode(QFileDialog::Directory);
    dialog->setOption(QFileDialog::ShowDirsOnly);
    return firstSelectedFile(dialog, parent);
}
} // namespace platform
