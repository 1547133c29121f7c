#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// The count switch as the component stores it: one chunk of its GUID (in memory
// order), a little-endian payload length of 1, and the switch's byte.
namespace cases {

inline constexpr std::array<uint8_t, 16> switch_guid = {0xF9, 0xE1, 0xFF, 0xB8, 0xD3, 0x07, 0x43, 0x46,
                                                        0x84, 0x07, 0x06, 0x74, 0x6D, 0x5E, 0xA5, 0xB5};

constexpr std::array<uint8_t, 21> stored_switch(uint8_t value) {
    std::array<uint8_t, 21> bytes{};
    for (std::size_t i = 0; i < switch_guid.size(); ++i) bytes[i] = switch_guid[i];
    bytes[16] = 1;
    bytes[20] = value;
    return bytes;
}

}  // namespace cases
