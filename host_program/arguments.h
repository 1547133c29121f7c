#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

#include "host_program/commands.h"
#include "host_program/player.h"

// What a command's words name: a playlist, a position in it, a length, an item.
namespace host_program {

// A command that cannot be carried out as given; what() says why.
class command_error : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

[[noreturn]] void refuse_command(const std::string& message);

// A playlist named by its index, its name, or its name without the summary. A name
// that more than one playlist has must be given as an index.
uint32_t playlist_named(const command_context& c, const std::string& word);

// A position in the playlist, which must hold it.
uint32_t position_in(const command_context& c, uint32_t playlist, const std::string& word);

// A finite number of seconds; word is what the message shows.
double seconds_in(const std::string& word, const std::string& text);

// An item as a command gives it: SECONDS, TITLE=SECONDS or an audio file, measured.
// A file that cannot be measured is still an item, with no length, and said so.
player::new_item item_from(command_context& c, const std::string& word);

}  // namespace host_program
