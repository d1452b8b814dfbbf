#pragma once

// Ctrl-C and `kill` while a script runs: the first SIGINT or SIGTERM interrupts
// the script instead of killing the process at once, so that what it printed
// (still in the output buffer) goes out whole before the process ends; a second
// one kills as usual, for a script stuck where the engine cannot see the
// interruption.

#include "script/engine.h"

namespace qorcs {

// Routes SIGINT and SIGTERM to engine.interrupt() until stopSignal() is set.
void interruptOnStopSignals(vbs::Engine &engine);

// The signal that interrupted the script, or 0.
int stopSignal();

// Ends the process the way the signal would have: the shell then sees the
// usual status (130 for Ctrl-C) and a pipeline stops as it expects.
[[noreturn]] void endBySignal(int signal);

} // namespace qorcs
