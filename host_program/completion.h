#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace host_program {

// What may complete the word being typed at the end of line_before: a command name
// as the first word, then what the command's argument at that place names (a
// playlist's name without its summary, a menu command's name, a command's name); a
// name with a space comes quoted.
std::vector<std::string> completions(std::string_view line_before, const std::vector<std::string>& playlists,
                                     const std::vector<std::string>& menu_commands);

}  // namespace host_program
