#pragma once
// The whole life of the program, from the command line to the exit code.
#include <functional>

// Starts the application object and the windows, runs the event loop and shuts everything
// down; returns the exit code. `started`, when given, runs once the main window is shown
// (a test drives the program through it and ends it with QCoreApplication::quit).
int RunPakvue(int argc, char** argv, const std::function<void()>& started = {});
