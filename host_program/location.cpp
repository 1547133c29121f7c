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
