/*
 * Wraps child in a fresh QVBoxLayout container with the given margins and zero spacing, and
 * returns the container.
 */
#include "Padded.h"

#include <QVBoxLayout>
#include <QWidget>

namespace ui {
QWidget* padded(QWidget* child, const QMargins& margins, QWidget* parent)
{
    auto* box = new QWidget(parent);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(margins);
    layout->setSpacing(0);
    layout->addWidget(child);
    return box;
}
} // namespace ui
