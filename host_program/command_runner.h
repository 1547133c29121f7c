#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "host_program/commands.h"

namespace host_program {

// Runs command lines one at a time, each followed by the tasks the component queued,
// the names that changed, and the state file kept if the configuration changed.
class command_runner {
public:
    explicit command_runner(command_context context) : m_context(context) {}

    // Runs one line; false when it asked to end the session. A failure is said and the
    // session goes on. echoed shows the line as a script's.
    bool run(std::string_view line, bool echoed);

private:
    void execute(const command_spec& spec, const std::vector<std::string>& words);
    void settle(const player::name_snapshot& before);

    command_context m_context;
};

}  // namespace host_program
