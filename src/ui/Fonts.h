#pragma once
// Kit: the system font at a size given in points of the screen design. Those points are device-independent
// pixels, so the size is set in pixels: a point size would grow by the desktop's 96/72 DPI factor.

#include <QFont>

namespace ui {
// The rounded design of the titles has no Linux counterpart; they use the same face.
QFont font(qreal size, QFont::Weight weight = QFont::Normal);
} // namespace ui
