/*
 * Carries out each user change on the host's playlists and raises the playlist notifications the
 * running component asked for around it. Names, items and lengths live in the host, reached
 * through host_playlists(). m_playlists keeps, at the same index as each host playlist, an id, its
 * sources and folder, and a packed block of item texts whose records stand index for index with
 * the host's items. Each mutator updates both sides so the indices stay aligned. Problem reasons
 * are interned in m_problems, with index 0 as no problem.
 */
#include "host_program/player.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>

#include "standin/arguments.h"

namespace host_program {

namespace {

// A read-only list over a vector, for the lists a player hands to notifications.
template <class T>
class vector_view final : public pfc::list_base_const_t<T> {
public:
    // Holds only a reference, so a view must not outlive its vector; here each one lives on the
    // stack of the call that hands it to notifications.
    explicit vector_view(const std::vector<T>& items) : m_items(items) {}
    uint32_t count() const override { return static_cast<uint32_t>(m_items.size()); }
    // at() throws std::out_of_range for an index past the end rather than reading outside the
    // vector.
    void copy_item(T& out, uint32_t index) const override { out = m_items.at(index); }

private:
    const std::vector<T>& m_items;
};

}  // namespace

template <class Deliver>
void player::notify(playlist_notification n, Deliver deliver) {
    // deliver runs only when the component wants this kind of notification. The lambdas passed in
    // capture by reference, which holds because notify returns before the locals they read go
    // away.
    if (m_component.wants(n)) deliver(m_component.notifications());
}

standin::item_handle& player::make_item(std::optional<double> seconds) {
    return m_component.host().handles().make(seconds);
}

std::vector<bool> player::marked(uint32_t count, const std::vector<uint32_t>& positions) const {
    // One flag per position. Duplicate positions mark once, and at() throws for a position not
    // below count; for example, count 4 with positions {1, 3} gives false, true, false, true.
    std::vector<bool> set(count, false);
    for (uint32_t position : positions) set.at(position) = true;
    return set;
}

player::item_text player::kept(uint32_t playlist, const item_details& details) {
    std::string& texts = m_playlists[playlist].texts;
    // Checked before anything is appended, so that every offset and size stored below fits in
    // uint32_t.
    if (texts.size() + details.title.size() + details.location.size() > UINT32_MAX) {
        throw std::length_error("a playlist's texts past 4 GiB");
    }
    item_text text{};
    text.title_at = static_cast<uint32_t>(texts.size());
    text.title_size = static_cast<uint32_t>(details.title.size());
    texts += details.title;
    const std::string& folder = m_playlists[playlist].folder;
    std::string_view location = details.location;
    // The folder ends in '/', so "/music/a.mp3" under folder "/music/" is kept as "a.mp3", while
    // "/musicx/a.mp3" is not shortened.
    text.in_folder = !folder.empty() && location.starts_with(folder);
    if (text.in_folder) location.remove_prefix(folder.size());
    text.location_at = static_cast<uint32_t>(texts.size());
    text.location_size = static_cast<uint32_t>(location.size());
    texts += location;
    if (!details.problem.empty()) {
        // A reason seen before reuses its index; a new one gets the next index and is appended. An
        // empty reason leaves problem at 0 from the zero-initialised record.
        const auto [found, added] =
            m_problem_index.try_emplace(details.problem, static_cast<uint32_t>(m_problems.size()));
        if (added) m_problems.push_back(details.problem);
        text.problem = found->second;
    }
    return text;
}

uint32_t player::restore_playlist(const std::string& name, const std::string& source, size_t text_room) {
    const uint32_t index = host_playlists().add_playlist(name);
    // Source "/music/mix.m3u" gives folder "/music/". A bare "mix.m3u" gives an empty folder, and
    // then no location is shortened.
    std::string folder = std::filesystem::path(source).parent_path().string();
    if (!folder.empty() && folder.back() != '/') folder += '/';
    // Each playlist gets the next id, so ids are never shared. Appending keeps m_playlists index
    // for index with the host's playlists.
    m_playlists.push_back({m_next_id++, {source}, std::move(folder), {}, {}});
    m_playlists.back().texts.reserve(text_room);
    return index;
}

void player::restore_item(uint32_t playlist, const new_item& item) {
    // The texts are kept before the host gets the item, so a length_error from kept leaves the
    // host unchanged.
    const item_text text = kept(playlist, item.details);
    host_playlists().add_item(playlist, make_item(item.seconds));
    m_playlists[playlist].items.push_back(text);
}

uint32_t player::create_playlist(const std::string& name) {
    const uint32_t index = host_playlists().add_playlist(name);
    // No sources and no folder, so its items' locations are kept whole.
    m_playlists.push_back({m_next_id++, {}, {}, {}, {}});
    notify(playlist_notification::playlist_created,
           [&](playlist_callback& c) { c.on_playlist_created(index, name.c_str(), whole_text); });
    return index;
}

void player::add_items(uint32_t playlist, const new_items& added) {
    // The item count before adding, which is the position of the first new item in the
    // notification.
    const uint32_t first = item_count(playlist);
    std::vector<service_ptr_t<metadb_handle>> handles;
    for (const new_item& item : added) {
        standin::item_handle& handle = make_item(item.seconds);
        host_playlists().add_item(playlist, handle);
        handles.emplace_back(&handle);
        m_playlists[playlist].items.push_back(kept(playlist, item.details));
    }
    const vector_view<service_ptr_t<metadb_handle>> view(handles);
    // One notification covers the whole batch, after every item is in the host.
    notify(playlist_notification::items_added,
           [&](playlist_callback& c) { c.on_items_added(playlist, first, view, standin::marks({})); });
}

void player::remove_items(uint32_t playlist, const std::vector<uint32_t>& positions) {
    const uint32_t old_count = item_count(playlist);
    const std::vector<bool> set = marked(old_count, positions);
    // Counted from the marks, so a position listed twice is removed once.
    const auto removed = static_cast<uint32_t>(std::count(set.begin(), set.end(), true));
    const standin::marks mask(set);
    const uint32_t new_count = old_count - removed;
    // Both notifications get the same mask and counts: "removing" goes before the host changes,
    // and "removed" after.
    notify(playlist_notification::items_removing,
           [&](playlist_callback& c) { c.on_items_removing(playlist, mask, old_count, new_count); });
    // Walks from the end so that removing an item does not shift the positions still to be
    // removed: positions {1, 3} of 4 remove 3 first, then 1.
    for (uint32_t i = old_count; i > 0; --i) {
        if (!set[i - 1]) continue;
        host_playlists().remove_items(playlist, i - 1, 1);
        m_playlists[playlist].items.erase(m_playlists[playlist].items.begin() + i - 1);
    }
    notify(playlist_notification::items_removed,
           [&](playlist_callback& c) { c.on_items_removed(playlist, mask, old_count, new_count); });
}

void player::modify_item(uint32_t playlist, uint32_t position, std::optional<double> seconds) {
    host_playlists().item(playlist, position).set_length(seconds);
    // Whatever seconds is, the item's problem is reset to none; its title and location stay.
    m_playlists[playlist].items.at(position).problem = 0;
    const standin::marks mask(marked(item_count(playlist), {position}));
    notify(playlist_notification::items_modified, [&](playlist_callback& c) { c.on_items_modified(playlist, mask); });
}

void player::replace_item(uint32_t playlist, uint32_t position, const new_item& item) {
    std::vector<item_replacement> records(1);
    records[0].index = position;
    // The old handle is recorded before the host replaces it, so the record still holds the item
    // that goes.
    records[0].old_handle.reset(&host_playlists().item(playlist, position));
    standin::item_handle& handle = make_item(item.seconds);
    m_playlists[playlist].items.at(position) = kept(playlist, item.details);
    records[0].new_handle.reset(&handle);
    host_playlists().replace_item(playlist, position, handle);
    const standin::marks mask(marked(item_count(playlist), {position}));
    const vector_view<item_replacement> view(records);
    notify(playlist_notification::items_replaced,
           [&](playlist_callback& c) { c.on_items_replaced(playlist, mask, view); });
}

void player::rename_playlist(uint32_t playlist, const std::string& name) {
    host_playlists().rename(playlist, name.c_str(), whole_text);
    notify(playlist_notification::playlist_renamed,
           [&](playlist_callback& c) { c.on_playlist_renamed(playlist, name.c_str(), whole_text); });
}

// Marks the one playlist among the count before deletion; both notifications report that count and
// one less.
void player::delete_playlist(uint32_t playlist) {
    const uint32_t old_count = playlist_count();
    const standin::marks mask(marked(old_count, {playlist}));
    notify(playlist_notification::playlists_removing,
           [&](playlist_callback& c) { c.on_playlists_removing(mask, old_count, old_count - 1); });
    host_playlists().remove_playlist(playlist);
    // Erased at the same index as in the host so the two lists stay aligned.
    m_playlists.erase(m_playlists.begin() + playlist);
    notify(playlist_notification::playlists_removed,
           [&](playlist_callback& c) { c.on_playlists_removed(mask, old_count, old_count - 1); });
}

void player::run_queued_tasks() { m_component.host().queue().run_all(); }

uint32_t player::playlist_count() const { return static_cast<uint32_t>(m_playlists.size()); }

const std::string& player::name(uint32_t playlist) const { return host_playlists().name(playlist); }

uint32_t player::item_count(uint32_t playlist) const { return host_playlists().item_count(playlist); }

std::optional<double> player::item_length(uint32_t playlist, uint32_t position) const {
    return host_playlists().item(playlist, position).length();
}

std::vector<std::optional<double>> player::lengths(uint32_t playlist) const {
    std::vector<std::optional<double>> result;
    // One host lookup per item, in playlist order.
    for (uint32_t i = 0; i < item_count(playlist); ++i) result.push_back(item_length(playlist, i));
    return result;
}

player::item_details player::details(uint32_t playlist, uint32_t position) const {
    const known_playlist& known = m_playlists.at(playlist);
    const item_text& text = known.items.at(position);
    // Rebuilds each text from its offsets and puts the playlist's folder back in front of a
    // location kept without it. at() throws for a playlist or position out of range.
    return {known.texts.substr(text.title_at, text.title_size),
            (text.in_folder ? known.folder : "") + known.texts.substr(text.location_at, text.location_size),
            m_problems[text.problem]};
}

player::name_snapshot player::names() const {
    name_snapshot names;
    // Ordered by current playlist index, each name paired with the id that follows the playlist.
    for (uint32_t i = 0; i < playlist_count(); ++i) names.emplace_back(m_playlists[i].id, name(i));
    return names;
}

}  // namespace host_program
