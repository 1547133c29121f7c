#pragma once

#include <optional>
#include <string>

// Playing times read the way a player finds them, by going through the file, for the
// cases where the tags library only estimates: MPEG audio without a header that states
// its length (a variable bit rate makes the first frame's rate wrong for the rest), and
// PCM files whose stated data size is missing or wrong (written while streaming, or cut
// short). None when the file cannot be read so.
namespace host_program {

// MPEG audio, by a scan of every frame header (libmpg123).
std::optional<double> scanned_mpeg_length(const std::string& path);

// Whether MPEG layer III audio keeps one bit rate (kbit/s) through the file, as far as
// frames sampled across it tell: then the tags library's estimate is exact and the
// scan can be spared.
bool keeps_bit_rate(const std::string& path, int kilobits);

// WAV, AIFF and other PCM containers, by the frames the file holds (libsndfile).
std::optional<double> pcm_length(const std::string& path);

}  // namespace host_program
