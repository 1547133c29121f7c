/*
 * Used in builds without TagLib: reports that lengths cannot be read and measures no file.
 */
#include "host_program/audio_length.h"

namespace host_program {

bool can_read_audio_lengths() { return false; }

measurement measure_audio_file(const std::string&) {
    return {std::nullopt, "cannot be measured: this program was built without TagLib"};
}

}  // namespace host_program
