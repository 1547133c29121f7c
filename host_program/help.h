#pragma once

#include <string>

#include "host_program/commands.h"

namespace host_program {

// What --help and the help command print: usage, options, commands, exit statuses.
std::string program_help();

// The exit statuses, as the help ends.
std::string exit_status_help();

// One command's usage and what it does.
std::string command_help(const command_spec& spec);

}  // namespace host_program
