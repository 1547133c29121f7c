#include <taglib/audioproperties.h>
#include <taglib/fileref.h>

#include <cstdio>
#include <filesystem>

#include "host_program/audio_length.h"
#include "host_program/audio_plausibility.h"

namespace host_program {

bool can_read_audio_lengths() { return true; }

measurement measure_audio_file(const std::string& path) {
    std::error_code error;
    const auto status = std::filesystem::status(path, error);
    if (status.type() == std::filesystem::file_type::not_found) return {std::nullopt, "does not exist"};
    if (error) return {std::nullopt, error.message()};
    if (status.type() != std::filesystem::file_type::regular) return {std::nullopt, "is not a file"};
    const uint64_t size = std::filesystem::file_size(path, error);
    if (error) return {std::nullopt, error.message()};
    if (size == 0) return {std::nullopt, "is empty"};

    const TagLib::FileRef file(path.c_str(), true, TagLib::AudioProperties::Accurate);
    if (file.isNull() || file.audioProperties() == nullptr) return {std::nullopt, "is not audio that can be read"};
    const double seconds = file.audioProperties()->lengthInMilliseconds() / 1000.0;
    if (seconds <= 0) return {std::nullopt, "has no playing time"};
    if (seconds > longest_possible(path, size)) {
        char text[128];
        std::snprintf(text, sizeof text, "claims %.0f seconds, more than its %llu bytes can hold", seconds,
                      static_cast<unsigned long long>(size));
        return {std::nullopt, text};
    }
    return {seconds, ""};
}

}  // namespace host_program
