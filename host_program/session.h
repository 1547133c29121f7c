#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "host_program/command_runner.h"
#include "host_program/diagnostics.h"
#include "host_program/player.h"
#include "host_program/playlist_file.h"
#include "host_program/report.h"
#include "host_program/running_component.h"

namespace host_program {

// One run of the program: the component, the player's playlists, and the commands,
// with what went wrong kept for the exit status. Failures of the component are caught
// at the host call that started them, printed, and the session goes on.
class session {
public:
    // Loads the library and its stored configuration; raises library_refused. What the
    // session shows goes to out in the format asked for.
    session(const std::string& library_path, std::optional<std::filesystem::path> state_path, std::ostream& out,
            diagnostics& said, const output_format& format = output_formats().front());

    // Adds a playlist read from a file, as the player's stored playlists come back
    // before start-up: every entry without a stated length is measured, then the file's
    // notes and warnings are said, and the items left without a length are listed with
    // the reason.
    void add_playlist(const playlist_file& file);
    // The same straight from the file, each entry measured and kept as it is read, so
    // that the file's entries never stand in memory all at once; raises playlist_error.
    void load_playlist(const std::filesystem::path& path);

    // Says which names several playlist files gave (commands must then name those
    // playlists by index), marks services available, runs start-up and the tasks it
    // queued, and shows the playlists.
    void start();

    // Runs one command line; false once it was quit. echoed shows the line as a
    // script's command is shown.
    bool run_command(std::string_view line, bool echoed = false);

    // Keeps the state if it changed, runs shut-down, withdraws services and writes
    // what the report held back.
    void finish();

    // Called now and then while a large playlist's items are measured: its name, the
    // items done and all of them (0 while not known); last with all done.
    using progress_function = std::function<void(std::string_view name, size_t done, size_t total)>;
    void show_progress(progress_function progress) { m_progress = std::move(progress); }

    // What completes the word at the end of the line typed so far.
    std::vector<std::string> completions(std::string_view line_before);

private:
    class restoring;

    diagnostics& m_said;
    std::unique_ptr<report> m_report;
    running_component m_component;
    player m_player;
    command_runner m_commands;
    progress_function m_progress;
    bool m_finished = false;
};

}  // namespace host_program
