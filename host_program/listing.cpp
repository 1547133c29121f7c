/*
 * Gathers what the listings show from a player: a row per playlist, with its item count and
 * lengths, and a row per item, with its title, location, length and problem.
 */
#include "host_program/listing.h"

#include "host_program/duration.h"

namespace host_program {

std::string name_without_summary(std::string_view name) {
    const auto open = name.rfind(" [");
    // For example, "Mix [3 items]" becomes "Mix", while "Mix" and "[3 items]" (no " [") are
    // returned whole.
    if (open == std::string_view::npos || name.empty() || name.back() != ']') return std::string(name);
    return std::string(name.substr(0, open));
}

std::vector<playlist_row> playlist_rows(const player& playlists) {
    std::vector<playlist_row> rows;
    for (uint32_t i = 0; i < playlists.playlist_count(); ++i) {
        const std::vector<std::optional<double>> lengths = playlists.lengths(i);
        double seconds = 0;
        uint32_t without_length = 0;
        for (const auto& length : lengths) {
            // Only known positive lengths add to seconds; only unknown ones count as without
            // length. For {120, none, 0}, seconds is 120 and without_length is 1.
            if (length && *length > 0) seconds += *length;
            if (!length) ++without_length;
        }
        rows.push_back({i, playlists.name(i), name_without_summary(playlists.name(i)),
                        static_cast<uint32_t>(lengths.size()), seconds, total_seconds(lengths), without_length});
    }
    return rows;
}

std::vector<item_row> item_rows(const player& playlists, uint32_t playlist) {
    std::vector<item_row> rows;
    for (uint32_t i = 0; i < playlists.item_count(playlist); ++i) {
        const player::item_details details = playlists.details(playlist, i);
        rows.push_back({i, details.title, details.location, playlists.item_length(playlist, i), details.problem});
    }
    return rows;
}

}  // namespace host_program
