/*
 * Tests lookup_service for playlist_service against a host holding a chosen set of registered
 * instances. One instance that creates successfully is returned with its reference adopted; every
 * other row must raise exactly its message. The rows are two fixed ones plus the shared lookup
 * failure cases.
 */
#include "component/service_lookup.h"

#include <gtest/gtest.h>

#include <string>

#include "host/component_client.h"
#include "host/playlist_service.h"
#include "standin/host.h"
#include "tests/cases/lookup_failures.h"

namespace {

TEST(ServiceLookup, FindsTheOneInstanceOrRaises) {
    using standin::creation;
    struct row {
        const char* name;
        std::vector<creation> instances;
        const char* failure;  // none when the lookup succeeds
    };
    std::vector<row> rows = {
        {"one instance", {creation::succeeds}, nullptr},
        {"creation fails but hands out a reference", {creation::fails_holding_object}, "Bug check"},
    };
    for (const cases::lookup_failure& f : cases::lookup_failures) {
        rows.push_back({f.name,
                        std::vector<creation>(f.instances, f.creation_fails ? creation::fails : creation::succeeds),
                        f.message});
    }
    for (const row& r : rows) {
        standin::host host;
        foobar2000_get_interface(&host, nullptr);
        // Cleared so the row's registrations are the only instances.
        host.clear_services(playlist_service::class_guid);
        for (creation c : r.instances) host.register_service(playlist_service::class_guid, host.playlists(), c);
        try {
            service_ptr_t<playlist_service> found = lookup_service<playlist_service>();
            EXPECT_EQ(r.failure, nullptr) << r.name;
            EXPECT_EQ(found.get(), &host.playlists()) << r.name;
            EXPECT_EQ(host.playlists().references(), 1) << r.name << ": the created reference is adopted";
        } catch (const std::exception& e) {
            ASSERT_NE(r.failure, nullptr) << r.name << " raised " << e.what();
            EXPECT_STREQ(e.what(), r.failure) << r.name;
        }
        // Checked on both paths, so a raising lookup must also return every reference.
        EXPECT_EQ(host.imbalances(), "") << r.name;
        foobar2000_get_interface(nullptr, nullptr);
    }
}

}  // namespace
