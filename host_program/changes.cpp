#include "host_program/changes.h"

#include <map>

namespace host_program {

void print_name_changes(const player::name_snapshot& before, const player::name_snapshot& after, std::ostream& out) {
    std::map<uint64_t, std::string> old_names(before.begin(), before.end());
    for (const auto& [id, name] : after) {
        const auto old = old_names.find(id);
        if (old == old_names.end()) {
            out << "  (new) -> " << name << "\n";
            continue;
        }
        if (old->second != name) out << "  " << old->second << " -> " << name << "\n";
        old_names.erase(old);
    }
    for (const auto& [id, name] : before) {
        if (old_names.count(id) != 0) out << "  " << name << " -> (deleted)\n";
    }
}

}  // namespace host_program
