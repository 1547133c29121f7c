#pragma once

#include <cstdint>

#include "host/host_api.h"
#include "host/main_thread.h"
#include "host/metadb_handle.h"
#include "host/playlist_service.h"
#include "host/streams.h"
#include "host/string_base.h"
#include "msvc_host/system.h"

// The 32-bit host's side of the boundary, as a player built with Microsoft's compiler
// provides it, for the test cases and the benchmarks. Storage is sized when a
// playlist is made (the program has no C++ library of its own to grow containers
// with). Every object counts the calls the component makes on it, so that each case
// can end by checking that the counts balance; references are counted atomically and
// the database lock is a real lock, as a player's are.

// The host's handle for one class: its instances, and how many creations may succeed.
struct service_class_ref_t {
    GUID class_guid;
    service_base* instances[2];
    uint32_t count;
    uint32_t creations_left;
};

namespace msvc_host {

// A host service object: owned by the host (a release never destroys it), its
// references counted.
template <class Interface>
class counted : public Interface {
public:
    int32_t service_release() noexcept override {
        ++releases;
        return __atomic_sub_fetch(&references, 1, __ATOMIC_SEQ_CST);
    }
    int32_t service_add_ref() noexcept override {
        ++add_refs;
        return __atomic_add_fetch(&references, 1, __ATOMIC_SEQ_CST);
    }
    bool service_query(service_ptr_t<service_base>&, const GUID&) override { return false; }

    int32_t references = 0;
    uint32_t add_refs = 0;
    uint32_t releases = 0;

protected:
    counted() = default;
    ~counted() = default;
};

// Any service object, where the host must hand the component one (a menu command's
// callback).
class plain_object final : public counted<service_base> {};

// One playlist item: a length, or no info record at all. Every item takes the host's
// one database lock.
class item final : public counted<metadb_handle> {
public:
    void set_length(double seconds) {
        m_record.seconds = seconds;
        m_known = true;
    }
    void forget_length() { m_known = false; }

    void database_lock() override {
        database().lock();
        ++locks;
    }
    void database_unlock() override {
        ++unlocks;
        database().unlock();
    }
    bool get_info_if_available(const item_info*& out) override {
        if (!m_known) return false;
        out = &m_record;
        return true;
    }

    uint32_t locks = 0;
    uint32_t unlocks = 0;

private:
    static system_lock& database();

    struct record final : item_info {
        double get_length() const override { return seconds; }
        double seconds = 0;
    };
    record m_record;
    bool m_known = true;
};

// The host's own text buffer.
class text final : public string_base {
public:
    text() = default;
    explicit text(const char* initial) { assign_text(initial, whole_text); }

    void append_text(const char* addition, uint32_t maximum) override;
    const char* text_ptr() const override { return m_text; }
    void assign_text(const char* replacement, uint32_t maximum) override;
    void truncate_to(uint32_t length) override;
    uint32_t text_length() const override { return m_length; }
    char* open_buffer(uint32_t size) override;
    void close_buffer() override;

    bool equals(const char* expected) const;

private:
    static constexpr uint32_t capacity = 4095;
    char m_text[capacity + 1] = {};
    uint32_t m_length = 0;
};

// Moments of one update, taken by the host as the component's calls reach it: the end
// of the enumeration (the items collected) and the rename (their lengths summed).
struct phase_marks {
    double (*now)();
    double collected = 0;
    double renamed = 0;
};

class playlists final : public counted<playlist_service> {
public:
    explicit playlists(uint32_t capacity = 8);
    playlists(const playlists&) = delete;
    playlists& operator=(const playlists&) = delete;
    ~playlists();

    // A playlist of count items, the first lasting seconds and the others 0; none
    // once the capacity is reached.
    uint32_t add(const char* name, uint32_t count, double seconds);
    void set_name(uint32_t playlist, const char* name);
    bool name_is(uint32_t playlist, const char* expected) const { return m_names[playlist].equals(expected); }

    uint32_t get_playlist_count() override { return m_count; }
    uint32_t get_item_count(uint32_t playlist) override;
    bool enumerate_items(uint32_t playlist, item_receiver& receiver, const selection_mask& mask) override;
    bool get_name(uint32_t playlist, string_base& out) override;
    bool rename(uint32_t playlist, const char* name, uint32_t length) override;

    // Every item of every playlist, for the balance check.
    item& at(uint32_t playlist, uint32_t index) { return static_cast<item&>(*m_items[playlist][index]); }
    uint32_t items_of(uint32_t playlist) const { return m_item_counts[playlist]; }

    // The next rename throws a stream failure instead of renaming, as a host's may.
    bool fail_next_rename = false;
    // Where to note the moments of an update; none while nobody asks.
    phase_marks* marks = nullptr;
    uint32_t renames = 0;

private:
    uint32_t m_capacity;
    text* m_names;
    // Per playlist, its items: each a heap object of its own, the playlist holding one
    // reference to it, as a player's playlist does.
    service_ptr_t<metadb_handle>** m_items;
    uint32_t* m_item_counts;
    uint32_t m_count = 0;
};

// The host's main-thread queue: it keeps each task it is handed until it runs it.
class task_queue final : public counted<main_thread_queue> {
public:
    static constexpr uint32_t capacity = 8;

    void add_callback(service_ptr_t<main_thread_callback> task) override;
    // Runs the queued tasks in order and releases each; answers how many ran.
    uint32_t run_all();

    uint32_t pending = 0;
    // Tasks handed over when the queue was full.
    uint32_t dropped = 0;

private:
    service_ptr_t<main_thread_callback> m_tasks[capacity];
};

class never_abort final : public abort_token {
public:
    bool is_aborting() override { return false; }
};

// A configuration stream that collects what the component writes.
class output final : public output_stream {
public:
    void write(const void* data, uint32_t length, abort_token& abort) override;

    uint8_t bytes[64] = {};
    uint32_t size = 0;
    uint32_t write_lengths[8] = {};
    uint32_t writes = 0;
};

// A configuration stream over fixed bytes. It implements read alone and takes the
// other three operations from the interface's defaults, so those run in this module:
// their end-of-data failures are the host's exceptions reaching the component.
class input final : public input_stream {
public:
    enum class failure { none, io, data };

    input(const uint8_t* data, uint32_t size) : m_data(data), m_size(size) {}
    // Read number call (from 1) throws instead of reading.
    void fail_at(uint32_t call, failure kind) {
        m_fail_at = call;
        m_failure = kind;
    }

    uint32_t read(void* destination, uint32_t length, abort_token& abort) override;

private:
    const uint8_t* m_data;
    uint32_t m_size;
    uint32_t m_position = 0;
    uint32_t m_reads = 0;
    uint32_t m_fail_at = 0;
    failure m_failure = failure::none;
};

// The host interface, with a registry holding the playlist manager and the queue once
// each unless a case says otherwise.
class host final : public host_api {
public:
    explicit host(uint32_t playlist_capacity = 8);

    service_class_ref find_class(const GUID& class_guid) override;
    bool create_service(service_ptr_t<service_base>& out, service_class_ref class_ref, uint32_t index) override;
    uint32_t service_count(service_class_ref class_ref) override;
    bool is_main_thread() override { return true; }
    bool is_initializing() override { return initializing; }

    // The registry entry of a class the host knows.
    service_class_ref_t& entry(const GUID& class_guid);

    bool initializing = false;
    playlists lists;
    task_queue queue;

private:
    service_class_ref_t m_classes[2];
    service_class_ref_t m_unknown = {};
};

}  // namespace msvc_host
