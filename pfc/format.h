#pragma once

#include <cstdint>

// Rendering of counts and durations, and the backward search that finds a summary in
// a name. Free functions over caller-owned areas: no state, no allocation.
namespace pfc {

// Longest output of format_uint, terminator included.
inline constexpr uint32_t format_uint_size = 64;
// Longest output of format_duration, terminator included.
inline constexpr uint32_t format_duration_size = 25;

// "Not found" from find_last.
inline constexpr uint32_t not_found = 0xFFFFFFFF;

// value in base (2 to 36; digits 0-9 then A-Z), left-padded with 0 to at least
// min_digits digits (0 counts as 1, more than 63 as 63). At most 63 digits are
// written: in base 2 a value with its top bit set loses that bit. Answers out.
char* format_uint(char* out, uint64_t value, uint32_t min_digits, uint32_t base);

// A total length (0 or more) as the whole seconds format_duration shows: truncated
// toward zero. A total at or past 2^63 seconds (an infinite length among the items,
// say) has no signed 64-bit count and saturates. Only conversions to 32-bit integers
// are used, which 32-bit x86 does in SSE2; a 64-bit conversion there goes through the
// x87 unit.
inline int64_t whole_seconds(double total) {
    constexpr double two_31 = 2147483648.0, two_32 = 4294967296.0, two_63 = 9223372036854775808.0;
    if (total < two_31) return static_cast<int32_t>(total);
    if (!(total < two_63)) return INT64_MAX;
    // Both halves are exact: dividing by 2^32 only moves the exponent, and the rest is
    // a multiple of the total's unit in the last place below 2^32.
    const int32_t high = static_cast<int32_t>(total / two_32);
    double rest = total - static_cast<double>(high) * two_32;
    int64_t low = 0;
    if (rest >= two_31) {
        rest -= two_31;
        low = int64_t{1} << 31;
    }
    return (int64_t{high} << 32) + low + static_cast<int32_t>(rest);
}

// seconds as [Wwk ][Dd ]H:MM:SS, or M:SS below an hour. The day field appears
// whenever there are weeks and the hour field whenever there are days; the week count
// wraps at 2^32; a negative value renders as 0:00. Answers out.
char* format_duration(char* out, int64_t seconds);

// 0 when text (at most text_max bytes) begins with pattern (at most pattern_max
// bytes); otherwise -1 or 1 by the first differing byte, compared as signed 8-bit
// values, a text that ends early reading as zero bytes. None is the empty text.
int32_t prefix_compare(const char* text, uint32_t text_max, const char* pattern, uint32_t pattern_max) noexcept;

// Where the last occurrence of pattern begins that begins at or before start, or
// not_found. An empty pattern is found at the smaller of the text's length and start.
uint32_t find_last(const char* text, const char* pattern, uint32_t start) noexcept;

}  // namespace pfc
