#pragma once

#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "tests/cases/stored_switch.h"

// What the host program's tests share: a scratch folder, files written and read whole,
// the state file's bytes, and a bounded wait for a child process.
namespace fixtures {

namespace fs = std::filesystem;

// A fresh folder for one test, removed afterwards.
class scratch_folder {
public:
    scratch_folder() {
        std::string pattern = (fs::temp_directory_path() / "tallymere-test-XXXXXX").string();
        m_path = mkdtemp(pattern.data());
    }
    scratch_folder(const scratch_folder&) = delete;
    scratch_folder& operator=(const scratch_folder&) = delete;
    ~scratch_folder() {
        std::error_code ignored;
        fs::remove_all(m_path, ignored);
    }
    const fs::path& path() const { return m_path; }

private:
    fs::path m_path;
};

// Writes the bytes to the file, making its folder first.
inline void write_file(const fs::path& path, const std::string& bytes) {
    std::error_code ignored;
    fs::create_directories(path.parent_path(), ignored);
    std::ofstream(path, std::ios::binary) << bytes;
}

inline std::string read_file(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The state file's bytes with the count switch at value.
inline std::string stored(uint8_t value) {
    const auto bytes = cases::stored_switch(value);
    return std::string(bytes.begin(), bytes.end());
}

// In a child: becomes the built host program with the built library and the arguments;
// ends with 127 when it cannot.
[[noreturn]] inline void become_program(const std::vector<std::string>& arguments) {
    std::vector<std::string> words = {TALLYMERE_HOST_PROGRAM, "--library", TALLYMERE_LIBRARY};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
}

// How long any one run of the program may take, on a loaded machine under the sanitizers.
inline constexpr auto run_limit = std::chrono::seconds(60);

// Waits for the child to end, for at most run_limit; a child still running then is
// killed and there is no status.
inline std::optional<int> wait_for_exit(pid_t pid) {
    const auto end = std::chrono::steady_clock::now() + run_limit;
    int status = 0;
    while (std::chrono::steady_clock::now() < end) {
        const pid_t ended = waitpid(pid, &status, WNOHANG);
        if (ended == pid) return status;
        if (ended < 0) return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    return std::nullopt;
}

}  // namespace fixtures
