/*
 * Turns command-line arguments into the playlist files to load. A file argument is taken directly.
 * A folder argument goes through a scan object, which lists each folder's entries, keeps the
 * playlist files in name order, and either recurses into sub-folders or notes how many were left
 * out. One scan serves every argument, so its record of folders seen spans the whole command line:
 * a folder named twice, or reached again through a link, is reported and read once. Problems
 * become messages in the result and never end the scan.
 */
#include "host_program/inputs.h"

#include <sys/stat.h>

#include <algorithm>
#include <set>
#include <utility>

#include "host_program/playlist_file.h"

namespace host_program {

namespace fs = std::filesystem;

namespace {

class scan {
public:
    scan(bool recursive, input_files& result) : m_recursive(recursive), m_result(result) {}

    void folder(const fs::path& path) {
        struct stat info {};
        // stat follows links, so a link to a folder is recorded under its target's device and
        // inode. When stat fails nothing is recorded, and the directory iterator below reports the
        // error.
        if (stat(path.c_str(), &info) == 0 && !m_seen.insert({info.st_dev, info.st_ino}).second) {
            m_result.problems.push_back(path.string() + ": a folder already read (a link loop); not read again");
            return;
        }
        std::error_code error;
        fs::directory_iterator entries(path, error);
        if (error) {
            m_result.problems.push_back(path.string() + ": " + error.message());
            return;
        }
        std::vector<fs::path> files;
        std::vector<fs::path> folders;
        for (; entries != fs::directory_iterator(); entries.increment(error)) {
            const fs::path entry = entries->path();
            // Hidden names are another program's business: trash folders, and the "._"
            // files that some systems leave beside every file on a shared disk.
            if (entry.filename().string().starts_with('.')) continue;
            std::error_code status_error;
            // fs::status follows links, so a link to a folder lands among the folders. The folder
            // test comes before the extension test, so sub-folders are kept whatever their name.
            const fs::file_status status = fs::status(entry, status_error);
            if (status.type() == fs::file_type::directory) {
                folders.push_back(entry);
                continue;
            }
            if (!is_playlist_file(entry)) continue;
            // not_found is tested before the general error, so a broken link gets its own message
            // rather than the system's error text.
            if (status.type() == fs::file_type::not_found) {
                m_result.problems.push_back(entry.string() + ": is a link to nothing");
            } else if (status_error) {
                m_result.problems.push_back(entry.string() + ": " + status_error.message());
            } else if (status.type() == fs::file_type::regular) {
                files.push_back(entry);
            } else {
                // Fifos, sockets, devices and other non-regular entries with a playlist extension
                // end up here.
                m_result.problems.push_back(entry.string() + ": is not a file");
            }
        }
        // An error met while stepping through the entries is reported once, after the entries read
        // so far are kept.
        if (error) m_result.problems.push_back(path.string() + ": " + error.message());
        // Sorting happens per folder, and files are appended before any recursion. The result is
        // depth-first: a folder's files come before its sub-folders' files, each group in name
        // order.
        std::sort(files.begin(), files.end());
        m_result.files.insert(m_result.files.end(), files.begin(), files.end());
        std::sort(folders.begin(), folders.end());
        if (!m_recursive) {
            if (!folders.empty()) {
                m_result.notes.push_back(path.string() + ": " + std::to_string(folders.size()) +
                                         (folders.size() == 1 ? " sub-folder" : " sub-folders") +
                                         " left out; -r reads them");
            }
            return;
        }
        for (const fs::path& sub : folders) folder(sub);
    }

private:
    bool m_recursive;
    input_files& m_result;
    // The folders read so far, by device and inode, so that a link loop ends.
    std::set<std::pair<dev_t, ino_t>> m_seen;
};

}  // namespace

input_files playlist_files_of(const std::vector<std::string>& arguments, bool recursive) {
    input_files result;
    scan folders(recursive, result);
    for (const std::string& argument : arguments) {
        std::error_code error;
        // Like the scan, this status follows links. A dangling link therefore reads as not_found,
        // and symlink_status then tells it apart from a path that does not exist at all.
        const fs::file_status status = fs::status(argument, error);
        if (status.type() == fs::file_type::not_found) {
            std::error_code link_error;
            const bool link = fs::is_symlink(fs::symlink_status(argument, link_error));
            result.problems.push_back(argument + (link ? ": is a link to nothing" : ": does not exist"));
        } else if (error) {
            result.problems.push_back(argument + ": " + error.message());
        } else if (status.type() == fs::file_type::directory) {
            folders.folder(argument);
        } else {
            // An argument that is not a folder gets no extension or file-type check here.
            result.files.emplace_back(argument);
        }
    }
    return result;
}

}  // namespace host_program
