#include "stopsignals.h"

#include <atomic>
#include <csignal>
#include <cstdlib>

#include <signal.h>

namespace qorcs {

namespace {

std::atomic<vbs::Engine *> interruptedEngine{nullptr};
volatile std::sig_atomic_t receivedSignal = 0;

extern "C" void onStopSignal(int signal)
{
    receivedSignal = signal;
    // Setting the engine's interruption flag is one lock-free atomic store.
    if (vbs::Engine *engine = interruptedEngine.load())
        engine->interrupt();
}

} // namespace

void interruptOnStopSignals(vbs::Engine &engine)
{
    interruptedEngine.store(&engine);
    struct sigaction action {};
    action.sa_handler = onStopSignal;
    sigemptyset(&action.sa_mask);
    // One shot; and no restart, so that a script waiting for a line of input
    // gets the end of input and reaches the interruption.
    action.sa_flags = SA_RESETHAND;
    for (int signal : {SIGINT, SIGTERM}) {
        // A signal ignored on entry (a background job, nohup) stays ignored.
        struct sigaction inherited {};
        sigaction(signal, nullptr, &inherited);
        if (inherited.sa_handler != SIG_IGN)
            sigaction(signal, &action, nullptr);
    }
}

int stopSignal()
{
    return receivedSignal;
}

void endBySignal(int signal)
{
    std::signal(signal, SIG_DFL);
    std::raise(signal);
    std::_Exit(128 + signal);
}

} // namespace qorcs
