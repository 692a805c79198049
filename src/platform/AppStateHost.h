#pragma once
// A plain provider of AppState for tests and tools: it owns a state (or shares one it is given) and
// shows one widget, usually a screen, filling it.

#include <QWidget>

class AppState;

namespace platform {
class AppStateHost : public QWidget
{
    Q_OBJECT

public:
    // A host with a state of its own.
    explicit AppStateHost(QWidget* parent = nullptr);
    // A host that provides the given state, which must outlive it.
    explicit AppStateHost(AppState* state, QWidget* parent = nullptr);
    ~AppStateHost() override;

    AppState* appState() const { return m_state; }
    // Shows content filling the host; the host takes ownership and deletes the earlier content.
    void setContent(QWidget* content);
    QWidget* content() const { return m_content; }

private:
    AppState* m_state = nullptr;
    QWidget* m_content = nullptr;
};
} // namespace platform
