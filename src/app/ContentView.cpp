#include "ContentView.h"

#include "AppStateLookup.h"
#include "Colors.h"
#include "MainContentView.h"
#include "SidebarView.h"

#include <QHBoxLayout>
#include <QPainter>

ContentView::ContentView(AppState* state, QWidget* parent) : QWidget(parent), m_state(state)
{
    // Provided before the children exist, so each finds it while it is being built.
    platform::provideAppState(this, state);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    m_sidebar = new SidebarView(this);
    m_mainContent = new MainContentView(this);
    row->addWidget(m_sidebar);
    row->addWidget(m_mainContent, 1);
}

void ContentView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), ui::colors::windowBackground());
}
