/*
 * Measures audio lengths without trusting the lengths that headers state. mpg123 scans an MPEG
 * stream frame by frame, and libsndfile reads PCM formats, with a walk of the RIFF chunks for WAVE
 * files whose data size was left at 0. keeps_bit_rate samples an MP3 at eight places to check that
 * its layer III frames keep one bit rate. Each function returns none or false when the file cannot
 * be read or measured.
 */
#include "host_program/exact_length.h"

#include <mpg123.h>
#include <sndfile.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <memory>
#include <vector>

namespace host_program {

std::optional<double> scanned_mpeg_length(const std::string& path) {
    // Once for the program; a no-op in the library's newer versions.
    static const int initialised = mpg123_init();
    if (initialised != MPG123_OK) return std::nullopt;
    int error = MPG123_OK;
    // The deleter frees the handle on every return path.
    const std::unique_ptr<mpg123_handle, void (*)(mpg123_handle*)> scan(mpg123_new(nullptr, &error), mpg123_delete);
    if (!scan) return std::nullopt;
    // Keeps the library's own messages off standard error.
    mpg123_param(scan.get(), MPG123_ADD_FLAGS, MPG123_QUIET, 0.0);
    if (mpg123_open(scan.get(), path.c_str()) != MPG123_OK) return std::nullopt;
    std::optional<double> seconds;
    long rate = 0;
    int channels = 0, encoding = 0;
    // The scan reads the whole stream, so the length in samples is exact; 441000 samples at 44100
    // Hz give 10 seconds.
    if (mpg123_scan(scan.get()) == MPG123_OK &&
        mpg123_getformat(scan.get(), &rate, &channels, &encoding) == MPG123_OK && rate > 0) {
        const off_t samples = mpg123_length(scan.get());
        if (samples > 0) seconds = static_cast<double>(samples) / static_cast<double>(rate);
    }
    mpg123_close(scan.get());
    return seconds;
}

namespace {

uint32_t little_endian(const unsigned char* bytes) {
    return uint32_t{bytes[0]} | uint32_t{bytes[1]} << 8 | uint32_t{bytes[2]} << 16 | uint32_t{bytes[3]} << 24;
}

// A RIFF WAVE file written while streaming states a data size of 0 (the writer never
// came back to fill it in); its data then runs to the end of the file, a thing no
// library reads so. The chunks before the data are walked to find the format.
std::optional<double> streamed_wav_length(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    unsigned char riff[12];
    if (!in.read(reinterpret_cast<char*>(riff), sizeof riff) || std::memcmp(riff, "RIFF", 4) != 0 ||
        std::memcmp(riff + 8, "WAVE", 4) != 0) {
        return std::nullopt;
    }
    uint32_t rate = 0, block_align = 0;
    unsigned char chunk[8];
    // Each chunk starts with a 4-byte ID and a 4-byte little-endian size.
    while (in.read(reinterpret_cast<char*>(chunk), sizeof chunk)) {
        const uint32_t size = little_endian(chunk + 4);
        if (std::memcmp(chunk, "data", 4) == 0) {
            // Only a zero-size data chunk that follows a usable fmt chunk is measured here.
            if (size != 0 || rate == 0 || block_align == 0) return std::nullopt;
            const std::streamoff start = in.tellg();
            in.seekg(0, std::ios::end);
            const std::streamoff end = in.tellg();
            if (start < 0 || end <= start) return std::nullopt;
            // Only whole frames count: 1,764,000 bytes with a block align of 4 at 44100 Hz give
            // 441000 frames, or 10 seconds.
            return static_cast<double>((end - start) / block_align) / rate;
        }
        if (std::memcmp(chunk, "fmt ", 4) == 0 && size >= 16) {
            unsigned char format[16];
            if (!in.read(reinterpret_cast<char*>(format), sizeof format)) return std::nullopt;
            rate = little_endian(format + 4);
            block_align = uint32_t{format[12]} | uint32_t{format[13]} << 8;
            // Skips the rest of the fmt chunk, plus the pad byte that follows an odd-sized chunk.
            in.seekg(size - 16 + (size & 1), std::ios::cur);
        } else {
            in.seekg(std::streamoff{size} + (size & 1), std::ios::cur);
        }
    }
    return std::nullopt;
}

}  // namespace

namespace {

// A layer III frame header's bit rate (kbit/s) and length in bytes; none when the four
// bytes are no such header.
struct frame_header {
    int kilobits;
    int bytes;
};

std::optional<frame_header> layer3_header(const unsigned char* h) {
    // Checks the 11-bit sync and rejects the reserved version, other layers, the free and bad
    // bit-rate indexes, and the reserved sampling index.
    if (h[0] != 0xFF || (h[1] & 0xE0) != 0xE0) return std::nullopt;
    const int version = (h[1] >> 3) & 3;  // 0: 2.5, 2: 2, 3: 1
    const int layer = (h[1] >> 1) & 3;    // 1: layer III
    const int rate_index = h[2] >> 4;
    const int sampling_index = (h[2] >> 2) & 3;
    if (version == 1 || layer != 1 || rate_index == 0 || rate_index == 15 || sampling_index == 3) return std::nullopt;
    static constexpr int mpeg1_rates[] = {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320};
    static constexpr int mpeg2_rates[] = {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160};
    static constexpr int samplings[3][3] = {{11025, 12000, 8000}, {22050, 24000, 16000}, {44100, 48000, 32000}};
    const bool mpeg1 = version == 3;
    const int kilobits = (mpeg1 ? mpeg1_rates : mpeg2_rates)[rate_index];
    const int sampling = samplings[version == 0 ? 0 : version == 2 ? 1 : 2][sampling_index];
    // At 128 kbit/s and 44100 Hz in MPEG-1, 144000 × 128 / 44100 truncates to 417, plus the
    // padding bit.
    const int bytes = (mpeg1 ? 144000 : 72000) * kilobits / sampling + ((h[2] >> 1) & 1);
    return frame_header{kilobits, bytes};
}

}  // namespace

bool keeps_bit_rate(const std::string& path, int kilobits) {
    std::ifstream in(path, std::ios::binary);
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    if (size <= 0) return false;
    constexpr int samples = 8;
    constexpr std::streamoff window = 4096;
    // Probes sit at size × k / 10 for k = 1 to 8; a 1,000,000-byte file is probed at 100000,
    // 200000 and so on up to 800000. Every probe must find a confirmed header carrying the wanted
    // rate.
    for (int k = 1; k <= samples; ++k) {
        std::vector<unsigned char> bytes(static_cast<size_t>(window) * 2);
        // An earlier read may have hit the end and set failbit, which would make this seek fail.
        in.clear();
        in.seekg(size * k / (samples + 2));
        in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        const auto got = static_cast<size_t>(in.gcount());
        // A header counts when another follows it where its length says.
        bool found = false;
        // Headers are looked for only in the first half of the 8192 bytes read, leaving room for
        // the following frame's header.
        for (size_t i = 0; i + 4 <= static_cast<size_t>(window) && i + 4 <= got && !found; ++i) {
            const auto header = layer3_header(&bytes[i]);
            if (!header || header->bytes <= 4) continue;
            const size_t next = i + static_cast<size_t>(header->bytes);
            if (next + 4 > got || !layer3_header(&bytes[next])) continue;
            // The first confirmed header in each probe decides; a different bit rate ends the
            // check at once.
            if (header->kilobits != kilobits) return false;
            found = true;
        }
        if (!found) return false;
    }
    return true;
}

std::optional<double> pcm_length(const std::string& path) {
    SF_INFO info{};
    // The file is opened only for its information. When libsndfile cannot open it or reports no
    // frames, the WAVE chunk walk is tried instead.
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    if (file != nullptr) sf_close(file);
    if (file != nullptr && info.samplerate > 0 && info.frames > 0) {
        return static_cast<double>(info.frames) / info.samplerate;
    }
    return streamed_wav_length(path);
}

}  // namespace host_program
