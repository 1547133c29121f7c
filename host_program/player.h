#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "host_program/running_component.h"

namespace host_program {

// The player's side of every change a user makes: each operation changes the host's
// playlists as a player does and raises exactly the notifications a player raises for
// it, in the same order, those the component asked for. Positions and playlists are
// checked by the caller. Lengths are seconds; none is an item the host has no length
// for.
class player {
public:
    // What the player shows of an item besides its length.
    struct item_details {
        std::string title;     // empty when it has none
        std::string location;  // empty for an item made of a length alone
        std::string problem;   // why it has no length, when it has none
    };
    struct new_item {
        std::optional<double> seconds;
        item_details details;
    };
    // An item's texts, where they stand in its playlist's block of texts; its problem
    // is an index into the player's table of problems (0: none).
    struct item_text {
        uint32_t title_at, title_size;
        uint32_t location_at, location_size;
        uint32_t problem;
        bool in_folder;  // the location is kept without its playlist's folder in front
    };
    // A playlist as the program knows it, beside its name and items in the host, at the
    // same index. Its items' texts stand once, in one block, so that a playlist of a
    // million entries costs little more than its text.
    struct known_playlist {
        uint64_t id;                       // stays with the playlist through renames and moves
        std::vector<std::string> sources;  // the files it was read from; none when a command made it
        std::string folder;                // the folder of its first source, with a separator after it
        std::string texts;                 // every item's title and location, one after another
        std::vector<item_text> items;      // index for index with the host's items
    };
    using new_items = std::vector<new_item>;
    // Names by identity, to tell a rename from a move.
    using name_snapshot = std::vector<std::pair<uint64_t, std::string>>;

    explicit player(running_component& component) : m_component(component) {}

    // A playlist as the player's own stored ones come back at start, read from source,
    // and its items one at a time: no notification. text_room is room to keep for the
    // items' texts (the file's size, say), so that the block does not grow in steps.
    uint32_t restore_playlist(const std::string& name, const std::string& source, size_t text_room = 0);
    void restore_item(uint32_t playlist, const new_item& item);

    uint32_t create_playlist(const std::string& name);                             // created
    void add_items(uint32_t playlist, const new_items& added);                     // items added
    void remove_items(uint32_t playlist, const std::vector<uint32_t>& positions);  // about to be removed, removed
    void modify_item(uint32_t playlist, uint32_t position, std::optional<double> seconds);  // modified
    void replace_item(uint32_t playlist, uint32_t position, const new_item& item);          // replaced
    void rename_playlist(uint32_t playlist, const std::string& name);                       // renamed
    void delete_playlist(uint32_t playlist);  // playlists about to be removed, removed

    // Runs the tasks the component queued, as a player does between two messages.
    void run_queued_tasks();

    uint32_t playlist_count() const;
    const std::string& name(uint32_t playlist) const;
    uint32_t item_count(uint32_t playlist) const;
    std::optional<double> item_length(uint32_t playlist, uint32_t position) const;
    std::vector<std::optional<double>> lengths(uint32_t playlist) const;
    item_details details(uint32_t playlist, uint32_t position) const;
    const std::vector<known_playlist>& known() const noexcept { return m_playlists; }
    name_snapshot names() const;

private:
    template <class Deliver>
    void notify(playlist_notification n, Deliver deliver);
    standin::item_handle& make_item(std::optional<double> seconds);
    std::vector<bool> marked(uint32_t count, const std::vector<uint32_t>& positions) const;
    standin::playlist_manager& host_playlists() { return m_component.host().playlists(); }
    const standin::playlist_manager& host_playlists() const { return m_component.host().playlists(); }
    // The item's texts added to its playlist's block.
    item_text kept(uint32_t playlist, const item_details& details);

    running_component& m_component;
    // Index for index with the host's playlists.
    std::vector<known_playlist> m_playlists;
    uint64_t m_next_id = 0;
    // Why items have no length, each reason once; 0 is none.
    std::vector<std::string> m_problems = {""};
    std::unordered_map<std::string, uint32_t> m_problem_index;
};

}  // namespace host_program
