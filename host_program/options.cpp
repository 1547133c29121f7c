/*
 * Parses the command line against one constant table of options and writes the option lines of the
 * help from the same table, so the accepted names and the help cannot disagree. Each row gives a
 * short and a long name, the word its value is shown as (empty when it takes none), its help, a
 * function that stores the value into an options struct, and an action. parse_command_line looks
 * each option up in the table and pairs it with a value from "=" or the next argument. It then
 * calls the row's function and stops at the first refusal or at a row whose action is not go_on.
 */
#include "host_program/options.h"

namespace host_program {

namespace {

using refusal = std::optional<std::string>;

// Picks the first entry of output_formats() whose name matches exactly. On no match, the refusal
// lists every name: with three formats named a, b and c, it reads "--format takes a, b or c, not
// ...".
refusal take_format(options& chosen, const std::string& value) {
    for (const output_format& format : output_formats()) {
        if (format.name == value) {
            chosen.format = &format;
            return std::nullopt;
        }
    }
    std::string names;
    const auto formats = output_formats();
    for (size_t i = 0; i < formats.size(); ++i) {
        // The first name gets no separator, the last gets " or " and every other gets ", ".
        names += (i == 0 ? "" : i + 1 == formats.size() ? " or " : ", ") + std::string(formats[i].name);
    }
    return "--format takes " + names + ", not \"" + value + "\"";
}

// What most options do: keep their value, or switch something on.
template <auto field>
refusal keep_value(options& chosen, const std::string& value) {
    // The template parameter is a member pointer, so one function serves std::string library as
    // well as the optional script and the optional path state, which are built from the string.
    chosen.*field = value;
    return std::nullopt;
}

template <auto field>
refusal switch_on(options& chosen, const std::string&) {
    chosen.*field = true;
    return std::nullopt;
}

// Used where the row's action, not a stored value, is the option's whole effect.
refusal nothing_to_take(options&, const std::string&) { return std::nullopt; }

// Rows are searched and printed in this order. A non-empty value word makes the option take a
// value, and the short name "-" lets a lone dash select --interactive.
constexpr option_spec options_listed[] = {
    {"", "--library", "PATH", "the component library (default: foo_tallymere.so beside this program)",
     keep_value<&options::library>, option_action::go_on},
    {"", "--state", "FILE",
     "where the component's configuration is kept between runs\n"
     "(default: $XDG_CONFIG_HOME/tallymere/state.bin or ~/.config/...)",
     keep_value<&options::state>, option_action::go_on},
    {"", "--no-state", "", "keep no configuration", switch_on<&options::no_state>, option_action::go_on},
    {"", "--run", "SCRIPT", "run the commands of SCRIPT, separated by ';'", keep_value<&options::script>,
     option_action::go_on},
    {"-", "--interactive", "", "read commands from standard input, one per line", switch_on<&options::interactive>,
     option_action::go_on},
    {"-r", "--recursive", "", "read the playlist files of sub-folders too", switch_on<&options::recursive>,
     option_action::go_on},
    {"", "--format", "FORMAT", "text (the default), json (one document) or csv (rows)", take_format,
     option_action::go_on},
    {"", "--version", "", "say the version and whether audio files can be read", nothing_to_take,
     option_action::version},
    {"-h", "--help", "", "this text", nothing_to_take, option_action::help},
};

// The first row in table order whose long name matches, or whose non-empty short name matches,
// wins. The pointer is into the static table and so stays valid.
const option_spec* option_named(std::string_view name) {
    for (const option_spec& spec : options_listed) {
        if (name == spec.long_name || (!spec.short_name.empty() && name == spec.short_name)) return &spec;
    }
    return nullptr;
}

}  // namespace

std::span<const option_spec> option_table() { return options_listed; }

std::string options_help() {
    constexpr size_t help_column = 22;
    std::string text;
    for (const option_spec& spec : options_listed) {
        std::string names = "  ";
        if (!spec.short_name.empty()) names += std::string(spec.short_name) + ", ";
        names += std::string(spec.long_name);
        if (!spec.value.empty()) names += " " + std::string(spec.value);
        // Pads the names to column 22, and always with at least one space: all of the table's
        // names fit, for instance "  -r, --recursive" is 17 characters and gets 5 spaces.
        names.resize(std::max(names.size() + 1, help_column), ' ');
        std::string help(spec.help);
        // Indents each later line of the help by 22 spaces so it stands under the first. The
        // search resumes after the newline, inside the spaces just inserted, which hold no
        // newline.
        for (size_t at = help.find('\n'); at != std::string::npos; at = help.find('\n', at + 1)) {
            help.insert(at + 1, std::string(help_column, ' '));
        }
        text += names + help + "\n";
    }
    return text;
}

parsed_command_line parse_command_line(const std::vector<std::string>& arguments, std::string default_library) {
    parsed_command_line parsed;
    options& chosen = parsed.chosen;
    // Set before the loop so that a --library argument overwrites the default.
    chosen.library = std::move(default_library);
    bool options_ended = false;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& arg = arguments[i];
        // An argument is an input unless it is "-" or has at least two characters and begins with
        // '-'. After "--", every argument is an input, even "-" and "-r".
        if (options_ended || (arg != "-" && (arg.size() < 2 || arg[0] != '-'))) {
            chosen.inputs.push_back(arg);
            continue;
        }
        if (arg == "--") {
            options_ended = true;
            continue;
        }
        // --name=value, or --name value for the options that take one.
        const auto equals = arg.find('=');
        // Splits at the first "=": "--run=a=b" gives name "--run" and value "a=b". "-rh" is looked
        // up whole, so short options cannot be combined.
        const std::string name = arg.substr(0, equals);
        const option_spec* spec = option_named(name);
        if (spec == nullptr) {
            parsed.refusal = "unknown option " + name;
            return parsed;
        }
        std::optional<std::string> value;
        if (equals != std::string::npos) value = arg.substr(equals + 1);
        const bool takes_value = !spec->value.empty();
        if (takes_value && !value) {
            if (i + 1 >= arguments.size()) {
                parsed.refusal = name + " needs a value";
                return parsed;
            }
            // The next argument is taken as the value even when it begins with '-': "--run --help"
            // sets the script to "--help".
            value = arguments[++i];
        }
        if (!takes_value && value) {
            parsed.refusal = name + " takes no value";
            return parsed;
        }
        // A later use of an option overwrites the earlier one, since each take function assigns.
        parsed.refusal = spec->take(chosen, value.value_or(""));
        if (parsed.refusal) return parsed;
        // --version and --help end parsing at once, so any arguments after them are never checked;
        // what was chosen before them stays in chosen.
        if (spec->action != option_action::go_on) {
            parsed.action = spec->action;
            return parsed;
        }
    }
    return parsed;
}

}  // namespace host_program
