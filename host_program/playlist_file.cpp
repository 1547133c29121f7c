/*
 * Reads playlist files into entries, warnings and notes. read_playlist_file checks the path and
 * reads its bytes with POSIX calls, then dispatches on the lowercased extension: .xspf bytes go
 * straight to parse_xspf; .pls and .m3u files are first decoded to text, then go to parse_pls or
 * parse_m3u. The two line parsers walk trimmed lines, resolve each location against the file's
 * folder, and hand finished entries to the result, which holds the moved-in sink. Warnings take
 * the form "source:line: message". The byte reader checks stop_requested between reads, and the
 * parsers every 4096 lines; each then ends early with what it has.
 */
#include "host_program/playlist_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>

#include "host_program/decoding.h"
#include "host_program/location.h"
#include "host_program/stop.h"
#include "host_program/text.h"
#include "host_program/xspf.h"

namespace host_program {

namespace {

// Appends warnings such as "list.m3u:12: message". It keeps references, so it must not outlive the
// source string or the vector, both owned by the calling parser.
class warnings_of {
public:
    warnings_of(const std::string& source, std::vector<std::string>& out) : m_source(source), m_out(out) {}
    void add(size_t line, const std::string& message) {
        m_out.push_back(m_source + ":" + std::to_string(line) + ": " + message);
    }

private:
    const std::string& m_source;
    std::vector<std::string>& m_out;
};

// A stated length as the entry keeps it: none for unknown. A number that is not
// finite is named in a warning; negative and 0 are the usual ways of writing
// "unknown" and pass silently.
std::optional<double> stated_length(std::string_view text, const std::string& what, size_t line,
                                    warnings_of& warnings) {
    // Text is trimmed first: " 3.5 " gives 3.5, "-1" gives none without a warning, and "abc" gives
    // none with a warning.
    const auto seconds = parse_number(trim(text));
    if (!seconds) {
        warnings.add(line, what + " \"" + std::string(trim(text)) + "\" is not a number of seconds; length unknown");
        return std::nullopt;
    }
    if (!std::isfinite(*seconds)) {
        warnings.add(line, what + " " + std::string(trim(text)) + " is not a finite number of seconds; length unknown");
        return std::nullopt;
    }
    return *seconds > 0 ? std::optional<double>(*seconds) : std::nullopt;
}

// Where the title of an #EXTINF line starts: after the first comma outside the quoted
// values of its attributes.
size_t title_comma(std::string_view rest) {
    // Each '"' flips the quoted state, so in -1 tvg-name="a,b",Song the comma inside the quotes is
    // passed over and the title starts after the next one. With an unclosed quote, no comma is
    // found.
    bool quoted = false;
    for (size_t i = 0; i < rest.size(); ++i) {
        if (rest[i] == '"') quoted = !quoted;
        if (rest[i] == ',' && !quoted) return i;
    }
    return std::string_view::npos;
}

// How often a long file's reading looks whether the session is asked to end: the rest
// of the file is not read then.
constexpr size_t stop_check_lines = 4096;

// The text's lines, a byte-order mark left in front of the first dropped.
line_cursor lines_of(std::string_view text) {
    // Only the three bytes of a UTF-8 byte-order mark, and only at the very start.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    return line_cursor(text);
}

// The file's bytes, read by the system's own calls, so that a request to end breaks
// the wait of a read (a pipe that stalls) as well as a long read of a large file.
std::string file_bytes(const std::filesystem::path& path, const std::string& source) {
    const int file = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (file < 0) throw playlist_error(source + ": cannot read: " + std::strerror(errno));
    std::string bytes;
    // The string grows one 1 MiB block per read; had counts the bytes actually filled, and the
    // tail beyond it is cut off at the end.
    constexpr size_t block = size_t{1} << 20;
    size_t had = 0;
    // When a stop is requested, the loop ends without an error and returns the bytes read so far.
    while (!stop_requested()) {
        bytes.resize(had + block);
        const ssize_t got = read(file, bytes.data() + had, block);
        if (got > 0) {
            had += static_cast<size_t>(got);
            continue;
        }
        // A read broken by a signal is retried, unless a stop was requested meanwhile, which the
        // loop condition checks first.
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            // errno is saved before close, which may change it.
            const int error = errno;
            close(file);
            throw playlist_error(source + ": cannot read: " + std::strerror(error));
        }
        break;
    }
    close(file);
    bytes.resize(had);
    return bytes;
}

}  // namespace

parsed_playlist parse_m3u(std::string_view text, const std::string& source, const std::filesystem::path& folder,
                          entry_sink sink) {
    parsed_playlist result;
    result.sink = std::move(sink);
    warnings_of warnings(source, result.warnings);
    // An #EXTINF line's length and title wait here for the next location line and are cleared
    // after it. A second #EXTINF before any location overwrites the first, and one at the end of
    // the file is dropped.
    std::optional<double> pending;
    std::string pending_title;
    size_t number = 0;
    line_cursor lines = lines_of(text);
    for (std::string_view raw; lines.next(raw);) {
        ++number;
        // Checks only on every 4096th line; a break keeps the entries read so far.
        if (number % stop_check_lines == 0 && stop_requested()) break;
        const std::string_view line = trim(raw);
        if (line.empty()) continue;
        // Compared case-sensitively and before the general '#' test, which would otherwise skip
        // it.
        if (line.substr(0, 8) == "#EXTINF:") {
            // #EXTINF:LENGTH [ATTRIBUTE="VALUE"]...,TITLE
            const std::string_view rest = line.substr(8);
            const auto comma = title_comma(rest);
            // Without a comma, the whole rest is taken as the head and the title is empty.
            if (comma == std::string_view::npos) warnings.add(number, "#EXTINF has no comma before the title");
            const std::string_view head = rest.substr(0, comma);
            // The length is the head up to the first space or tab: in 123 tvg-id="x" that is
            // "123".
            pending = stated_length(head.substr(0, head.find_first_of(" \t")), "#EXTINF length", number, warnings);
            pending_title = comma == std::string_view::npos ? "" : std::string(trim(rest.substr(comma + 1)));
            continue;
        }
        if (line[0] == '#') continue;  // #EXTM3U, other directives and comments
        result.add({resolve_location(line, folder), pending, pending_title});
        pending.reset();
        pending_title.clear();
    }
    return result;
}

parsed_playlist parse_pls(std::string_view text, const std::string& source, const std::filesystem::path& folder,
                          entry_sink sink) {
    struct slot {
        std::optional<std::string> file;
        std::optional<double> length;
        std::string title;
        size_t line = 0;
    };
    parsed_playlist result;
    result.sink = std::move(sink);
    warnings_of warnings(source, result.warnings);
    // Keyed by entry number, so entries come out in numeric order whatever order the keys stand
    // in: File2 before File1 still yields entry 1 first.
    std::map<unsigned long, slot> slots;
    std::optional<std::pair<unsigned long, size_t>> declared;  // NumberOfEntries and its line
    enum class section { none_yet, playlist, other } in = section::none_yet;
    size_t number = 0;
    line_cursor lines = lines_of(text);
    for (std::string_view raw; lines.next(raw);) {
        ++number;
        if (number % stop_check_lines == 0 && stop_requested()) break;
        const std::string_view line = trim(raw);
        if (line.empty() || line[0] == ';' || line[0] == '#') continue;
        if (line[0] == '[') {
            // Compared in lowercase; lines in any other section are skipped until the next section
            // header, and a later [playlist] resumes reading.
            const bool playlist = lower(line) == "[playlist]";
            if (!playlist)
                warnings.add(number, "section " + std::string(line) + " is not [playlist]; its lines are ignored");
            in = playlist ? section::playlist : section::other;
            continue;
        }
        if (in == section::other) continue;
        if (in == section::none_yet) {
            // Warned once, since the state then becomes playlist.
            warnings.add(number, "a PLS file starts with [playlist]; read as if it did");
            in = section::playlist;
        }
        const auto equals = line.find('=');
        if (equals == std::string_view::npos) {
            warnings.add(number, "expected KEY=VALUE; line ignored");
            continue;
        }
        const std::string key_text(trim(line.substr(0, equals)));
        // Keys match in any case, while key_text keeps the written form for warnings.
        const std::string key = lower(key_text);
        const std::string_view value = trim(line.substr(equals + 1));
        // KEY followed by an entry number from 1 on.
        auto numbered = [&](std::string_view prefix) -> std::optional<unsigned long> {
            // "file12" yields 12. "file0", or a key whose rest parse_index does not read as a
            // number, yields nothing, and the line then falls through to "unknown key".
            if (key.compare(0, prefix.size(), prefix) != 0) return std::nullopt;
            const auto n = parse_index(std::string_view(key).substr(prefix.size()));
            if (!n || *n == 0) return std::nullopt;
            return *n;
        };
        if (key == "numberofentries") {
            const auto n = parse_index(value);
            if (!n) warnings.add(number, "NumberOfEntries is not a count; ignored");
            // Only compared with the entry count at the end; the last valid one wins.
            if (n) declared = {*n, number};
        } else if (key == "version") {
            continue;
        } else if (const auto file = numbered("file")) {
            slot& s = slots[*file];
            // A repeated File keeps the first, while a repeated Length or Title overwrites the
            // earlier one.
            if (s.file) {
                warnings.add(number, key_text + " appears twice; the first is kept");
                continue;
            }
            s.file = resolve_location(value, folder);
            // File's own line always becomes the entry's line. Length and Title set it only when
            // the slot has none yet, so an entry without File is reported at its first line.
            s.line = number;
        } else if (const auto length = numbered("length")) {
            slot& s = slots[*length];
            if (value.empty()) {
                warnings.add(number, key_text + " is empty; length unknown");
            } else {
                s.length = stated_length(value, key_text, number, warnings);
            }
            if (s.line == 0) s.line = number;
        } else if (const auto title = numbered("title")) {
            slot& s = slots[*title];
            s.title = value;
            if (s.line == 0) s.line = number;
        } else {
            warnings.add(number, "unknown key " + key_text + "; line ignored");
        }
    }
    // Entries come out in ascending number; a slot with only a Length or a Title is dropped with a
    // warning.
    for (const auto& [n, s] : slots) {
        if (!s.file) {
            warnings.add(s.line, "entry " + std::to_string(n) + " has no File" + std::to_string(n) + "; entry ignored");
            continue;
        }
        result.add({*s.file, s.length, s.title});
    }
    // Compared with the number of entries actually added, after dropped ones are left out.
    if (declared && declared->first != result.count) {
        warnings.add(declared->second, "NumberOfEntries says " + std::to_string(declared->first) +
                                           " but the file has " + std::to_string(result.count));
    }
    return result;
}

bool is_playlist_file(const std::filesystem::path& path) {
    // Lowercased, so ".M3U" matches; a path without an extension gives an empty string and is
    // refused.
    const std::string extension = lower(path.extension().string());
    return extension == ".m3u" || extension == ".m3u8" || extension == ".pls" || extension == ".xspf";
}

playlist_file read_playlist_file(const std::filesystem::path& path, entry_sink sink) {
    const std::string source = path.string();
    std::error_code error;
    const auto status = std::filesystem::status(path, error);
    // not_found is tested before the error code, so a missing file always gets the plain "does not
    // exist" message.
    if (status.type() == std::filesystem::file_type::not_found) throw playlist_error(source + ": does not exist");
    if (error) throw playlist_error(source + ": " + error.message());
    if (status.type() == std::filesystem::file_type::directory) throw playlist_error(source + ": is a folder");
    // Checked before any bytes are read, so a file with another extension is never opened.
    if (!is_playlist_file(path)) throw playlist_error(source + ": not a playlist file (.m3u, .m3u8, .pls or .xspf)");
    std::string bytes = file_bytes(path, source);

    const std::filesystem::path folder = path.parent_path();
    const std::string extension = lower(path.extension().string());
    if (extension == ".xspf") {
        parsed_playlist parsed = parse_xspf(bytes, source, folder, std::move(sink));
        // XSPF bytes are passed undecoded. Its warnings and notes come from parse_xspf, and the
        // playlist is named by the file's stem: "/music/Road Trip.xspf" gives "Road Trip".
        return {path.stem().string(), std::move(parsed.entries), std::move(parsed.warnings), source,
                std::move(parsed.notes)};
    }
    const decoded_text decoded = decode_text(std::move(bytes));
    parsed_playlist parsed = extension == ".pls" ? parse_pls(decoded.text, source, folder, std::move(sink))
                                                 : parse_m3u(decoded.text, source, folder, std::move(sink));
    playlist_file result{path.stem().string(), std::move(parsed.entries), {}, source};
    // A non-empty guessed_encoding is the only note this path adds.
    if (!decoded.guessed_encoding.empty()) {
        result.notes.push_back(source + ": not UTF-8; read as " + decoded.guessed_encoding);
    }
    // Moved across one by one in line order; the result was built with no warnings.
    for (std::string& warning : parsed.warnings) result.warnings.push_back(std::move(warning));
    return result;
}

}  // namespace host_program
