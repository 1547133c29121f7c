#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "host_program/playlist_file.h"

namespace host_program {

// The entries of an XSPF file's bytes (XML reads its own encoding). An XML error, or a
// document that is no XSPF playlist, raises playlist_error naming source and line.
// With a sink, the entries go to it instead.
parsed_playlist parse_xspf(std::string_view bytes, const std::string& source, const std::filesystem::path& folder,
                           entry_sink sink = {});

}  // namespace host_program
