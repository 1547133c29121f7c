#pragma once

// A request to end the session, made by SIGINT or SIGTERM. The prompt, the playlist
// readers and the measuring of items look at it, so that the program ends within a
// moment wherever it is, and then ends as quit does.
namespace host_program {

// From now on SIGINT and SIGTERM request the end. They interrupt a read (no restart),
// so that a waiting prompt gives way at once.
void stop_on_signals();

bool stop_requested() noexcept;

// The signal that requested the end; 0 while none has.
int stop_signal() noexcept;

}  // namespace host_program
