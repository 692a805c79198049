#pragma once
// Kit: padding around a widget, as the screens' layouts describe it. A QLabel's own contents margins are
// not usable for this: QFrame resets them whenever the style re-measures its frame.

#include <QMargins>

class QWidget;

namespace ui {
// A plain container that lays out child with the margins around it; the container takes the child.
QWidget* padded(QWidget* child, const QMargins& margins, QWidget* parent = nullptr);
} // namespace ui
