/*
 * Sends every modal question to whichever Dialogs object is installed, else to one widget-based
 * instance. The alert and destructive-confirmation shortcuts are built on the virtual showAlert
 * and confirm.
 */
#include "Dialogs.h"

#include "WidgetDialogs.h"

namespace {
// Not owned: install only swaps this pointer, and instance dereferences it, so an installed object
// must outlive its installation.
platform::Dialogs* installedDialogs = nullptr;
}

namespace platform {
Dialogs::~Dialogs() = default;

void Dialogs::showInformation(QWidget* parent, const QString& title, const QString& message)
{
    showAlert(parent, AlertStyle::information, title, message);
}

void Dialogs::showWarning(QWidget* parent, const QString& title, const QString& message)
{
    showAlert(parent, AlertStyle::warning, title, message);
}

bool Dialogs::confirmDestructive(QWidget* parent, const QString& title, const QString& message,
                                 const QString& actionText)
{
    Confirmation confirmation;
    confirmation.title = title;
    confirmation.message = message;
    confirmation.actionText = actionText;
    return confirm(parent, confirmation);
}

Dialogs& Dialogs::instance()
{
    if (installedDialogs)
        return *installedDialogs;
    // Created on the first call that finds nothing installed, then kept for the rest of the
    // program.
    static WidgetDialogs widgetDialogs;
    return widgetDialogs;
}

Dialogs* Dialogs::install(Dialogs* dialogs)
{
    Dialogs* previous = installedDialogs;
    installedDialogs = dialogs;
    return previous;
}
} // namespace platform
