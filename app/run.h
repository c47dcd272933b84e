// The whole program behind main(): choose the renderer, register the
// platform plug-ins, read the settings, show the root window and run until
// it is closed or a termination signal arrives.
#pragma once

namespace tavlo::app {

// Runs Tavlo with the command line of main() and returns its exit status.
// Example: runTavlo(1, {"tavlo"}) -> 0 after the window is closed (or after
// SIGTERM, SIGINT or SIGHUP); 1 when the window cannot be loaded.
int runTavlo(int argc, char* argv[]);

}  // namespace tavlo::app
