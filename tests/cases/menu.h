#pragma once

#include <cstdint>

#include "pfc/guid.h"

// The Edit > Tallymere submenu as the component describes it to a host.
namespace cases {

inline constexpr GUID menu_group_guid = {0x4c962708, 0x82e3, 0x4841, {0x8e, 0xcf, 0x7f, 0x80, 0x1f, 0x1a, 0x1d, 0xc7}};
inline constexpr GUID edit_group_guid = {0x8cda6b10, 0x0613, 0x4cfd, {0x87, 0x30, 0x3b, 0x9c, 0xbf, 0x4c, 0x6a, 0x39}};
inline constexpr uint32_t menu_sort_priority = 0x80000000;

struct menu_command {
    uint32_t index;
    GUID guid;
    const char* name;  // none: the command does not exist and the buffer stays untouched
    const char* description;
};

inline constexpr menu_command menu_commands[] = {
    {0,
     {0xf070333e, 0x856f, 0x46c6, {0x90, 0xed, 0x19, 0x1c, 0xce, 0x5a, 0x11, 0x1f}},
     "Show total items",
     "Show number of total items"},
    {1,
     {0xcb639e78, 0xa614, 0x4804, {0x9a, 0x81, 0xe7, 0xc2, 0x1c, 0x00, 0x75, 0x4f}},
     "Restore names",
     "Restore original names"},
    {2, null_guid, nullptr, nullptr},
    {0xFFFFFFFF, null_guid, nullptr, nullptr},
};

}  // namespace cases
