#pragma once

#include <cstddef>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "host_program/component_session.h"
#include "host_program/diagnostics.h"
#include "host_program/player.h"
#include "host_program/report.h"

namespace host_program {

// What a command works on.
struct command_context {
    component_session& component;
    player& players;
    report& out;
    diagnostics& said;
};

// One command of the session: the single description from which lines are parsed and
// the help and the README's table are written.
struct command_spec {
    std::string_view name;
    std::string_view arguments;  // as the usage shows them
    std::string_view summary;    // what the host does, and the notifications it raises
    size_t least;                // arguments at the least
    size_t most;                 // and at the most
    // Whether the last argument is a name, which may hold spaces when quoted.
    bool ends_in_name;
    void (*run)(command_context& context, const std::vector<std::string>& arguments);
};

inline constexpr size_t any_number = static_cast<size_t>(-1);

// Every command, in the order the help shows them.
std::span<const command_spec> command_table();

// "name arguments", as a usage line shows a command.
std::string usage_of(const command_spec& spec);

// One line a command, for --help and the help command.
std::string commands_help();

// The command of that name, none when there is none.
const command_spec* find_command(std::string_view name);

// Runs command lines one at a time, each followed by the tasks the component queued,
// the names that changed, and the state file kept if the configuration changed.
class command_line {
public:
    explicit command_line(command_context context) : m_context(context) {}

    // Runs one line; false when it asked to end the session. A failure is printed on
    // the error stream and the session goes on. echoed shows the line as a script's.
    bool run(std::string_view line, bool echoed);

private:
    void execute(const std::vector<std::string>& words);
    void settle(const player::name_snapshot& before);

    command_context m_context;
};

}  // namespace host_program
