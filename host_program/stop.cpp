/*
 * SIGINT and SIGTERM get a handler that only stores the signal's number, which the two query
 * functions read. A later signal overwrites the earlier number.
 */
#include "host_program/stop.h"

#include <signal.h>

#include <csignal>

namespace host_program {

namespace {

volatile std::sig_atomic_t g_signal = 0;

extern "C" void note_signal(int number) { g_signal = number; }

}  // namespace

void stop_on_signals() {
    struct sigaction action {};
    action.sa_handler = note_signal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

bool stop_requested() noexcept { return g_signal != 0; }

int stop_signal() noexcept { return g_signal; }

}  // namespace host_program
