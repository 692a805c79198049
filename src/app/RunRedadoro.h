#pragma once
// The whole run of the application as the process entry starts it: the application object, the light
// look, the database, the window and the event loop. The start-up benchmark runs exactly the same.

#include <functional>

class Application;

// Returns the exit status. started, when given, runs once the window is shown and before the event
// loop starts.
int runRedadoro(int& argc, char** argv, const std::function<void(Application&)>& started = {});
