#pragma once

#include <span>
#include <string_view>

// What the program's exit status tells a script. When several things went wrong, the
// status names the most serious: the output before the state before a command before
// the input.
namespace host_program {

enum exit_status : int {
    all_well = 0,
    library_refused_status = 1,  // the library could not be run: nothing was done
    bad_usage = 2,               // the options were wrong: nothing was done
    input_problems = 3,          // some playlist, line or item was skipped or could not be measured
    command_failed = 4,          // a command, or the component during one, failed
    state_not_kept = 5,          // the state file could not be read or written
    output_lost = 6,             // standard output could not be written: what the run showed is lost
    // Ended by a signal: 128 + the signal's number, after the session ended as quit ends it.
};

// Each status with what it means, as the help and the README say it.
struct exit_status_meaning {
    std::string_view status;  // "0", or "128+N"
    std::string_view meaning;
};
std::span<const exit_status_meaning> exit_status_meanings();

// What went wrong in one run, for the exit status.
class outcome {
public:
    void input_problem() noexcept { m_input = true; }
    void command_problem() noexcept { m_command = true; }
    void state_problem() noexcept { m_state = true; }
    void output_problem() noexcept { m_output = true; }

    int status() const noexcept {
        if (m_output) return output_lost;
        if (m_state) return state_not_kept;
        if (m_command) return command_failed;
        if (m_input) return input_problems;
        return all_well;
    }

private:
    bool m_input = false;
    bool m_command = false;
    bool m_state = false;
    bool m_output = false;
};

}  // namespace host_program
