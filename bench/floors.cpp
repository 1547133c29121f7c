/*
 * Computes the two floors a component's playlist update is measured against, each ending in the
 * same rename. minimal_update sums lengths while the host lends each item during enumeration.
 * replay_update first copies every handle into a block sized to the playlist's item count, then
 * reads each length from its own copies. Both pass the host's item count and the total of positive
 * lengths to rename_with_summary.
 */
#include "bench/floors.h"

#include "pfc/format.h"
#include "pfc/item_collection.h"
#include "pfc/masks.h"
#include "pfc/string8.h"

namespace floors {

namespace {

void rename_with_summary(playlist_service& playlists, uint32_t playlist, uint32_t count, double total) {
    pfc::string8_t name;
    playlists.get_name(playlist, name);
    const char* text = name.text_ptr();
    const uint32_t length = name.text_length();
    const uint32_t open = pfc::find_last(text, " [", pfc::not_found);
    // A trailing " [...]" summary is cut off before appending, so repeated updates replace it
    // rather than stacking, e.g. "Rock [12 / ...]" becomes "Rock" and then gets the new summary.
    if (length > 0 && text[length - 1] == ']' && open != pfc::not_found) name.truncate_to(open);
    // An empty playlist keeps only the bare name, without any summary.
    if (count > 0) {
        char scratch[pfc::format_uint_size];
        name.append_text(" [", whole_text);
        name.append_text(pfc::format_uint(scratch, count, 0, 10), whole_text);
        name.append_text(" / ", whole_text);
        name.append_text(pfc::format_duration(scratch, pfc::whole_seconds(total)), whole_text);
        name.append_text("]", whole_text);
    }
    playlists.rename(playlist, name.text_ptr(), whole_text);
}

// Sums the lengths of the items the host lends, as they come.
class summer final : public item_receiver {
public:
    bool receive_item(uint32_t, const service_ptr_t<metadb_handle>& handle, bool) override {
        const double length = item_length(*handle);
        // Zero, negative and NaN lengths fail this test and add nothing.
        if (length > 0) total = length + total;
        return true;
    }
    double total = 0;
};

// Keeps a counted copy of every item the host reports, in a block sized beforehand.
class keeper final : public item_receiver {
public:
    explicit keeper(uint32_t count) : m_items(new service_ptr_t<metadb_handle>[count]), m_capacity(count) {}
    keeper(const keeper&) = delete;
    keeper& operator=(const keeper&) = delete;
    ~keeper() { delete[] m_items; }

    bool receive_item(uint32_t, const service_ptr_t<metadb_handle>& handle, bool) override {
        // Items beyond the count given at construction are dropped rather than written past the
        // block.
        if (m_count < m_capacity) m_items[m_count++] = handle;
        return true;
    }
    uint32_t count() const { return m_count; }
    const service_ptr_t<metadb_handle>& operator[](uint32_t index) const { return m_items[index]; }

private:
    service_ptr_t<metadb_handle>* m_items;
    uint32_t m_capacity;
    uint32_t m_count = 0;
};

}  // namespace

void minimal_update(playlist_service& playlists, uint32_t playlist) {
    summer sum;
    playlists.enumerate_items(playlist, sum, pfc::mask_all());
    rename_with_summary(playlists, playlist, playlists.get_item_count(playlist), sum.total);
}

void replay_update(playlist_service& playlists, uint32_t playlist) {
    const uint32_t count = playlists.get_item_count(playlist);
    keeper kept(count);
    playlists.enumerate_items(playlist, kept, pfc::mask_all());
    double total = 0;
    for (uint32_t i = 0; i < kept.count(); ++i) {
        // Takes a second counted copy of each kept handle before the read.
        const service_ptr_t<metadb_handle> item = kept[i];
        const double length = item_length(*item);
        if (length > 0) total = length + total;
    }
    rename_with_summary(playlists, playlist, count, total);
}

}  // namespace floors
