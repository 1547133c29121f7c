#pragma once

#include "host/playlist_callback.h"
#include "standin/arguments.h"

// The nineteen playlist notifications, each about playlist 1 with arguments a host
// might pass, and whether it is one of the five content changes that queue an update.
namespace cases {

struct notification {
    int number;
    void (*deliver)(playlist_callback& receiver);
    bool queues;
};

inline constexpr uint32_t two_reordered[] = {1, 0};

inline constexpr notification every_notification[] = {
    {1, [](playlist_callback& c) { c.on_items_added(1, 0, standin::no_items(), standin::no_marks()); }, true},
    {2, [](playlist_callback& c) { c.on_items_reordered(1, two_reordered, 2); }, false},
    {3, [](playlist_callback& c) { c.on_items_removing(1, standin::no_marks(), 2, 1); }, false},
    {4, [](playlist_callback& c) { c.on_items_removed(1, standin::no_marks(), 2, 1); }, true},
    {5, [](playlist_callback& c) { c.on_items_selection_change(1, standin::no_marks(), standin::no_marks()); }, false},
    {6, [](playlist_callback& c) { c.on_item_focus_change(1, 0, 1); }, false},
    {7, [](playlist_callback& c) { c.on_items_modified(1, standin::no_marks()); }, true},
    {8, [](playlist_callback& c) { c.on_items_modified_fromplayback(1, standin::no_marks(), 0); }, false},
    {9, [](playlist_callback& c) { c.on_items_replaced(1, standin::no_marks(), standin::no_replacements()); }, true},
    {10, [](playlist_callback& c) { c.on_item_ensure_visible(1, 0); }, false},
    {11, [](playlist_callback& c) { c.on_playlist_activate(0, 1); }, false},
    {12, [](playlist_callback& c) { c.on_playlist_created(1, "New", 3); }, true},
    {13, [](playlist_callback& c) { c.on_playlists_reorder(two_reordered, 2); }, false},
    {14, [](playlist_callback& c) { c.on_playlists_removing(standin::no_marks(), 2, 1); }, false},
    {15, [](playlist_callback& c) { c.on_playlists_removed(standin::no_marks(), 2, 1); }, false},
    {16, [](playlist_callback& c) { c.on_playlist_renamed(1, "Mine", 4); }, false},
    {17, [](playlist_callback& c) { c.on_default_format_changed(); }, false},
    {18, [](playlist_callback& c) { c.on_playback_order_changed(2); }, false},
    {19, [](playlist_callback& c) { c.on_playlist_locked(1, true); }, false},
};

// The flags word that asks for exactly the content changes.
inline constexpr uint32_t acting_flags = 0x949;

}  // namespace cases
