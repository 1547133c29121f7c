/*
 * Sums a playlist's item lengths into whole seconds and formats a count of seconds as clock text.
 */
#include "host_program/duration.h"

#include <cstdio>

#include "pfc/format.h"

namespace host_program {

int64_t total_seconds(const std::vector<std::optional<double>>& lengths) {
    double total = 0;
    for (const auto& length : lengths) {
        // Missing, zero and negative lengths add nothing.
        if (length && *length > 0) total += *length;
    }
    return pfc::whole_seconds(total);
}

std::string format_time(int64_t seconds) {
    // Negative counts show as 0:00; 3725 gives 1:02:05 and 125 gives 2:05.
    const auto total = static_cast<unsigned long long>(seconds > 0 ? seconds : 0);
    char out[48];
    if (total >= 3600) {
        std::snprintf(out, sizeof out, "%llu:%02llu:%02llu", total / 3600, total / 60 % 60, total % 60);
    } else {
        std::snprintf(out, sizeof out, "%llu:%02llu", total / 60, total % 60);
    }
    return out;
}

}  // namespace host_program
