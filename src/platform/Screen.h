#pragma once
// The base of every screen of the screen switch. It finds the AppState among its ancestors and calls
// cameOnScreen() each time it is shown (not when the window is merely restored), which is where a
// screen loads its data for the active company. Only screens include this header.

#include <QWidget>

class AppState;

namespace platform {
class Screen : public QWidget
{
    Q_OBJECT

public:
    explicit Screen(QWidget* parent = nullptr);

    // The state of the nearest provider; nullptr only for a screen that is not hosted under one.
    AppState* appState() const;

protected:
    // Called each time the screen comes on screen, after it has been laid out and before it is painted.
    virtual void cameOnScreen() {}
    void showEvent(QShowEvent* event) override;
};
} // namespace platform
