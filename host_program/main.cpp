// tallymere-host: a headless player that loads the component, runs it over playlist
// files and lets a script or a person change the playlists as a player would.
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "host_program/audio_length.h"
#include "host_program/diagnostics.h"
#include "host_program/exit_status.h"
#include "host_program/help.h"
#include "host_program/inputs.h"
#include "host_program/line_reader.h"
#include "host_program/options.h"
#include "host_program/playlist_file.h"
#include "host_program/report.h"
#include "host_program/session.h"
#include "host_program/state_file.h"
#include "host_program/stop.h"
#include "host_program/text.h"

namespace {

using namespace host_program;

std::string default_library() {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return ((error ? std::filesystem::path(".") : self.parent_path()) / "foo_tallymere.so").string();
}

// Loads every playlist file the inputs name; each problem is printed and the rest load.
void load_playlists(session& run, diagnostics& said, const options& chosen) {
    const input_files inputs = playlist_files_of(chosen.inputs, chosen.recursive);
    for (const std::string& note : inputs.notes) said.note(note);
    for (const std::string& problem : inputs.problems) said.skipped(problem);
    std::ostream& err = said.stream();
    const auto& files = inputs.files;
    const bool terminal = isatty(STDERR_FILENO);
    const bool progress = terminal && files.size() > 1;
    // A large playlist shows how far its items are measured, on the same line.
    if (terminal) {
        run.show_progress([&err](std::string_view name, size_t done, size_t total) {
            err << "\r\033[K";
            if (total == 0) err << "measuring " << name << ": " << done << " items";
            if (done < total) err << "measuring " << name << ": " << done << "/" << total << " items";
            err << std::flush;
        });
    }
    for (size_t i = 0; i < files.size() && !stop_requested(); ++i) {
        if (progress && (i % 16 == 0 || i + 1 == files.size())) {
            err << "\rloading playlists: " << i + 1 << "/" << files.size() << std::flush;
        }
        try {
            run.load_playlist(files[i]);
            if (progress) err << "\r\033[K";
        } catch (const playlist_error& e) {
            if (progress) err << "\r\033[K";
            said.skipped(e.what());
        }
    }
    if (terminal) err << "\r\033[K" << std::flush;
}

// Where the prompt's history is kept: in the program's own folder beside the default
// state file, and beside a state file the user named under that file's name, so that
// it never takes the name of a file of the user's.
std::optional<std::filesystem::path> history_file(const options& chosen,
                                                  const std::optional<std::filesystem::path>& state) {
    if (!state) return std::nullopt;
    if (!chosen.state) return state->parent_path() / "history";
    return std::filesystem::path(state->string() + ".history");
}

// On a terminal, a prompt with editing, completion and a history; otherwise plain
// lines. None without --interactive.
std::unique_ptr<line_reader> command_lines(session& run, const options& chosen,
                                           const std::optional<std::filesystem::path>& state) {
    if (!chosen.interactive) return nullptr;
    if (!isatty(STDIN_FILENO)) return stream_lines(std::cin);
    return terminal_lines([&run](std::string_view line) { return run.completions(line); }, history_file(chosen, state));
}

void run_commands(session& run, const options& chosen, line_reader* lines) {
    bool going = true;
    if (chosen.script) {
        for (const std::string& command : split_commands(*chosen.script)) {
            if (!going || stop_requested()) return;
            going = run.run_command(command, true);
        }
    }
    if (lines == nullptr) return;
    while (going && !stop_requested()) {
        const std::optional<std::string> line = lines->read_line();
        if (!line) break;
        going = run.run_command(*line);
    }
}

}  // namespace

int main(int argc, char** argv) {
    const parsed_command_line parsed =
        parse_command_line(std::vector<std::string>(argv + 1, argv + argc), default_library());
    diagnostics said(std::cerr);
    if (parsed.refusal) {
        said.program(*parsed.refusal);
        std::cerr << program_help();
        return bad_usage;
    }
    if (parsed.action == option_action::version) {
        std::cout << "tallymere-host 1.2; audio file lengths: "
                  << (can_read_audio_lengths() ? "read with TagLib, libmpg123 and libsndfile" : "not available")
                  << "\n";
        return all_well;
    }
    if (parsed.action == option_action::help) {
        std::cout << program_help();
        return all_well;
    }
    const options& chosen = parsed.chosen;

    std::optional<std::filesystem::path> state;
    if (!chosen.no_state) {
        if (chosen.state) {
            state = chosen.state;
        } else {
            const default_state fallback = default_state_path();
            state = fallback.path;
            if (!state) said.program(fallback.why_none + "; no state file is kept");
        }
    }

    stop_on_signals();
    try {
        session run(chosen.library, state, std::cout, said, *chosen.format);
        // Made before the playlists load, so that keys typed meanwhile wait for the prompt.
        const std::unique_ptr<line_reader> lines = command_lines(run, chosen, state);
        load_playlists(run, said, chosen);
        if (!stop_requested()) run.start();
        if (!stop_requested()) run_commands(run, chosen, lines.get());
        run.finish();
        std::cout.flush();
        if (!std::cout)
            said.output_problem(std::string("standard output could not be written: ") + std::strerror(errno));
        if (stop_requested()) return 128 + stop_signal();
        return said.status();
    } catch (const std::exception& e) {
        // The library refused, or the host itself failed (out of memory, say).
        said.program(e.what());
        return library_refused_status;
    }
}
