/*
 * Writes each diagnostic as one prefixed line on the error stream and, in the same call, raises
 * the matching part of the outcome that decides the exit status. The meanings table pairs each
 * exit status with what it stands for, in the order it is shown.
 */
#include "host_program/diagnostics.h"

namespace host_program {

namespace {

constexpr exit_status_meaning meanings[] = {
    {"0", "all well"},
    {"1", "the library was refused"},
    {"2", "bad options"},
    {"3", "some input was skipped or could not be measured"},
    {"4", "a command failed"},
    {"5", "the state file could not be read or written"},
    {"6", "standard output could not be written"},
    {"128+N", "ended by signal N (after ending as quit does)"},
};

}  // namespace

std::span<const exit_status_meaning> exit_status_meanings() { return meanings; }

void diagnostics::say(std::string_view prefix, std::string_view message) { m_err << prefix << message << "\n"; }

void diagnostics::warning(std::string_view message) {
    say("warning: ", message);
    m_outcome.input_problem();
}

// Uses the same prefix as warning but raises nothing, so the exit status is unchanged.
void diagnostics::read_by_guess(std::string_view message) { say("warning: ", message); }

void diagnostics::skipped(std::string_view message) {
    say("skipped: ", message);
    m_outcome.input_problem();
}

void diagnostics::unmeasured(std::string_view heading, std::string_view lines) {
    // The lines are written as given, with no newline added, so they must carry their own line
    // ends.
    m_err << heading << "\n" << lines;
    m_outcome.input_problem();
}

void diagnostics::error(std::string_view message) {
    say("error: ", message);
    m_outcome.command_problem();
}

void diagnostics::state_problem(std::string_view message) {
    say("error: ", message);
    m_outcome.state_problem();
}

void diagnostics::output_problem(std::string_view message) {
    say("error: ", message);
    m_outcome.output_problem();
}

void diagnostics::state_note(std::string_view message) { say("", message); }

void diagnostics::note(std::string_view message) { say("note: ", message); }

void diagnostics::program(std::string_view message) { say("tallymere-host: ", message); }

}  // namespace host_program
