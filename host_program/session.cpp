#include "host_program/session.h"

#include <map>

#include "host_program/audio_length.h"
#include "host_program/completion.h"
#include "host_program/listing.h"
#include "host_program/location.h"
#include "host_program/stop.h"
#include "standin/text_buffer.h"

namespace host_program {

session::session(const std::string& library_path, std::optional<std::filesystem::path> state_path, std::ostream& out,
                 diagnostics& said, const output_format& format)
    : m_said(said),
      m_report(format.make(out)),
      m_component(library_path, std::move(state_path), said),
      m_player(m_component),
      m_commands({m_component, m_player, *m_report, said}) {}

void session::add_playlist(const playlist_file& file) {
    for (const std::string& note : file.notes) m_said.read_by_guess(note);
    for (const std::string& warning : file.warnings) m_said.warning(warning);

    player::new_items items;
    size_t unmeasured = 0;
    constexpr size_t progress_step = 256;
    for (const playlist_entry& entry : file.entries) {
        if (stop_requested()) return;  // the session ends; nothing of the half-measured playlist is kept
        if (m_progress && items.size() % progress_step == 0 && file.entries.size() > progress_step) {
            m_progress(file.name, items.size(), file.entries.size());
        }
        player::new_item item{entry.length, {entry.title, entry.location, ""}};
        if (!item.seconds) {
            const measurement measured = is_remote_location(entry.location)
                                             ? measurement{std::nullopt, "is not a local file, so it is not measured"}
                                             : measure_audio_file(entry.location);
            item.seconds = measured.seconds;
            item.details.problem = measured.problem;
            if (!measured.seconds) ++unmeasured;
        }
        items.push_back(std::move(item));
    }
    if (m_progress && file.entries.size() > progress_step) m_progress(file.name, items.size(), items.size());
    m_player.restore_playlist(file.name, items, file.source);
    if (unmeasured == 0) return;
    std::string lines;
    for (const player::new_item& item : items) {
        if (!item.seconds) lines += "  " + item.details.location + " " + item.details.problem + "\n";
    }
    m_said.unmeasured(file.name + ": " + std::to_string(unmeasured) + " of " + std::to_string(items.size()) +
                          " items have no length:",
                      lines);
}

void session::start() {
    // The files each name was read from, by name, to tell the user about names that
    // several files give.
    std::map<std::string, std::vector<std::string>> sources_of;
    for (uint32_t i = 0; i < m_player.playlist_count(); ++i) {
        for (const std::string& source : m_player.known()[i].sources) sources_of[m_player.name(i)].push_back(source);
    }
    for (const auto& [name, sources] : sources_of) {
        if (sources.size() < 2) continue;
        std::string files;
        for (const std::string& source : sources) files += (files.empty() ? "" : ", ") + source;
        m_said.note(std::to_string(sources.size()) + " playlists are named \"" + name + "\" (" + files +
                    "); name them by index");
    }
    try {
        m_component.start();
        m_player.run_queued_tasks();
    } catch (const std::exception& e) {
        m_said.error(std::string("start-up: ") + e.what());
    }
    m_report->start_up(playlist_rows(m_player));
}

bool session::run_command(std::string_view line, bool echoed) { return m_commands.run(line, echoed); }

std::vector<std::string> session::completions(std::string_view line_before) {
    std::vector<std::string> playlists;
    for (const auto& [id, name] : m_player.names()) playlists.push_back(name);
    std::vector<std::string> menu;
    mainmenu_commands& commands = m_component.commands();
    for (uint32_t i = 0; i < commands.get_command_count(); ++i) {
        standin::text_buffer name;
        commands.get_name(i, name);
        menu.push_back(name.str());
    }
    return host_program::completions(line_before, playlists, menu);
}

void session::finish() {
    if (m_finished) return;
    m_finished = true;
    try {
        m_component.finish();
    } catch (const std::exception& e) {
        m_said.error(std::string("shut-down: ") + e.what());
    }
    m_report->finish();
}

}  // namespace host_program
