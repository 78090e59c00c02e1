#include "app/quit_signals.h"

#include <csignal>

namespace Karvo::App {
namespace {

volatile std::sig_atomic_t g_requested = 0;

extern "C" void OnQuitSignal(int /*signal*/) { g_requested = 1; }

} // namespace

void QuitSignals::Install() {
    struct sigaction action {};
    action.sa_handler = &OnQuitSignal;
    sigemptyset(&action.sa_mask);
    // The handler is one-shot: the next signal takes the default action and ends the process.
    action.sa_flags = SA_RESETHAND;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

bool QuitSignals::Requested() { return g_requested != 0; }

} // namespace Karvo::App
