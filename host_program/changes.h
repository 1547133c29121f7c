#pragma once

#include <ostream>

#include "host_program/player.h"

namespace host_program {

// Prints each playlist name that changed between the two snapshots, old and new, a
// created playlist as "(new) -> NAME" and a deleted one as "NAME -> (deleted)".
void print_name_changes(const player::name_snapshot& before, const player::name_snapshot& after, std::ostream& out);

}  // namespace host_program
