#pragma once

#include <cstddef>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "host_program/diagnostics.h"
#include "host_program/player.h"
#include "host_program/report.h"
#include "host_program/running_component.h"

namespace host_program {

// What a command works on.
struct command_context {
    running_component& component;
    player& players;
    report& out;
    diagnostics& said;
};

// What one argument of a command names: what the usage calls it, what completes it,
// and whether it may hold spaces (quoted).
enum class argument_kind {
    playlist,      // PLAYLIST: an index or a name; completed with the playlists' names
    position,      // POSITION: a position in the playlist, from 0
    seconds,       // SECONDS
    item,          // ITEM: SECONDS, TITLE=SECONDS or an audio file
    name,          // NAME: a new name
    menu_command,  // COMMAND: one of the component's menu commands; completed with them
    command,       // COMMAND: one of the session's commands; completed with them
};

struct argument_spec {
    argument_kind kind;
    bool optional = false;  // may be left out (the last one only)
    bool repeated = false;  // one or more (the last one only)
};

// One command of the session: the single description from which lines are parsed,
// usage errors, the help, completion and the README's table are made.
struct command_spec {
    std::string_view name;
    std::initializer_list<std::string_view> aliases;
    std::initializer_list<argument_spec> arguments;
    std::string_view summary;  // what the host does, and the notifications it raises
    void (*run)(command_context& context, const std::vector<std::string>& arguments);
    // Whether the command ends the session (the runner's own business; run does nothing).
    bool ends_session = false;
};

// Every command, in the order the help shows them.
std::span<const command_spec> command_table();

// The command of that name or alias, none when there is none.
const command_spec* find_command(std::string_view name);

// "name ARGUMENT...", as a usage line shows a command.
std::string usage_of(const command_spec& spec);

// How many arguments the command takes at the least and at the most.
size_t least_arguments(const command_spec& spec);
size_t most_arguments(const command_spec& spec);
inline constexpr size_t any_number = static_cast<size_t>(-1);

// Whether the last argument is a name, which may hold spaces when quoted.
bool ends_in_name(const command_spec& spec);

// The kind of the argument at index (from 0), none past the last.
const argument_spec* argument_at(const command_spec& spec, size_t index);

// One line a command, for --help and the help command.
std::string commands_help();

}  // namespace host_program
