#include "host_program/xspf.h"

#include <algorithm>
#include <cstring>
#include <pugixml.hpp>

#include "host_program/location.h"
#include "host_program/text.h"

namespace host_program {

namespace {

// The line of a place in the text, counting from 1.
size_t line_at(std::string_view text, ptrdiff_t offset) {
    if (offset < 0) return 1;
    const auto end = text.begin() + std::min<ptrdiff_t>(offset, static_cast<ptrdiff_t>(text.size()));
    return 1 + static_cast<size_t>(std::count(text.begin(), end, '\n'));
}

std::string text_of(const pugi::xml_node& node, const char* name) {
    return std::string(trim(node.child(name).text().get()));
}

}  // namespace

// XSPF: <playlist><trackList><track> with <location> (a URI), <title> and <duration>
// in milliseconds. The XML library reads the encoding its declaration or mark names.
parsed_playlist parse_xspf(std::string_view bytes, const std::string& source, const std::filesystem::path& folder) {
    pugi::xml_document document;
    const pugi::xml_parse_result parsed = document.load_buffer(bytes.data(), bytes.size());
    if (!parsed) {
        throw playlist_error(source + ":" + std::to_string(line_at(bytes, parsed.offset)) + ": " +
                             parsed.description());
    }
    const pugi::xml_node playlist = document.child("playlist");
    if (!playlist) throw playlist_error(source + ":1: not an XSPF playlist: it has no <playlist>");

    parsed_playlist result;
    auto warn = [&](const pugi::xml_node& node, const std::string& message) {
        result.warnings.push_back(source + ":" + std::to_string(line_at(bytes, node.offset_debug())) + ": " + message);
    };
    size_t number = 0;
    for (const pugi::xml_node& track : playlist.child("trackList").children("track")) {
        ++number;
        const std::string location = text_of(track, "location");
        if (location.empty()) {
            warn(track, "track " + std::to_string(number) + " has no <location>; entry ignored");
            continue;
        }
        playlist_entry entry{resolve_uri(location, folder), std::nullopt, text_of(track, "title")};
        if (const pugi::xml_node duration = track.child("duration")) {
            const std::string milliseconds = text_of(track, "duration");
            const auto value = parse_index(milliseconds);
            if (!value) {
                warn(duration, "<duration> \"" + milliseconds + "\" is not a number of milliseconds; length unknown");
            } else if (*value > 0) {
                entry.length = *value / 1000.0;
            }
        }
        result.entries.push_back(std::move(entry));
    }
    return result;
}

}  // namespace host_program
