#include "MainWindow.h"

#include "Colors.h"
#include "ContentView.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QScreen>

#include <algorithm>

namespace {
constexpr QSize kInitialSize(1200, 800);
}

MainWindow::MainWindow(AppState* state, QWidget* parent) : QMainWindow(parent)
{
    m_contentView = new ContentView(state, this);
    setUp(m_contentView);
}

MainWindow::MainWindow(QWidget* content, QWidget* parent) : QMainWindow(parent)
{
    setUp(content);
}

void MainWindow::setUp(QWidget* content)
{
    setWindowTitle(QStringLiteral("Redadoro"));
    setAccessibleName(QStringLiteral("Redadoro"));
    setMinimumSize(kMinimumWidth, kMinimumHeight);
    fitToScreen();
    QPalette background = palette();
    background.setColor(QPalette::Window, ui::colors::windowBackground());
    setPalette(background);
    setCentralWidget(content);

    m_quitAction = new QAction(QStringLiteral("Ukončit Redadoro"), this);
    m_quitAction->setShortcut(QKeySequence::Quit);
    m_quitAction->setShortcutContext(Qt::ApplicationShortcut);
    // Quitting ends the event loop; the quit hook then saves and encrypts the database.
    connect(m_quitAction, &QAction::triggered, qApp, &QCoreApplication::quit, Qt::QueuedConnection);
    addAction(m_quitAction);
}

void MainWindow::fitToScreen()
{
    // The window opens where the pointer is, as desktops place a new window; the primary screen
    // otherwise (no pointer, or none reported).
    QScreen* target = QGuiApplication::screenAt(QCursor::pos());
    if (!target)
        target = screen();
    if (!target)
        return;
    if (target != screen())
        setScreen(target);
    const QRect area = target->availableGeometry();
    // A small screen gets the window at the size of its free area, but never below the least size
    // every screen is laid out for.
    const QSize size = kInitialSize.boundedTo(area.size()).expandedTo(minimumSize());
    resize(size);
    if (!area.contains(QRect(pos(), size)))
        move(area.left() + std::max(0, (area.width() - size.width()) / 2),
             area.top() + std::max(0, (area.height() - size.height()) / 2));
}
