/*
 * Hides a widget at once and deletes it later; null is ignored.
 */
#include "WidgetDisposal.h"

#include <QWidget>

namespace platform {
void disposeLater(QWidget* widget)
{
    if (!widget)
        return;
    widget->hide();
    widget->deleteLater();
}
} // namespace platform
