#pragma once
// The screen of a section whose own screen is not part of the application yet: its title on an empty
// screen.

#include "Screen.h"

class PlaceholderView : public platform::Screen
{
    Q_OBJECT

public:
    explicit PlaceholderView(const QString& title, QWidget* parent = nullptr);
};
