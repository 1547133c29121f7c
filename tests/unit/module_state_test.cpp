/*
 * Tests module_state without the component around it. Its main-thread and initializing queries
 * either ask a connected host or return fallbacks, file_name returns the shared empty text until a
 * name is set, and set_module_path keeps the old pair when an allocation is refused.
 */
#include <gtest/gtest.h>

#include <string>

#include "component/module.h"
#include "pfc/empty_text.h"
#include "standin/host.h"
#include "tests/support/test_heap.h"

namespace {

// The host's answers are the opposite of the fallbacks, so a row shows which one the
// state gave.
TEST(ModuleState, AsksTheHostOnlyWhileServicesAreAvailable) {
    struct row {
        const char* name;
        std::vector<bool> states;  // set services state calls, in order
        bool main_thread;
        bool initializing;
        bool host_asked;
    };
    // Fallbacks when not asking are true for main thread; initializing reads true until services
    // have once been available and false afterwards, as the withdrawn row shows.
    const row rows[] = {
        {"never available", {}, true, true, false},
        {"never available, withdrawn", {false}, true, true, false},
        {"available", {true}, false, false, true},
        {"withdrawn after available", {true, false}, true, false, false},
        {"available again", {true, false, true}, false, false, true},
    };
    for (const row& r : rows) {
        standin::host host;
        // Both host answers are false, opposite to the fallbacks.
        host.set_main_thread(false);
        host.set_initializing(false);
        module_state state;
        state.connect(&host, nullptr);
        for (bool available : r.states) state.set_services_state(available);
        EXPECT_EQ(state.is_main_thread(), r.main_thread) << r.name;
        EXPECT_EQ(state.is_initializing(), r.initializing) << r.name;
        // Either query count rising means the host was consulted.
        EXPECT_EQ(host.main_thread_queries() + host.initializing_queries() > 0, r.host_asked) << r.name;
    }
}

TEST(ModuleState, WithoutAHostAnswersTheFallbacks) {
    module_state state;
    state.set_services_state(true);
    EXPECT_TRUE(state.is_main_thread());
    EXPECT_FALSE(state.is_initializing());
}

TEST(ModuleState, FileNameIsTheEmptyTextUntilSet) {
    module_state state;
    // EXPECT_EQ compares pointers, so file_name must return pfc::empty_text itself.
    EXPECT_EQ(state.file_name(), pfc::empty_text);
    state.set_module_path("/opt/player/components/foo_tallymere.so", "foo_tallymere.so");
    EXPECT_STREQ(state.file_name(), "foo_tallymere.so");
    state.set_module_path("/elsewhere", "");
    EXPECT_EQ(state.file_name(), pfc::empty_text) << "an empty file name reads as the empty text";
}

TEST(ModuleState, ModulePathChangesWholeOrNotAtAll) {
    module_state state;
    int64_t live = 0;
    // Setup sets the first pair and records live blocks; the operation then tries the second pair
    // with each of its allocations refused in turn.
    const uint64_t points = test_heap::fail_each(
        [&] {
            state.set_module_path("/first/foo_tallymere.so", "first.so");
            live = test_heap::live_blocks();
        },
        [&] { state.set_module_path("/second/foo_tallymere.so", "second.so"); },
        [&](uint64_t nth, bool failed) {
            EXPECT_TRUE(failed) << "allocation " << nth;
            const bool old_pair = std::string(state.full_path()) == "/first/foo_tallymere.so" &&
                                  std::string(state.file_name()) == "first.so";
            const bool new_pair = std::string(state.full_path()) == "/second/foo_tallymere.so" &&
                                  std::string(state.file_name()) == "second.so";
            EXPECT_TRUE(old_pair || new_pair) << state.full_path() << " with " << state.file_name();
            EXPECT_TRUE(old_pair) << "allocation " << nth << " refused changes nothing";
            EXPECT_EQ(test_heap::live_blocks(), live);
        });
    // The second pair costs exactly two allocation points.
    EXPECT_EQ(points, 2u);
}

}  // namespace
