/*
 * Reads, writes and moves aside the component's stored configuration with POSIX calls, and picks
 * its default place from the environment. read_state tells a missing file (none) from an empty one
 * (no bytes). write_state first resolves links with final_target, then writes a temporary file
 * beside the target and renames it over the target. Every failure raises state_error through fail,
 * naming the path the caller gave rather than a link's target.
 */
#include "host_program/state_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

namespace host_program {

namespace {

[[noreturn]] void fail(const std::string& what, const std::filesystem::path& path, int error) {
    throw state_error(what + " " + path.string() + ": " + std::strerror(error));
}

// The file a chain of symbolic links at path ends in (path itself when it is none).
std::filesystem::path final_target(const std::filesystem::path& path) {
    std::filesystem::path current = path;
    // Forty hops bound a cycle of links such as a → b → a, which then ends in ELOOP rather than
    // looping forever.
    for (int hops = 0; hops < 40; ++hops) {
        std::error_code error;
        // A failing symlink_status gives a status that is not a link, so a missing path ends the
        // walk and is returned as the final file.
        if (!std::filesystem::is_symlink(std::filesystem::symlink_status(current, error))) return current;
        const std::filesystem::path next = std::filesystem::read_symlink(current, error);
        if (error) fail("cannot write state file", path, error.value());
        // A relative target is taken from the link's own folder: a link /c/s pointing to ../d/s
        // leads to /c/../d/s.
        current = next.is_absolute() ? next : current.parent_path() / next;
    }
    fail("cannot write state file", path, ELOOP);
}

// Closes fd and removes the temporary file, keeping errno for the message.
void abandon(int fd, const std::filesystem::path& temporary) {
    // close and unlink may overwrite errno, so restoring it lets the caller report the first
    // error.
    const int saved = errno;
    close(fd);
    unlink(temporary.c_str());
    errno = saved;
}

}  // namespace

default_state default_state_path() {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    if (config != nullptr && std::filesystem::path(config).is_absolute()) {
        return {std::filesystem::path(config) / "tallymere" / "state.bin", ""};
    }
    const char* home = std::getenv("HOME");
    if (home != nullptr && std::filesystem::path(home).is_absolute()) {
        return {std::filesystem::path(home) / ".config" / "tallymere" / "state.bin", ""};
    }
    return {std::nullopt, "neither XDG_CONFIG_HOME nor HOME names an absolute folder"};
}

std::optional<std::vector<uint8_t>> read_state(const std::filesystem::path& path) {
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) return std::nullopt;
        fail("cannot read state file", path, errno);
    }
    struct stat info {};
    // Opening a folder read-only succeeds, so only fstat tells it apart; info starts zeroed, so
    // when fstat itself fails S_ISDIR is false and errno is reported.
    if (fstat(fd, &info) != 0 || S_ISDIR(info.st_mode)) {
        const int cause = S_ISDIR(info.st_mode) ? EISDIR : errno;
        close(fd);
        fail("cannot read state file", path, cause);
    }
    std::vector<uint8_t> bytes;
    uint8_t block[4096];
    for (;;) {
        const ssize_t n = read(fd, block, sizeof block);
        // An interrupted read is retried rather than reported, since the stop handlers ask for no
        // restart.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            const int cause = errno;
            close(fd);
            fail("cannot read state file", path, cause);
        }
        if (n == 0) break;
        bytes.insert(bytes.end(), block, block + n);
    }
    close(fd);
    return bytes;
}

void write_state(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    const std::filesystem::path target = final_target(path);
    const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) fail("cannot create the folder of state file", path, error.value());

    struct stat existing {};
    const bool exists = stat(target.c_str(), &existing) == 0;
    const std::filesystem::path temporary = target.string() + ".tmp-" + std::to_string(getpid());
    // An existing file's temporary starts at 0600 and only then gets the old mode, so it is never
    // more widely readable than the old file; a new file gets 0666 less the umask.
    const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, exists ? 0600 : 0666);
    if (fd < 0) fail("cannot write state file", path, errno);
    if (exists && fchmod(fd, existing.st_mode & 07777) != 0) {
        abandon(fd, temporary);
        fail("cannot write state file", path, errno);
    }
    size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A zero-byte write sets no errno, so ENOSPC is given as the reason.
            if (n == 0) errno = ENOSPC;
            abandon(fd, temporary);
            fail("cannot write state file", path, errno);
        }
        written += static_cast<size_t>(n);
    }
    // Flushing first keeps the rename from installing a file whose bytes are not yet on disk.
    if (fsync(fd) != 0) {
        abandon(fd, temporary);
        fail("cannot write state file", path, errno);
    }
    if (close(fd) != 0) {
        const int cause = errno;
        unlink(temporary.c_str());
        fail("cannot write state file", path, cause);
    }
    // The temporary sits in the target's folder, so the rename replaces the target in one step.
    if (rename(temporary.c_str(), target.c_str()) != 0) {
        const int cause = errno;
        unlink(temporary.c_str());
        fail("cannot replace state file", path, cause);
    }
}

std::filesystem::path keep_aside(const std::filesystem::path& path) {
    std::filesystem::path aside = path.string() + ".rejected";
    std::error_code error;
    // symlink_status also counts a dangling link as taken, so no existing name is overwritten.
    for (int n = 1; std::filesystem::exists(std::filesystem::symlink_status(aside, error)); ++n) {
        aside = path.string() + ".rejected." + std::to_string(n);
    }
    std::filesystem::rename(path, aside, error);
    if (error) fail("cannot move aside state file", path, error.value());
    return aside;
}

}  // namespace host_program
