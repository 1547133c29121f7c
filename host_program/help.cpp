/*
 * Builds the help text. program_help joins fixed usage lines with the options, commands and
 * exit-status sections. exit_status_help turns the status table into one sentence, wrapped to the
 * help's width. command_help gives one command's usage line and its summary with backticks
 * removed.
 */
#include "host_program/help.h"

#include "host_program/exit_status.h"
#include "host_program/options.h"

namespace host_program {

std::string program_help() {
    return "usage: tallymere-host [OPTION]... [PLAYLIST-FILE-OR-FOLDER]...\n"
           "Loads the Tallymere component, gives it the playlists (.m3u, .m3u8, .pls, .xspf) and\n"
           "runs it as a player does: start-up, then the commands given.\n"
           "\n" +
           options_help() +
           "An option's value may follow it or an = sign (--format=json); -- ends the options.\n"
           "\n"
           "commands:\n" +
           commands_help() +
           "A PLAYLIST is an index or a name; an ITEM is SECONDS, TITLE=SECONDS or an audio file;\n"
           "positions count from 0. A name with spaces is quoted: new \"My Mix\".\n"
           "\n" +
           exit_status_help();
}

std::string exit_status_help() {
    std::string sentence = "exit status:";
    for (const exit_status_meaning& m : exit_status_meanings()) {
        sentence += " " + std::string(m.status) + " " + std::string(m.meaning) + ";";
    }
    // The last entry's trailing semicolon becomes the sentence's full stop.
    sentence.back() = '.';
    sentence += " Where several apply, the highest of 3 to 6.";
    // Words wrapped greedily at the help's width.
    constexpr size_t width = 86;
    std::string text;
    size_t line_start = 0;
    size_t word_start = 0;
    while (word_start < sentence.size()) {
        size_t word_end = sentence.find(' ', word_start);
        if (word_end == std::string::npos) word_end = sentence.size();
        const size_t line_length = text.size() - line_start;
        const size_t word_length = word_end - word_start;
        // The first word on a line goes in with no space before it, so a word longer than the
        // width still gets a line of its own, unsplit. For example, a line already 80 long and a
        // 6-letter word gives 80 + 1 + 6 = 87 > 86, so the word starts a new line.
        if (line_length > 0 && line_length + 1 + word_length > width) {
            text += "\n";
            line_start = text.size();
        } else if (line_length > 0) {
            text += " ";
        }
        text.append(sentence, word_start, word_length);
        // The + 1 steps over the single space that ended the word.
        word_start = word_end + 1;
    }
    return text + "\n";
}

std::string command_help(const command_spec& spec) {
    std::string summary(spec.summary);
    // With the backticks taken out, "`items` shows" prints as "items shows".
    std::erase(summary, '`');
    return "usage: " + usage_of(spec) + "\n  " + summary + "\n";
}

}  // namespace host_program
