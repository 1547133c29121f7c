#include "host_program/audio_plausibility.h"

#include <string_view>

#include "host_program/text.h"

namespace host_program {

namespace {

// The least bit rate, in bits a second, at which each format can carry sound. Where
// a format allows several codecs the least of them counts; lossless formats can pack
// silence far below any lossy rate, so theirs is lowest. Formats not named here get
// the lowest rate of all.
struct least_rate {
    std::string_view extension;
    double bits_per_second;
};

constexpr least_rate least_rates[] = {
    {".mp3", 8000},  // MPEG-2.5 Layer III
    {".mp2", 8000}, {".mpc", 3000},  {".ogg", 4000}, {".oga", 4000}, {".opus", 5000},
    {".m4a", 4000}, {".aac", 4000},  {".mp4", 4000}, {".wma", 4000}, {".wav", 2000},  // compressed codecs inside RIFF
    {".aif", 2000}, {".aiff", 2000}, {".flac", 500}, {".ape", 500},  {".wv", 500},
};

constexpr double lowest_rate = 500;

}  // namespace

double longest_possible(const std::filesystem::path& path, uint64_t size) {
    const std::string extension = lower(path.extension().string());
    double rate = lowest_rate;
    for (const least_rate& r : least_rates) {
        if (r.extension == extension) rate = r.bits_per_second;
    }
    return static_cast<double>(size) * 8 / rate;
}

}  // namespace host_program
