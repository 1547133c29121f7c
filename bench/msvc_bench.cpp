// The shipped DLL's cost on large playlists, beside the floors of the host's own work,
// in a 32-bit host of the player's ABI under Wine: the same cases as the Linux
// benchmark, measured in turns (bench/interleaved.h) on the thread's CPU clock, with
// the wall clock beside it, and the update's phases as the host sees them. Prints
// Markdown tables; refuses (status 1) when the replay floor's host calls differ from
// the component's or a floor comes out slower than the component, either of which is a
// bug in the floor.
#include "bench/floors.h"
#include "bench/interleaved.h"
#include "bench/item_lengths.h"
#include "host/component_client.h"
#include "host/initquit.h"
#include "host/playlist_callback.h"
#include "msvc_host/host_objects.h"
#include "msvc_host/report.h"
#include "msvc_host/system.h"
#include "standin/arguments.h"
#include "standin/published.h"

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

// The clock the turns are timed on, chosen when the program starts.
thread_clock g_cpu_clock = {"ns", wall_clock_ns};
const thread_clock& cpu_clock() { return g_cpu_clock; }

// The lowest median ratio a floor may give: a floor slower than the component's own
// host calls is a bug in the floor.
constexpr double lowest_ratio = 0.97;

// Prints the row; false (with the reason) when the measurement cannot be trusted.
bool print_row(const char* label, const char* size, const interleaved::result& r, bool calls_equal) {
    line row;
    row << "| " << label << " | " << size << " | ";
    for (double per_item : r.per_item) {
        append_fixed(row, per_item);
        row << " " << cpu_clock().unit << " | ";
    }
    append_ratio(row, r.to_replay);
    row << " | ";
    append_ratio(row, r.to_minimal);
    row << " | ";
    append_fixed(row, r.wall_per_item_ns[0] / r.wall_per_item_ns[1]);
    row << " | " << (calls_equal ? "yes" : "no") << " |";
    row.print();
    if (!calls_equal) (line() << "FAIL: " << label << " " << size << ": the replay floor's host calls differ").print();
    const bool plausible = r.to_replay.median >= lowest_ratio && r.to_minimal.median >= lowest_ratio;
    if (!plausible) (line() << "FAIL: " << label << " " << size << ": a floor is slower than the component").print();
    return calls_equal && plausible;
}

template <class Side>
bool same_calls(bench_world& world, Side side) {
    const uint64_t before = world.item_calls();
    side(0);
    const uint64_t component = world.item_calls() - before;
    side(1);
    return world.item_calls() - before - component == component;
}

// Median time per item of each phase of one update, for each side: collecting the
// items (to the end of the enumeration), summing them (to the rename), and the rest
// (renaming and letting go of the items).
struct phase_times {
    double collect[3];
    double sum[3];
    double rest[3];
};

template <class Side>
phase_times measure_phases(bench_world& world, Side side, uint32_t items) {
    constexpr uint32_t rounds = 9;
    double collect[3][rounds], sum[3][rounds], rest[3][rounds];
    phase_marks marks{cpu_clock().now};
    world.lists().marks = &marks;
    for (uint32_t r = 0; r < rounds; ++r) {
        for (uint32_t turn = 0; turn < 3; ++turn) {
            const uint32_t k = (r + turn) % 3;
            const double start = marks.now();
            side(k);
            const double end = marks.now();
            collect[k][r] = marks.collected - start;
            sum[k][r] = marks.renamed - marks.collected;
            rest[k][r] = end - marks.renamed;
        }
    }
    world.lists().marks = nullptr;
    phase_times out{};
    for (uint32_t k = 0; k < 3; ++k) {
        out.collect[k] = interleaved::detail::median(collect[k], rounds) / items;
        out.sum[k] = interleaved::detail::median(sum[k], rounds) / items;
        out.rest[k] = interleaved::detail::median(rest[k], rounds) / items;
    }
    return out;
}

constexpr uint32_t phase_case_count = 4;
struct phase_row {
    const char* size;
    phase_times times;
};
phase_row g_phases[phase_case_count];
uint32_t g_phase_rows = 0;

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
    const bool trusted =
        print_row("update", size, interleaved::measure(cpu_clock().now, wall_clock_ns, side, 15, repeat, items), equal);
    if (g_phase_rows < phase_case_count) g_phases[g_phase_rows++] = {size, measure_phases(world, side, items)};
    return trusted;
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
    return print_row("start-up", size,
                     interleaved::measure(cpu_clock().now, wall_clock_ns, side, 5, 1, double(playlist_count) * items),
                     equal);
}

void print_phases() {
    (line() << "| update, n | side | collect | sum | rename and let go |").print();
    (line() << "|---|---|---|---|---|").print();
    const char* sides[] = {"component", "replay floor", "minimal floor"};
    for (uint32_t i = 0; i < g_phase_rows; ++i) {
        for (uint32_t k = 0; k < 3; ++k) {
            line row;
            row << "| " << g_phases[i].size << " | " << sides[k] << " | ";
            for (double value : {g_phases[i].times.collect[k], g_phases[i].times.sum[k], g_phases[i].times.rest[k]}) {
                append_fixed(row, value);
                row << " " << cpu_clock().unit << " | ";
            }
            row.print();
        }
    }
}

}  // namespace

int run_program() {
    g_cpu_clock = thread_cpu_clock();
    (line() << "Timed on the thread's CPU clock (" << cpu_clock().unit << "); medians per item.").print();
    (line() << "| case | n | component, per item | replay floor | minimal floor | component / replay (low-high) | "
               "component / minimal (low-high) | component / replay, wall clock | same host calls |")
        .print();
    (line() << "|---|---|---|---|---|---|---|---|---|").print();
    if (!bench_world(1, 1).ready()) {
        (line() << "cannot load " << library_name).print();
        return 1;
    }
    bool trusted = update_case(1000, "1,000");
    trusted = update_case(10000, "10,000") && trusted;
    trusted = update_case(100000, "100,000") && trusted;
    trusted = update_case(1000000, "1,000,000") && trusted;
    trusted = startup_case(1000, 1000, "1000 playlists x 1000 items") && trusted;
    line().print();
    print_phases();
    return trusted ? 0 : 1;
}
