// tallymere-host: a headless player that loads the component, runs it over playlist
// files and lets a script or a person change the playlists as a player would.
#include <signal.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "host_program/audio_length.h"
#include "host_program/commands.h"
#include "host_program/exit_status.h"
#include "host_program/inputs.h"
#include "host_program/playlist_file.h"
#include "host_program/session.h"
#include "host_program/state_file.h"
#include "host_program/text.h"

namespace {

using namespace host_program;

std::string usage() {
    return "usage: tallymere-host [OPTION]... [PLAYLIST-FILE-OR-FOLDER]...\n"
           "Loads the Tallymere component, gives it the playlists (.m3u, .m3u8, .pls) and runs\n"
           "it as a player does: start-up, then the commands given.\n"
           "\n"
           "  --library PATH   the component library (default: foo_tallymere.so beside this program)\n"
           "  --state FILE     where the component's configuration is kept between runs\n"
           "                   (default: $XDG_CONFIG_HOME/tallymere/state.bin or ~/.config/...)\n"
           "  --no-state       keep no configuration\n"
           "  --run SCRIPT     run the commands of SCRIPT, separated by ';'\n"
           "  -, --interactive read commands from standard input, one per line\n"
           "  --version        say the version and whether audio files can be read\n"
           "  --help           this text\n"
           "\n"
           "commands:\n" +
           commands_help() +
           "A PLAYLIST is an index or a name; an ITEM is SECONDS, TITLE=SECONDS or an audio file;\n"
           "positions count from 0. A name with spaces is quoted: new \"My Mix\".\n"
           "\n"
           "exit status: 0 all well; 1 the library was refused; 2 bad options; 3 some input was\n"
           "skipped or could not be measured; 4 a command failed; 5 the state file could not be\n"
           "read or written; 128+N ended by signal N (after ending as quit does). Where several\n"
           "apply, the highest of 3, 4 and 5.\n";
}

std::string default_library() {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return ((error ? std::filesystem::path(".") : self.parent_path()) / "foo_tallymere.so").string();
}

// The signal that asked the session to end, 0 while none has.
volatile std::sig_atomic_t g_ending_signal = 0;

extern "C" void note_signal(int number) { g_ending_signal = number; }

// SIGINT and SIGTERM end the session as quit does. They interrupt a read from the
// terminal (no restart), so that a waiting prompt gives way at once.
void end_on_signals() {
    struct sigaction action {};
    action.sa_handler = note_signal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

bool ending() { return g_ending_signal != 0; }

struct options {
    std::string library = default_library();
    std::optional<std::filesystem::path> state;
    bool no_state = false;
    std::optional<std::string> script;
    bool interactive = false;
    std::vector<std::string> inputs;
};

// Loads every playlist file the inputs name; each problem is printed and the rest load.
void load_playlists(session& run, const options& chosen) {
    const input_files inputs = playlist_files_of(chosen.inputs);
    for (const std::string& problem : inputs.problems) std::cerr << "skipped: " << problem << "\n";
    if (!inputs.problems.empty()) run.result().input_problem();
    const auto& files = inputs.files;
    const bool progress = isatty(STDERR_FILENO) && files.size() > 1;
    for (size_t i = 0; i < files.size() && !ending(); ++i) {
        if (progress && (i % 16 == 0 || i + 1 == files.size())) {
            std::cerr << "\rloading playlists: " << i + 1 << "/" << files.size() << std::flush;
        }
        try {
            const playlist_file file = read_playlist_file(files[i]);
            if (progress) std::cerr << "\r\033[K";
            run.add_playlist(file);
        } catch (const playlist_error& e) {
            if (progress) std::cerr << "\r\033[K";
            std::cerr << "skipped: " << e.what() << "\n";
            run.result().input_problem();
        }
    }
    if (progress) std::cerr << "\r\033[K" << std::flush;
}

void run_commands(session& run, const options& chosen) {
    bool going = true;
    if (chosen.script) {
        for (const std::string& command : split_commands(*chosen.script)) {
            if (!going || ending()) return;
            std::cout << "> " << command << "\n";
            going = run.run_command(command);
        }
    }
    if (!chosen.interactive) return;
    const bool prompt = isatty(STDIN_FILENO);
    std::string line;
    while (going && !ending()) {
        if (prompt) std::cout << "> " << std::flush;
        if (!std::getline(std::cin, line)) break;
        going = run.run_command(line);
    }
    if (prompt && !going) return;
    if (prompt) std::cout << "\n";
}

}  // namespace

int main(int argc, char** argv) {
    options chosen;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto value = [&]() -> std::optional<std::string> {
            if (i + 1 >= argc) return std::nullopt;
            return argv[++i];
        };
        std::optional<std::string> given;
        if (arg == "--library" || arg == "--state" || arg == "--run") {
            given = value();
            if (!given) {
                std::cerr << "tallymere-host: " << arg << " needs a value\n" << usage();
                return bad_usage;
            }
        }
        if (arg == "--library") {
            chosen.library = *given;
        } else if (arg == "--state") {
            chosen.state = *given;
        } else if (arg == "--no-state") {
            chosen.no_state = true;
        } else if (arg == "--run") {
            chosen.script = *given;
        } else if (arg == "-" || arg == "--interactive") {
            chosen.interactive = true;
        } else if (arg == "--version") {
            std::cout << "tallymere-host 1.2; audio file lengths: "
                      << (can_read_audio_lengths() ? "read with TagLib" : "not available") << "\n";
            return all_well;
        } else if (arg == "--help") {
            std::cout << usage();
            return all_well;
        } else if (arg.size() > 1 && arg[0] == '-') {
            std::cerr << "tallymere-host: unknown option " << arg << "\n" << usage();
            return bad_usage;
        } else {
            chosen.inputs.push_back(arg);
        }
    }

    std::optional<std::filesystem::path> state;
    if (!chosen.no_state) {
        if (chosen.state) {
            state = chosen.state;
        } else {
            const default_state fallback = default_state_path();
            state = fallback.path;
            if (!state) std::cerr << "tallymere-host: " << fallback.why_none << "; no state file is kept\n";
        }
    }

    end_on_signals();
    try {
        session run(chosen.library, state, std::cout, std::cerr);
        load_playlists(run, chosen);
        if (!ending()) run.start();
        if (!ending()) run_commands(run, chosen);
        run.finish();
        if (ending()) return 128 + g_ending_signal;
        return run.result().status();
    } catch (const std::exception& e) {
        // The library refused, or the host itself failed (out of memory, say).
        std::cerr << "tallymere-host: " << e.what() << "\n";
        return library_refused_status;
    }
}
