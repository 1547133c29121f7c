#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace host_program {

// Whether lengths can be read from audio files (the program was built with TagLib).
bool can_read_audio_lengths();

// An audio file's playing time, or why there is none.
struct measurement {
    std::optional<double> seconds;
    std::string problem;  // when seconds is none: "does not exist", "is empty", ...
};

// Measures a local audio file. A length the file's size cannot hold (a damaged
// header can claim days) is not believed.
measurement measure_audio_file(const std::string& path);

}  // namespace host_program
