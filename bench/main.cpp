// The component's cost on large playlists, beside the floors of the host's own work,
// measured in turns in one process (bench/interleaved.h) on the thread's CPU clock.
// TALLYMERE_BENCH_SMOKE=1 runs every case once at a tiny size, so that the suite
// cannot rot.
#include <benchmark/benchmark.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "bench/floors.h"
#include "bench/interleaved.h"
#include "bench/item_lengths.h"
#include "host/component_client.h"
#include "host/initquit.h"
#include "host/playlist_callback.h"
#include "pfc/format.h"
#include "standin/arguments.h"
#include "standin/host.h"
#include "standin/library.h"
#include "standin/published.h"
#include "standin/streams.h"

namespace {

bool smoke() {
    const char* value = std::getenv("TALLYMERE_BENCH_SMOKE");
    return value != nullptr && *value == '1';
}

double thread_cpu_ns() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e9 + static_cast<double>(now.tv_nsec);
}

double wall_ns() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) * 1e9 + static_cast<double>(now.tv_nsec);
}

std::optional<double> varied_length(uint32_t i) {
    const bench::item_length_case length = bench::varied_length(i);
    return length.known ? std::optional<double>(length.seconds) : std::nullopt;
}

// A host with playlists of the given size and the component loaded, its services
// available and every name already carrying its summary, as in a running player.
struct bench_host {
    bench_host(uint32_t playlists, uint32_t items) {
        for (uint32_t p = 0; p < playlists; ++p) {
            const uint32_t index = host.playlists().add_playlist("Playlist " + std::to_string(p));
            for (uint32_t i = 0; i < items; ++i)
                host.playlists().add_item(index, host.handles().make(varied_length(i)));
        }
        client.set_services_state(true);
        start_up->on_init();
    }
    ~bench_host() {
        start_up.reset();
        receiver.reset();
        client.set_services_state(false);
    }

    // What a player pays after a change: the notification and the queued task's run.
    void update(uint32_t playlist) {
        static_cast<playlist_callback&>(*receiver).on_items_added(playlist, 0, standin::no_items(),
                                                                  standin::no_marks());
        host.queue().run_all();
    }

    // The per-item host calls made so far: add-reference, release, lock, unlock.
    std::vector<uint64_t> item_calls() {
        std::vector<uint64_t> calls(4, 0);
        for (const auto& h : host.handles().all()) {
            calls[0] += h.add_ref_calls();
            calls[1] += h.release_calls();
            calls[2] += h.lock_calls();
            calls[3] += h.unlock_calls();
        }
        return calls;
    }

    standin::component_library library{TALLYMERE_LIBRARY};
    standin::host host;
    component_client& client = library.connect(host);
    service_ptr_t<initquit> start_up = standin::published<initquit>(client, initquit::class_guid);
    service_ptr_t<playlist_callback_static> receiver =
        standin::published<playlist_callback_static>(client, playlist_callback_static::class_guid);
};

std::vector<uint64_t> difference(const std::vector<uint64_t>& after, const std::vector<uint64_t>& before) {
    std::vector<uint64_t> out(after.size());
    for (size_t i = 0; i < after.size(); ++i) out[i] = after[i] - before[i];
    return out;
}

void report(benchmark::State& state, const interleaved::result& r) {
    state.counters["component_ns"] = r.per_item[0];
    state.counters["replay_ns"] = r.per_item[1];
    state.counters["minimal_ns"] = r.per_item[2];
    state.counters["component_wall_ns"] = r.wall_per_item_ns[0];
    state.counters["replay_wall_ns"] = r.wall_per_item_ns[1];
    state.counters["to_replay"] = r.to_replay.median;
    state.counters["to_replay_low"] = r.to_replay.low;
    state.counters["to_replay_high"] = r.to_replay.high;
    state.counters["to_minimal"] = r.to_minimal.median;
    state.counters["to_minimal_low"] = r.to_minimal.low;
    state.counters["to_minimal_high"] = r.to_minimal.high;
}

uint32_t rounds() { return smoke() ? 1 : 15; }

// Whether one run of the replay floor (side 1) makes the same per-item host calls as
// one run of the component (side 0).
template <class Side>
bool same_calls(bench_host& b, Side side) {
    const auto before = b.item_calls();
    side(0);
    const auto component = difference(b.item_calls(), before);
    side(1);
    const auto both = difference(b.item_calls(), before);
    return difference(both, component) == component;
}

// One update of a playlist of n items: the component, the replay floor and the
// minimal floor in turns; and whether the replay floor made the component's host calls.
void update(benchmark::State& state) {
    const auto n = static_cast<uint32_t>(state.range(0));
    bench_host b(1, n);
    auto side = [&](uint32_t k) {
        if (k == 0) b.update(0);
        if (k == 1) floors::replay_update(b.host.playlists(), 0);
        if (k == 2) floors::minimal_update(b.host.playlists(), 0);
    };
    for (auto _ : state) {
        state.counters["calls_equal"] = same_calls(b, side) ? 1 : 0;
        const uint32_t repeat = n >= 200000 ? 1 : 200000 / n;
        report(state, interleaved::measure(thread_cpu_ns, wall_ns, side, rounds(), repeat, n));
    }
}

// The start-up pass over many playlists, against the floors run over each playlist.
void startup(benchmark::State& state) {
    const auto playlists = static_cast<uint32_t>(state.range(0)), items = static_cast<uint32_t>(state.range(1));
    bench_host b(playlists, items);
    auto side = [&](uint32_t k) {
        if (k == 0) return b.start_up->on_init();
        for (uint32_t p = 0; p < playlists; ++p) {
            if (k == 1) floors::replay_update(b.host.playlists(), p);
            if (k == 2) floors::minimal_update(b.host.playlists(), p);
        }
    };
    for (auto _ : state) {
        state.counters["calls_equal"] = same_calls(b, side) ? 1 : 0;
        report(state,
               interleaved::measure(thread_cpu_ns, wall_ns, side, smoke() ? 1 : 5, 1, double(playlists) * items));
    }
}

// Heap calls made from the shipped library's code while counting: malloc and realloc
// are taken over in this program, and a call counts when it returns into the library.
std::atomic<bool> g_counting{false};
std::atomic<uint64_t> g_library_blocks{0};

bool from_library(void* return_address) {
    Dl_info where{};
    return dladdr(return_address, &where) != 0 && where.dli_fname != nullptr &&
           std::strstr(where.dli_fname, "foo_tallymere") != nullptr;
}

// The counts behind one update of a playlist that already has its summary, in the
// shipped library: references and locks per item, and the library's block allocations
// and resizes in all.
void update_counts(benchmark::State& state) {
    const auto n = static_cast<uint32_t>(state.range(0));
    bench_host b(1, n);
    b.update(0);
    for (auto _ : state) {
        const auto before = b.item_calls();
        g_library_blocks = 0;
        g_counting = true;
        b.update(0);
        g_counting = false;
        const auto calls = difference(b.item_calls(), before);
        state.counters["add_refs_per_item"] = static_cast<double>(calls[0]) / n;
        state.counters["locks_per_item"] = static_cast<double>(calls[2]) / n;
        state.counters["unlocks_per_item"] = static_cast<double>(calls[3]) / n;
        state.counters["block_ops"] = static_cast<double>(g_library_blocks.load());
    }
}

// A child's run: its wall time and its peak memory.
struct child_run {
    double seconds;
    double peak_mib;
};

child_run run_child(const std::vector<std::string>& words) {
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, STDOUT_FILENO);
        dup2(null, STDERR_FILENO);
        std::vector<char*> argv;
        for (const std::string& word : words) argv.push_back(const_cast<char*>(word.c_str()));
        argv.push_back(nullptr);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    rusage used{};
    wait4(pid, &status, 0, &used);
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return {-1, 0};
    return {took.count(), static_cast<double>(used.ru_maxrss) / 1024.0};
}

// The host program, as a user runs it (optimised), reading and listing one playlist of
// n #EXTINF entries, against awk summing the same file's lengths; in turns, medians.
void host_program_playlist(benchmark::State& state) {
    const auto n = static_cast<uint32_t>(state.range(0));
    std::string pattern = (std::filesystem::temp_directory_path() / "tallymere-bench-XXXXXX").string();
    const std::filesystem::path folder = mkdtemp(pattern.data());
    const std::filesystem::path playlist = folder / "Big.m3u";
    {
        std::ofstream out(playlist, std::ios::binary);
        out << "#EXTM3U\n";
        for (uint32_t i = 0; i < n; ++i) {
            out << "#EXTINF:" << 100 + i % 300 << ",Artist " << i << " - Title " << i << "\nmusic/a" << i << ".mp3\n";
        }
    }
    const std::vector<std::string> program = {TALLYMERE_HOST_PROGRAM, "--library", TALLYMERE_LIBRARY, "--no-state",
                                              playlist.string()};
    const std::vector<std::string> awk = {"awk", "-F[:,]", "/^#EXTINF/ {s += $2} END {print s}", playlist.string()};
    for (auto _ : state) {
        const uint32_t rounds = smoke() ? 1 : 5;
        std::vector<double> program_s, awk_s, ratios;
        double peak = 0;
        for (uint32_t r = 0; r < rounds; ++r) {
            const child_run a = r % 2 == 0 ? run_child(program) : run_child(awk);
            const child_run b = r % 2 == 0 ? run_child(awk) : run_child(program);
            const child_run& p = r % 2 == 0 ? a : b;
            const child_run& k = r % 2 == 0 ? b : a;
            program_s.push_back(p.seconds);
            awk_s.push_back(k.seconds);
            ratios.push_back(p.seconds / k.seconds);
            peak = std::max(peak, p.peak_mib);
        }
        auto median = [](std::vector<double> v) {
            std::sort(v.begin(), v.end());
            return v[v.size() / 2];
        };
        state.counters["program_s"] = median(program_s);
        state.counters["awk_s"] = median(awk_s);
        state.counters["to_awk"] = median(ratios);
        state.counters["peak_mib"] = peak;
    }
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

const uint64_t uint_values[] = {0, 7, 57, 1234, 99999, 1000000, 4294967295u, 18446744073709551615u};
const int64_t duration_values[] = {0, 59, 3599, 13267, 90061, 694861, 31536000, INT64_MAX};

void format_uint_component(benchmark::State& state) {
    char out[pfc::format_uint_size];
    for (auto _ : state) {
        for (uint64_t v : uint_values) benchmark::DoNotOptimize(pfc::format_uint(out, v, 0, 10));
    }
}

void format_uint_snprintf(benchmark::State& state) {
    char out[pfc::format_uint_size];
    for (auto _ : state) {
        for (uint64_t v : uint_values) benchmark::DoNotOptimize(std::snprintf(out, sizeof out, "%" PRIu64, v));
    }
}

void format_duration_component(benchmark::State& state) {
    char out[pfc::format_duration_size];
    for (auto _ : state) {
        for (int64_t v : duration_values) benchmark::DoNotOptimize(pfc::format_duration(out, v));
    }
}

// The same texts with snprintf, the choice of form included.
void format_duration_snprintf(benchmark::State& state) {
    char out[pfc::format_duration_size];
    for (auto _ : state) {
        for (int64_t v : duration_values) {
            const auto s = static_cast<uint64_t>(v);
            const auto w = static_cast<unsigned>(s / 604800), d = static_cast<unsigned>(s / 86400 % 7);
            const auto h = static_cast<unsigned>(s / 3600 % 24), m = static_cast<unsigned>(s / 60 % 60);
            const auto sec = static_cast<unsigned>(s % 60);
            if (w != 0) {
                std::snprintf(out, sizeof out, "%uwk %ud %u:%02u:%02u", w, d, h, m, sec);
            } else if (d != 0) {
                std::snprintf(out, sizeof out, "%ud %u:%02u:%02u", d, h, m, sec);
            } else if (h != 0) {
                std::snprintf(out, sizeof out, "%u:%02u:%02u", h, m, sec);
            } else {
                std::snprintf(out, sizeof out, "%u:%02u", m, sec);
            }
            benchmark::DoNotOptimize(out);
        }
    }
}

void save_configuration(benchmark::State& state) {
    bench_host b(0, 0);
    standin::never_abort abort;
    for (auto _ : state) {
        standin::memory_output_stream out;
        b.client.save_configuration(out, abort);
        benchmark::DoNotOptimize(out.bytes().data());
    }
}

void load_configuration(benchmark::State& state) {
    bench_host b(0, 0);
    standin::never_abort abort;
    standin::memory_output_stream saved;
    b.client.save_configuration(saved, abort);
    for (auto _ : state) {
        standin::memory_input_stream in(saved.bytes());
        b.client.load_configuration(in, abort);
    }
}

}  // namespace

extern "C" void* __libc_malloc(size_t size);
extern "C" void* __libc_realloc(void* block, size_t size);

// Every allocation of the process passes here; only those returning into the library
// are counted, and only while an update is counted.
extern "C" void* malloc(size_t size) {
    if (g_counting && from_library(__builtin_return_address(0))) ++g_library_blocks;
    return __libc_malloc(size);
}

extern "C" void* realloc(void* block, size_t size) {
    if (g_counting && from_library(__builtin_return_address(0))) ++g_library_blocks;
    return __libc_realloc(block, size);
}

int main(int argc, char** argv) {
    const bool tiny = smoke();
    const std::vector<int64_t> sizes =
        tiny ? std::vector<int64_t>{10} : std::vector<int64_t>{1000, 10000, 100000, 1000000};
    const int64_t startup_playlists = tiny ? 2 : 1000, startup_items = tiny ? 3 : 1000;
    for (int64_t n : sizes) benchmark::RegisterBenchmark("update", update)->Arg(n)->Iterations(1);
    benchmark::RegisterBenchmark("startup", startup)->Args({startup_playlists, startup_items})->Iterations(1);
    benchmark::RegisterBenchmark("update/counts", update_counts)->Arg(tiny ? 10 : 1000000)->Iterations(1);
    benchmark::RegisterBenchmark("host_program/playlist", host_program_playlist)
        ->Arg(tiny ? 1000 : 1000000)
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
    auto once = [&](benchmark::internal::Benchmark* b) {
        if (tiny) b->Iterations(1);
    };
    once(benchmark::RegisterBenchmark("format_uint/component", format_uint_component));
    once(benchmark::RegisterBenchmark("format_uint/snprintf", format_uint_snprintf));
    once(benchmark::RegisterBenchmark("format_duration/component", format_duration_component));
    once(benchmark::RegisterBenchmark("format_duration/snprintf", format_duration_snprintf));
    once(benchmark::RegisterBenchmark("configuration/save", save_configuration));
    once(benchmark::RegisterBenchmark("configuration/load", load_configuration));

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
