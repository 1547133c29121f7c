#include "host_program/location.h"

#include <algorithm>

#include "host_program/text.h"

namespace host_program {

namespace {

int hex_value(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// %XX sequences as the bytes they stand for; a % not followed by two hex digits stays.
std::string percent_decoded(std::string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size() && hex_value(text[i + 1]) >= 0 && hex_value(text[i + 2]) >= 0) {
            out += static_cast<char>(hex_value(text[i + 1]) * 16 + hex_value(text[i + 2]));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

bool has_scheme(std::string_view text) {
    const auto colon = text.find("://");
    if (colon == std::string_view::npos || colon == 0) return false;
    return std::all_of(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(colon), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '+' || c == '-' ||
               c == '.';
    });
}

// Whether a path is already in normal form: no empty, "." or ".." segment, no trailing
// separator (the root alone aside). Joining two such paths needs no normalising.
bool is_plain(std::string_view path) {
    if (path == "/") return true;
    if (path.empty() || path.back() == '/') return false;
    size_t start = path[0] == '/' ? 1 : 0;
    while (start <= path.size()) {
        const size_t end = std::min(path.find('/', start), path.size());
        const std::string_view segment = path.substr(start, end - start);
        if (segment.empty() || segment == "." || segment == "..") return false;
        start = end + 1;
    }
    return true;
}

}  // namespace

std::string resolve_location(std::string_view location, const std::filesystem::path& folder) {
    std::string path;
    if (lower(location.substr(0, 7)) == "file://") {
        std::string_view rest = location.substr(7);
        if (lower(rest.substr(0, 9)) == "localhost") rest.remove_prefix(9);
        path = percent_decoded(rest);
    } else if (has_scheme(location)) {
        return std::string(location);
    } else {
        path = std::string(location);
        std::replace(path.begin(), path.end(), '\\', '/');
    }
    // Most locations are plain paths below a plain folder: joined as text, as fast as a
    // million-entry playlist needs.
    const std::string& base = folder.native();
    if (!path.empty() && path[0] != '/' && is_plain(path) && (base.empty() || is_plain(base))) {
        if (base.empty()) return path;
        return base.back() == '/' ? base + path : base + "/" + path;
    }
    const std::filesystem::path resolved(path);
    return resolved.is_absolute() ? resolved.lexically_normal().string()
                                  : (folder / resolved).lexically_normal().string();
}

bool is_remote_location(std::string_view location) {
    return has_scheme(location) && lower(location.substr(0, 7)) != "file://";
}

std::string resolve_uri(std::string_view location, const std::filesystem::path& folder) {
    if (has_scheme(location)) return resolve_location(location, folder);
    return resolve_location(percent_decoded(location), folder);
}

}  // namespace host_program
