#pragma once

#include <vector>

#include "host_program/player.h"
#include "host_program/report.h"

namespace host_program {

// Each playlist name that changed between the two snapshots, in the order of the
// second; then the playlists that are gone.
std::vector<name_change> name_changes(const player::name_snapshot& before, const player::name_snapshot& after);

}  // namespace host_program
