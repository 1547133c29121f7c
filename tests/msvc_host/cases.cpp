// The cases the test host runs against the shipped library, one fresh load each, as
// a player built with Microsoft's compiler drives it: through the one export, across
// every table of the boundary. Each prints one line; the last line counts them.
#include <cstring>
#include <exception>

#include "host/component_client.h"
#include "host/componentversion.h"
#include "host/initquit.h"
#include "host/mainmenu.h"
#include "host/playlist_callback.h"
#include "msvc_host/host_objects.h"
#include "msvc_host/report.h"
#include "msvc_host/system.h"
#include "pfc/heap.h"
#include "standin/published.h"
#include "tests/cases/float_settings.h"
#include "tests/cases/lookup_failures.h"
#include "tests/cases/menu.h"
#include "tests/cases/notifications.h"
#include "tests/cases/stored_switch.h"
#include "tests/cases/version_record.h"

namespace {

using namespace msvc_host;

// Used both to load the library and as the file name handed to set_module_path, so the version
// record's file name can be compared with it.
constexpr const char library_name[] = "foo_tallymere.dll";

// One case's world: a fresh host and the client of a fresh load.
struct session {
    // The running case's expectations; every check in the case records into it, and run_case reads
    // its failure count afterwards.
    expectations& check;
    // Its address goes to the library's entry function; its playlists, task queue and service
    // entries are what the cases set up and inspect.
    host api;
    never_abort abort;
    // Null until run_case stores what the entry function returns; every member below dereferences
    // it.
    component_client* client = nullptr;

    template <class Interface>
    service_ptr_t<Interface> service(const GUID& class_guid) {
        return standin::published<Interface>(*client, class_guid);
    }

    void load(const uint8_t* bytes, uint32_t size) {
        // Wraps the caller's bytes without an injected failure and feeds them to
        // load_configuration with an abort object that never aborts.
        input in(bytes, size);
        client->load_configuration(in, abort);
    }

    // The switch's byte, read back through a save.
    uint8_t stored_switch() {
        // A full save is 21 bytes, written as 16, 4 and 1 bytes as the save case checks, so the
        // switch is the single payload byte at index 20; the byte is still read when the size
        // check fails.
        output out;
        client->save_configuration(out, abort);
        check.expect_equal(out.size, 21, "the size of the saved configuration");
        return out.bytes[20];
    }
};

// The message of what op raised, as a host reads it; empty when it raised nothing,
// and a note when it raised something that is not a std::exception.
template <class Op>
const char* failure_of(Op op) {
    try {
        op();
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        // Any other thrown type gives a fixed note, so a comparison with an expected message fails
        // and the note shows why.
        return "(not a std::exception)";
    }
    return "";
}

// Compares by content, since the messages come from the exceptions' own text rather than from the
// expected literals.
bool same(const char* a, const char* b) { return std::strcmp(a, b) == 0; }

void client_answers_its_version(session& s) {
    s.check.expect_equal(s.client->client_version(), 71, "the client version");
    s.check.expect(!s.client->is_debug_build(), "no debug build");
}

void factory_records_read_as_a_host_reads_them(session& s) {
    const GUID expected[] = {componentversion::class_guid, mainmenu_commands::class_guid, mainmenu_group::class_guid,
                             playlist_callback_static::class_guid, initquit::class_guid};
    service_factory_base* record = s.client->first_factory();
    for (const GUID& guid : expected) {
        // expect returns its result, so a chain shorter than five ends the walk here instead of
        // reading through a null record.
        if (!s.check.expect(record != nullptr, "five records")) return;
        s.check.expect(record->class_guid == guid, "the records in the order of registration, reversed");
        // Views the record as pointer-size words, the way a host reads it: word 1 must hold the
        // next link and word 2 the class GUID's address; word 0 is not checked.
        void* const* words = reinterpret_cast<void* const*>(record);
        s.check.expect(words[1] == record->next, "the next record in the second word");
        s.check.expect(words[2] == &record->class_guid, "the class GUID's address in the third word");
        record = record->next;
    }
    s.check.expect(record == nullptr, "an empty last link");
}

void published_services_answer_queries(session& s) {
    struct row {
        GUID published;
        GUID asked;
        bool answers;
    };
    // Each row asks the service published under the first GUID for the second; a group answers for
    // the popup class too, while an unrelated class and the null GUID get no answer.
    const row rows[] = {
        {initquit::class_guid, initquit::class_guid, true},
        {playlist_callback_static::class_guid, playlist_callback_static::class_guid, true},
        {mainmenu_group::class_guid, mainmenu_group::class_guid, true},
        {mainmenu_group::class_guid, mainmenu_group_popup::class_guid, true},
        {mainmenu_commands::class_guid, mainmenu_commands::class_guid, true},
        {componentversion::class_guid, componentversion::class_guid, true},
        {initquit::class_guid, playlist_service::class_guid, false},
        {componentversion::class_guid, null_guid, false},
    };
    for (const row& r : rows) {
        const service_ptr_t<service_base> object = s.service<service_base>(r.published);
        service_ptr_t<service_base> answer;
        // On success the answer must be the very same object, on refusal it must stay empty.
        const bool answered = object->service_query(answer, r.asked);
        s.check.expect(answered == r.answers, "a query answered only for the service's own classes");
        s.check.expect(answer.get() == (r.answers ? object.get() : nullptr), "the object itself as the answer");
    }
}

void configuration_is_saved_as_one_chunk(session& s) {
    output out;
    s.client->save_configuration(out, s.abort);
    // The chunk stored with the switch on; its 21 bytes must match the save exactly.
    const auto expected = cases::stored_switch(1);
    s.check.expect(out.size == expected.size() && std::memcmp(out.bytes, expected.data(), out.size) == 0,
                   "the switch's chunk, on");
    // Three writes whose lengths add up to the 21 bytes: 16, then 4, then the single switch byte.
    s.check.expect(
        out.writes == 3 && out.write_lengths[0] == 16 && out.write_lengths[1] == 4 && out.write_lengths[2] == 1,
        "writes of 16, 4 and 1 bytes");
}

void configuration_loads_and_passes_on_failures(session& s) {
    const auto off = cases::stored_switch(0);
    struct row {
        const char* name;
        uint32_t size;
        uint32_t failing_read;
        input::failure kind;
        uint8_t switch_after;
        const char* failure;  // what the host sees, empty for none
    };
    // A data failure, whether the host's stream raises it or the interface's default
    // read_exact does at the end of the data, is the normal end of the stored data;
    // any other failure reaches the host.
    const row rows[] = {
        {"stored off", 21, 0, input::failure::none, 0, ""},
        {"cut inside the GUID", 10, 0, input::failure::none, 1, ""},
        {"data failure on the first read", 21, 1, input::failure::data, 1, ""},
        {"medium failure on the first read", 21, 1, input::failure::io, 1, "Stream failure"},
        {"medium failure on the payload", 21, 3, input::failure::io, 1, "Stream failure"},
    };
    // Each row first loads the complete stored-on chunk, so the switch reads 1, then loads the
    // row's stream over the stored-off chunk; only the uncut, unfailing read turns it to 0, while
    // a cut at 10 bytes or a failed read leaves it at 1.
    for (const row& r : rows) {
        const auto on = cases::stored_switch(1);
        s.load(on.data(), 21);
        input in(off.data(), r.size);
        // Reads are counted from 1; read 3 is the payload's, after the 16-byte and 4-byte reads.
        if (r.kind != input::failure::none) in.fail_at(r.failing_read, r.kind);
        const char* failure = failure_of([&] { s.client->load_configuration(in, s.abort); });
        // The actual message goes along as detail, so a mismatch shows what the host saw.
        s.check.expect(same(failure, r.failure), r.name, failure);
        s.check.expect_equal(s.stored_switch(), r.switch_after, r.name);
    }
}

void start_up_names_every_playlist(session& s) {
    playlists& lists = s.api.lists;
    // Count and total length in seconds: 3661 seconds appear as 1:01:01, one hour, one minute and
    // one second.
    lists.add("Rock", 3, 3661);
    // A name already ending in a bracketed count and time has that suffix replaced, not a second
    // one added: 1 item of 30 seconds gives "Old [1 / 0:30]".
    lists.add("Old [2 / 0:05]", 1, 30);
    // With no items the stale suffix is removed and the bare name remains.
    lists.add("Empty [9 / 9:99]", 0, 0);
    // Host services are declared available before on_init, as after a player's start.
    s.client->set_services_state(true);
    s.service<initquit>(initquit::class_guid)->on_init();
    s.check.expect(lists.name_is(0, "Rock [3 / 1:01:01]"), "Rock [3 / 1:01:01]");
    s.check.expect(lists.name_is(1, "Old [1 / 0:30]"), "Old [1 / 0:30]");
    s.check.expect(lists.name_is(2, "Empty"), "Empty");
    // A single update must lock the first item exactly once.
    s.check.expect_equal(lists.at(0, 0).locks, 1, "one database lock per item and update");
}

void content_changes_queue_a_task_by_value(session& s) {
    playlists& lists = s.api.lists;
    lists.add("Other", 1, 5);
    lists.add("Target", 2, 30);
    s.client->set_services_state(true);
    const service_ptr_t<playlist_callback_static> receiver =
        s.service<playlist_callback_static>(playlist_callback_static::class_guid);
    s.check.expect_equal(receiver->get_flags(), cases::acting_flags, "the flags");
    playlist_callback& notifications = *receiver;
    for (const cases::notification& n : cases::every_notification) {
        n.deliver(notifications);
        // Only notifications marked as queueing may leave a task, and then exactly one.
        s.check.expect_equal(s.api.queue.pending, n.queues ? 1 : 0, "the tasks queued by a notification");
        s.api.queue.run_all();
        // The name changes only when a task ran, and then only playlist 1's: two items of 30
        // seconds in all.
        s.check.expect(lists.name_is(1, n.queues ? "Target [2 / 0:30]" : "Target"), "the notified playlist updated");
        s.check.expect(lists.name_is(0, "Other"), "the other playlist untouched");
        // Restores the plain name so the next notification starts from the same state.
        lists.set_name(1, "Target");
    }
}

void nothing_is_queued_while_the_host_starts(session& s) {
    s.api.lists.add("Any", 1, 1);
    s.api.lists.add("Target", 1, 1);
    s.client->set_services_state(true);
    // While the host reports it is starting, no notification may queue anything.
    s.api.initializing = true;
    playlist_callback& notifications = *s.service<playlist_callback_static>(playlist_callback_static::class_guid);
    for (const cases::notification& n : cases::every_notification) n.deliver(notifications);
    s.check.expect_equal(s.api.queue.pending, 0, "no task while the host starts");
}

void menu_describes_itself(session& s) {
    const auto group = s.service<mainmenu_group_popup>(mainmenu_group::class_guid);
    s.check.expect(group->get_guid() == cases::menu_group_guid, "the group's GUID, returned by value");
    s.check.expect(group->get_parent() == cases::edit_group_guid, "the Edit menu as the group's parent");
    s.check.expect_equal(group->get_sort_priority(), cases::menu_sort_priority, "the group's sort priority");
    text name;
    group->get_display_string(name);
    s.check.expect(name.equals("Tallymere"), "the submenu's name");

    const auto commands = s.service<mainmenu_commands>(mainmenu_commands::class_guid);
    s.check.expect_equal(commands->get_command_count(), 2, "the command count");
    s.check.expect(commands->get_parent() == cases::menu_group_guid, "the group as the commands' parent");
    for (const cases::menu_command& c : cases::menu_commands) {
        s.check.expect(commands->get_command(c.index) == c.guid, "each command's GUID");
        // The preset text shows whether the call wrote anything: for an index without a name or
        // description the text must stay "untouched".
        text command_name("untouched");
        text description("untouched");
        commands->get_name(c.index, command_name);
        s.check.expect(command_name.equals(c.name != nullptr ? c.name : "untouched"), "each command's name");
        s.check.expect(commands->get_description(c.index, description) == (c.description != nullptr),
                       "a description for each command that exists");
        s.check.expect(description.equals(c.description != nullptr ? c.description : "untouched"),
                       "each command's description");
    }
}

void menu_commands_release_their_callback(session& s) {
    playlists& lists = s.api.lists;
    lists.add("Full", 3, 180);
    s.client->set_services_state(true);
    const auto commands = s.service<mainmenu_commands>(mainmenu_commands::class_guid);
    struct step {
        uint32_t command;
        const char* name_after;
        uint32_t flags_after;
    };
    // The switch starts on. Command 0 turns it off, showing only the time of 180 seconds, 3:00,
    // unchecked; again turns it back on, checked; command 1 strips the suffix to "Full" and leaves
    // the switch, so the mark stays.
    const step steps[] = {{0, "Full [3:00]", 0},
                          {0, "Full [3 / 3:00]", mainmenu_commands::flag_checked},
                          {1, "Full", mainmenu_commands::flag_checked}};
    for (const step& st : steps) {
        // A stack object that counts its references; after execute returns, every reference the
        // component took must have been released.
        plain_object callback;
        commands->execute(st.command, service_ptr_t<service_base>(&callback));
        s.check.expect_equal(static_cast<uint32_t>(callback.references), 0, "the by-value callback released");
        s.check.expect_equal(callback.releases, callback.add_refs, "one release for each reference added");
        s.check.expect(lists.name_is(0, st.name_after), st.name_after);
        text shown;
        // A value no flag combination is expected to produce, so a get_display that leaves the
        // flags unwritten fails the check.
        uint32_t flags = 0xDEAD;
        s.check.expect(commands->get_display(0, shown, flags), "the command shown");
        s.check.expect_equal(flags, st.flags_after, "the check mark");
    }
    s.check.expect_equal(s.stored_switch(), 1, "the switch back on after two toggles");
}

void version_record_texts_are_exact(session& s) {
    const auto version = s.service<componentversion>(componentversion::class_guid);
    // A full path plus the bare name; the record must report only the file name.
    s.client->set_module_path("C:\\player\\components\\foo_tallymere.dll", library_name);
    text file_name, name, number, about;
    version->get_file_name(file_name);
    version->get_component_name(name);
    version->get_component_version(number);
    version->get_about_message(about);
    s.check.expect(file_name.equals(library_name), "the module's file name");
    s.check.expect(name.equals(cases::component_name), "the component's name");
    s.check.expect(number.equals(cases::component_version), "the version");
    s.check.expect(about.equals(cases::about_text), "the about text");
}

void lookup_failures_reach_the_host(session& s) {
    s.api.lists.add("Any", 1, 1);
    s.client->set_services_state(true);
    const auto start_up = s.service<initquit>(initquit::class_guid);
    // The playlist manager's service entry, through which the case sets how many instances a
    // lookup finds and whether creating one fails.
    service_class_ref_t& manager = s.api.entry(playlist_service::class_guid);
    for (const cases::lookup_failure& r : cases::lookup_failures) {
        manager.count = r.instances;
        // The second slot points at the same playlists, so a two-instance row offers a valid
        // second object.
        manager.instances[1] = &s.api.lists;
        // Zero creations left makes every creation fail; UINT32_MAX leaves creation in effect
        // unlimited.
        manager.creations_left = r.creation_fails ? 0 : UINT32_MAX;
        const char* failure = failure_of([&] { start_up->on_init(); });
        s.check.expect(same(failure, r.message), r.name, failure);
    }
    // Back to one instance with unlimited creation, where on_init must succeed.
    manager.count = 1;
    manager.creations_left = UINT32_MAX;
    const char* failure = failure_of([&] { start_up->on_init(); });
    s.check.expect(same(failure, ""), "one instance: no failure", failure);
}

void host_failures_unwind_through_the_component(session& s) {
    s.api.lists.add("Any", 2, 1);
    // The host's next rename throws; its message must cross the component unchanged and the name
    // must stay as it was.
    s.api.lists.fail_next_rename = true;
    s.client->set_services_state(true);
    const char* failure = failure_of([&] { s.service<initquit>(initquit::class_guid)->on_init(); });
    s.check.expect(same(failure, "Playlist locked"), "the host's own failure back, unchanged", failure);
    s.check.expect(s.api.lists.name_is(0, "Any"), "the name left as it was");
}

void a_failing_task_reaches_the_host(session& s) {
    s.api.lists.add("Any", 1, 1);
    s.client->set_services_state(true);
    // Adding items queues one task for playlist 0.
    s.service<playlist_callback_static>(playlist_callback_static::class_guid)
        ->on_items_added(0, 0, standin::no_items(), standin::no_marks());
    // With no manager instance, the task's own lookup fails once it runs.
    s.api.entry(playlist_service::class_guid).count = 0;
    const char* failure = failure_of([&] { s.api.queue.run_all(); });
    s.check.expect(same(failure, "Service not found"), "the task's failure", failure);
    // run_all threw with the task still counted, so the count is cleared for the balance check
    // that follows the case.
    s.api.queue.pending = 0;
}

// Start-up and a queued update name the playlists the same whatever floating-point
// settings the thread has, and the settings are given back.
void totals_ignore_the_threads_float_settings(session& s) {
    playlists& lists = s.api.lists;
    for (const cases::summed_playlist& p : cases::summed_playlists) {
        // Two items per playlist, so each name shows the sum of two lengths.
        const uint32_t index = lists.add(p.name, 2, p.lengths[0]);
        lists.at(index, 1).set_length(p.lengths[1]);
    }
    s.client->set_services_state(true);
    // Taken before any scope, so the closing check can prove every scope restored both registers.
    const uint16_t x87_before = float_state::x87_control();
    const uint32_t sse_before = float_state::sse_control();
    for (const cases::float_setting& setting : cases::float_settings) {
        {
            // The block ends the scope, restoring the settings, before the names are checked, so
            // only the component's work runs under the altered settings.
            const float_state::scope scope(setting.x87_mask, setting.x87_bits, setting.sse_bits);
            s.service<initquit>(initquit::class_guid)->on_init();
        }
        for (uint32_t i = 0; i < 2; ++i) {
            const cases::summed_playlist& p = cases::summed_playlists[i];
            s.check.expect(lists.name_is(i, p.named), setting.name, p.named);
            // Restores the plain names so the next setting starts from the same state.
            lists.set_name(i, p.name);
        }
        {
            const float_state::scope scope(setting.x87_mask, setting.x87_bits, setting.sse_bits);
            s.service<playlist_callback_static>(playlist_callback_static::class_guid)
                ->on_items_modified(0, standin::no_marks());
            // Running the queue inside the scope makes the queued task, not only the notification,
            // run under the setting.
            s.api.queue.run_all();
        }
        s.check.expect(lists.name_is(0, cases::summed_playlists[0].named), setting.name, "the queued update");
        lists.set_name(0, cases::summed_playlists[0].name);
    }
    s.check.expect(float_state::x87_control() == x87_before && float_state::sse_control() == sse_before,
                   "the thread's settings given back");
}

// The run-time layer's 64-bit division, which the compiler calls for every uint64_t
// division on 32-bit x86: divisors of 32 bits and wider ones.
void the_run_time_divides_64_bit_numbers(session& s) {
    struct row {
        uint64_t dividend;
        uint64_t divisor;
        uint64_t quotient;
        uint64_t remainder;
    };
    // UINT64_MAX by 10 gives 1844674407370955161 remainder 5; by 2^32 it splits into two all-ones
    // halves; the third divisor is wider than 32 bits; smaller and almost-equal dividends give
    // quotient 0; equal operands give 1 remainder 0.
    const row rows[] = {
        {UINT64_MAX, 10, 1844674407370955161u, 5},
        {UINT64_MAX, 0x100000000u, 0xFFFFFFFFu, 0xFFFFFFFFu},
        {0x123456789ABCDEF0u, 0x0FEDCBA987u, 0x1249249u, 0x246FE8971u},
        {5, 7, 0, 5},
        {uint64_t{1} << 63, (uint64_t{1} << 63) + 1, 0, uint64_t{1} << 63},
        {UINT64_MAX, UINT64_MAX, 1, 0},
    };
    for (const row& r : rows) {
        // Read through volatile, so that the compiler cannot divide at compile time.
        volatile uint64_t dividend = r.dividend;
        volatile uint64_t divisor = r.divisor;
        s.check.expect(dividend / divisor == r.quotient, "the quotient");
        s.check.expect(dividend % divisor == r.remainder, "the remainder");
    }
}

// The DLL's heap: a large block grows in place within its region and keeps its bytes
// through every move; a small block grows into a region; shrinking keeps the front.
void the_heap_grows_large_blocks_in_place(session& s) {
    constexpr size_t mib = size_t{1} << 20;
    // Writes one byte every 4093 bytes, valued seed plus the step number truncated to a byte; the
    // stride is under a 4096-byte page, so every page of the block is touched.
    auto filled = [](void* block, size_t size, unsigned char seed) {
        auto* bytes = static_cast<unsigned char*>(block);
        for (size_t i = 0; i < size; i += 4093) bytes[i] = static_cast<unsigned char>(seed + i / 4093);
    };
    auto holds = [](const void* block, size_t size, unsigned char seed) {
        const auto* bytes = static_cast<const unsigned char*>(block);
        for (size_t i = 0; i < size; i += 4093) {
            if (bytes[i] != static_cast<unsigned char>(seed + i / 4093)) return false;
        }
        return true;
    };
    void* block = pfc::heap::obtain(1000);
    s.check.expect(block != nullptr, "a small block");
    filled(block, 1000, 7);
    // Old and new sizes are both passed; only the first 1000 bytes were written, so only they are
    // checked.
    block = pfc::heap::reobtain(block, 1000, 2 * mib);
    s.check.expect(block != nullptr && holds(block, 1000, 7), "a small block grown into a region keeps its bytes");
    filled(block, 2 * mib, 9);
    // From 2 MiB to 8 MiB the address must not change.
    void* grown = pfc::heap::reobtain(block, 2 * mib, 8 * mib);
    s.check.expect(grown == block, "a region grows in place while it has room");
    s.check.expect(holds(grown, 2 * mib, 9), "and keeps its bytes");
    filled(grown, 8 * mib, 11);
    // 64 MiB is expected to move, so only the copied 8 MiB are checked, not the address.
    void* moved = pfc::heap::reobtain(grown, 8 * mib, 64 * mib);
    s.check.expect(moved != nullptr && holds(moved, 8 * mib, 11), "a region grown past its room moves with its bytes");
    // Shrinking to 100 bytes must keep the address and the front bytes.
    void* shrunk = pfc::heap::reobtain(moved, 64 * mib, 100);
    s.check.expect(shrunk == moved && holds(shrunk, 100, 11), "a region shrinks in place, keeping the front");
    pfc::heap::give_back(shrunk);
    void* large = pfc::heap::obtain(3 * mib);
    s.check.expect(large != nullptr, "a large block");
    filled(large, 3 * mib, 13);
    s.check.expect(holds(large, 3 * mib, 13), "a large block holds its bytes");
    pfc::heap::give_back(large);
}

// The name printed for the case and the function run against a fresh session.
struct test_case {
    const char* name;
    void (*run)(session&);
};

// Run and printed in this order, each case on its own load.
constexpr test_case all_cases[] = {
    {"client answers its version", client_answers_its_version},
    {"factory records read as a host reads them", factory_records_read_as_a_host_reads_them},
    {"published services answer queries", published_services_answer_queries},
    {"configuration is saved as one chunk", configuration_is_saved_as_one_chunk},
    {"configuration loads and passes on failures", configuration_loads_and_passes_on_failures},
    {"start-up names every playlist", start_up_names_every_playlist},
    {"content changes queue a task by value", content_changes_queue_a_task_by_value},
    {"nothing is queued while the host starts", nothing_is_queued_while_the_host_starts},
    {"menu describes itself", menu_describes_itself},
    {"menu commands release their callback", menu_commands_release_their_callback},
    {"version record texts are exact", version_record_texts_are_exact},
    {"lookup failures reach the host", lookup_failures_reach_the_host},
    {"host failures unwind through the component", host_failures_unwind_through_the_component},
    {"a failing task reaches the host", a_failing_task_reaches_the_host},
    {"the run-time divides 64-bit numbers", the_run_time_divides_64_bit_numbers},
    {"totals ignore the thread's float settings", totals_ignore_the_threads_float_settings},
    {"the heap grows large blocks in place", the_heap_grows_large_blocks_in_place},
};

// Every reference the host handed out came back and every lock was undone.
void check_balance(session& s) {
    // Runs after every case, including one that failed or threw, so a leak shows even then.
    playlists& lists = s.api.lists;
    s.check.expect_equal(static_cast<uint32_t>(lists.references), 0, "no reference left on the playlist manager");
    s.check.expect_equal(static_cast<uint32_t>(s.api.queue.references), 0, "no reference left on the queue");
    s.check.expect_equal(s.api.queue.pending + s.api.queue.dropped, 0, "no task left queued");
    for (uint32_t p = 0; p < lists.get_playlist_count(); ++p) {
        for (uint32_t i = 0; i < lists.items_of(p); ++i) {
            const item& it = lists.at(p, i);
            // Each item keeps exactly one reference, the one its playlist holds.
            s.check.expect_equal(static_cast<uint32_t>(it.references), 1,
                                 "no reference left on an item but the playlist's");
            s.check.expect_equal(it.unlocks, it.locks, "an unlock for every lock");
        }
    }
}

bool run_case(const test_case& c) {
    expectations check(c.name);
    // A fresh load per case, so state kept by the library starts anew.
    void* library = load_library(library_name);
    // expect(false) records the failure and returns false, so the case counts as failed without
    // running.
    if (library == nullptr) return check.expect(false, "the library to load", library_name);
    // The export is found by name; it takes the host's address and the library handle and returns
    // the client.
    const auto entry = reinterpret_cast<foobar2000_get_interface_t>(find_export(library, "foobar2000_get_interface"));
    if (check.expect(entry != nullptr, "the entry function")) {
        session s{check, host{}, never_abort{}, nullptr};
        s.client = entry(&s.api, library);
        // An exception escaping the case becomes one failed check carrying its message.
        const char* failure = failure_of([&] { c.run(s); });
        check.expect(same(failure, ""), "no failure", failure);
        check_balance(s);
    }
    // The session ended with the block above, so the host's objects are gone before the library is
    // unloaded.
    unload_library(library);
    return check.failures() == 0;
}

}  // namespace

// Runs every case in table order, prints one line each and then the totals; the status is 0 only
// when no case failed.
int run_program() {
    uint32_t passed = 0;
    uint32_t failed = 0;
    for (const test_case& c : all_cases) {
        const bool ok = run_case(c);
        (line() << (ok ? "ok    " : "FAIL  ") << c.name).print();
        // The conditional picks which counter to increment.
        ++(ok ? passed : failed);
    }
    (line() << passed << " passed, " << failed << " failed").print();
    return failed == 0 ? 0 : 1;
}
