#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace host_program {

// The playlist files that the command line's arguments name, a message for each
// argument or folder entry that could not be taken (naming it and the reason), and
// notes on what was left out on purpose.
struct input_files {
    std::vector<std::filesystem::path> files;
    std::vector<std::string> problems;
    std::vector<std::string> notes;
};

// An argument is a file, taken as it is, or a folder, which stands for the playlist
// files in it (by extension, in name order; other files are passed over). Sub-folders
// are read when recursive, links to folders followed, and a folder reached a second
// time (a link loop) is reported and not read again; otherwise each folder says how
// many sub-folders it left out. Nothing an argument or a folder holds ends the scan: a
// missing path, a broken or looping link, an unreadable folder are problems, and the
// rest is taken.
input_files playlist_files_of(const std::vector<std::string>& arguments, bool recursive);

}  // namespace host_program
