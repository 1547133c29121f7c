/*
 * Checks the component's playlist notification receiver: the flags it registers, which
 * notifications queue an update task on the host's main-thread queue, and what that task does when
 * it runs. Notifications only queue work; the rename happens once the test runs the queue, so
 * lookups inside the task fail at that point, while the queue lookup fails on delivery. The last
 * test builds its own library and host to cover the time before services exist and after they are
 * withdrawn.
 */
#include "tests/cases/notifications.h"

#include "tests/support/loaded_component.h"

namespace {

using cases::every_notification;
using cases::notification;

using Notifications = running_component;

// Rebuilds the flags word from the table's queueing rows and checks it against both acting_flags
// and the receiver's answer.
TEST_F(Notifications, FlagsAskForExactlyTheActingOnes) {
    uint32_t acting = 0;
    for (const notification& n : every_notification) {
        if (n.queues) acting |= notification_flags({n.number});
    }
    EXPECT_EQ(acting, cases::acting_flags);
    EXPECT_EQ(receiver->get_flags(), acting);
}

// Target is index 1, the playlist every table entry names; its name is reset after each
// notification so that the next queueing one must rename it again.
TEST_F(Notifications, ContentChangesQueueOneUpdateOfThatPlaylist) {
    add_playlist("Other", 1, 5);
    const uint32_t index = add_playlist("Target", 2, 30);
    for (const notification& n : every_notification) {
        n.deliver(notifications);
        EXPECT_EQ(host.queue().pending(), n.queues ? 1u : 0u) << "notification " << static_cast<uint32_t>(n.number);
        host.queue().run_all();
        EXPECT_EQ(name(index), n.queues ? "Target [2 / 0:30]" : "Target")
            << "notification " << static_cast<uint32_t>(n.number);
        EXPECT_EQ(name(0), "Other") << "only the notified playlist is updated";
        host.playlists().rename(index, "Target", whole_text);
    }
}

// Three notifications give three tasks, none merged; running all of them still leaves one summary,
// since each rewrite replaces the previous one.
TEST_F(Notifications, EachNotificationQueuesItsOwnTask) {
    add_playlist("A", 1, 1);
    const uint32_t index = add_playlist("B", 1, 1);
    for (int i = 0; i < 3; ++i) notifications.on_items_modified(index, no_marks());
    EXPECT_EQ(host.queue().pending(), 3u);
    EXPECT_EQ(host.queue().run_all(), 3u);
    EXPECT_EQ(name(index), "B [1 / 0:01]");
}

TEST_F(Notifications, NothingIsQueuedWhileTheHostStartsUp) {
    add_playlist("A", 1, 1);
    add_playlist("B", 1, 1);
    host.set_initializing(true);
    for (const notification& n : every_notification) n.deliver(notifications);
    EXPECT_EQ(host.queue().pending(), 0u);
    EXPECT_EQ(host.playlists().rename_calls(), 0u);
}

// A new playlist without items is still renamed once, to its unchanged name, because an empty
// playlist gets no summary.
TEST_F(Notifications, CreatedPlaylistKeepsItsNameWithoutItems) {
    add_playlist("A", 0, 0);
    const uint32_t index = add_playlist("New playlist", 0, 0);
    notifications.on_playlist_created(index, "New playlist", whole_text);
    host.queue().run_all();
    EXPECT_EQ(name(index), "New playlist");
    EXPECT_EQ(host.playlists().rename_calls(), 1u);
}

// The task keeps the index it was queued with and still passes it to rename after that playlist is
// gone.
TEST_F(Notifications, StaleIndexIsPassedOnUnchecked) {
    const uint32_t index = add_playlist("Gone", 1, 1);
    notifications.on_items_added(index, 0, no_items(), no_marks());
    host.playlists().remove_playlist(index);
    host.queue().run_all();
    EXPECT_EQ(host.playlists().rename_calls(), 1u) << "the task still asks the host to rename index " << index;
}

// A second playlist service registered after queueing makes the task's lookup fail with "Service
// duplicated"; the failure reaches the caller of run_all and no task outlives the run.
TEST_F(Notifications, FailedLookupInATaskReachesTheHostAndTheTaskIsReleased) {
    const uint32_t index = add_playlist("A", 1, 1);
    notifications.on_items_added(index, 0, no_items(), no_marks());
    host.register_service(playlist_service::class_guid, host.playlists());  // now there are two
    EXPECT_EQ(failure_of([&] { host.queue().run_all(); }), "Service duplicated");
    EXPECT_EQ(name(index), "A");
    EXPECT_EQ(host.queue().survivors(), 0u);
}

// Removing the queue service makes the notification itself fail, because the queue is looked up on
// delivery.
TEST_F(Notifications, FailedQueueLookupReachesTheHost) {
    add_playlist("A", 1, 1);
    host.clear_services(main_thread_queue::class_guid);
    EXPECT_EQ(failure_of([&] { notifications.on_items_added(0, 0, no_items(), no_marks()); }), "Service not found");
}

// Before services were ever available, and after they were withdrawn, the component
// answers the initialising question itself without asking the host.
TEST(NotificationsWithoutServices, DependOnWhetherServicesWereEverAvailable) {
    struct row {
        const char* name;
        std::vector<bool> states;
        size_t queued;
    };
    // Services never enabled, or only ever set unavailable, queue nothing; available and then
    // withdrawn queues one task. In no row is the host asked whether it is initialising, although
    // it would answer yes.
    const row rows[] = {
        {"never available", {}, 0},
        {"never available, withdrawn", {false}, 0},
        {"withdrawn after available", {true, false}, 1},
    };
    for (const row& r : rows) {
        standin::component_library library(TALLYMERE_LIBRARY);
        standin::host host;
        component_client& client = library.connect(host);
        host.set_initializing(true);  // a host that would say so if asked
        for (bool state : r.states) client.set_services_state(state);
        host.playlists().add_playlist("A");
        auto receiver = standin::published<playlist_callback_static>(client, playlist_callback_static::class_guid);
        static_cast<playlist_callback&>(*receiver).on_items_added(0, 0, no_items(), no_marks());
        EXPECT_EQ(host.queue().pending(), r.queued) << r.name;
        EXPECT_EQ(host.initializing_queries(), 0u) << r.name;
        host.queue().discard();
        receiver.reset();
        // Discarding the queue and resetting the receiver first lets the host check for unbalanced
        // references.
        EXPECT_EQ(host.imbalances(), "") << r.name;
    }
}

}  // namespace
