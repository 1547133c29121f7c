#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace host_program {

// What may complete the word being typed at the end of line_before: a command name
// as the first word, a playlist's name without its summary where a command takes a
// playlist, a menu command's name after menu, a command's name after help; a name
// with a space comes quoted.
std::vector<std::string> completions(std::string_view line_before, const std::vector<std::string>& playlists,
                                     const std::vector<std::string>& menu_commands);

}  // namespace host_program
