#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace host_program {

// A state file that cannot be read or written; what() names the file the user gave
// and the system's reason.
class state_error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The default place of the component's stored configuration: in a folder of the
// program's own under $XDG_CONFIG_HOME, or under ~/.config. Only absolute folders
// count (a relative XDG_CONFIG_HOME is ignored, as the convention says); with neither,
// path is none and why_none says so.
struct default_state {
    std::optional<std::filesystem::path> path;
    std::string why_none;
};
default_state default_state_path();

// The file's bytes; none when it does not exist. Raises state_error when it exists but
// cannot be read (a folder, no permission, an I/O error).
std::optional<std::vector<uint8_t>> read_state(const std::filesystem::path& path);

// Replaces the file's contents with bytes atomically: a temporary file beside it is
// written, flushed to disk and renamed over it, so the file is never half-written.
// A symbolic link is followed, so that its target gets the bytes and stays a link's
// target; an existing file keeps its permissions. Raises state_error on failure,
// leaving the old file as it was.
void write_state(const std::filesystem::path& path, const std::vector<uint8_t>& bytes);

// Moves a rejected file aside to a name that does not exist yet (path.rejected,
// path.rejected.1, ...) and answers that name.
std::filesystem::path keep_aside(const std::filesystem::path& path);

}  // namespace host_program
