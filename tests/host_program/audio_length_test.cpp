// The bound on what an audio file of a given size can hold.
#include <gtest/gtest.h>

#include <cstdint>

#include "host_program/audio_plausibility.h"

namespace {

TEST(AudioLength, TheLongestATinyFileCanHoldIsShort) {
    struct row {
        const char* name;
        uint64_t size;
        double longest;
    };
    const row rows[] = {
        {"a.mp3", 600, 0.6}, {"a.MP3", 8000, 8}, {"a.flac", 1000, 16}, {"a.xyz", 1000, 16}, {"a.wav", 644, 2.576}};
    for (const row& r : rows) EXPECT_DOUBLE_EQ(host_program::longest_possible(r.name, r.size), r.longest) << r.name;
}

}  // namespace
