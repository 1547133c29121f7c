// The README's tables are the program's own: exit statuses, options, commands.
#include <gtest/gtest.h>

#include <string>

#include "host_program/commands.h"
#include "host_program/exit_status.h"
#include "host_program/options.h"
#include "tests/host_program/fixtures.h"

namespace {

using namespace fixtures;

const std::string readme = read_file(fs::path(TALLYMERE_SOURCE_DIR) / "README.md");

// The README's table of exit statuses is the program's, row for row.
TEST(ExitStatus, TheReadmeShowsTheStatusTable) {
    std::string expected = "| exit status | meaning |\n|---|---|\n";
    for (const host_program::exit_status_meaning& m : host_program::exit_status_meanings()) {
        expected += "| " + std::string(m.status) + " | " + std::string(m.meaning) + " |\n";
    }
    EXPECT_NE(readme.find(expected), std::string::npos)
        << "the README should hold:\n"
        << expected;
}

// Every option of the table has its row in the README's table of options.
TEST(Options, TheReadmeShowsEveryOption) {
    for (const host_program::option_spec& spec : host_program::option_table()) {
        const std::string row = "| `" + (spec.short_name.empty() ? "" : std::string(spec.short_name) + "`, `") +
                                std::string(spec.long_name);
        const bool listed = readme.find(row) != std::string::npos ||
                            readme.find(", `" + std::string(spec.long_name)) != std::string::npos;
        EXPECT_TRUE(listed) << spec.long_name;
    }
}

// The README's table of commands is the command table, row for row.
TEST(Commands, TheReadmeShowsTheCommandTable) {
    std::string expected = "| command | what the host does, and the notifications it raises |\n|---|---|\n";
    for (const host_program::command_spec& spec : host_program::command_table()) {
        expected += "| `" + host_program::usage_of(spec) + "` | " + std::string(spec.summary) + " |\n";
    }
    EXPECT_NE(readme.find(expected), std::string::npos)
        << "the README should hold:\n"
        << expected;
}

}  // namespace
