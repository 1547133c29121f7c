#pragma once

#include <cstdint>
#include <initializer_list>

// The host's playlist notifications by name, numbered in the host's fixed order (the
// order of playlist_callback's operations). A receiver's flags word asks for
// notification k with bit k - 1.
enum class playlist_notification : uint32_t {
    items_added = 1,
    items_reordered = 2,
    items_removing = 3,
    items_removed = 4,
    items_selection_change = 5,
    item_focus_change = 6,
    items_modified = 7,
    items_modified_fromplayback = 8,
    items_replaced = 9,
    item_ensure_visible = 10,
    playlist_activate = 11,
    playlist_created = 12,
    playlists_reorder = 13,
    playlists_removing = 14,
    playlists_removed = 15,
    playlist_renamed = 16,
    default_format_changed = 17,
    playback_order_changed = 18,
    playlist_locked = 19,
};

// The flags word that asks for the notifications named.
constexpr uint32_t notification_flags(std::initializer_list<playlist_notification> asked) {
    uint32_t flags = 0;
    for (const playlist_notification n : asked) flags |= uint32_t{1} << (static_cast<uint32_t>(n) - 1);
    return flags;
}

// Whether the flags word asks for the notification.
constexpr bool asks_for(uint32_t flags, playlist_notification n) { return (flags & notification_flags({n})) != 0; }
