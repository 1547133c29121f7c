/*
 * Tests loop over this table, call deliver on the component's receiver and compare the host's
 * queue with queues, so any such test needs a playlist at index 1. acting_flags, built with
 * notification_flags, is the word the receiver must register.
 */
#pragma once

#include "host/playlist_callback.h"
#include "host/playlist_notification.h"
#include "standin/arguments.h"

// The nineteen playlist notifications, each about playlist 1 with arguments a host
// might pass, and whether it is one of the five content changes that queue an update.
namespace cases {

struct notification {
    playlist_notification number;
    // Each entry uses a captureless lambda, which converts to this plain function pointer and lets
    // the table be constexpr.
    void (*deliver)(playlist_callback& receiver);
    // True for items added, removed, modified, replaced and playlist created only.
    bool queues;
};

// The permutation both reorder notifications pass: two entries swapped.
inline constexpr uint32_t two_reordered[] = {1, 0};

// Where a call takes a name and its length, the length matches the text: "New" with 3 and "Mine"
// with 4.
inline constexpr notification every_notification[] = {
    {playlist_notification::items_added,
     [](playlist_callback& c) { c.on_items_added(1, 0, standin::no_items(), standin::no_marks()); }, true},
    {playlist_notification::items_reordered, [](playlist_callback& c) { c.on_items_reordered(1, two_reordered, 2); },
     false},
    {playlist_notification::items_removing,
     [](playlist_callback& c) { c.on_items_removing(1, standin::no_marks(), 2, 1); }, false},
    {playlist_notification::items_removed,
     [](playlist_callback& c) { c.on_items_removed(1, standin::no_marks(), 2, 1); }, true},
    {playlist_notification::items_selection_change,
     [](playlist_callback& c) { c.on_items_selection_change(1, standin::no_marks(), standin::no_marks()); }, false},
    {playlist_notification::item_focus_change, [](playlist_callback& c) { c.on_item_focus_change(1, 0, 1); }, false},
    {playlist_notification::items_modified, [](playlist_callback& c) { c.on_items_modified(1, standin::no_marks()); },
     true},
    {playlist_notification::items_modified_fromplayback,
     [](playlist_callback& c) { c.on_items_modified_fromplayback(1, standin::no_marks(), 0); }, false},
    {playlist_notification::items_replaced,
     [](playlist_callback& c) { c.on_items_replaced(1, standin::no_marks(), standin::no_replacements()); }, true},
    {playlist_notification::item_ensure_visible, [](playlist_callback& c) { c.on_item_ensure_visible(1, 0); }, false},
    {playlist_notification::playlist_activate, [](playlist_callback& c) { c.on_playlist_activate(0, 1); }, false},
    {playlist_notification::playlist_created, [](playlist_callback& c) { c.on_playlist_created(1, "New", 3); }, true},
    {playlist_notification::playlists_reorder, [](playlist_callback& c) { c.on_playlists_reorder(two_reordered, 2); },
     false},
    {playlist_notification::playlists_removing,
     [](playlist_callback& c) { c.on_playlists_removing(standin::no_marks(), 2, 1); }, false},
    {playlist_notification::playlists_removed,
     [](playlist_callback& c) { c.on_playlists_removed(standin::no_marks(), 2, 1); }, false},
    {playlist_notification::playlist_renamed, [](playlist_callback& c) { c.on_playlist_renamed(1, "Mine", 4); }, false},
    {playlist_notification::default_format_changed, [](playlist_callback& c) { c.on_default_format_changed(); }, false},
    {playlist_notification::playback_order_changed, [](playlist_callback& c) { c.on_playback_order_changed(2); },
     false},
    {playlist_notification::playlist_locked, [](playlist_callback& c) { c.on_playlist_locked(1, true); }, false},
};

// The flags word that asks for exactly the content changes.
inline constexpr uint32_t acting_flags = notification_flags(
    {playlist_notification::items_added, playlist_notification::items_removed, playlist_notification::items_modified,
     playlist_notification::items_replaced, playlist_notification::playlist_created});
// Fixes the combined value at compile time, so a change in notification_flags or in the
// enumeration's numbering stops the build.
static_assert(acting_flags == 0x949, "the host's numbering of the five content changes");

}  // namespace cases
