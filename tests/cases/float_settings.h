#pragma once

#include <cstdint>

#include "tests/support/float_state.h"

// Thread settings a player may leave on the thread that calls the component, and two
// playlists whose names tell whether the totals were summed as IEEE doubles rounded to
// nearest: 2^24 s and 1 s make 2^24 + 1 s, which 24-bit precision would round away;
// 2^53 s and 1 s make 2^53 s, which rounding up would make 2^53 + 2. Flushing
// subnormals to zero cannot reach whole seconds either.
namespace cases {

struct float_setting {
    const char* name;
    uint16_t x87_mask;
    uint16_t x87_bits;
    uint32_t sse_bits;
};

inline constexpr float_setting float_settings[] = {
    {"x87 at 24-bit precision", float_state::x87_precision_mask, float_state::x87_precision_24, 0},
    {"x87 rounding down", float_state::x87_rounding_mask, float_state::x87_round_down, 0},
    {"x87 rounding up", float_state::x87_rounding_mask, float_state::x87_round_up, 0},
    {"x87 at 24 bits rounding toward zero", float_state::x87_precision_mask | float_state::x87_rounding_mask,
     float_state::x87_precision_24 | float_state::x87_round_toward_zero, 0},
    {"SSE flushing subnormals", 0, 0, float_state::sse_flush_to_zero | float_state::sse_denormals_are_zero},
};

struct summed_playlist {
    const char* name;
    double lengths[2];
    const char* named;
};

inline constexpr summed_playlist summed_playlists[] = {
    {"F", {16777216.0, 1.0}, "F [2 / 27wk 5d 4:20:17]"},
    {"G", {9007199254740992.0, 1.0}, "G [2 / 2007954022wk 4d 7:36:32]"},
};

}  // namespace cases
