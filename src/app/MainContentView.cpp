#include "MainContentView.h"

#include "ActiveFirmaCheck.h"
#include "AppStateLookup.h"
#include "Colors.h"
#include "DatabaseNotifier.h"
#include "DatabaseRepository.h"
#include "ScreenFactory.h"

#include <QPainter>
#include <QVBoxLayout>

MainContentView::MainContentView(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    connectState();
    // Queued: the replacement happens inside a screen's own action, which must finish first.
    connect(&DatabaseNotifier::instance(), &DatabaseNotifier::databaseReplaced, this,
            &MainContentView::reloadAfterReplacement, Qt::QueuedConnection);
}

void MainContentView::reloadAfterReplacement()
{
    if (!m_state)
        return;
    DatabaseRepository repository;
    ActiveFirmaCheck::selectExistingFirma(*m_state, repository);
    // The synchronization screen shows no data from the database, and its result alert may still be
    // open over it.
    if (!m_screen || m_view == AppState::AppView::sync)
        return;
    QWidget* old = m_screen;
    m_screen = createScreen(m_view);
    delete layout()->replaceWidget(old, m_screen);
    delete old;
    if (isVisible())
        m_screen->show();
}

void MainContentView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    connectState();
}

void MainContentView::connectState()
{
    AppState* state = platform::findAppState(this);
    if (!state || state == m_state)
        return;
    if (m_state)
        disconnect(m_state, nullptr, this, nullptr);
    m_state = state;
    connect(m_state, &AppState::selectedViewChanged, this, &MainContentView::showSection);
    if (!m_screen) {
        m_view = m_state->selectedView();
        m_screen = createScreen(m_view);
        layout()->addWidget(m_screen);
    } else {
        showSection(m_state->selectedView());
    }
}

void MainContentView::showSection(AppState::AppView view)
{
    // The same section again is a redraw: the screen keeps its state and its data.
    if (m_screen && view == m_view)
        return;
    m_view = view;
    QWidget* old = m_screen;
    m_screen = createScreen(view);
    if (old) {
        // replaceWidget hands back the layout item that held the old screen; it is ours to delete.
        delete layout()->replaceWidget(old, m_screen);
        delete old;
    } else {
        layout()->addWidget(m_screen);
    }
    // A screen added to a shown parent is not shown by Qt itself.
    if (isVisible())
        m_screen->show();
}

void MainContentView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), ui::colors::windowBackground());
}
