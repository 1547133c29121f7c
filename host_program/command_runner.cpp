/*
 * Runs one command line. It echoes the line, splits it into words, finds the command, checks the
 * argument count and runs the command. It then settles: queued host tasks run, name changes since
 * the line began are reported, and the component keeps its state. Any std::exception is reported
 * as an error and a failure, and the session goes on. run answers false only for a command that
 * ends the session.
 */
#include "host_program/command_runner.h"

#include "host_program/arguments.h"
#include "host_program/changes.h"
#include "host_program/text.h"

namespace host_program {

namespace {

std::string joined(const std::vector<std::string>& words, size_t from) {
    std::string text;
    for (size_t i = from; i < words.size(); ++i) text += (i > from ? " " : "") + words[i];
    return text;
}

// Checks the number of arguments; too many for a command whose last argument is a
// name most likely is a name with spaces, so the message shows it quoted.
void check_arguments(const command_spec& spec, const std::vector<std::string>& arguments) {
    const size_t n = arguments.size();
    const size_t most = most_arguments(spec);
    if (n >= least_arguments(spec) && n <= most) return;
    std::string message = "usage: " + usage_of(spec);
    // For a command taking at most 2 arguments, the words a b c give the quoted form: a "b c".
    if (n > most && ends_in_name(spec)) {
        const std::vector<std::string> head(arguments.begin(), arguments.begin() + static_cast<long>(most - 1));
        message += "; a name with spaces must be quoted: " + std::string(spec.name) + " " +
                   (head.empty() ? "" : joined(head, 0) + " ") + "\"" + joined(arguments, most - 1) + "\"";
    }
    refuse_command(message);
}

const command_spec& command_named(const std::string& word) {
    const command_spec* spec = find_command(word);
    if (spec != nullptr) return *spec;
    std::string names;
    for (const command_spec& s : command_table()) names += " " + std::string(s.name);
    refuse_command("unknown command \"" + word + "\"; commands:" + names);
}

}  // namespace

bool command_runner::run(std::string_view line, bool echoed) {
    m_context.out.command(line, echoed);
    try {
        const std::vector<std::string> words = split_words(line);
        if (words.empty()) return true;
        const command_spec& spec = command_named(words[0]);
        // A session-ending command is neither run nor settled.
        if (spec.ends_session) return false;
        const auto before = m_context.players.names();
        // Settling also runs when the command throws, so tasks it queued still run and its partial
        // changes are reported; the exception then reaches the outer handler.
        try {
            execute(spec, words);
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

void command_runner::execute(const command_spec& spec, const std::vector<std::string>& words) {
    const std::vector<std::string> arguments(words.begin() + 1, words.end());
    check_arguments(spec, arguments);
    spec.run(m_context, arguments);
}

void command_runner::settle(const player::name_snapshot& before) {
    // A failing task is reported, but the change report and keep_state still follow.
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
