/*
 * Declares a static playlist callback that acts on items being added, removed, modified or
 * replaced, and on a playlist being created. Every other notification has an empty body. get_flags
 * answers acting_flags, the mask built from those five notifications, so a handler that should act
 * also needs its notification listed there.
 */
#pragma once

#include <cstdint>

#include "host/playlist_callback.h"
#include "host/playlist_notification.h"

// Listens to the host's playlist notifications. It asks only for the five that change
// a playlist's items or create a playlist.
class tallymere : public playlist_callback_static {
public:
    // The mask is combined at compile time, so get_flags answers a constant.
    static constexpr uint32_t acting_flags =
        notification_flags({playlist_notification::items_added, playlist_notification::items_removed,
                            playlist_notification::items_modified, playlist_notification::items_replaced,
                            playlist_notification::playlist_created});

    uint32_t get_flags() override { return acting_flags; }

    void on_items_added(uint32_t playlist, uint32_t, const handle_list_const&, const selection_mask&) override;
    void on_items_reordered(uint32_t, const uint32_t*, uint32_t) override {}
    // Removal is handled once, after the fact, in on_items_removed; this notice before removal is
    // neither flagged nor handled.
    void on_items_removing(uint32_t, const selection_mask&, uint32_t, uint32_t) override {}
    void on_items_removed(uint32_t playlist, const selection_mask&, uint32_t, uint32_t) override;
    void on_items_selection_change(uint32_t, const selection_mask&, const selection_mask&) override {}
    void on_item_focus_change(uint32_t, uint32_t, uint32_t) override {}
    void on_items_modified(uint32_t playlist, const selection_mask&) override;
    // Changes made during playback are not in the mask, so only on_items_modified acts on
    // modifications.
    void on_items_modified_fromplayback(uint32_t, const selection_mask&, uint32_t) override {}
    void on_items_replaced(uint32_t playlist, const selection_mask&,
                           const pfc::list_base_const_t<item_replacement>&) override;
    void on_item_ensure_visible(uint32_t, uint32_t) override {}
    void on_playlist_activate(uint32_t, uint32_t) override {}
    // Only the new playlist's index is used; its name and the name's length are ignored.
    void on_playlist_created(uint32_t playlist, const char*, uint32_t) override;
    void on_playlists_reorder(const uint32_t*, uint32_t) override {}
    void on_playlists_removing(const selection_mask&, uint32_t, uint32_t) override {}
    void on_playlists_removed(const selection_mask&, uint32_t, uint32_t) override {}
    // The component's own renames come back here; they must not start another update.
    void on_playlist_renamed(uint32_t, const char*, uint32_t) override {}
    void on_default_format_changed() override {}
    void on_playback_order_changed(uint32_t) override {}
    void on_playlist_locked(uint32_t, bool) override {}
};
