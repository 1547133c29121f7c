#include "host_program/help.h"

namespace host_program {

std::string program_help() {
    return "usage: tallymere-host [OPTION]... [PLAYLIST-FILE-OR-FOLDER]...\n"
           "Loads the Tallymere component, gives it the playlists (.m3u, .m3u8, .pls, .xspf) and\n"
           "runs it as a player does: start-up, then the commands given.\n"
           "\n"
           "  --library PATH      the component library (default: foo_tallymere.so beside this program)\n"
           "  --state FILE        where the component's configuration is kept between runs\n"
           "                      (default: $XDG_CONFIG_HOME/tallymere/state.bin or ~/.config/...)\n"
           "  --no-state          keep no configuration\n"
           "  --run SCRIPT        run the commands of SCRIPT, separated by ';'\n"
           "  -, --interactive    read commands from standard input, one per line\n"
           "  -r, --recursive     read the playlist files of sub-folders too\n"
           "  --format FORMAT     text (the default), json (one document) or csv (rows)\n"
           "  --version           say the version and whether audio files can be read\n"
           "  -h, --help          this text\n"
           "An option's value may follow it or an = sign (--format=json); -- ends the options.\n"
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

std::string command_help(const command_spec& spec) {
    std::string summary(spec.summary);
    std::erase(summary, '`');
    return "usage: " + usage_of(spec) + "\n  " + summary + "\n";
}

}  // namespace host_program
