/*
 * A screen of only its title, kept at the top by a stretch and also used as its accessible name.
 */
#include "PlaceholderView.h"

#include "ScreenTitle.h"

#include <QVBoxLayout>

PlaceholderView::PlaceholderView(const QString& title, QWidget* parent) : platform::Screen(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(new ui::ScreenTitle(title, this));
    layout->addStretch(1);
    setAccessibleName(title);
}
