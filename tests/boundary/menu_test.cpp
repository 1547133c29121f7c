#include "tests/cases/menu.h"

#include "host/componentversion.h"
#include "tests/cases/stored_switch.h"
#include "tests/cases/version_record.h"
#include "tests/support/loaded_component.h"

namespace {

using cases::edit_group_guid;
using cases::menu_group_guid;

using Menu = running_component;

// The group is looked up by mainmenu_group's class GUID but used as a popup, which is what gives
// it a display string.
TEST_F(Menu, GroupPlacesTheSubmenuUnderEdit) {
    auto group = service<mainmenu_group_popup>(mainmenu_group::class_guid);
    EXPECT_EQ(group->get_guid(), menu_group_guid);
    EXPECT_EQ(group->get_parent(), edit_group_guid);
    EXPECT_EQ(group->get_sort_priority(), cases::menu_sort_priority);
    standin::text_buffer out;
    group->get_display_string(out);
    EXPECT_EQ(out.str(), "Tallymere");
}

// The cases table also lists indices 2 and 0xFFFFFFFF, which are not commands: get_name must leave
// the buffer preset to "untouched", and get_description must return false and leave its buffer
// alone.
TEST_F(Menu, CommandsDescribeThemselves) {
    EXPECT_EQ(commands->get_command_count(), 2u);
    EXPECT_EQ(commands->get_parent(), menu_group_guid);
    EXPECT_EQ(commands->get_sort_priority(), cases::menu_sort_priority);
    for (const cases::menu_command& r : cases::menu_commands) {
        EXPECT_EQ(commands->get_command(r.index), r.guid) << r.index;
        standin::text_buffer name("untouched"), description("untouched");
        commands->get_name(r.index, name);
        EXPECT_EQ(name.str(), r.name != nullptr ? r.name : "untouched") << r.index;
        EXPECT_EQ(commands->get_description(r.index, description), r.description != nullptr) << r.index;
        EXPECT_EQ(description.str(), r.description != nullptr ? r.description : "untouched") << r.index;
    }
}

// Index 7 is not a command, yet get_display still returns true with empty text and zero flags. The
// first pass expects the switch on, so the fixture must start with it on.
TEST_F(Menu, DisplayStateShowsTheSwitchAsACheckMark) {
    struct row {
        uint32_t index;
        uint32_t flags_on;
        uint32_t flags_off;
        const char* text;
    };
    const row rows[] = {{0, 2, 0, "Show total items"}, {1, 0, 0, "Restore names"}, {7, 0, 0, ""}};
    for (bool on : {true, false}) {
        for (const row& r : rows) {
            standin::text_buffer text;
            // A nonzero preset makes a get_display that never writes flags fail the zero
            // expectations.
            uint32_t flags = 0xDEAD;
            EXPECT_TRUE(commands->get_display(r.index, text, flags));
            EXPECT_EQ(flags, on ? r.flags_on : r.flags_off) << r.index;
            EXPECT_EQ(text.str(), r.text) << r.index;
        }
        // Toggles between the passes; the second toggle turns the switch back on.
        run_command(0);
    }
}

// Command 0 turns the switch off and rewrites every playlist at once: 180 s shows as "[3:00]"
// without the count, and the empty playlist loses its stale summary, since zero items get none.
TEST_F(Menu, ShowTotalItemsFlipsTheSwitchAndRewritesEverySummary) {
    const uint32_t full = add_playlist("Full", 3, 180);
    const uint32_t empty = add_playlist("Empty [9 / 9:99]", 0, 0);
    run_command(0);
    EXPECT_EQ(name(full), "Full [3:00]");
    EXPECT_EQ(name(empty), "Empty");
    run_command(0);
    EXPECT_EQ(name(full), "Full [3 / 3:00]");
}

// Command 1 strips every trailing bracket, even the non-summary "[x]", and stores no change to the
// switch. Nothing remembers the strip, so the next queued update writes the summary again.
TEST_F(Menu, RestoreNamesStripsEverySummaryAndKeepsTheSwitch) {
    const uint32_t full = add_playlist("Full [3 / 3:00]", 3, 180);
    const uint32_t empty = add_playlist("Empty [x]", 0, 0);
    run_command(1);
    EXPECT_EQ(name(full), "Full");
    EXPECT_EQ(name(empty), "Empty");
    EXPECT_EQ(saved().back(), 0x01);
    notifications.on_items_added(full, 0, no_items(), no_marks());
    host.queue().run_all();
    EXPECT_EQ(name(full), "Full [3 / 3:00]") << "the next update brings the summary back";
}

// Index 5 is no command, yet execute still runs the update pass: one item of 2 s gives "[1 /
// 0:02]".
TEST_F(Menu, OtherCommandIndexRefreshesWithoutTouchingTheSwitch) {
    const uint32_t index = add_playlist("Any", 1, 2);
    run_command(5);
    EXPECT_EQ(name(index), "Any [1 / 0:02]");
    EXPECT_EQ(saved().back(), 0x01);
}

TEST_F(Menu, WithoutPlaylistsTheSwitchStillFlips) {
    run_command(1);
    run_command(0);
    EXPECT_EQ(host.playlists().rename_calls(), 0u);
    EXPECT_EQ(saved().back(), 0x00);
}

TEST_F(Menu, OffTheMainThreadNothingHappens) {
    const uint32_t index = add_playlist("Any", 1, 2);
    host.set_main_thread(false);
    standin::task_queue callback;  // any service object will do as the host's callback
    commands->execute(0, service_ptr_t<service_base>(&callback));
    EXPECT_EQ(callback.references(), 0) << "the callback reference is released";
    EXPECT_EQ(name(index), "Any");
    EXPECT_EQ(saved().back(), 0x01);
}

TEST_F(Menu, CallbackIsReleasedOnEveryPath) {
    add_playlist("Any", 1, 2);
    standin::task_queue callback;
    commands->execute(1, service_ptr_t<service_base>(&callback));
    EXPECT_EQ(callback.references(), 0);
    host.clear_services(playlist_service::class_guid);
    EXPECT_EQ(failure_of([&] { commands->execute(0, service_ptr_t<service_base>(&callback)); }), "Service not found");
    EXPECT_EQ(callback.references(), 0);
    EXPECT_EQ(saved().back(), 0x01) << "a failed lookup leaves the switch alone";
}

// P0 and P1 show only "[0:01]" because the switch was already turned off before the updates ran,
// and the failure does not undo that.
TEST_F(Menu, LookupFailingInsideTheLoopLeavesTheRestAsTheyWere) {
    for (int i = 0; i < 4; ++i) add_playlist("P" + std::to_string(i), 1, 1);
    host.limit_creations(playlist_service::class_guid, 3);  // the command's own, then two updates
    standin::task_queue callback;
    EXPECT_EQ(failure_of([&] { commands->execute(0, service_ptr_t<service_base>(&callback)); }), "Bug check");
    EXPECT_EQ(callback.references(), 0);
    EXPECT_EQ(name(0), "P0 [0:01]");
    EXPECT_EQ(name(1), "P1 [0:01]");
    EXPECT_EQ(name(2), "P2");
    EXPECT_EQ(name(3), "P3");
    EXPECT_EQ(saved().back(), 0x00) << "the switch stays inverted";
}

// With services marked unavailable the component never asks whether this is the main thread and
// proceeds as if it were, so the update runs although the host says otherwise.
TEST_F(Menu, WithServicesUnavailableTheMainThreadIsAssumed) {
    const uint32_t index = add_playlist("Any", 1, 2);
    host.set_main_thread(false);
    client.set_services_state(false);
    run_command(5);
    EXPECT_EQ(host.main_thread_queries(), 0u);
    EXPECT_EQ(name(index), "Any [1 / 0:02]");
}

// Setting the switch on in memory and then loading the saved off state yields flags 0, so load
// replaces the in-memory value.
TEST_F(Menu, SwitchSurvivesASaveAndAFreshLoad) {
    run_command(0);
    const std::vector<uint8_t> stored = saved();
    EXPECT_EQ(stored.back(), 0x00);
    standin::text_buffer text;
    uint32_t flags = 0;
    set_switch(true);
    commands->get_display(0, text, flags);
    EXPECT_EQ(flags, 2u);
    load(stored);
    commands->get_display(0, text, flags);
    EXPECT_EQ(flags, 0u);
}

// A nonzero byte such as 0x5A is kept as stored, yet one toggle writes 0x00 and the next 0x01:
// toggling maps nonzero to zero and zero to one, not a bitwise inversion.
TEST_F(Menu, ToggleTurnsAnyStoredByteIntoZero) {
    const auto stored = cases::stored_switch(0x5A);
    load({stored.begin(), stored.end()});
    EXPECT_EQ(saved().back(), 0x5A);
    run_command(0);
    EXPECT_EQ(saved().back(), 0x00);
    run_command(0);
    EXPECT_EQ(saved().back(), 0x01);
}

using VersionRecord = loaded_component;

// Besides the exact texts, the about text must use bare newlines and not end in one.
TEST_F(VersionRecord, TextsAreExact) {
    auto version = service<componentversion>(componentversion::class_guid);
    standin::text_buffer name, number, about;
    version->get_component_name(name);
    version->get_component_version(number);
    version->get_about_message(about);
    EXPECT_EQ(name.str(), cases::component_name);
    EXPECT_EQ(number.str(), cases::component_version);
    EXPECT_EQ(about.str(), cases::about_text);
    EXPECT_EQ(about.str().find('\r'), std::string::npos);
    EXPECT_NE(about.str().back(), '\n');
}

}  // namespace
