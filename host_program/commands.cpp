#include "host_program/commands.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <stdexcept>

#include "host_program/audio_length.h"
#include "host_program/changes.h"
#include "host_program/help.h"
#include "host_program/listing.h"
#include "host_program/state_file.h"
#include "host_program/text.h"
#include "standin/text_buffer.h"

namespace host_program {

namespace {

// A command that cannot be carried out as given; what() says why.
class command_error : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

[[noreturn]] void bad(const std::string& message) { throw command_error(message); }

// A playlist named by its index, its name, or its name without the summary. A name
// that more than one playlist has must be given as an index.
uint32_t playlist_named(const command_context& c, const std::string& word) {
    const player& p = c.players;
    if (const auto index = parse_index(word)) {
        if (*index < p.playlist_count()) return *index;
        bad("no playlist " + word + "; there are " + std::to_string(p.playlist_count()));
    }
    for (const bool whole : {true, false}) {
        std::vector<uint32_t> found;
        for (uint32_t i = 0; i < p.playlist_count(); ++i) {
            if (whole ? p.name(i) == word : name_without_summary(p.name(i)) == word) found.push_back(i);
        }
        if (found.size() == 1) return found[0];
        if (found.size() > 1) {
            std::string indexes;
            for (uint32_t i : found) indexes += (indexes.empty() ? "" : ", ") + std::to_string(i);
            bad("more than one playlist is named \"" + word + "\" (" + indexes + "); name it by index");
        }
    }
    bad("no playlist named \"" + word + "\"");
}

uint32_t position_in(const command_context& c, uint32_t playlist, const std::string& word) {
    const auto position = parse_index(word);
    const uint32_t count = c.players.item_count(playlist);
    if (!position) bad("\"" + word + "\" is not a position");
    if (*position >= count) bad("no position " + word + "; the playlist has " + std::to_string(count) + " items");
    return *position;
}

double seconds_in(const std::string& word, const std::string& text) {
    const auto seconds = parse_number(text);
    if (!seconds || !std::isfinite(*seconds)) bad("\"" + word + "\" is not a number of seconds");
    return *seconds;
}

// An item as a command gives it: SECONDS, TITLE=SECONDS or an audio file, measured.
// A file that cannot be measured is still an item, with no length, and said so.
player::new_item item_from(command_context& c, const std::string& word) {
    const auto equals = word.rfind('=');
    if (equals != std::string::npos)
        return {seconds_in(word, word.substr(equals + 1)), {word.substr(0, equals), "", ""}};
    if (const auto seconds = parse_number(word); seconds && std::isfinite(*seconds)) return {*seconds, {}};
    std::error_code error;
    if (!std::filesystem::is_regular_file(word, error)) bad("\"" + word + "\" is neither seconds nor a file");
    const measurement measured = measure_audio_file(word);
    if (!measured.seconds) {
        c.said.warning(word + " " + measured.problem + "; added with no length");
    }
    return {measured.seconds, {"", std::filesystem::absolute(word).lexically_normal().string(), measured.problem}};
}

void run_list(command_context& c, const std::vector<std::string>&);

void run_new(command_context& c, const std::vector<std::string>& a) { c.players.create_playlist(a[0]); }

void run_add(command_context& c, const std::vector<std::string>& a) {
    const uint32_t playlist = playlist_named(c, a[0]);
    player::new_items items;
    for (size_t i = 1; i < a.size(); ++i) items.push_back(item_from(c, a[i]));
    c.players.add_items(playlist, items);
}

void run_remove(command_context& c, const std::vector<std::string>& a) {
    const uint32_t playlist = playlist_named(c, a[0]);
    std::vector<uint32_t> positions;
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
    if (a.empty()) {
        standin::text_buffer group;
        if (mainmenu_group_popup* popup = c.component.menu_group()) popup->get_display_string(group);
        std::string shown = "Edit > " + group.str() + "\n";
        for (uint32_t i = 0; i < count; ++i) {
            standin::text_buffer text, description;
            uint32_t flags = 0;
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
        if (lower(name.str()) == lower(a[0])) {
            commands.execute(i, service_ptr_t<service_base>());
            return;
        }
    }
    bad("no menu command \"" + a[0] + "\"; see: menu");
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
    if (!c.component.state_path()) bad("this session keeps no state file");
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
    if (spec == nullptr) bad("no command \"" + a[0] + "\"; see: help");
    c.out.text(command_help(*spec));
}

// Ending the session is the command line's own business; the row is for the help.
void run_quit(command_context&, const std::vector<std::string>&) {}

constexpr command_spec commands[] = {
    {"list", "", "prints each playlist: index, name, item count, total time", 0, 0, false, run_list},
    {"items", "PLAYLIST", "prints a playlist's items: position, length, title, location, and why an item has no length",
     1, 1, true, run_items},
    {"new", "NAME", "creates a playlist (playlist created)", 1, 1, true, run_new},
    {"add", "PLAYLIST ITEM...", "appends items: `SECONDS`, `TITLE=SECONDS` or an audio file (items added)", 2,
     any_number, false, run_add},
    {"remove", "PLAYLIST POSITION...", "removes items (items about to be removed, items removed)", 2, any_number, false,
     run_remove},
    {"modify", "PLAYLIST POSITION SECONDS", "changes an item's length (items modified)", 3, 3, false, run_modify},
    {"replace", "PLAYLIST POSITION ITEM", "puts another item in its place (items replaced)", 3, 3, false, run_replace},
    {"rename", "PLAYLIST NAME", "renames a playlist (playlist renamed: the component leaves the new name alone)", 2, 2,
     true, run_rename},
    {"delete", "PLAYLIST", "removes a playlist (playlists about to be removed, playlists removed)", 1, 1, true,
     run_delete},
    {"menu", "[COMMAND]",
     "shows the Edit > Tallymere submenu as the component describes it, or runs \"Show total items\" or "
     "\"Restore names\"",
     0, 1, true, run_menu},
    {"about", "", "the version record: file name, name, version, about text", 0, 0, false, run_about},
    {"save", "", "writes the state file now (it is also written after each change of the configuration)", 0, 0, false,
     run_save},
    {"help", "[COMMAND]", "what the program and its commands do, as --help says", 0, 1, false, run_help},
    {"quit", "", "ends the session", 0, 0, false, run_quit},
};

void run_list(command_context& c, const std::vector<std::string>&) { c.out.playlists(playlist_rows(c.players)); }

std::string joined(const std::vector<std::string>& words, size_t from) {
    std::string text;
    for (size_t i = from; i < words.size(); ++i) text += (i > from ? " " : "") + words[i];
    return text;
}

// Checks the number of arguments; too many for a command whose last argument is a
// name most likely is a name with spaces, so the message shows it quoted.
void check_arguments(const command_spec& spec, const std::vector<std::string>& arguments) {
    const size_t n = arguments.size();
    if (n >= spec.least && n <= spec.most) return;
    std::string message = "usage: " + usage_of(spec);
    if (n > spec.most && spec.ends_in_name) {
        const std::vector<std::string> head(arguments.begin(), arguments.begin() + static_cast<long>(spec.most - 1));
        message += "; a name with spaces must be quoted: " + std::string(spec.name) + " " +
                   (head.empty() ? "" : joined(head, 0) + " ") + "\"" + joined(arguments, spec.most - 1) + "\"";
    }
    bad(message);
}

}  // namespace

std::span<const command_spec> command_table() { return commands; }

const command_spec* find_command(std::string_view name) {
    for (const command_spec& spec : commands) {
        if (spec.name == name) return &spec;
    }
    return nullptr;
}

std::string usage_of(const command_spec& spec) {
    return spec.arguments.empty() ? std::string(spec.name) : std::string(spec.name) + " " + std::string(spec.arguments);
}

std::string commands_help() {
    size_t width = 0;
    for (const command_spec& spec : commands) width = std::max(width, usage_of(spec).size());
    std::string text;
    for (const command_spec& spec : commands) {
        std::string usage = "  " + usage_of(spec);
        usage.resize(width + 4, ' ');
        std::string summary(spec.summary);
        std::erase(summary, '`');
        text += usage + summary + "\n";
    }
    return text;
}

bool command_line::run(std::string_view line, bool echoed) {
    m_context.out.command(line, echoed);
    try {
        const std::vector<std::string> words = split_words(line);
        if (words.empty()) return true;
        if (words[0] == "quit" || words[0] == "exit") return false;
        const auto before = m_context.players.names();
        try {
            execute(words);
        } catch (...) {
            settle(before);
            throw;
        }
        settle(before);
    } catch (const std::exception& e) {
        m_context.said.error(e.what());
        m_context.out.failure(e.what());
    }
    return true;
}

void command_line::execute(const std::vector<std::string>& words) {
    const command_spec* spec = find_command(words[0]);
    if (spec == nullptr) {
        std::string names;
        for (const command_spec& s : commands) names += " " + std::string(s.name);
        bad("unknown command \"" + words[0] + "\"; commands:" + names);
    }
    const std::vector<std::string> arguments(words.begin() + 1, words.end());
    check_arguments(*spec, arguments);
    spec->run(m_context, arguments);
}

void command_line::settle(const player::name_snapshot& before) {
    try {
        m_context.players.run_queued_tasks();
    } catch (const std::exception& e) {
        m_context.said.error(e.what());
        m_context.out.failure(e.what());
    }
    m_context.out.changes(name_changes(before, m_context.players.names()));
    m_context.component.keep_state();
}

}  // namespace host_program
