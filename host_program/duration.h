#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace host_program {

// A playlist's total as the component computes it for the name: the positive lengths
// summed in order, truncated toward zero to whole seconds; 2^63 seconds or more (an
// item of infinite length, say) is the largest count a signed 64-bit number holds.
int64_t total_seconds(const std::vector<std::optional<double>>& lengths);

// H:MM:SS, or M:SS below an hour.
std::string format_time(int64_t seconds);

}  // namespace host_program
