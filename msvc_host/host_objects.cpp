/*
 * Keeps in memory the player objects a component reaches through the host: bounded text buffers, a
 * playlist table holding its items, a bounded main-thread task queue, byte streams, and a host
 * that hands out services by class GUID. Several fields record calls (renames, marks, dropped,
 * writes) or force the next call to fail (fail_next_rename, the input's failure point). Callers
 * can then check how the component reacts.
 */
#include "msvc_host/host_objects.h"

#include <cstring>

namespace msvc_host {

namespace {

// Reads at most maximum bytes, so text with no terminator within them is cut there; null counts as
// empty.
uint32_t bounded_length(const char* text, uint32_t maximum) {
    uint32_t length = 0;
    if (text == nullptr) return 0;
    while (length < maximum && text[length] != 0) ++length;
    return length;
}

}  // namespace

void text::append_text(const char* addition, uint32_t maximum) {
    uint32_t length = bounded_length(addition, maximum);
    // Appends are clipped to the room left, so appending to a full text changes nothing.
    if (length > capacity - m_length) length = capacity - m_length;
    // memmove rather than memcpy, since addition may point into this text's own buffer.
    std::memmove(m_text + m_length, addition, length);
    m_length += length;
    m_text[m_length] = 0;
}

void text::assign_text(const char* replacement, uint32_t maximum) {
    uint32_t length = bounded_length(replacement, maximum);
    if (length > capacity) length = capacity;
    std::memmove(m_text, replacement, length);
    m_length = length;
    m_text[m_length] = 0;
}

void text::truncate_to(uint32_t length) {
    if (length >= m_length) return;
    m_length = length;
    m_text[m_length] = 0;
}

char* text::open_buffer(uint32_t size) {
    if (size > capacity) size = capacity;
    // Zeroing size + 1 bytes keeps the caller's writes terminated; close_buffer then measures up
    // to the first zero.
    std::memset(m_text, 0, size + 1);
    m_length = size;
    return m_text;
}

void text::close_buffer() { m_length = static_cast<uint32_t>(std::strlen(m_text)); }

bool text::equals(const char* expected) const { return std::strcmp(m_text, expected) == 0; }

namespace {

// Built and destroyed with the program's static objects.
system_lock g_database;

}  // namespace

system_lock& item::database() { return g_database; }

playlists::playlists(uint32_t capacity)
    : m_capacity(capacity),
      m_names(new text[capacity]),
      m_items(new service_ptr_t<metadb_handle>*[capacity]()),
      m_item_counts(new uint32_t[capacity]()) {}

playlists::~playlists() {
    for (uint32_t p = 0; p < m_count; ++p) {
        for (uint32_t i = 0; i < m_item_counts[p]; ++i) {
            item* it = &at(p, i);
            m_items[p][i].reset();
            delete it;
        }
        delete[] m_items[p];
    }
    delete[] m_item_counts;
    delete[] m_items;
    delete[] m_names;
}

uint32_t playlists::add(const char* name, uint32_t count, double seconds) {
    if (m_count == m_capacity) return UINT32_MAX;
    const uint32_t index = m_count++;
    m_names[index].assign_text(name, whole_text);
    // One slot is allocated even for an empty playlist, so an added playlist's row is never null.
    m_items[index] = new service_ptr_t<metadb_handle>[count > 0 ? count : 1];
    m_item_counts[index] = count;
    for (uint32_t i = 0; i < count; ++i) {
        item* it = new item;
        // Only the first item carries the length: add("x", 3, 90) gives lengths 90, 0 and 0.
        it->set_length(i == 0 ? seconds : 0);
        m_items[index][i].reset(it);
    }
    return index;
}

void playlists::set_name(uint32_t playlist, const char* name) { m_names[playlist].assign_text(name, whole_text); }

uint32_t playlists::get_item_count(uint32_t playlist) { return playlist < m_count ? m_item_counts[playlist] : 0; }

bool playlists::enumerate_items(uint32_t playlist, item_receiver& receiver, const selection_mask& mask) {
    if (playlist >= m_count) return false;
    for (uint32_t i = 0; i < m_item_counts[playlist]; ++i) {
        if (!mask.is_set(i)) continue;
        // The playlist's own reference, as a player passes it: no copy for the call.
        if (!receiver.receive_item(i, m_items[playlist][i], false)) break;
    }
    // When marks is set, it records the hand-over time even when the receiver stopped early.
    if (marks != nullptr) marks->collected = marks->now();
    return true;
}

bool playlists::get_name(uint32_t playlist, string_base& out) {
    if (playlist >= m_count) return false;
    out.assign_text(m_names[playlist].text_ptr(), whole_text);
    return true;
}

bool playlists::rename(uint32_t playlist, const char* name, uint32_t length) {
    // The time is stamped before either failure, so a refused or invalid rename still shows as
    // attempted.
    if (marks != nullptr) marks->renamed = marks->now();
    // The forced failure fires once, clears itself, and comes before the index check.
    if (fail_next_rename) {
        fail_next_rename = false;
        throw foobar2000_io::exception_io("Playlist locked");
    }
    if (playlist >= m_count) return false;
    ++renames;
    m_names[playlist].assign_text(name, length);
    return true;
}

void task_queue::add_callback(service_ptr_t<main_thread_callback> task) {
    if (pending == capacity) {
        ++dropped;
        return;
    }
    m_tasks[pending++] = task;
}

uint32_t task_queue::run_all() {
    uint32_t ran = 0;
    // Each task is swapped out before it runs, and pending is read again each turn, so tasks a
    // callback queues run in the same call and count in ran.
    while (ran < pending) {
        service_ptr_t<main_thread_callback> task;
        task.swap(m_tasks[ran++]);
        task->callback_run();
    }
    pending = 0;
    return ran;
}

void output::write(const void* data, uint32_t length, abort_token&) {
    // Comparing against the room left, rather than adding to size, cannot wrap; a write that does
    // not fit throws and stores nothing.
    if (length > sizeof(bytes) - size) throw foobar2000_io::exception_io("Stream full");
    std::memcpy(bytes + size, data, length);
    size += length;
    // Only the first eight lengths are kept, but writes counts every call.
    if (writes < 8) write_lengths[writes] = length;
    ++writes;
}

uint32_t input::read(void* destination, uint32_t length, abort_token&) {
    // The m_fail_at-th read, counting from 1, throws an I/O error or a damaged-data error, as
    // m_failure says.
    if (++m_reads == m_fail_at) {
        if (m_failure == failure::io) throw foobar2000_io::exception_io("Stream failure");
        throw foobar2000_io::exception_io_data("Stored data damaged");
    }
    const uint32_t left = m_size - m_position;
    // Near the end only what is left is delivered; at the end, 0.
    const uint32_t delivered = length < left ? length : left;
    std::memcpy(destination, m_data + m_position, delivered);
    m_position += delivered;
    return delivered;
}

host::host(uint32_t playlist_capacity) : lists(playlist_capacity) {
    m_classes[0] = {playlist_service::class_guid, {&lists, nullptr}, 1, UINT32_MAX};
    m_classes[1] = {main_thread_queue::class_guid, {&queue, nullptr}, 1, UINT32_MAX};
}

service_class_ref_t& host::entry(const GUID& class_guid) {
    for (service_class_ref_t& e : m_classes) {
        if (e.class_guid == class_guid) return e;
    }
    // An unknown GUID gets m_unknown, so lookups never fail; its count then decides what
    // create_service and service_count answer.
    return m_unknown;
}

service_class_ref host::find_class(const GUID& class_guid) { return &entry(class_guid); }

bool host::create_service(service_ptr_t<service_base>& out, service_class_ref class_ref, uint32_t index) {
    // Each successful creation uses up one of the class's remaining creations.
    if (index >= class_ref->count || class_ref->creations_left == 0) return false;
    --class_ref->creations_left;
    out.reset(class_ref->instances[index]);
    return true;
}

uint32_t host::service_count(service_class_ref class_ref) { return class_ref->count; }

}  // namespace msvc_host
