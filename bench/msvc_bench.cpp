// The shipped DLL's cost on large playlists, beside the floors of the host's own work,
// in a 32-bit host of the player's ABI under Wine: the same cases as the Linux
// benchmark, measured in turns (bench/interleaved.h). Wine's thread times advance in
// steps of about 10 ms, so the turns are timed on the wall clock; the ratios, taken
// within each round, are what these figures are for. Prints a Markdown table.
#include "bench/floors.h"
#include "bench/interleaved.h"
#include "bench/item_lengths.h"
#include "host/component_client.h"
#include "host/initquit.h"
#include "host/playlist_callback.h"
#include "standin/arguments.h"
#include "standin/published.h"
#include "tests/msvc_host/host_objects.h"
#include "tests/msvc_host/report.h"
#include "tests/msvc_host/system.h"

namespace {

using namespace msvc_host;

constexpr const char library_name[] = "foo_tallymere.dll";

// A host with playlists of the given size and the DLL loaded, its services available
// and every name already carrying its summary, as in a running player.
class bench_world {
public:
    bench_world(uint32_t playlists, uint32_t items) : m_host(playlists) {
        for (uint32_t p = 0; p < playlists; ++p) {
            m_host.lists.add("Playlist", items, 0);
            for (uint32_t i = 0; i < items; ++i) {
                const bench::item_length_case length = bench::varied_length(i);
                item& it = m_host.lists.at(p, i);
                it.set_length(length.seconds);
                if (!length.known) it.forget_length();
            }
        }
        m_library = load_library(library_name);
        if (m_library == nullptr) return;
        const auto entry =
            reinterpret_cast<foobar2000_get_interface_t>(find_export(m_library, "foobar2000_get_interface"));
        if (entry == nullptr) return;
        m_client = entry(&m_host, m_library);
        m_start_up = standin::published<initquit>(*m_client, initquit::class_guid);
        m_receiver = standin::published<playlist_callback_static>(*m_client, playlist_callback_static::class_guid);
        m_client->set_services_state(true);
        m_start_up->on_init();
    }
    bench_world(const bench_world&) = delete;
    bench_world& operator=(const bench_world&) = delete;
    ~bench_world() {
        m_start_up.reset();
        m_receiver.reset();
        if (m_client != nullptr) m_client->set_services_state(false);
        if (m_library != nullptr) unload_library(m_library);
    }

    bool ready() const { return m_client != nullptr; }
    playlists& lists() { return m_host.lists; }
    initquit& start_up() { return *m_start_up; }

    // What a player pays after a change: the notification and the queued task's run.
    void update(uint32_t playlist) {
        static_cast<playlist_callback&>(*m_receiver)
            .on_items_added(playlist, 0, standin::no_items(), standin::no_marks());
        m_host.queue.run_all();
    }

    // The per-item host calls so far: add-reference, release, lock, unlock, summed.
    uint64_t item_calls() {
        uint64_t sum = 0;
        for (uint32_t p = 0; p < m_host.lists.get_playlist_count(); ++p) {
            for (uint32_t i = 0; i < m_host.lists.items_of(p); ++i) {
                const item& it = m_host.lists.at(p, i);
                sum += uint64_t{it.add_refs} + it.releases + it.locks + it.unlocks;
            }
        }
        return sum;
    }

private:
    host m_host;
    void* m_library = nullptr;
    component_client* m_client = nullptr;
    service_ptr_t<initquit> m_start_up;
    service_ptr_t<playlist_callback_static> m_receiver;
};

// Two decimals of a non-negative number.
void append_fixed(line& out, double value) {
    const auto hundredths = static_cast<uint32_t>(value * 100 + 0.5);
    out << hundredths / 100 << ".";
    if (hundredths % 100 < 10) out << "0";
    out << hundredths % 100;
}

void append_ratio(line& out, const interleaved::ratio& r) {
    append_fixed(out, r.median);
    out << " (";
    append_fixed(out, r.low);
    out << "-";
    append_fixed(out, r.high);
    out << ")";
}

void print_row(const char* label, const char* size, const interleaved::result& r, bool calls_equal) {
    line row;
    row << "| " << label << " | " << size << " | ";
    for (double ns : r.per_item_ns) {
        append_fixed(row, ns);
        row << " ns | ";
    }
    append_ratio(row, r.to_replay);
    row << " | ";
    append_ratio(row, r.to_minimal);
    row << " | " << (calls_equal ? "yes" : "no") << " |";
    row.print();
}

template <class Side>
bool same_calls(bench_world& world, Side side) {
    const uint64_t before = world.item_calls();
    side(0);
    const uint64_t component = world.item_calls() - before;
    side(1);
    return world.item_calls() - before - component == component;
}

bool update_case(uint32_t items, const char* size) {
    bench_world world(1, items);
    if (!world.ready()) return false;
    auto side = [&](uint32_t k) {
        if (k == 0) world.update(0);
        if (k == 1) floors::replay_update(world.lists(), 0);
        if (k == 2) floors::minimal_update(world.lists(), 0);
    };
    const bool equal = same_calls(world, side);
    const uint32_t repeat = items >= 200000 ? 1 : 200000 / items;
    print_row("update", size, interleaved::measure(wall_clock_ns, side, 15, repeat, items), equal);
    return true;
}

bool startup_case(uint32_t playlist_count, uint32_t items, const char* size) {
    bench_world world(playlist_count, items);
    if (!world.ready()) return false;
    auto side = [&](uint32_t k) {
        if (k == 0) return world.start_up().on_init();
        for (uint32_t p = 0; p < playlist_count; ++p) {
            if (k == 1) floors::replay_update(world.lists(), p);
            if (k == 2) floors::minimal_update(world.lists(), p);
        }
    };
    const bool equal = same_calls(world, side);
    print_row("start-up", size, interleaved::measure(wall_clock_ns, side, 5, 1, double(playlist_count) * items), equal);
    return true;
}

}  // namespace

int run_program() {
    (line() << "| case | n | component, per item | replay floor | minimal floor | component / replay (low-high) | "
               "component / minimal (low-high) | same host calls |")
        .print();
    (line() << "|---|---|---|---|---|---|---|---|").print();
    bool ok = update_case(1000, "1,000") && update_case(10000, "10,000") && update_case(100000, "100,000") &&
              update_case(1000000, "1,000,000") && startup_case(1000, 1000, "1000 playlists x 1000 items");
    if (!ok) (line() << "cannot load " << library_name).print();
    return ok ? 0 : 1;
}
