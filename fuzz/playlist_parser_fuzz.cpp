// The host program's playlist readers on arbitrary bytes: every line is taken or
// named in a warning that names the file, and nothing crashes.
#include <cmath>
#include <cstdint>
#include <string_view>

#include "fuzz/fuzz_check.h"
#include "host_program/decoding.h"
#include "host_program/playlist_file.h"
#include "host_program/text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::string text = host_program::decode_text(bytes).text;
    for (bool pls : {false, true}) {
        const auto parsed = pls ? host_program::parse_pls(text, "fuzz.pls", "/music")
                                : host_program::parse_m3u(text, "fuzz.m3u", "/music");
        for (const auto& entry : parsed.entries) {
            FUZZ_CHECK(!entry.length || (std::isfinite(*entry.length) && *entry.length > 0));
        }
        for (const auto& warning : parsed.warnings) FUZZ_CHECK(warning.substr(0, 5) == "fuzz.");
    }
    return 0;
}
