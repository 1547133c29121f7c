#pragma once

#include <ostream>
#include <string_view>

#include "host_program/exit_status.h"

// The one door for what the program says on standard error. Each call prints one
// message, which names the input it is about, and raises the part of the outcome that
// the message stands for in the same call, so that the exit status always agrees with
// what was said.
namespace host_program {

class diagnostics {
public:
    explicit diagnostics(std::ostream& err) : m_err(err) {}

    // An input read only in part, or read differently than it says: "warning: ...";
    // an input problem.
    void warning(std::string_view message);
    // An input read whole, but by a guess (of its encoding, say): "warning: ..."; no
    // problem.
    void read_by_guess(std::string_view message);
    // An input left out: "skipped: ..."; an input problem.
    void skipped(std::string_view message);
    // An item or more without a length: the heading and one line an item; an input
    // problem.
    void unmeasured(std::string_view heading, std::string_view lines);
    // A command, or the component during one, failed: "error: ..."; a command problem.
    void error(std::string_view message);
    // The state file cannot be read, written or kept: "error: ..."; a state problem.
    void state_problem(std::string_view message);
    // Standard output cannot be written: "error: ..."; an output problem.
    void output_problem(std::string_view message);
    // The state file was replaced or set aside, and the session goes on: the message; no
    // problem.
    void state_note(std::string_view message);
    // Worth knowing and no problem: "note: ...".
    void note(std::string_view message);
    // About the program as a whole, before or instead of a session: "tallymere-host: ...".
    // The caller decides what it means for the status.
    void program(std::string_view message);

    int status() const noexcept { return m_outcome.status(); }

    // The stream itself, for what is not a diagnostic: progress on a terminal.
    std::ostream& stream() noexcept { return m_err; }

private:
    void say(std::string_view prefix, std::string_view message);

    std::ostream& m_err;
    outcome m_outcome;
};

}  // namespace host_program
