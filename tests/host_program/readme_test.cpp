// The README's tables are the program's own: exit statuses, options, commands.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "host_program/commands.h"
#include "host_program/exit_status.h"
#include "host_program/options.h"
#include "host_program/text.h"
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
    EXPECT_NE(readme.find(expected), std::string::npos) << "the README should hold:\n" << expected;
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
    EXPECT_NE(readme.find(expected), std::string::npos) << "the README should hold:\n" << expected;
}

// The main job, run as the README writes it (with this build's program and library,
// from the source tree), prints exactly what the README shows and ends with 0.
TEST(MainJob, PrintsWhatTheReadmeShowsAndEndsWell) {
    const std::string program = "build/release/tallymere-host ";
    const size_t command = readme.find(program);
    ASSERT_NE(command, std::string::npos);
    const size_t line_end = readme.find('\n', command);
    const std::vector<std::string> words =
        host_program::split_words(readme.substr(command + program.size(), line_end - command - program.size()));
    const std::string opening = "The main job prints this, and ends with status 0:\n\n```\n";
    const size_t shown = readme.find(opening);
    ASSERT_NE(shown, std::string::npos);
    const size_t from = shown + opening.size();
    const std::string expected = readme.substr(from, readme.find("```", from) - from);

    int output[2];
    ASSERT_EQ(pipe(output), 0);
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(output[1], STDOUT_FILENO);
        close(output[0]);
        if (chdir(TALLYMERE_SOURCE_DIR) != 0) _exit(126);
        become_program(words);
    }
    close(output[1]);
    std::string out;
    char block[4096];
    for (ssize_t n; (n = read(output[0], block, sizeof block)) > 0;) out.append(block, static_cast<size_t>(n));
    close(output[0]);
    const std::optional<int> status = wait_for_exit(pid);
    EXPECT_EQ(out, expected);
    ASSERT_TRUE(status.has_value());
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << *status;
}

}  // namespace
