#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace host_program {

// The playlist files that the command line's arguments name, and a message for each
// argument or folder entry that could not be taken (naming it and the reason).
struct input_files {
    std::vector<std::filesystem::path> files;
    std::vector<std::string> problems;
};

// An argument is a file, taken as it is, or a folder, which stands for the playlist
// files in it (by extension, in name order; other files are passed over). Nothing an
// argument or a folder holds ends the scan: a missing path, a broken or looping link,
// an unreadable folder are problems, and the rest is taken.
input_files playlist_files_of(const std::vector<std::string>& arguments);

}  // namespace host_program
