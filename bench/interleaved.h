#pragma once

#include <cstdint>

// Measures the component beside its two floors in one process, taking turns: each
// round runs the three in a rotating order, so that a noisy moment of a shared machine
// falls on every side alike, and the comparison is the ratio within each round.
namespace interleaved {

inline constexpr uint32_t max_rounds = 64;

struct ratio {
    double median;
    double low;
    double high;
};

struct result {
    // Median time of one run per item, in the clock's unit: component, replay floor,
    // minimal floor.
    double per_item[3];
    // The same on the wall clock, in nanoseconds.
    double wall_per_item_ns[3];
    // The component's time over the replay floor's, and over the minimal floor's.
    ratio to_replay;
    ratio to_minimal;
};

namespace detail {

inline void sort(double* values, uint32_t count) {
    for (uint32_t i = 1; i < count; ++i) {
        const double value = values[i];
        uint32_t j = i;
        for (; j > 0 && values[j - 1] > value; --j) values[j] = values[j - 1];
        values[j] = value;
    }
}

inline double median(double* values, uint32_t count) {
    sort(values, count);
    return count % 2 == 1 ? values[count / 2] : (values[count / 2 - 1] + values[count / 2]) / 2;
}

inline ratio spread(double* values, uint32_t count) {
    const double middle = median(values, count);
    return {middle, values[0], values[count - 1]};
}

}  // namespace detail

// now() answers the clock the ratios are taken on (the thread's CPU time), wall() the
// wall clock in nanoseconds; side(k) runs side k once (0 the component, 1 the replay
// floor, 2 the minimal floor). Each turn runs a side repeat times.
template <class Clock, class Wall, class Side>
result measure(Clock now, Wall wall, Side side, uint32_t rounds, uint32_t repeat, double items) {
    if (rounds > max_rounds) rounds = max_rounds;
    if (rounds == 0) rounds = 1;
    double times[3][max_rounds];
    double wall_times[3][max_rounds];
    double to_replay[max_rounds];
    double to_minimal[max_rounds];
    for (uint32_t r = 0; r < rounds; ++r) {
        for (uint32_t turn = 0; turn < 3; ++turn) {
            const uint32_t k = (r + turn) % 3;
            const double wall_start = wall();
            const double start = now();
            for (uint32_t i = 0; i < repeat; ++i) side(k);
            times[k][r] = (now() - start) / repeat;
            wall_times[k][r] = (wall() - wall_start) / repeat;
        }
        to_replay[r] = times[0][r] / times[1][r];
        to_minimal[r] = times[0][r] / times[2][r];
    }
    result out{};
    for (uint32_t k = 0; k < 3; ++k) {
        out.per_item[k] = detail::median(times[k], rounds) / items;
        out.wall_per_item_ns[k] = detail::median(wall_times[k], rounds) / items;
    }
    out.to_replay = detail::spread(to_replay, rounds);
    out.to_minimal = detail::spread(to_minimal, rounds);
    return out;
}

}  // namespace interleaved
