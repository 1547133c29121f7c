#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace host_program {

// Where a playlist entry points, as a path this machine can open, when it is a file:
// a file:// URI (with an empty or "localhost" host, percent-encoding decoded) or a
// path, with Windows backslashes read as separators, a relative one taken from
// folder. Other URIs (http:// and the like) are kept as they are.
std::string resolve_location(std::string_view location, const std::filesystem::path& folder);

// Whether the location is a URI of a scheme other than file (http://, say), so not a
// local file.
bool is_remote_location(std::string_view location);

// The same as resolve_location for a location that is a URI throughout (as in XSPF): a relative one is
// percent-decoded too.
std::string resolve_uri(std::string_view location, const std::filesystem::path& folder);

}  // namespace host_program
