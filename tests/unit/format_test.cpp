/*
 * Table-driven tests for pfc text helpers: duration formatting, conversion of a double to whole
 * seconds, unsigned rendering in a base with a minimum digit count, prefix comparison, and
 * last-occurrence search. Each test runs the helper once per row and reports the row's inputs on a
 * mismatch.
 */
#include "pfc/format.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

namespace {

TEST(FormatDuration, RendersEveryRowOfTheTable) {
    struct row {
        int64_t seconds;
        const char* text;
    };
    // Negative inputs, INT64_MIN included, render as 0:00. Days start at 86400 and weeks at
    // 604800, with smaller units zero-padded, so 90061 = 86400 + 3661 gives 1d 1:01:01.
    const row rows[] = {
        {INT64_MIN, "0:00"},
        {-1, "0:00"},
        {0, "0:00"},
        {59, "0:59"},
        {60, "1:00"},
        {599, "9:59"},
        {3599, "59:59"},
        {3600, "1:00:00"},
        {13267, "3:41:07"},
        {86399, "23:59:59"},
        {86400, "1d 0:00:00"},
        {90061, "1d 1:01:01"},
        {604799, "6d 23:59:59"},
        {604800, "1wk 0d 0:00:00"},
        {694861, "1wk 1d 1:01:01"},
        {31536000, "52wk 1d 0:00:00"},
        {INT64_MAX, "3150551671wk 3d 15:30:07"},
    };
    for (const row& r : rows) {
        char out[pfc::format_duration_size + 8];
        // Filled with 'X' so an unterminated result fails the string compare; eight spare bytes
        // lie past format_duration_size.
        std::memset(out, 'X', sizeof out);
        // The helper returns the buffer it was given.
        EXPECT_EQ(pfc::format_duration(out, r.seconds), out);
        EXPECT_STREQ(out, r.text) << r.seconds;
        EXPECT_LT(std::strlen(out), pfc::format_duration_size);
    }
}

// Truncation toward zero at every boundary of the conversion's halves, and
// saturation from 2^63 on.
TEST(WholeSeconds, TruncatesExactlyAndSaturates) {
    const struct row {
        double total;
        int64_t seconds;
    } rows[] = {
        {0.0, 0},
        {0.999, 0},
        {59.5, 59},
        {2147483647.5, 2147483647},
        {2147483648.0, 2147483648},
        {4294967295.75, 4294967295},
        {4294967296.0, 4294967296},
        {6442450943.5, 6442450943},  // 2^32 + 2^31 - 0.5
        {6442450944.0, 6442450944},
        {16777217.0, 16777217},
        {9007199254740993.0, 9007199254740992},        // 2^53 + 1 rounds to 2^53
        {9223372036854774784.0, 9223372036854774784},  // the largest double below 2^63
        {9223372036854775808.0, INT64_MAX},
        {1e308, INT64_MAX},
        {std::numeric_limits<double>::infinity(), INT64_MAX},
    };
    for (const row& r : rows) EXPECT_EQ(pfc::whole_seconds(r.total), r.seconds) << r.total;
}

TEST(FormatUint, RendersEveryRowOfTheTable) {
    struct row {
        uint64_t value;
        uint32_t min_digits;
        uint32_t base;
        std::string text;
    };
    // Output is capped at 63 characters, keeping the low digits. Both 100 and 64 minimum digits
    // give 63, and 2^63 in base 2 loses its top bit and prints 0. Digits above 9 are upper-case
    // letters, so 35 in base 36 is Z.
    const row rows[] = {
        {0, 0, 10, "0"},
        {57, 0, 10, "57"},
        {57, 5, 10, "00057"},
        {0, 3, 10, "000"},
        {255, 0, 16, "FF"},
        {35, 0, 36, "Z"},
        {UINT64_MAX, 0, 10, "18446744073709551615"},
        {5, 100, 10, std::string(62, '0') + "5"},
        {0, 64, 10, std::string(63, '0')},
        {1234567890, 0, 10, "1234567890"},
        {10, 0, 2, "1010"},
        {UINT64_MAX, 0, 2, std::string(63, '1')},
        {uint64_t{1} << 63, 0, 2, "0"},
        {(uint64_t{1} << 63) | 4, 0, 2, "100"},
        {UINT64_MAX, 0, 36, "3W5E11264SGSF"},
    };
    for (const row& r : rows) {
        char out[pfc::format_uint_size];
        EXPECT_EQ(pfc::format_uint(out, r.value, r.min_digits, r.base), out);
        EXPECT_EQ(out, r.text) << r.value << " base " << r.base << " min " << r.min_digits;
    }
}

TEST(PrefixCompare, ComparesSignedBytesUpToThePattern) {
    struct row {
        const char* text;
        uint32_t text_max;
        const char* pattern;
        uint32_t pattern_max;
        int32_t result;
    };
    // Only the pattern's length is compared, and null reads as empty. text_max cuts "abc" to "ab",
    // which ends before the pattern and gives -1, while pattern_max cuts the pattern to "ab",
    // which matches "abX".
    const row rows[] = {
        {"Rock [57]", 0xFFFFFFFF, "Rock", 0xFFFFFFFF, 0},
        {"Rock", 0xFFFFFFFF, "Rock [", 0xFFFFFFFF, -1},
        {"abc", 0xFFFFFFFF, "", 0xFFFFFFFF, 0},
        {nullptr, 0xFFFFFFFF, nullptr, 0xFFFFFFFF, 0},
        {nullptr, 0xFFFFFFFF, "a", 0xFFFFFFFF, -1},
        {"b", 0xFFFFFFFF, "a", 0xFFFFFFFF, 1},
        {"abc", 2, "abc", 0xFFFFFFFF, -1},
        {"abX", 0xFFFFFFFF, "abc", 2, 0},
        {"\xC3", 0xFFFFFFFF, "a", 0xFFFFFFFF, -1},  // bytes above 127 are negative
    };
    for (const row& r : rows) {
        EXPECT_EQ(pfc::prefix_compare(r.text, r.text_max, r.pattern, r.pattern_max), r.result)
            << (r.text ? r.text : "<none>") << " / " << (r.pattern ? r.pattern : "<none>");
    }
}

TEST(FindLast, FindsTheLastOccurrenceStartingAtOrBeforeStart) {
    struct row {
        const char* text;
        const char* pattern;
        uint32_t start;
        uint32_t result;
    };
    // A match must begin at or before start, so from 3 the " [" at 1 is found, not the one at 5.
    // An empty or null pattern matches at the smaller of start and the text length.
    const row rows[] = {
        {"Rock [57 / 3:41:07]", " [", 0xFFFFFFFF, 4},
        {"Rock [57 / 3:41:07]", "]", 0xFFFFFFFF, 18},
        {"Rock", " [", 0xFFFFFFFF, pfc::not_found},
        {"x [1] [2]", " [", 0xFFFFFFFF, 5},
        {"x [1] [2]", " [", 3, 1},
        {"aaaa", "aa", 0xFFFFFFFF, 2},
        {"", "]", 0xFFFFFFFF, pfc::not_found},
        {nullptr, "]", 0xFFFFFFFF, pfc::not_found},
        {"abc", "", 0xFFFFFFFF, 3},
        {"abc", "", 1, 1},
        {"abc", nullptr, 0xFFFFFFFF, 3},
        {nullptr, nullptr, 0xFFFFFFFF, 0},
        {"ab", "abc", 0xFFFFFFFF, pfc::not_found},
        {"abab", "ab", 1, 0},
        {"abab", "ab", 2, 2},
    };
    for (const row& r : rows) {
        EXPECT_EQ(pfc::find_last(r.text, r.pattern, r.start), r.result)
            << (r.text ? r.text : "<none>") << " / " << (r.pattern ? r.pattern : "<none>") << " from " << r.start;
    }
}

}  // namespace
