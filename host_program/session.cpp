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

// One playlist as it comes back, its entries one at a time: each entry without a
// stated length is measured, and the items left without one are listed with the reason.
class session::restoring {
public:
    restoring(session& owner, std::string name, std::string source, size_t expected, size_t text_room = 0)
        : m_owner(owner),
          m_name(std::move(name)),
          m_source(std::move(source)),
          m_expected(expected),
          m_text_room(text_room) {}

    void add(playlist_entry&& entry) {
        if (m_owner.m_progress && m_count % progress_step == 0 &&
            (m_expected == 0 ? m_count > 0 : m_expected > progress_step)) {
            m_owner.m_progress(m_name, m_count, m_expected);
        }
        player::new_item item{entry.length, {std::move(entry.title), std::move(entry.location), ""}};
        if (!item.seconds) {
            const std::string& location = item.details.location;
            const measurement measured = is_remote_location(location)
                                             ? measurement{std::nullopt, "is not a local file, so it is not measured"}
                                             : measure_audio_file(location);
            item.seconds = measured.seconds;
            item.details.problem = measured.problem;
            if (!measured.seconds) m_unmeasured.push_back("  " + location + " " + measured.problem + "\n");
        }
        m_owner.m_player.restore_item(index(), item);
        ++m_count;
    }

    // Says what there is to say of the file, after its entries (a progress line, if
    // any, ended first).
    void finish(const std::vector<std::string>& notes, const std::vector<std::string>& warnings) {
        index();  // a playlist without entries is a playlist too
        if (m_owner.m_progress && (m_expected == 0 || m_expected > progress_step)) {
            m_owner.m_progress(m_name, m_count, m_count);
        }
        for (const std::string& note : notes) m_owner.m_said.read_by_guess(note);
        for (const std::string& warning : warnings) m_owner.m_said.warning(warning);
        if (m_unmeasured.empty()) return;
        std::string lines;
        for (const std::string& line : m_unmeasured) lines += line;
        m_owner.m_said.unmeasured(m_name + ": " + std::to_string(m_unmeasured.size()) + " of " +
                                      std::to_string(m_count) + " items have no length:",
                                  lines);
    }

private:
    static constexpr size_t progress_step = 256;

    // The playlist's index, made with the first entry (a file that cannot be read
    // leaves no playlist behind).
    uint32_t index() {
        if (!m_index) m_index = m_owner.m_player.restore_playlist(m_name, m_source, m_text_room);
        return *m_index;
    }

    session& m_owner;
    std::string m_name;
    std::string m_source;
    size_t m_expected;  // 0 when the count is not known ahead
    size_t m_text_room;
    std::optional<uint32_t> m_index;
    size_t m_count = 0;
    std::vector<std::string> m_unmeasured;
};

void session::add_playlist(const playlist_file& file) {
    restoring playlist(*this, file.name, file.source, file.entries.size());
    for (playlist_entry entry : file.entries) {
        if (stop_requested()) return;  // the session ends; the half-measured playlist is not said
        playlist.add(std::move(entry));
    }
    playlist.finish(file.notes, file.warnings);
}

void session::load_playlist(const std::filesystem::path& path) {
    // An item's texts, kept without the playlist's folder, take no more than its lines.
    std::error_code unknown;
    const std::uintmax_t size = std::filesystem::file_size(path, unknown);
    restoring playlist(*this, path.stem().string(), path.string(), 0, unknown ? 0 : static_cast<size_t>(size));
    const playlist_file file = read_playlist_file(path, [&](playlist_entry&& entry) {
        if (!stop_requested()) playlist.add(std::move(entry));
    });
    if (stop_requested()) return;
    playlist.finish(file.notes, file.warnings);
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
