#include "host_program/completion.h"

#include <algorithm>

#include "host_program/commands.h"
#include "host_program/listing.h"
#include "host_program/text.h"

namespace host_program {

namespace {

// Adds candidate when it starts with what was typed (an opening quote typed or not),
// quoted when it holds a space, once.
void add_matching(std::vector<std::string>& out, std::string_view partial, const std::string& candidate) {
    if (!partial.empty() && (partial[0] == '"' || partial[0] == '\'')) partial.remove_prefix(1);
    if (candidate.compare(0, partial.size(), partial) != 0) return;
    const std::string offered = candidate.find(' ') == std::string::npos ? candidate : "\"" + candidate + "\"";
    if (std::find(out.begin(), out.end(), offered) == out.end()) out.push_back(offered);
}

}  // namespace

std::vector<std::string> completions(std::string_view line_before, const std::vector<std::string>& playlists,
                                     const std::vector<std::string>& menu_commands) {
    // The words before the one being typed; that one runs from the last blank.
    const auto blank = line_before.find_last_of(" \t");
    const std::string_view partial = blank == std::string_view::npos ? line_before : line_before.substr(blank + 1);
    std::vector<std::string> before;
    try {
        before = split_words(line_before.substr(0, blank == std::string_view::npos ? 0 : blank));
    } catch (const std::invalid_argument&) {
        return {};  // inside an open quote: nothing sensible to offer
    }
    std::vector<std::string> out;
    if (before.empty()) {
        for (const command_spec& spec : command_table()) add_matching(out, partial, std::string(spec.name));
        return out;
    }
    const command_spec* spec = find_command(before[0]);
    const argument_spec* argument = spec != nullptr ? argument_at(*spec, before.size() - 1) : nullptr;
    if (argument == nullptr) return out;
    switch (argument->kind) {
        case argument_kind::command:
            for (const command_spec& s : command_table()) add_matching(out, partial, std::string(s.name));
            break;
        case argument_kind::menu_command:
            for (const std::string& name : menu_commands) add_matching(out, partial, name);
            break;
        case argument_kind::playlist:
            for (const std::string& name : playlists) add_matching(out, partial, name_without_summary(name));
            break;
        case argument_kind::position:
        case argument_kind::seconds:
        case argument_kind::item:
        case argument_kind::name:
            break;
    }
    return out;
}

}  // namespace host_program
