/*
 * Measures an audio file's playing time with TagLib and corrects what it estimates. Filesystem
 * checks come first and give plain reasons for a missing, non-regular or empty file. TagLib then
 * reads the length in accurate mode. An MPEG file with no Xing header is measured again by
 * scanned_mpeg_length, unless it is Layer III and keeps_bit_rate holds. A PCM file with no length
 * yet takes the value from pcm_length. Any length that the file's size cannot hold is refused.
 */
#include <taglib/audioproperties.h>
#include <taglib/fileref.h>
#include <taglib/mpegproperties.h>
#include <taglib/rifffile.h>
#include <taglib/wavproperties.h>

#include <cstdio>
#include <filesystem>

#include "host_program/audio_length.h"
#include "host_program/audio_plausibility.h"
#include "host_program/exact_length.h"
#include "host_program/text.h"

namespace host_program {

bool can_read_audio_lengths() { return true; }

measurement measure_audio_file(const std::string& path) {
    std::error_code error;
    const auto status = std::filesystem::status(path, error);
    // Not-found is tested before the error code, so a missing file gets its own message rather
    // than the error's text.
    if (status.type() == std::filesystem::file_type::not_found) return {std::nullopt, "does not exist"};
    if (error) return {std::nullopt, error.message()};
    if (status.type() != std::filesystem::file_type::regular) return {std::nullopt, "is not a file"};
    const uint64_t size = std::filesystem::file_size(path, error);
    if (error) return {std::nullopt, error.message()};
    if (size == 0) return {std::nullopt, "is empty"};

    const TagLib::FileRef file(path.c_str(), true, TagLib::AudioProperties::Accurate);
    const TagLib::AudioProperties* properties = file.isNull() ? nullptr : file.audioProperties();
    double seconds = properties != nullptr ? properties->lengthInMilliseconds() / 1000.0 : 0;
    // Where the tags library only estimates, the file is gone through as a player does.
    const auto* mpeg = dynamic_cast<const TagLib::MPEG::Properties*>(properties);
    if (mpeg != nullptr && mpeg->xingHeader() == nullptr &&
        !(mpeg->layer() == 3 && keeps_bit_rate(path, mpeg->bitrate()))) {
        if (const auto scanned = scanned_mpeg_length(path)) seconds = *scanned;
    }
    const std::string extension = lower(std::filesystem::path(path).extension().string());
    const bool pcm = dynamic_cast<const TagLib::RIFF::WAV::Properties*>(properties) != nullptr || extension == ".wav" ||
                     extension == ".aif" || extension == ".aiff";
    // The length from the PCM helper is used only when TagLib gave none.
    if (pcm && seconds <= 0) {
        if (const auto frames = pcm_length(path)) seconds = *frames;
    }
    if (properties == nullptr && seconds <= 0) return {std::nullopt, "is not audio that can be read"};
    if (seconds <= 0) return {std::nullopt, "has no playing time"};
    // For example, a 1,000,000-byte .mp3 holds at most 1,000,000 × 8 / 8000 = 1000 seconds, so a
    // claim of 5000 seconds is refused.
    if (seconds > longest_possible(path, size)) {
        char text[128];
        std::snprintf(text, sizeof text, "claims %.0f seconds, more than its %llu bytes can hold", seconds,
                      static_cast<unsigned long long>(size));
        return {std::nullopt, text};
    }
    return {seconds, ""};
}

}  // namespace host_program
