/*
 * Builds a scroll area filling screen and a page widget with a margin-free column, and returns
 * both. makeScrollingPage() lets the screen's background show through; makeFilledScrollingPage()
 * paints page and viewport with the window background instead.
 */
#include "ScrollingPage.h"

#include "Accessibility.h"
#include "Colors.h"

#include <QFrame>
#include <QScrollArea>
#include <QVBoxLayout>

namespace ui {
ScrollingPage makeScrollingPage(QWidget* screen)
{
    auto* outer = new QVBoxLayout(screen);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* area = new QScrollArea(screen);
    area->setFrameShape(QFrame::NoFrame);
    // A resizable widget follows the viewport's width, so with the horizontal bar off the column
    // never scrolls sideways.
    area->setWidgetResizable(true);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    // With the stylesheet, this keeps the viewport from painting over the screen's background.
    area->viewport()->setAutoFillBackground(false);
    nameScrollStop(area, screen->accessibleName());
    auto* page = new QWidget;
    page->setAutoFillBackground(false);
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // The area takes the page, which was made without a parent.
    area->setWidget(page);
    outer->addWidget(area);
    return {area, column};
}

ScrollingPage makeFilledScrollingPage(QWidget* screen, const QString& accessibleName,
                                      Qt::ScrollBarPolicy horizontal)
{
    auto* outer = new QVBoxLayout(screen);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    auto* area = new QScrollArea(screen);
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    area->setHorizontalScrollBarPolicy(horizontal);
    nameScrollStop(area, accessibleName);
    outer->addWidget(area);

    auto* page = new QWidget;
    page->setAutoFillBackground(true);
    QPalette background = page->palette();
    background.setColor(QPalette::Window, colors::windowBackground());
    page->setPalette(background);
    // The viewport shares the colour, so the space below a short page matches it.
    area->viewport()->setPalette(background);
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    area->setWidget(page);
    return {area, column};
}
} // namespace ui
