#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "host_program/player.h"
#include "host_program/report.h"

namespace host_program {

// A playlist's name without the summary the component keeps at its end: cut at the
// last " [" when the name ends in "]", as the component finds it.
std::string name_without_summary(std::string_view name);

// Every playlist as list shows it.
std::vector<playlist_row> playlist_rows(const player& playlists);

// The items of one playlist as items shows them.
std::vector<item_row> item_rows(const player& playlists, uint32_t playlist);

}  // namespace host_program
