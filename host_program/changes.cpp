/*
 * Compares two snapshots of playlist names keyed by id. An id found only in the second is a new
 * playlist, and an id whose name differs is a rename. Erasing each matched id leaves only the
 * vanished ones, listed in the first snapshot's order.
 */
#include "host_program/changes.h"

#include <map>

namespace host_program {

std::vector<name_change> name_changes(const player::name_snapshot& before, const player::name_snapshot& after) {
    std::vector<name_change> changes;
    std::map<uint64_t, std::string> old_names(before.begin(), before.end());
    for (const auto& [id, name] : after) {
        const auto old = old_names.find(id);
        if (old == old_names.end()) {
            changes.push_back({std::nullopt, name});
            continue;
        }
        if (old->second != name) changes.push_back({old->second, name});
        old_names.erase(old);
    }
    for (const auto& [id, name] : before) {
        if (old_names.count(id) != 0) changes.push_back({name, std::nullopt});
    }
    return changes;
}

}  // namespace host_program
