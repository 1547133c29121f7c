#include "host_program/line_reader.h"

// libedit's readline interface, which declares C functions.
#include <editline/readline.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>

#include "host_program/stop.h"

namespace host_program {

namespace {

class stream_reader final : public line_reader {
public:
    explicit stream_reader(std::istream& in) : m_in(in) {}
    std::optional<std::string> read_line() override {
        std::string line;
        if (!std::getline(m_in, line)) return std::nullopt;
        return line;
    }

private:
    std::istream& m_in;
};

// The one terminal reader's completer, reached from the library's C callbacks.
completer* g_completer = nullptr;

// The library asks for matches one at a time, state 0 first; each is a malloc'd copy
// that the library frees.
char* next_match(const char*, int state) {
    static std::vector<std::string> matches;
    static size_t next = 0;
    if (state == 0) {
        matches = (*g_completer)(std::string_view(rl_line_buffer, static_cast<size_t>(rl_point)));
        next = 0;
    }
    if (next >= matches.size()) return nullptr;
    return strdup(matches[next++].c_str());
}

// Keys come from here rather than from the library's own reading, so that a request
// to end, made by a signal while the prompt waits, ends the input at once.
int read_key(FILE*) {
    for (;;) {
        if (stop_requested()) return EOF;
        unsigned char key = 0;
        const ssize_t got = read(STDIN_FILENO, &key, 1);
        if (got == 1) return key;
        if (got < 0 && errno == EINTR) continue;
        return EOF;
    }
}

char** complete_word(const char* text, int, int) {
    rl_attempted_completion_over = 1;  // no file names when nothing matches
    return rl_completion_matches(text, next_match);
}

class terminal_reader final : public line_reader {
public:
    terminal_reader(completer complete, std::optional<std::filesystem::path> history_file)
        : m_complete(std::move(complete)), m_history(std::move(history_file)) {
        m_restore = tcgetattr(STDIN_FILENO, &m_original) == 0;
        rl_readline_name = "tallymere-host";
        g_completer = &m_complete;
        rl_attempted_completion_function = complete_word;
        rl_basic_word_break_characters = " \t";
        rl_completer_word_break_characters = const_cast<char*>(" \t");
        using_history();
        if (m_history) read_history(m_history->c_str());
        // The library's own signal handling would pass a signal on to the whole process
        // group, the script that started the program among it; the program's handlers
        // stand instead.
        rl_catch_signals = 0;
        rl_getc_function = read_key;
        rl_initialize();
        // Between prompts the terminal stays out of line mode, without echo, so that keys
        // typed ahead reach the editor as typed. In line mode the terminal itself would
        // turn a Ctrl-D into an end-of-file mark, which the editor then reads as nothing.
        rl_parse_and_bind("setty -x -icanon -echo");
    }
    terminal_reader(const terminal_reader&) = delete;
    terminal_reader& operator=(const terminal_reader&) = delete;
    ~terminal_reader() override {
        if (m_history) {
            std::error_code ignored;  // without its folder the history is simply not kept
            std::filesystem::create_directories(m_history->parent_path(), ignored);
            write_history(m_history->c_str());
        }
        g_completer = nullptr;
        if (m_restore) tcsetattr(STDIN_FILENO, TCSADRAIN, &m_original);
    }

    std::optional<std::string> read_line() override {
        char* typed = readline("> ");
        if (typed == nullptr) {
            std::cout << "\n" << std::flush;  // the shell's prompt starts on a line of its own
            return std::nullopt;
        }
        std::string line(typed);
        std::free(typed);
        if (line.find_first_not_of(" \t") != std::string::npos) add_history(line.c_str());
        return line;
    }

private:
    completer m_complete;
    std::optional<std::filesystem::path> m_history;
    termios m_original{};  // the terminal's mode as the program found it, given back at the end
    bool m_restore = false;
};

}  // namespace

std::unique_ptr<line_reader> stream_lines(std::istream& in) { return std::make_unique<stream_reader>(in); }

std::unique_ptr<line_reader> terminal_lines(completer complete, std::optional<std::filesystem::path> history_file) {
    return std::make_unique<terminal_reader>(std::move(complete), std::move(history_file));
}

}  // namespace host_program
