#include "host_program/session.h"

#include "host_program/audio_length.h"

namespace host_program {

namespace {

bool is_remote(const std::string& location) { return location.find("://") != std::string::npos; }

}  // namespace

session::session(const std::string& library_path, std::optional<std::filesystem::path> state_path, std::ostream& out,
                 std::ostream& err)
    : m_out(out),
      m_err(err),
      m_component(library_path, std::move(state_path), err),
      m_player(m_component),
      m_commands({m_component, m_player, out, err, m_result}) {
    if (m_component.state_failed()) m_result.state_problem();
}

void session::add_playlist(const playlist_file& file) {
    for (const std::string& warning : file.warnings) m_err << "warning: " << warning << "\n";
    if (!file.warnings.empty()) m_result.input_problem();

    player::lengths lengths;
    std::vector<std::pair<std::string, std::string>> unmeasured;  // location, why
    for (const playlist_entry& entry : file.entries) {
        if (entry.length) {
            lengths.push_back(entry.length);
            continue;
        }
        const measurement measured = is_remote(entry.location)
                                         ? measurement{std::nullopt, "is not a local file, so it is not measured"}
                                         : measure_audio_file(entry.location);
        lengths.push_back(measured.seconds);
        if (!measured.seconds) unmeasured.emplace_back(entry.location, measured.problem);
    }
    m_player.restore_playlist(file.name, lengths);
    if (unmeasured.empty()) return;
    m_result.input_problem();
    m_err << file.name << ": " << unmeasured.size() << " of " << lengths.size() << " items have no length:\n";
    for (const auto& [location, why] : unmeasured) m_err << "  " << location << " " << why << "\n";
}

void session::start() {
    try {
        m_component.start();
        m_player.run_queued_tasks();
    } catch (const std::exception& e) {
        m_err << "error: start-up: " << e.what() << "\n";
        m_result.command_problem();
    }
    m_out << "after start-up:\n";
    m_commands.list();
}

bool session::run_command(std::string_view line) { return m_commands.run(line); }

void session::finish() {
    if (m_finished) return;
    m_finished = true;
    try {
        m_component.finish();
    } catch (const std::exception& e) {
        m_err << "error: shut-down: " << e.what() << "\n";
        m_result.command_problem();
    }
    if (m_component.state_failed()) m_result.state_problem();
}

}  // namespace host_program
