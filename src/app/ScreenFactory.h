#pragma once
// The screen of each sidebar section, made with no arguments: a screen takes AppState from its
// ancestors and loads its own data when it comes on screen.

#include "AppState.h"

class QWidget;

QWidget* createScreen(AppState::AppView view);
