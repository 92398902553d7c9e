#pragma once
// The run of the program: the command line, the back-ends, the first scene,
// the frame loop and the exit report. main() only calls Run.
namespace wl::app {

/// Runs windloft with the process's arguments; returns its exit code (0 done,
/// 1 a failure named on standard error, 2 a bad command line or script, 3 a
/// soak that the game cut short).
int Run(int argc, char** argv);

}  // namespace wl::app
