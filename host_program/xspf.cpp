#include "host_program/xspf.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <pugixml.hpp>

#include "host_program/decoding.h"
#include "host_program/location.h"
#include "host_program/text.h"

namespace host_program {

namespace {

constexpr std::string_view xspf_namespace = "http://xspf.org/ns/0/";

// The line of a place in the text, counting from 1.
size_t line_at(std::string_view text, ptrdiff_t offset) {
    if (offset < 0) return 1;
    const auto end = text.begin() + std::min<ptrdiff_t>(offset, static_cast<ptrdiff_t>(text.size()));
    return 1 + static_cast<size_t>(std::count(text.begin(), end, '\n'));
}

// Without XML white space (space, tab, line ends) around it.
std::string_view xml_trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// The encoding the XML declaration names, if any; the declaration is ASCII in every
// encoding without a byte-order mark that this reader takes.
std::string declared_encoding(std::string_view bytes) {
    if (bytes.substr(0, 5) != "<?xml") return "";
    const std::string_view declaration = bytes.substr(0, bytes.find("?>"));
    const auto key = declaration.find("encoding");
    if (key == std::string_view::npos) return "";
    const auto quote = declaration.find_first_of("\"'", key);
    if (quote == std::string_view::npos) return "";
    const auto end = declaration.find(declaration[quote], quote + 1);
    if (end == std::string_view::npos) return "";
    return std::string(declaration.substr(quote + 1, end - quote - 1));
}

// The namespace an element's name is in: its prefix (or none) looked up in the
// declarations of the element and its ancestors; empty when none is declared.
std::string_view namespace_of(const pugi::xml_node& element) {
    const std::string_view name = element.name();
    const auto colon = name.find(':');
    const std::string attribute =
        colon == std::string_view::npos ? "xmlns" : "xmlns:" + std::string(name.substr(0, colon));
    for (pugi::xml_node n = element; n; n = n.parent()) {
        if (const pugi::xml_attribute declared = n.attribute(attribute.c_str())) return declared.value();
    }
    return {};
}

// Whether the element is XSPF's of that local name: in XSPF's namespace, under any
// prefix, or in none at all (as many writers leave it).
bool is_xspf(const pugi::xml_node& element, std::string_view local) {
    if (element.type() != pugi::node_element) return false;
    const std::string_view name = element.name();
    const auto colon = name.find(':');
    if ((colon == std::string_view::npos ? name : name.substr(colon + 1)) != local) return false;
    const std::string_view space = namespace_of(element);
    return space.empty() || space == xspf_namespace;
}

pugi::xml_node xspf_child(const pugi::xml_node& parent, std::string_view local) {
    for (const pugi::xml_node& child : parent.children()) {
        if (is_xspf(child, local)) return child;
    }
    return {};
}

std::string text_of(const pugi::xml_node& element) { return std::string(xml_trim(element.text().get())); }

// A whole number of milliseconds, digits only, of any size a 64-bit count holds.
std::optional<uint64_t> parse_milliseconds(std::string_view text) {
    uint64_t value = 0;
    if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos) return std::nullopt;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace

// XSPF: <playlist><trackList><track> with <location> (a URI), <title> and <duration>
// in milliseconds. The bytes are decoded here, as the byte-order mark or the
// declaration says, so that lines are counted in the text that was parsed.
parsed_playlist parse_xspf(std::string_view bytes, const std::string& source, const std::filesystem::path& folder,
                           entry_sink sink) {
    const std::string declared = declared_encoding(bytes);
    const decoded_text decoded = decode_declared(bytes, declared);
    const std::string& text = decoded.text;
    parsed_playlist result;
    result.sink = std::move(sink);
    if (!decoded.unread_declaration.empty()) {
        result.notes.push_back(source + ": declares encoding \"" + decoded.unread_declaration +
                               "\", which is not read; read as " +
                               (decoded.guessed_encoding.empty() ? "UTF-8" : decoded.guessed_encoding));
    } else if (!decoded.guessed_encoding.empty()) {
        result.notes.push_back(source + ": not UTF-8; read as " + decoded.guessed_encoding);
    }

    pugi::xml_document document;
    const pugi::xml_parse_result parsed =
        document.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
    if (!parsed) {
        throw playlist_error(source + ":" + std::to_string(line_at(text, parsed.offset)) + ": " + parsed.description());
    }
    const pugi::xml_node playlist = xspf_child(document, "playlist");
    if (!playlist) throw playlist_error(source + ":1: not an XSPF playlist: it has no <playlist>");

    auto warn = [&](const pugi::xml_node& node, const std::string& message) {
        result.warnings.push_back(source + ":" + std::to_string(line_at(text, node.offset_debug())) + ": " + message);
    };
    size_t number = 0;
    for (const pugi::xml_node& track : xspf_child(playlist, "trackList").children()) {
        if (!is_xspf(track, "track")) continue;
        ++number;
        const std::string location = text_of(xspf_child(track, "location"));
        if (location.empty()) {
            warn(track, "track " + std::to_string(number) + " has no <location>; entry ignored");
            continue;
        }
        playlist_entry entry{resolve_uri(location, folder), std::nullopt, text_of(xspf_child(track, "title"))};
        if (const pugi::xml_node duration = xspf_child(track, "duration")) {
            const std::string milliseconds = text_of(duration);
            const auto value = parse_milliseconds(milliseconds);
            if (!value) {
                warn(duration, "<duration> \"" + milliseconds + "\" is not a number of milliseconds; length unknown");
            } else if (*value > 0) {
                entry.length = static_cast<double>(*value) / 1000.0;
            }
        }
        result.add(std::move(entry));
    }
    return result;
}

}  // namespace host_program
