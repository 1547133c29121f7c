#include "host_program/inputs.h"

#include <algorithm>

#include "host_program/playlist_file.h"

namespace host_program {

namespace fs = std::filesystem;

namespace {

void scan_folder(const fs::path& folder, input_files& result) {
    std::error_code error;
    fs::directory_iterator entries(folder, error);
    if (error) {
        result.problems.push_back(folder.string() + ": " + error.message());
        return;
    }
    std::vector<fs::path> found;
    for (; entries != fs::directory_iterator(); entries.increment(error)) {
        const fs::path path = entries->path();
        if (!is_playlist_file(path)) continue;
        std::error_code status_error;
        const fs::file_status status = fs::status(path, status_error);
        if (status.type() == fs::file_type::not_found) {
            result.problems.push_back(path.string() + ": is a link to nothing");
        } else if (status_error) {
            result.problems.push_back(path.string() + ": " + status_error.message());
        } else if (status.type() == fs::file_type::regular) {
            found.push_back(path);
        } else {
            result.problems.push_back(path.string() + ": is not a file");
        }
    }
    if (error) result.problems.push_back(folder.string() + ": " + error.message());
    std::sort(found.begin(), found.end());
    result.files.insert(result.files.end(), found.begin(), found.end());
}

}  // namespace

input_files playlist_files_of(const std::vector<std::string>& arguments) {
    input_files result;
    for (const std::string& argument : arguments) {
        std::error_code error;
        const fs::file_status status = fs::status(argument, error);
        if (status.type() == fs::file_type::not_found) {
            std::error_code link_error;
            const bool link = fs::is_symlink(fs::symlink_status(argument, link_error));
            result.problems.push_back(argument + (link ? ": is a link to nothing" : ": does not exist"));
        } else if (error) {
            result.problems.push_back(argument + ": " + error.message());
        } else if (status.type() == fs::file_type::directory) {
            scan_folder(argument, result);
        } else {
            result.files.emplace_back(argument);
        }
    }
    return result;
}

}  // namespace host_program
