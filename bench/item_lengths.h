#pragma once

#include <cstdint>

// An item's length as real playlists hold them: mostly a few minutes, now and then 0,
// negative (unknown), not a number, or no info record at all.
namespace bench {

struct item_length_case {
    bool known;  // false: the host has no info for the item
    double seconds;
};

constexpr item_length_case varied_length(uint32_t i) {
    switch (i % 16) {
        case 3:
            return {true, 0.0};
        case 7:
            return {true, -1.0};
        case 11:
            return {true, __builtin_nan("")};
        case 13:
            return {false, 0.0};
        default:
            return {true, 120.0 + i % 300};
    }
}

}  // namespace bench
