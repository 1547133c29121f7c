// Every allocation reached by every host call fails once in turn, on the in-process
// component: the failure reaches the host as "bad allocation", nothing leaks, every
// reference the host handed out comes back, every lock is matched, and no playlist is
// left half renamed.
#include <gtest/gtest.h>

#include <functional>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "component/module.h"
#include "config/settings.h"
#include "host/component_client.h"
#include "host/initquit.h"
#include "host/mainmenu.h"
#include "host/playlist_callback.h"
#include "standin/arguments.h"
#include "standin/host.h"
#include "standin/published.h"
#include "standin/streams.h"
#include "tests/cases/stored_switch.h"
#include "tests/support/test_heap.h"

namespace {

// Indexed in step with the playlists the world builds. The expected lists show existing bracketed
// suffixes being replaced or stripped, for example "Live [2005]" becoming "Live".
const char* const original_names[] = {"Rock", "Jazz [1 / 0:01]", "Empty", "Live [2005]"};
using names = std::vector<std::string>;
// Expected with the switch on, from the lengths in world(). Rock's three 120-second items give 3
// and 6:00, Live's 600 and 1 give 2 and 10:01, and Empty, having no items, keeps its name.
const names updated_names = {"Rock [3 / 6:00]", "Jazz [40 / 40:00]", "Empty", "Live [2 / 10:01]"};
// Expected once the switch is off, when only the total length is appended.
const names without_count = {"Rock [6:00]", "Jazz [40:00]", "Empty", "Live [10:01]"};
// Expected after "Restore names", with every bracketed suffix removed.
const names stripped = {"Rock", "Jazz", "Empty", "Live"};

// The in-process component connected to a fresh stand-in host with four playlists.
struct world {
    // Services are made available first. Playlist p then gets one item per entry of lengths[p], so
    // the indexes match original_names.
    world() {
        client.set_services_state(true);
        // Seconds per item; Jazz's forty 60-second items sum to 2400, shown as 40:00.
        const std::vector<std::vector<double>> lengths = {{120, 120, 120}, std::vector<double>(40, 60.0), {}, {600, 1}};
        for (size_t p = 0; p < lengths.size(); ++p) {
            const uint32_t index = host.playlists().add_playlist(original_names[p]);
            for (double length : lengths[p]) host.playlists().add_item(index, host.handles().make(length));
        }
    }
    // The body runs before members are destroyed, so the entry point is called with no host while
    // host still exists.
    ~world() { foobar2000_get_interface(nullptr, nullptr); }

    template <class Interface>
    service_ptr_t<Interface> published(const GUID& class_guid) {
        return standin::published<Interface>(client, class_guid);
    }

    // Toggles only when the stored value differs, because the switch offers toggle, not set.
    void set_switch(bool on) {
        if (cfg_show_total_items.get() != on) cfg_show_total_items.toggle();
    }

    // Every playlist carries either its old name or its new one, and the new ones come
    // first: an update either renamed its playlist or left it alone, and a pass stopped
    // where it failed.
    std::string half_renamed(const names& updated) const {
        // Becomes true at the first playlist still showing its old name; any later playlist with a
        // new name then breaks the order.
        bool old_seen = false;
        for (uint32_t i = 0; i < 4; ++i) {
            const std::string& name = host.playlists().playlists()[i].name;
            if (updated[i] == original_names[i]) continue;  // renaming it changes nothing
            const bool is_new = name == updated[i];
            // A name that is neither the old one nor the new one means the playlist was left part
            // way.
            if (!is_new && name != original_names[i]) return "playlist " + std::to_string(i) + " is \"" + name + "\"";
            if (is_new && old_seen) return "playlist " + std::to_string(i) + " renamed after an untouched one";
            if (!is_new) old_seen = true;
        }
        return "";
    }

    // Declared before client so it is constructed first, since client's initializer passes its
    // address to the entry point.
    standin::host host;
    component_client& client = *foobar2000_get_interface(&host, nullptr);
};

// One host call to break. renamed_to is what a completed pass would name the playlists.
struct scenario {
    const char* name;
    std::function<void(world&)> op;
    // A reference, so each entry must bind to one of the namespace-scope name lists, which outlive
    // the table.
    const names& renamed_to;
    // What must hold after a failed run, besides the checks every scenario gets.
    std::function<void(world&, const std::string& where)> after_failure = nullptr;
};

// The receiver is published, sent an empty insertion for the given playlist, and released on
// return.
void notify_added(world& w, uint32_t playlist) {
    auto receiver = w.published<playlist_callback_static>(playlist_callback_static::class_guid);
    static_cast<playlist_callback&>(*receiver).on_items_added(playlist, 0, standin::no_items(), standin::no_marks());
}

// Runs a main menu command by index with an empty callback; the scenarios use 0, 1 and 7.
void menu(world& w, uint32_t command) {
    w.published<mainmenu_commands>(mainmenu_commands::class_guid)->execute(command, service_ptr_t<service_base>());
}

// For calls whose failure must not leave a task waiting in the host queue.
void nothing_queued(world& w, const std::string& where) { EXPECT_EQ(w.host.queue().pending(), 0u) << where; }

// The test below runs each op once per allocation it reaches, refusing that allocation.
const scenario scenarios[] = {
    {"set module path",
     [](world& w) { w.client.set_module_path("/opt/player/components/foo_tallymere.so", "foo_tallymere.so"); },
     updated_names, [](world&, const std::string& where) { EXPECT_STREQ(module_file_name(), "") << where; }},
    {"save configuration",
     [](world& w) {
         standin::memory_output_stream out;
         standin::never_abort abort;
         // The stream is checked only on the throwing path, and the exception is rethrown so the
         // harness still counts the run as failed.
         try {
             w.client.save_configuration(out, abort);
         } catch (...) {
             EXPECT_TRUE(out.bytes().empty()) << "nothing is written before the payload is complete";
             throw;
         }
     },
     updated_names},
    {"start-up", [](world& w) { w.published<initquit>(initquit::class_guid)->on_init(); }, updated_names},
    {"items added", [](world& w) { notify_added(w, 1); }, updated_names, nothing_queued},
    {"items removed",
     [](world& w) {
         auto receiver = w.published<playlist_callback_static>(playlist_callback_static::class_guid);
         static_cast<playlist_callback&>(*receiver).on_items_removed(0, standin::no_marks(), 3, 3);
     },
     updated_names, nothing_queued},
    {"items modified",
     [](world& w) {
         auto receiver = w.published<playlist_callback_static>(playlist_callback_static::class_guid);
         static_cast<playlist_callback&>(*receiver).on_items_modified(0, standin::no_marks());
     },
     updated_names, nothing_queued},
    {"items replaced",
     [](world& w) {
         // An empty replacement list defined in place, so the call carries no items.
         struct none final : pfc::list_base_const_t<item_replacement> {
             uint32_t count() const override { return 0; }
             void copy_item(item_replacement&, uint32_t) const override {}
         };
         auto receiver = w.published<playlist_callback_static>(playlist_callback_static::class_guid);
         static_cast<playlist_callback&>(*receiver).on_items_replaced(0, standin::no_marks(), none());
     },
     updated_names, nothing_queued},
    {"playlist created",
     [](world& w) {
         auto receiver = w.published<playlist_callback_static>(playlist_callback_static::class_guid);
         static_cast<playlist_callback&>(*receiver).on_playlist_created(2, "Empty", whole_text);
     },
     updated_names, nothing_queued},
    {"a task's run",
     [](world& w) {
         // Zero leaves the refusal disarmed, because refuse() counts down only from a nonzero
         // value.
         test_heap::fail_operation(0);  // queueing is another host call's business
         notify_added(w, 1);
     },
     updated_names},
    {"Show total items", [](world& w) { menu(w, 0); }, without_count,
     [](world&, const std::string& where) {
         EXPECT_FALSE(cfg_show_total_items.get()) << where << ": the switch is inverted before the loop";
     }},
    {"Restore names", [](world& w) { menu(w, 1); }, stripped},
    {"refresh (another command index)", [](world& w) { menu(w, 7); }, updated_names},
};

// fail_each is given a setup, the call and a check that receives the allocation number and whether
// the call failed. It returns how many allocation points were tried.
TEST(FailureInjection, EveryAllocationOfEveryHostCallFailsCleanly) {
    uint64_t total_points = 0;
    for (const scenario& s : scenarios) {
        std::optional<world> w;
        int64_t live = 0;
        // Matched by name: for this scenario op queues a task, so setup runs it and the counted
        // run only drains the queue.
        const bool is_task = std::string(s.name) == "a task's run";
        auto setup = [&] {
            // Every attempt starts over: the previous world disconnects and is destroyed before a
            // new one is built.
            w.reset();
            w.emplace();
            // Switch on, matching the counts in updated_names.
            w->set_switch(true);
            // The module path is cleared before the baseline is taken, so the path scenario starts
            // from nothing.
            g_module.set_module_path("", "");
            if (is_task) {
                s.op(*w);  // queue the task outside the counted run
            }
            // The baseline is taken after setup, so blocks held by the world and by a queued task
            // are not counted as leaks.
            live = test_heap::live_blocks();
        };
        auto op = [&] {
            if (is_task) {
                w->host.queue().run_all();
            } else {
                s.op(*w);
            }
        };
        const uint64_t points = test_heap::fail_each(setup, op, [&](uint64_t nth, bool failed) {
            const std::string where = std::string(s.name) + ", allocation " + std::to_string(nth);
            EXPECT_TRUE(failed) << where;
            // Tasks the failed run queued are dropped unrun before the host is checked.
            w->host.queue().discard();
            EXPECT_EQ(w->host.imbalances(), "") << where;
            EXPECT_EQ(w->half_renamed(s.renamed_to), "") << where;
            if (s.after_failure) s.after_failure(*w, where);
            g_module.set_module_path("", "");  // a kept path is owned, not leaked
            // Compared with at most, not equal, because clearing the path just above may free
            // blocks counted in the baseline.
            EXPECT_LE(test_heap::live_blocks(), live) << where << ": a block leaked";
        });
        // A scenario that reaches no allocation would test nothing.
        EXPECT_GE(points, 1u) << s.name;
        total_points += points;
        std::cout << "  " << s.name << ": " << points << " allocation points\n";
        // Each scenario's world is gone before the next scenario begins.
        w.reset();
    }
    std::cout << "failure points exercised: " << total_points << "\n";
    // The last disconnect and path reset leave the module's global state empty for later tests.
    foobar2000_get_interface(nullptr, nullptr);
    g_module.set_module_path("", "");
}

// operations() counts every obtain and reobtain, so any allocation during loading would change it.
TEST(FailureInjection, LoadingTheConfigurationTakesNoHeapMemory) {
    world w;
    // The switch's chunk with a payload of two bytes: the switch's, and one passed over.
    std::vector<uint8_t> stored(cases::switch_guid.begin(), cases::switch_guid.end());
    stored.insert(stored.end(), {0x02, 0x00, 0x00, 0x00, 0x01, 0xFF});
    standin::memory_input_stream in(stored);
    standin::never_abort abort;
    // Counted after the world is built, so only the load itself is measured.
    const uint64_t before = test_heap::operations();
    w.client.load_configuration(in, abort);
    EXPECT_EQ(test_heap::operations(), before);
}

}  // namespace
