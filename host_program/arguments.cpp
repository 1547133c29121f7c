/*
 * Turns a command's words into what they name: a playlist index, a position in a playlist, a
 * number of seconds or a new item. Each helper reads the player through the command context. A
 * word it cannot use makes it throw command_error through refuse_command, with a message that says
 * why. playlist_named tries an index first, then an exact name, then a name without its summary;
 * item_from measures a file only when the word is not a number.
 */
#include "host_program/arguments.h"

#include <cmath>
#include <filesystem>
#include <vector>

#include "host_program/audio_length.h"
#include "host_program/listing.h"
#include "host_program/text.h"

namespace host_program {

void refuse_command(const std::string& message) { throw command_error(message); }

uint32_t playlist_named(const command_context& c, const std::string& word) {
    const player& p = c.players;
    const auto index = parse_index(word);
    // An index in range wins even when another playlist bears the same digits as its name; the
    // loop only notes the first such clash.
    if (index && *index < p.playlist_count()) {
        // An index first; a playlist that a number names is said, so that the user
        // knows which was taken.
        for (uint32_t i = 0; i < p.playlist_count(); ++i) {
            if (i != *index && (p.name(i) == word || name_without_summary(p.name(i)) == word)) {
                c.said.note("\"" + word + "\" is taken as an index, playlist " + word + " (\"" + p.name(*index) +
                            "\"); playlist " + std::to_string(i) + " is named \"" + word + "\"");
                break;
            }
        }
        return *index;
    }
    // Exact names are tried before names without their summary, so with playlists "Rock" and "Rock
    // [3 / 9:00]" the word "Rock" finds only index 0 in the first pass and takes it.
    for (const bool whole : {true, false}) {
        std::vector<uint32_t> found;
        for (uint32_t i = 0; i < p.playlist_count(); ++i) {
            if (whole ? p.name(i) == word : name_without_summary(p.name(i)) == word) found.push_back(i);
        }
        if (found.size() == 1) return found[0];
        if (found.size() > 1) {
            std::string indexes;
            for (uint32_t i : found) indexes += (indexes.empty() ? "" : ", ") + std::to_string(i);
            refuse_command("more than one playlist is named \"" + word + "\" (" + indexes + "); name it by index");
        }
    }
    // Reached only when neither pass found exactly one playlist; with 3 playlists the word "7"
    // gives "no playlist 7; there are 3".
    if (index) refuse_command("no playlist " + word + "; there are " + std::to_string(p.playlist_count()));
    refuse_command("no playlist named \"" + word + "\"");
}

uint32_t position_in(const command_context& c, uint32_t playlist, const std::string& word) {
    const auto position = parse_index(word);
    const uint32_t count = c.players.item_count(playlist);
    if (!position) refuse_command("\"" + word + "\" is not a position");
    // An empty playlist refuses every position.
    if (*position >= count) {
        refuse_command("no position " + word + "; the playlist has " + std::to_string(count) + " items");
    }
    return *position;
}

double seconds_in(const std::string& word, const std::string& text) {
    const auto seconds = parse_number(text);
    // Infinite values and NaN are refused as well as text that is not a number.
    if (!seconds || !std::isfinite(*seconds)) refuse_command("\"" + word + "\" is not a number of seconds");
    return *seconds;
}

player::new_item item_from(command_context& c, const std::string& word) {
    // The last '=' splits, so a title may hold '=': "a=b=30" gives the title "a=b" with 30
    // seconds.
    const auto equals = word.rfind('=');
    if (equals != std::string::npos) {
        return {seconds_in(word, word.substr(equals + 1)), {word.substr(0, equals), "", ""}};
    }
    if (const auto seconds = parse_number(word); seconds && std::isfinite(*seconds)) return {*seconds, {}};
    std::error_code error;
    if (!std::filesystem::is_regular_file(word, error))
        refuse_command("\"" + word + "\" is neither seconds nor a file");
    const measurement measured = measure_audio_file(word);
    // An unmeasured file is still added, with no length, and the user is warned.
    if (!measured.seconds) c.said.warning(word + " " + measured.problem + "; added with no length");
    return {measured.seconds, {"", std::filesystem::absolute(word).lexically_normal().string(), measured.problem}};
}

}  // namespace host_program
