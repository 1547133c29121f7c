#pragma once

#include <filesystem>
#include <functional>
#include <istream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace host_program {

// Where interactive commands come from.
class line_reader {
public:
    virtual ~line_reader() = default;
    // The next line; none at the end of the input, or when a signal broke the wait.
    virtual std::optional<std::string> read_line() = 0;
};

// Lines of a stream as they come: no prompt, no editing (standard input off a terminal).
std::unique_ptr<line_reader> stream_lines(std::istream& in);

// What completes the word at the end of the line typed so far.
using completer = std::function<std::vector<std::string>(std::string_view line_before)>;

// A prompt on the terminal with line editing, completion, and a history kept in
// history_file (none: for this session only). Ctrl-D on an empty line ends the input
// on a fresh line. From its making to its end the terminal takes keys as typed, so that
// keys typed before a prompt are kept for it; make it before any long work.
std::unique_ptr<line_reader> terminal_lines(completer complete, std::optional<std::filesystem::path> history_file);

}  // namespace host_program
