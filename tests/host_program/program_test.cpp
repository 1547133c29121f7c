// The program itself, started as a user starts it: its exit statuses, what it says
// about folders, links and missing paths, where it keeps its state, and how it ends
// on a signal.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "tests/cases/stored_switch.h"

namespace {

namespace fs = std::filesystem;

struct finished_run {
    int status;  // the exit status, or -1 when the program did not exit
    std::string out;
    std::string err;
};

std::string read_file(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class Program : public ::testing::Test {
protected:
    Program() {
        std::string pattern = (fs::temp_directory_path() / "tallymere-test-XXXXXX").string();
        folder = mkdtemp(pattern.data());
    }
    ~Program() override {
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }

    // Runs the program in folder with arguments, the environment changed by env
    // ("NAME=value" sets, "NAME" unsets), input on its standard input. While it runs,
    // meanwhile (if any) gets its process id; standard input closes afterwards.
    finished_run run(const std::vector<std::string>& arguments, const std::vector<std::string>& env = {},
                     const std::string& input = "", const std::function<void(pid_t)>& meanwhile = {}) {
        const fs::path out = folder / ".out", err = folder / ".err";
        int to_child[2];
        if (pipe(to_child) != 0) return {-1, "", "no pipe"};
        const pid_t pid = fork();
        if (pid == 0) {
            dup2(to_child[0], STDIN_FILENO);
            close(to_child[0]);
            close(to_child[1]);
            const int out_fd = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            const int err_fd = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            dup2(out_fd, STDOUT_FILENO);
            dup2(err_fd, STDERR_FILENO);
            for (const std::string& change : env) {
                const auto equals = change.find('=');
                if (equals == std::string::npos) {
                    unsetenv(change.c_str());
                } else {
                    setenv(change.substr(0, equals).c_str(), change.substr(equals + 1).c_str(), 1);
                }
            }
            if (chdir(folder.c_str()) != 0) _exit(126);
            std::vector<std::string> words = {TALLYMERE_HOST_PROGRAM, "--library", TALLYMERE_LIBRARY};
            words.insert(words.end(), arguments.begin(), arguments.end());
            std::vector<char*> argv;
            for (std::string& word : words) argv.push_back(word.data());
            argv.push_back(nullptr);
            execv(argv[0], argv.data());
            _exit(127);
        }
        close(to_child[0]);
        if (!input.empty() && write(to_child[1], input.data(), input.size()) < 0) ADD_FAILURE() << "no input";
        if (meanwhile) meanwhile(pid);
        close(to_child[1]);
        int status = 0;
        waitpid(pid, &status, 0);
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, read_file(out), read_file(err)};
    }

    void write_file(const fs::path& path, const std::string& bytes) {
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
    }

    fs::path folder;
};

// Waits until the file exists, for at most ten seconds.
bool appears(const fs::path& path) {
    for (int i = 0; i < 1000; ++i) {
        if (fs::exists(path)) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

std::string stored(uint8_t value) {
    const auto bytes = cases::stored_switch(value);
    return std::string(bytes.begin(), bytes.end());
}

TEST_F(Program, ExitStatusSaysWhatWentWrong) {
    write_file(folder / "lists" / "Rock.m3u", "#EXTINF:60,a\na.mp3\n");
    write_file(folder / "lists" / "Odd.m3u", "#EXTINF:abc,a\na.mp3\n");
    fs::create_directories(folder / "state-folder");
    struct row {
        const char* name;
        std::vector<std::string> arguments;
        int status;
    };
    const row rows[] = {
        {"all well", {"--no-state", "lists/Rock.m3u", "--run", "list"}, 0},
        {"a bad option", {"--frobnicate"}, 2},
        {"an option without its value", {"--run"}, 2},
        {"a missing playlist file", {"--no-state", "lists/Rock.m3u", "lists/None.m3u"}, 3},
        {"a bad line", {"--no-state", "lists/Odd.m3u"}, 3},
        {"a failed command", {"--no-state", "lists/Rock.m3u", "--run", "remove Rock 7"}, 4},
        {"a state file that cannot be read", {"--state", "state-folder", "lists/Rock.m3u"}, 5},
    };
    for (const row& r : rows) EXPECT_EQ(run(r.arguments).status, r.status) << r.name;
    const finished_run refused = run({"--library", "/nonexistent/foo_tallymere.so", "--no-state"});
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.err.find("cannot load /nonexistent/foo_tallymere.so"), std::string::npos) << refused.err;
}

TEST_F(Program, FoldersWithBadLinksAndMissingPathsLoseOnlyThoseEntries) {
    write_file(folder / "lists" / "Rock.m3u", "#EXTINF:60,a\na.mp3\n");
    fs::create_symlink("loop.m3u", folder / "lists" / "loop.m3u");
    fs::create_symlink("nowhere.m3u", folder / "lists" / "dangling.m3u");
    fs::create_directories(folder / "lists" / "folder.pls");
    fs::create_symlink("self", folder / "self");
    const finished_run done = run({"--no-state", "lists", "missing", "self"});
    EXPECT_EQ(done.status, 3);
    EXPECT_NE(done.out.find("  0  Rock [1 / 1:00]  (1 item, 1:00)"), std::string::npos) << done.out;
    const std::string expected[] = {
        "skipped: lists/dangling.m3u: is a link to nothing\n",          "note: lists: 1 sub-folder left out; -r reads them\n",
        "skipped: lists/loop.m3u: Too many levels of symbolic links\n", "skipped: missing: does not exist\n",
        "skipped: self: Too many levels of symbolic links\n",
    };
    for (const std::string& line : expected) EXPECT_NE(done.err.find(line), std::string::npos) << done.err;
}

TEST_F(Program, StateGoesWhereTheEnvironmentSaysOrNowhere) {
    const fs::path home = folder / "home";
    fs::create_directories(home);
    struct row {
        const char* name;
        std::vector<std::string> env;
        fs::path state;  // empty: none is kept
        const char* said;
    };
    const row rows[] = {
        {"an absolute XDG_CONFIG_HOME",
         {"XDG_CONFIG_HOME=" + (folder / "xdg").string(), "HOME"},
         folder / "xdg" / "tallymere" / "state.bin",
         ""},
        {"a relative XDG_CONFIG_HOME is ignored",
         {"XDG_CONFIG_HOME=relative", "HOME=" + home.string()},
         home / ".config" / "tallymere" / "state.bin",
         ""},
        {"no usable folder at all",
         {"XDG_CONFIG_HOME", "HOME"},
         "",
         "tallymere-host: neither XDG_CONFIG_HOME nor HOME names an absolute folder; no state file is kept\n"},
        {"a relative HOME",
         {"XDG_CONFIG_HOME", "HOME=."},
         "",
         "tallymere-host: neither XDG_CONFIG_HOME nor HOME names an absolute folder; no state file is kept\n"},
    };
    for (const row& r : rows) {
        const finished_run done = run({"--run", "menu 'Show total items'"}, r.env);
        EXPECT_EQ(done.status, 0) << r.name << ": " << done.err;
        EXPECT_EQ(done.err, r.said) << r.name;
        if (!r.state.empty()) {
            EXPECT_EQ(read_file(r.state), stored(0)) << r.name;
        }
        EXPECT_FALSE(fs::exists(folder / ".config")) << r.name << ": nothing under the working folder";
        EXPECT_FALSE(fs::exists(folder / "relative")) << r.name;
        fs::remove_all(folder / "xdg");
        fs::remove_all(home / ".config");
    }
}

TEST_F(Program, ASignalEndsTheSessionAsQuitDoesWithNothingLost) {
    struct row {
        int signal;
        int status;
    };
    for (const row r : {row{SIGINT, 130}, row{SIGTERM, 143}}) {
        const fs::path state = folder / "state.bin";
        fs::remove(state);
        const finished_run done =
            run({"--state", state.string(), "-"}, {}, "menu 'Show total items'\n", [&](pid_t pid) {
                if (appears(state)) kill(pid, r.signal);
            });
        EXPECT_EQ(done.status, r.status) << done.err;
        EXPECT_EQ(read_file(state), stored(0)) << "the change was kept when it was made";
    }
}

}  // namespace
