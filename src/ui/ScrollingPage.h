#pragma once
// Kit: the page of a screen that is one vertically scrolling column (synchronization, settings): a
// frameless, transparent scroll area filling the screen, whose column grows with its content and
// never scrolls sideways. The screen adds its title, cards and blocks to the returned layout.

#include <qnamespace.h>

class QScrollArea;
class QString;
class QVBoxLayout;
class QWidget;

namespace ui {
struct ScrollingPage
{
    QScrollArea* area = nullptr;
    QVBoxLayout* column = nullptr;
};

// Fills screen (which must have no layout yet) with the scroll area; the column has no margins and
// no spacing of its own. The area, a Tab stop for scrolling by keys, is named by the screen's name.
ScrollingPage makeScrollingPage(QWidget* screen);

// The same page filled with the window's background colour (dashboard, reports); its scroll area is
// named for screen readers by accessibleName, and scrolls sideways only where horizontal allows it.
ScrollingPage makeFilledScrollingPage(QWidget* screen, const QString& accessibleName,
                                      Qt::ScrollBarPolicy horizontal);
} // namespace ui
