/*
 * Holds the three strings that the version record test compares with what the component's
 * componentversion service writes.
 */
#pragma once

// The texts of the component's version record, byte for byte.
namespace cases {

inline constexpr const char component_name[] = "Tallymere";
inline constexpr const char component_version[] = "1.2";
// Adjacent literals join into one string; every line ends in a bare \n and the last ends in none,
// which the test also checks.
inline constexpr const char about_text[] =
    "Appends automatically playlist info (\"items / length\") to all playlist names.\n"
    "\n"
    "Each time a playlist is modified, it checks if the playlist name matches \"<name> [<info>]\".\n"
    "If it does, it replaces the <info> part with the new info.\n"
    "If it doesn't, it appends \" [<info>]\".\n"
    "\n"
    "NOTE: it only checks for left and right bracket, so be careful if you have "
    "\"[<something_other_than_info>]\" at the end...\n"
    "\n"
    "2 menu items are available:\n"
    "Edit -> Tallymere -> Show total items (default is checked)\n"
    "Edit -> Tallymere -> Restore names (if you click it by mistake, just restart foobar2000)\n"
    "\n"
    "v1.2 (30 May 2006)";

}  // namespace cases
