#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "host_program/report.h"

// The program's options: one table from which the command line is parsed and the
// option part of the help is written.
namespace host_program {

struct options {
    std::string library;
    std::optional<std::filesystem::path> state;
    bool no_state = false;
    std::optional<std::string> script;
    bool interactive = false;
    bool recursive = false;
    const output_format* format = &output_formats().front();
    std::vector<std::string> inputs;
};

// What an option does once it was found.
enum class option_action {
    go_on,  // the option was taken; the program goes on
    version,
    help,
};

struct option_spec {
    std::string_view short_name;  // "-r", or empty
    std::string_view long_name;   // "--recursive"
    std::string_view value;       // what its value is called in the help; empty when it takes none
    std::string_view help;        // lines after the first are indented under the first
    // Takes the value (empty for an option without one); answers why it is refused, or
    // nothing.
    std::optional<std::string> (*take)(options& chosen, const std::string& value);
    option_action action;
};

std::span<const option_spec> option_table();

// The option lines of the help.
std::string options_help();

// What the command line asks for: the options and inputs, an action that ends the
// program at once (version, help), or why it is refused.
struct parsed_command_line {
    options chosen;
    option_action action = option_action::go_on;
    std::optional<std::string> refusal;
};
parsed_command_line parse_command_line(const std::vector<std::string>& arguments, std::string default_library);

}  // namespace host_program
