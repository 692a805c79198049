#include "MainWindow.h"

#include "Colors.h"
#include "ContentView.h"

#include <QAction>
#include <QApplication>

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
    resize(kInitialSize);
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
