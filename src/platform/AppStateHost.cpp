#include "AppStateHost.h"

#include "AppState.h"
#include "AppStateLookup.h"

#include <QVBoxLayout>

namespace platform {
AppStateHost::AppStateHost(QWidget* parent) : AppStateHost(nullptr, parent) {}

AppStateHost::AppStateHost(AppState* state, QWidget* parent)
    : QWidget(parent), m_state(state ? state : new AppState(this))
{
    provideAppState(this, m_state);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
}

AppStateHost::~AppStateHost()
{
    // The content goes first, while the state it may still read exists.
    delete m_content;
}

void AppStateHost::setContent(QWidget* content)
{
    delete m_content;
    m_content = content;
    if (content)
        layout()->addWidget(content);
}
} // namespace platform
