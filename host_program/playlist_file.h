#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace host_program {

// One entry of a playlist file: where the item is, and its length when the file
// states a usable one (unknown is none: missing, negative, 0 as many tools write for
// "unknown", or not a finite number).
struct playlist_entry {
    std::string location;
    std::optional<double> length;
    std::string title = {};  // empty when the file gives none
};

// What a reader made of a file: its entries, and a warning for each line it could
// not take whole ("FILE:LINE: what was wrong and what was done"). A bad line costs at
// most its own entry, or only that entry's length.
// Where a reader puts the entries, one at a time and in order, when it is not to keep
// them: a large playlist then never stands in memory twice.
using entry_sink = std::function<void(playlist_entry&& entry)>;

struct parsed_playlist {
    std::vector<playlist_entry> entries;  // the entries, unless a sink takes them
    std::vector<std::string> warnings;
    // What is worth saying of a file read whole: its encoding was guessed, or its
    // declaration was not honoured.
    std::vector<std::string> notes = {};
    entry_sink sink = {};
    size_t count = 0;  // the entries read

    void add(playlist_entry&& entry) {
        ++count;
        if (sink) {
            sink(std::move(entry));
        } else {
            entries.push_back(std::move(entry));
        }
    }
};

struct playlist_file {
    std::string name;  // the file's name without its extension
    std::vector<playlist_entry> entries;
    std::vector<std::string> warnings;
    std::string source = {};  // the file it was read from
    std::vector<std::string> notes = {};
};

// A playlist file that cannot be read at all; what() names the file and the reason.
class playlist_error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The entries of M3U or M3U8 text, or of PLS text, already decoded to UTF-8. Relative
// locations are resolved against folder; source names the file in warnings.
// With a sink, the entries go to it instead.
parsed_playlist parse_m3u(std::string_view text, const std::string& source, const std::filesystem::path& folder,
                          entry_sink sink = {});
parsed_playlist parse_pls(std::string_view text, const std::string& source, const std::filesystem::path& folder,
                          entry_sink sink = {});

// Whether the path has a playlist file's extension (.m3u, .m3u8, .pls, .xspf, any case).
bool is_playlist_file(const std::filesystem::path& path);

// Reads, decodes and parses one playlist file; a guessed encoding is a note. With a
// sink, the entries go to it instead.
playlist_file read_playlist_file(const std::filesystem::path& path, entry_sink sink = {});

}  // namespace host_program
