/*
 * Holds the session's command table and everything derived from it: lookup by name or alias, usage
 * lines, argument counts, the argument kind at each position for completion, and the help text.
 * Each entry pairs argument kinds with a handler that receives the context and the line's
 * arguments as words. Handlers turn playlist and position words into numbers through shared
 * helpers, then call the player or the component. They index their required arguments without
 * checking how many there are, so a line must already hold at least least_arguments words before
 * its handler is called.
 */
#include "host_program/commands.h"

#include <algorithm>

#include "host_program/arguments.h"
#include "host_program/help.h"
#include "host_program/listing.h"
#include "host_program/state_file.h"
#include "host_program/text.h"
#include "standin/text_buffer.h"

namespace host_program {

namespace {

void run_list(command_context& c, const std::vector<std::string>&) { c.out.playlists(playlist_rows(c.players)); }

// The word is passed on as the playlist's name just as typed; nothing here checks it against
// existing names.
void run_new(command_context& c, const std::vector<std::string>& a) { c.players.create_playlist(a[0]); }

void run_add(command_context& c, const std::vector<std::string>& a) {
    const uint32_t playlist = playlist_named(c, a[0]);
    player::new_items items;
    // Every word after the playlist is turned into an item before any is added, so the player
    // receives the whole batch in one add_items call.
    for (size_t i = 1; i < a.size(); ++i) items.push_back(item_from(c, a[i]));
    c.players.add_items(playlist, items);
}

void run_remove(command_context& c, const std::vector<std::string>& a) {
    const uint32_t playlist = playlist_named(c, a[0]);
    std::vector<uint32_t> positions;
    // Positions are gathered in the order typed and handed over together; repeated positions are
    // not filtered out here.
    for (size_t i = 1; i < a.size(); ++i) positions.push_back(position_in(c, playlist, a[i]));
    c.players.remove_items(playlist, positions);
}

void run_modify(command_context& c, const std::vector<std::string>& a) {
    const uint32_t playlist = playlist_named(c, a[0]);
    const uint32_t position = position_in(c, playlist, a[1]);
    c.players.modify_item(playlist, position, seconds_in(a[2], a[2]));
}

void run_replace(command_context& c, const std::vector<std::string>& a) {
    const uint32_t playlist = playlist_named(c, a[0]);
    const uint32_t position = position_in(c, playlist, a[1]);
    c.players.replace_item(playlist, position, item_from(c, a[2]));
}

void run_rename(command_context& c, const std::vector<std::string>& a) {
    c.players.rename_playlist(playlist_named(c, a[0]), a[1]);
}

void run_delete(command_context& c, const std::vector<std::string>& a) {
    c.players.delete_playlist(playlist_named(c, a[0]));
}

void run_menu(command_context& c, const std::vector<std::string>& a) {
    mainmenu_commands& commands = c.component.commands();
    const uint32_t count = commands.get_command_count();
    // With no argument, the component's submenu is listed; with one, the command of that name is
    // run.
    if (a.empty()) {
        standin::text_buffer group;
        // Without a group popup the heading stays "Edit > " with nothing after it.
        if (mainmenu_group_popup* popup = c.component.menu_group()) popup->get_display_string(group);
        std::string shown = "Edit > " + group.str() + "\n";
        for (uint32_t i = 0; i < count; ++i) {
            standin::text_buffer text, description;
            uint32_t flags = 0;
            // A command that gives no display text is left out of the listing, though the lookup
            // below can still run it by name.
            if (!commands.get_display(i, text, flags)) continue;
            commands.get_description(i, description);
            shown += std::string("  [") + ((flags & mainmenu_commands::flag_checked) != 0 ? 'x' : ' ') + "] " +
                     text.str() + "  -- " + description.str() + "\n";
        }
        c.out.text(shown);
        return;
    }
    for (uint32_t i = 0; i < count; ++i) {
        standin::text_buffer name;
        commands.get_name(i, name);
        // Both sides are lowered, so the typed word matches whatever its case; the first match is
        // run.
        if (lower(name.str()) == lower(a[0])) {
            commands.execute(i, service_ptr_t<service_base>());
            return;
        }
    }
    // Reached only when no command name matched.
    refuse_command("no menu command \"" + a[0] + "\"; see: menu");
}

void run_about(command_context& c, const std::vector<std::string>&) {
    componentversion& version = c.component.version();
    standin::text_buffer file, name, number, about;
    version.get_file_name(file);
    version.get_component_name(name);
    version.get_component_version(number);
    version.get_about_message(about);
    c.out.text(name.str() + " " + number.str() + " (" + file.str() + ")\n\n" + about.str() + "\n");
}

void run_save(command_context& c, const std::vector<std::string>&) {
    if (!c.component.state_path()) refuse_command("this session keeps no state file");
    try {
        c.component.save_state();
    } catch (const state_error& e) {
        c.said.state_problem(e.what());
        c.out.failure(e.what());
        return;
    }
    c.out.text("saved to " + c.component.state_path()->string() + "\n");
}

void run_items(command_context& c, const std::vector<std::string>& a) {
    const uint32_t playlist = playlist_named(c, a[0]);
    c.out.items(c.players.name(playlist), item_rows(c.players, playlist));
}

void run_help(command_context& c, const std::vector<std::string>& a) {
    if (a.empty()) return c.out.text(program_help());
    const command_spec* spec = find_command(a[0]);
    // An unknown word is refused rather than falling back to the general help.
    if (spec == nullptr) refuse_command("no command \"" + a[0] + "\"; see: help");
    c.out.text(command_help(*spec));
}

// Ending the session is the runner's own business.
void run_quit(command_context&, const std::vector<std::string>&) {}

using enum argument_kind;

// The order here is the help's order, and find_command returns the first entry whose name or alias
// matches. {item, false, true} is a required, repeated argument; {menu_command, true} is an
// optional one.
const command_spec commands[] = {
    {"list", {}, {}, "prints each playlist: index, name, item count, total time", run_list},
    {"items",
     {},
     {{playlist}},
     "prints a playlist's items: position, length, title, location, and why an item has no length",
     run_items},
    {"new", {}, {{name}}, "creates a playlist (playlist created)", run_new},
    {"add",
     {},
     {{playlist}, {item, false, true}},
     "appends items: `SECONDS`, `TITLE=SECONDS` or an audio file (items added)",
     run_add},
    {"remove",
     {},
     {{playlist}, {position, false, true}},
     "removes items (items about to be removed, items removed)",
     run_remove},
    {"modify", {}, {{playlist}, {position}, {seconds}}, "changes an item's length (items modified)", run_modify},
    {"replace", {}, {{playlist}, {position}, {item}}, "puts another item in its place (items replaced)", run_replace},
    {"rename",
     {},
     {{playlist}, {name}},
     "renames a playlist (playlist renamed: the component leaves the new name alone)",
     run_rename},
    {"delete", {}, {{playlist}}, "removes a playlist (playlists about to be removed, playlists removed)", run_delete},
    {"menu",
     {},
     {{menu_command, true}},
     "shows the Edit > Tallymere submenu as the component describes it, or runs \"Show total items\" or "
     "\"Restore names\"",
     run_menu},
    {"about", {}, {}, "the version record: file name, name, version, about text", run_about},
    {"save", {}, {}, "writes the state file now (it is also written after each change of the configuration)", run_save},
    {"help", {}, {{command, true}}, "what the program and its commands do, as --help says", run_help},
    {"quit", {"exit"}, {}, "ends the session", run_quit, true},
};

// Both command kinds fall through to "COMMAND" after the switch.
std::string_view shown_as(argument_kind kind) {
    switch (kind) {
        case playlist:
            return "PLAYLIST";
        case position:
            return "POSITION";
        case seconds:
            return "SECONDS";
        case item:
            return "ITEM";
        case name:
            return "NAME";
        case menu_command:
        case command:
            break;
    }
    return "COMMAND";
}

}  // namespace

std::span<const command_spec> command_table() { return commands; }

// Linear search with exact, case-sensitive comparison of the name and of each alias.
const command_spec* find_command(std::string_view word) {
    for (const command_spec& spec : commands) {
        if (spec.name == word || std::find(spec.aliases.begin(), spec.aliases.end(), word) != spec.aliases.end()) {
            return &spec;
        }
    }
    return nullptr;
}

// The word is wrapped in brackets when optional and followed by "..." when repeated; add gives
// "add PLAYLIST ITEM..." and menu gives "menu [COMMAND]".
std::string usage_of(const command_spec& spec) {
    std::string usage(spec.name);
    for (const argument_spec& a : spec.arguments) {
        const std::string shown(shown_as(a.kind));
        usage += " " + (a.optional ? "[" + shown + "]" : shown) + (a.repeated ? "..." : "");
    }
    return usage;
}

// Counts the arguments that are not optional: add gives 2, menu gives 0.
size_t least_arguments(const command_spec& spec) {
    size_t least = 0;
    for (const argument_spec& a : spec.arguments) least += a.optional ? 0 : 1;
    return least;
}

// Any repeated argument makes the count unbounded; otherwise it is the number of arguments, so
// modify gives 3.
size_t most_arguments(const command_spec& spec) {
    for (const argument_spec& a : spec.arguments) {
        if (a.repeated) return any_number;
    }
    return spec.arguments.size();
}

// True only when the last argument is not repeated and is a playlist, a name or a menu command.
// rename and items give true; add, whose last argument is a repeated item, gives false.
bool ends_in_name(const command_spec& spec) {
    if (spec.arguments.size() == 0) return false;
    const argument_spec& last = *(spec.arguments.end() - 1);
    return !last.repeated && (last.kind == playlist || last.kind == name || last.kind == menu_command);
}

// Past the end, a repeated last argument covers every further index; for add, index 5 still gives
// the item spec, while list, which has no arguments, gives none at any index.
const argument_spec* argument_at(const command_spec& spec, size_t index) {
    if (spec.arguments.size() == 0) return nullptr;
    if (index < spec.arguments.size()) return spec.arguments.begin() + index;
    const argument_spec* last = spec.arguments.end() - 1;
    return last->repeated ? last : nullptr;
}

std::string commands_help() {
    size_t width = 0;
    // The widest usage is "modify PLAYLIST POSITION SECONDS" at 32 characters, so every summary
    // starts at column 36.
    for (const command_spec& spec : commands) width = std::max(width, usage_of(spec).size());
    std::string text;
    for (const command_spec& spec : commands) {
        std::string usage = "  " + usage_of(spec);
        // The usage with its two-space indent is at most width + 2 long, so padding to width + 4
        // always leaves at least two spaces before the summary.
        usage.resize(width + 4, ' ');
        std::string summary(spec.summary);
        // Backticks are dropped from summaries in this text.
        std::erase(summary, '`');
        text += usage + summary + "\n";
    }
    return text;
}

}  // namespace host_program
