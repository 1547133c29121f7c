// What the prompt offers to complete, by the command table's argument kinds.
#include "host_program/completion.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Each row is the text typed so far and the exact list offered: command names by prefix, playlist
// names with their bracketed summary dropped and quoted when they contain a space, and menu
// entries quoted the same way.
TEST(Completion, OffersWhatFitsWhereTheWordStands) {
    const std::vector<std::string> playlists = {"Rock [40 / 3:19:19]", "Live 2005 [60 / 6:19:56]", "Rocky", "Empty"};
    const std::vector<std::string> menu = {"Show total items", "Restore names"};
    struct row {
        const char* typed;
        std::vector<std::string> offered;
    };
    const row rows[] = {
        {"",
         {"list", "items", "new", "add", "remove", "modify", "replace", "rename", "delete", "menu", "about", "save",
          "help", "quit"}},
        {"re", {"remove", "replace", "rename"}},
        {"add Ro", {"Rock", "Rocky"}},
        {"items Li", {"\"Live 2005\""}},
        {"items \"Li", {"\"Live 2005\""}},
        {"menu S", {"\"Show total items\""}},
        {"help mo", {"modify"}},
        {"add Rock 1", {}},
        {"new Ro", {}},
        {"frob R", {}},
        {"rename 'Rock", {"Rock", "Rocky"}},
    };
    // Nothing is offered for a second argument, after "new", or after an unknown command.
    for (const row& r : rows) EXPECT_EQ(host_program::completions(r.typed, playlists, menu), r.offered) << r.typed;
}

}  // namespace
