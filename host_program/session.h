#pragma once

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "host_program/commands.h"
#include "host_program/component_session.h"
#include "host_program/exit_status.h"
#include "host_program/player.h"
#include "host_program/playlist_file.h"

namespace host_program {

// One run of the program: the component, the player's playlists, and the commands,
// with what went wrong kept for the exit status. Failures of the component are caught
// at the host call that started them, printed, and the session goes on.
class session {
public:
    // Loads the library and its stored configuration; raises library_refused.
    session(const std::string& library_path, std::optional<std::filesystem::path> state_path, std::ostream& out,
            std::ostream& err);

    // Adds a playlist read from a file, as the player's stored playlists come back
    // before start-up: its warnings are printed, every entry without a stated length
    // is measured, and the items left without a length are listed with the reason.
    void add_playlist(const playlist_file& file);

    // Marks services available, runs start-up and the tasks it queued, prints the list.
    void start();

    // Runs one command line; false once it was quit.
    bool run_command(std::string_view line);

    // Keeps the state if it changed, runs shut-down and withdraws services.
    void finish();

    outcome& result() noexcept { return m_result; }

private:
    std::ostream& m_out;
    std::ostream& m_err;
    outcome m_result;
    component_session m_component;
    player m_player;
    command_line m_commands;
    bool m_finished = false;
};

}  // namespace host_program
