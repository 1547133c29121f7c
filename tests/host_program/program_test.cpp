// The program itself, started as a user starts it: its exit statuses, what it says
// about folders, links and missing paths, where it keeps its state, and how it ends
// on a signal.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "host_program/records.h"
#include "tests/host_program/fixtures.h"

namespace {

using namespace fixtures;

// out and err hold the whole output files, read after the child has ended. status stays -1 both
// for a death by signal and for a run killed at the time limit.
struct finished_run {
    int status;  // the exit status, or -1 when the program did not exit
    std::string out;
    std::string err;
};

// Each test gets a fresh scratch folder. The program runs with that folder as its working folder,
// so relative paths in the arguments name files inside it.
class Program : public ::testing::Test {
protected:
    // Runs the program in folder with arguments, the environment changed by env
    // ("NAME=value" sets, "NAME" unsets), input on its standard input. While it runs,
    // meanwhile (if any) gets its process id; standard input closes afterwards.
    finished_run run(const std::vector<std::string>& arguments, const std::vector<std::string>& env = {},
                     const std::string& input = "", const std::function<void(pid_t)>& meanwhile = {}) {
        // Output goes to files, not pipes, so the child can write any amount without the parent
        // reading while it runs. Setting standard_output lets a test send it to a device such as
        // /dev/full instead.
        const fs::path out = standard_output.empty() ? folder / ".out" : standard_output, err = folder / ".err";
        int to_child[2];
        // Only standard input is a pipe, so input can be fed to the program and then closed to
        // mark its end.
        if (pipe(to_child) != 0) return {-1, "", "no pipe"};
        const pid_t pid = fork();
        // In the child, the read end becomes stdin and both original ends are closed. The parent's
        // write end is then the only writer left, and closing it gives the program end of input.
        // The environment changes and chdir happen here, so they touch only the child.
        if (pid == 0) {
            dup2(to_child[0], STDIN_FILENO);
            close(to_child[0]);
            close(to_child[1]);
            const int out_fd = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            const int err_fd = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            dup2(out_fd, STDOUT_FILENO);
            dup2(err_fd, STDERR_FILENO);
            for (const std::string& change : env) {
                const auto equals = change.find('=');
                if (equals == std::string::npos) {
                    unsetenv(change.c_str());
                } else {
                    setenv(change.substr(0, equals).c_str(), change.substr(equals + 1).c_str(), 1);
                }
            }
            // A failed chdir ends the child with 126 before exec, which keeps it apart from
            // become_program's 127.
            if (chdir(folder.c_str()) != 0) _exit(126);
            become_program(arguments);
        }
        close(to_child[0]);
        // The input is written in full before meanwhile runs, so the program may already be
        // reading it by the time meanwhile acts on pid.
        if (!input.empty() && write(to_child[1], input.data(), input.size()) < 0) ADD_FAILURE() << "no input";
        if (meanwhile) meanwhile(pid);
        // Standard input is closed only after meanwhile, so a session reading commands stays open
        // at its prompt while meanwhile runs. The signal tests depend on this to signal a live
        // session.
        close(to_child[1]);
        // A child still running after run_limit is killed by wait_for_exit, and no status comes
        // back.
        const std::optional<int> status = wait_for_exit(pid);
        // When standard_output was pointed elsewhere, out is left empty because that target is not
        // read back.
        finished_run finished{-1, standard_output.empty() ? read_file(out) : "", read_file(err)};
        if (!status) {
            ADD_FAILURE() << "the program did not end within its limit and was killed; it had printed:\n"
                          << finished.out << "\nand on standard error:\n"
                          << finished.err;
        } else if (WIFEXITED(*status)) {
            // Only a normal exit sets status; a child ended by a signal keeps -1.
            finished.status = WEXITSTATUS(*status);
        }
        return finished;
    }

    scratch_folder scratch;
    const fs::path folder = scratch.path();
    // Where the program's standard output goes; a file in the folder when empty.
    fs::path standard_output;
};

// Waits until the file exists, for at most ten seconds.
bool appears(const fs::path& path) {
    // Polls every 10 ms for up to 1000 rounds, which is about ten seconds, and returns as soon as
    // the path exists.
    for (int i = 0; i < 1000; ++i) {
        if (fs::exists(path)) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

// Each row is a separate run in the same folder. The statuses expected here are 0 when all is
// well, 2 for bad usage, 3 for a playlist that cannot be read or has a bad line, 4 for a failed
// command and 5 for an unreadable state file. A library that cannot be loaded gives 1.
TEST_F(Program, ExitStatusSaysWhatWentWrong) {
    write_file(folder / "lists" / "Rock.m3u", "#EXTINF:60,a\na.mp3\n");
    write_file(folder / "lists" / "Odd.m3u", "#EXTINF:abc,a\na.mp3\n");
    write_file(folder / "lists" / "Latin.m3u", "#EXTINF:60,Caf\xE9\na.mp3\n");
    write_file(folder / "hidden" / "Rock.m3u", "#EXTINF:60,a\na.mp3\n");
    // This dot-named file holds content that is not playlist text. The row for "hidden" expects
    // status 0, so a folder scan has to leave the file out instead of reading it.
    write_file(folder / "hidden" / "._Rock.m3u", std::string("\0\x05\x16\x07\0\x02\0\0Mac OS X", 16));
    write_file(folder / "hidden" / ".dot.m3u", "not.mp3\n");
    write_file(folder / "hidden" / ".trash" / "Old.m3u", "#EXTINF:60,a\na.mp3\n");
    // --state names this folder rather than a file, so the state cannot be read, and the row
    // expects status 5.
    fs::create_directories(folder / "state-folder");
    struct row {
        const char* name;
        std::vector<std::string> arguments;
        int status;
    };
    const row rows[] = {
        {"all well", {"--no-state", "lists/Rock.m3u", "--run", "list"}, 0},
        {"a bad option", {"--frobnicate"}, 2},
        {"an option without its value", {"--run"}, 2},
        {"a missing playlist file", {"--no-state", "lists/Rock.m3u", "lists/None.m3u"}, 3},
        {"a bad line", {"--no-state", "lists/Odd.m3u"}, 3},
        {"a failed command", {"--no-state", "lists/Rock.m3u", "--run", "remove Rock 7"}, 4},
        {"a state file that cannot be read", {"--state", "state-folder", "lists/Rock.m3u"}, 5},
        {"a Windows-1252 playlist, read whole", {"--no-state", "lists/Latin.m3u"}, 0},
        {"hidden files and folders, left out of a folder scan", {"--no-state", "-r", "hidden"}, 0},
    };
    for (const row& r : rows) EXPECT_EQ(run(r.arguments).status, r.status) << r.name;
    // become_program already passes its own --library. The expected message names this second
    // path, so the later value is the one the program uses.
    const finished_run refused = run({"--library", "/nonexistent/foo_tallymere.so", "--no-state"});
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.err.find("cannot load /nonexistent/foo_tallymere.so"), std::string::npos) << refused.err;
}

// loop.m3u links to itself, dangling.m3u links to a name that does not exist, and self links to
// itself. folder.pls is a folder despite its extension, and it is the one sub-folder the note
// counts. Only Rock is listed, and each bad path costs only its own entry.
TEST_F(Program, FoldersWithBadLinksAndMissingPathsLoseOnlyThoseEntries) {
    write_file(folder / "lists" / "Rock.m3u", "#EXTINF:60,a\na.mp3\n");
    fs::create_symlink("loop.m3u", folder / "lists" / "loop.m3u");
    fs::create_symlink("nowhere.m3u", folder / "lists" / "dangling.m3u");
    fs::create_directories(folder / "lists" / "folder.pls");
    fs::create_symlink("self", folder / "self");
    const finished_run done = run({"--no-state", "lists", "missing", "self"});
    EXPECT_EQ(done.status, 3);
    EXPECT_NE(done.out.find("  0  Rock [1 / 1:00]  (1 item, 1:00)"), std::string::npos) << done.out;
    const std::string expected[] = {
        "skipped: lists/dangling.m3u: is a link to nothing\n",
        "note: lists: 1 sub-folder left out; -r reads them\n",
        "skipped: lists/loop.m3u: Too many levels of symbolic links\n",
        "skipped: missing: does not exist\n",
        "skipped: self: Too many levels of symbolic links\n",
    };
    // Each line is searched for anywhere in standard error, so the order of the lines is not
    // checked.
    for (const std::string& line : expected) EXPECT_NE(done.err.find(line), std::string::npos) << done.err;
}

TEST_F(Program, StateGoesWhereTheEnvironmentSaysOrNowhere) {
    const fs::path home = folder / "home";
    fs::create_directories(home);
    struct row {
        const char* name;
        std::vector<std::string> env;
        fs::path state;  // empty: none is kept
        const char* said;
    };
    // In env, "HOME" on its own unsets the variable. A relative XDG_CONFIG_HOME falls back to
    // HOME, and a relative HOME counts as none at all.
    const row rows[] = {
        {"an absolute XDG_CONFIG_HOME",
         {"XDG_CONFIG_HOME=" + (folder / "xdg").string(), "HOME"},
         folder / "xdg" / "tallymere" / "state.bin",
         ""},
        {"a relative XDG_CONFIG_HOME is ignored",
         {"XDG_CONFIG_HOME=relative", "HOME=" + home.string()},
         home / ".config" / "tallymere" / "state.bin",
         ""},
        {"no usable folder at all",
         {"XDG_CONFIG_HOME", "HOME"},
         "",
         "tallymere-host: neither XDG_CONFIG_HOME nor HOME names an absolute folder; no state file is kept\n"},
        {"a relative HOME",
         {"XDG_CONFIG_HOME", "HOME=."},
         "",
         "tallymere-host: neither XDG_CONFIG_HOME nor HOME names an absolute folder; no state file is kept\n"},
    };
    for (const row& r : rows) {
        // Every row runs the same one command, so each row that keeps state expects the same
        // stored(0) bytes.
        const finished_run done = run({"--run", "menu 'Show total items'"}, r.env);
        EXPECT_EQ(done.status, 0) << r.name << ": " << done.err;
        EXPECT_EQ(done.err, r.said) << r.name;
        if (!r.state.empty()) {
            EXPECT_EQ(read_file(r.state), stored(0)) << r.name;
        }
        // These checks catch a relative XDG_CONFIG_HOME or HOME being resolved against the working
        // folder.
        EXPECT_FALSE(fs::exists(folder / ".config")) << r.name << ": nothing under the working folder";
        EXPECT_FALSE(fs::exists(folder / "relative")) << r.name;
        // Both places are cleared after each row, so the next row cannot pass because of a file an
        // earlier row wrote.
        fs::remove_all(folder / "xdg");
        fs::remove_all(home / ".config");
    }
}

TEST_F(Program, ASignalEndsTheSessionAsQuitDoesWithNothingLost) {
    struct row {
        int signal;
        int status;
    };
    // The statuses are 128 plus the signal number: 130 for SIGINT (2) and 143 for SIGTERM (15).
    for (const row r : {row{SIGINT, 130}, row{SIGTERM, 143}}) {
        const fs::path state = folder / "state.bin";
        // The file is removed first so that appears() waits for this run's file, not the one the
        // previous row left.
        fs::remove(state);
        const finished_run done =
            run({"--state", state.string(), "-"}, {}, "menu 'Show total items'\n", [&](pid_t pid) {
                if (appears(state)) kill(pid, r.signal);
            });
        EXPECT_EQ(done.status, r.status) << done.err;
        EXPECT_EQ(read_file(state), stored(0)) << "the change was kept when it was made";
    }
}

// The lines of the text listing after start-up: "  INDEX  NAME  (N items, TOTAL)".
// CSV rows split into fields (quotes undone), the header first.
std::vector<std::vector<std::string>> csv_rows(const std::string& out) {
    // One empty row is started up front so the first field has a row to go into.
    std::vector<std::vector<std::string>> rows(1);
    std::string field;
    bool quoted = false;
    for (size_t i = 0; i < out.size(); ++i) {
        const char c = out[i];
        if (quoted) {
            // Inside quotes, a doubled quote gives one quote character, so "a""b" reads as a"b.
            // Any other character, a newline included, stays in the field.
            if (c == '"' && i + 1 < out.size() && out[i + 1] == '"') {
                field += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            rows.back().push_back(field);
            field.clear();
        } else if (c == '\r' && i + 1 < out.size() && out[i + 1] == '\n') {
            rows.back().push_back(field);
            field.clear();
            rows.emplace_back();
            ++i;
        } else {
            field += c;
        }
    }
    // The output's final CRLF leaves an empty last row, which is dropped here.
    if (rows.back().empty()) rows.pop_back();
    return rows;
}

// The text listing's lines after start-up.
std::vector<std::string> listing_of(const std::string& out) {
    std::vector<std::string> lines;
    // Finds the "after start-up:" heading and takes each following line that begins with two
    // spaces.
    size_t at = out.find("after start-up:\n");
    if (at == std::string::npos) return lines;
    // 16 is the length of "after start-up:\n".
    at += 16;
    while (at < out.size() && out.compare(at, 2, "  ") == 0) {
        const size_t end = out.find('\n', at);
        lines.push_back(out.substr(at, end - at));
        at = end + 1;
    }
    return lines;
}

// The JSON document and the CSV rows carry the same records, field for field as the
// record tables pair them, and each playlist record is the one the text listing shows.
TEST_F(Program, JsonAndCsvCarryTheRecordsTheTextShows) {
    const std::string examples = std::string(TALLYMERE_SOURCE_DIR) + "/examples/";
    const std::string playlists = examples + "playlists", unmeasured = examples + "unmeasured";
    // The third command is unknown, so all three runs end with the same failing status. The test
    // compares their statuses with each other rather than with 0.
    const std::string script = "add Rock 1205; items Empty; frobnicate";
    const finished_run text = run({"--no-state", playlists, unmeasured, "--run", script});
    const finished_run json = run({"--no-state", "--format=json", playlists, unmeasured, "--run", script});
    const finished_run csv = run({"--no-state", "--format=csv", playlists, unmeasured, "--run", script});
    EXPECT_EQ(json.status, text.status);
    EXPECT_EQ(csv.status, text.status);
    const nlohmann::json document = nlohmann::json::parse(json.out);
    const std::vector<std::string> listing = listing_of(text.out);
    const std::vector<std::vector<std::string>> rows = csv_rows(csv.out);
    ASSERT_FALSE(rows.empty());
    const std::vector<std::string>& header = rows[0];
    // Turns a CSV header name into its column index by its position in the first row.
    auto column = [&](std::string_view name) {
        return static_cast<size_t>(std::find(header.begin(), header.end(), name) - header.begin());
    };
    std::vector<std::vector<std::string>> start_up;
    for (const auto& row : rows) {
        // A start-up playlist row is a playlist row whose command cell is "(start-up)".
        if (row.size() > 1 && row[0] == "playlist" && row[1] == "(start-up)") start_up.push_back(row);
    }
    ASSERT_EQ(document["start_up"].size(), start_up.size()) << json.out;
    ASSERT_EQ(listing.size(), start_up.size()) << text.out;
    for (size_t i = 0; i < start_up.size(); ++i) {
        const nlohmann::json& record = document["start_up"][i];
        // Only fields that the record table names for both JSON and CSV are compared. Numbers are
        // compared as doubles after stod, and a JSON null has to match an empty cell.
        for (const auto& f : host_program::playlist_record.fields) {
            if (f.json.empty() || f.csv.empty()) continue;
            const nlohmann::json& value = record[std::string(f.json)];
            const std::string cell = start_up[i][column(f.csv)];
            if (value.is_number()) {
                EXPECT_EQ(std::stod(cell), value.get<double>()) << f.json << " of playlist " << i;
            } else {
                EXPECT_EQ(value.is_null() ? "" : value.get<std::string>(), cell) << f.json << " of playlist " << i;
            }
        }
        const std::string name = record["name"].get<std::string>();
        // Each listing line must begin with "  INDEX  NAME  (" and contain ", TOTAL)". This ties
        // each JSON record to the text line at the same position.
        EXPECT_EQ(listing[i].rfind("  " + std::to_string(i) + "  " + name + "  (", 0), 0u) << listing[i];
        EXPECT_NE(listing[i].find(", " + record["total"].get<std::string>() + ")"), std::string::npos) << listing[i];
    }
    auto record_of = [&](const std::string& base_name) {
        for (const nlohmann::json& record : document["start_up"]) {
            if (record["base_name"] == base_name) return record;
        }
        return nlohmann::json();
    };
    // These numbers come from the shipped example playlists. 11959 seconds is 3:19:19 (10800 +
    // 1140 + 19). Adding the 1205-second item gives 13164 seconds, or 3:39:24, and the count goes
    // from 40 to 41.
    EXPECT_EQ(record_of("Rock")["seconds"], 11959);
    EXPECT_EQ(record_of("Unsorted")["without_length"], 13);
    const nlohmann::json& commands = document["commands"];
    ASSERT_EQ(commands.size(), 3u);
    EXPECT_EQ(commands[0]["command"], "add Rock 1205");
    EXPECT_EQ(commands[0]["changes"][0]["old"], "Rock [40 / 3:19:19]");
    EXPECT_EQ(commands[0]["changes"][0]["new"], "Rock [41 / 3:39:24]");
    EXPECT_NE(text.out.find("  Rock [40 / 3:19:19] -> Rock [41 / 3:39:24]\n"), std::string::npos) << text.out;
    // "items Empty" gives an empty list of items, and the unknown command's record carries an
    // error instead of a result.
    EXPECT_EQ(commands[1]["items"]["items"].size(), 0u);
    EXPECT_EQ(commands[2]["error"].get<std::string>().rfind("unknown command \"frobnicate\"", 0), 0u);
}

// Output that cannot be written is an error with its own status, not a success.
TEST_F(Program, OutputThatCannotBeWrittenIsAnError) {
    write_file(folder / "p.m3u", "#EXTINF:60,a\na.mp3\n");
    // /dev/full can be opened, but every write to it fails with ENOSPC, so the program's output
    // cannot be written in either format. run does not read this path back.
    standard_output = "/dev/full";
    for (const char* format : {"json", "text"}) {
        const finished_run done = run({"--no-state", "--format", format, "p.m3u"});
        EXPECT_EQ(done.status, 6) << format;
        EXPECT_NE(done.err.find("error: standard output could not be written: No space left on device"),
                  std::string::npos)
            << format << ": " << done.err;
    }
}

// A total past the largest number is shown saturated in the name, and JSON and CSV give
// the same saturated count of seconds; a playlist named by a number is reached by name
// where the number is no index.
TEST_F(Program, RecordsAgreeWithTheNameAtTheEdges) {
    // Two lengths of 1e308 add up to more than the largest double. The seconds saturate at
    // 9223372036854775807, the largest signed 64-bit integer.
    write_file(folder / "Huge.m3u", "#EXTINF:1e308,a\na.mp3\n#EXTINF:1e308,b\nb.mp3\n");
    write_file(folder / "2023.m3u", "#EXTINF:60,a\na.mp3\n");
    write_file(folder / "1999.m3u", "#EXTINF:30,b\nb.mp3\n");
    const finished_run json = run({"--no-state", "--format=json", "Huge.m3u", "2023.m3u", "1999.m3u", "--run",
                                   "items 2023; items 1999; items 1"});
    EXPECT_EQ(json.status, 0) << json.err;
    const nlohmann::json document = nlohmann::json::parse(json.out);
    nlohmann::json huge;
    for (const nlohmann::json& record : document["start_up"]) {
        if (record["base_name"] == "Huge") huge = record;
    }
    ASSERT_TRUE(huge.is_object()) << json.out;
    EXPECT_EQ(huge["seconds"].get<uint64_t>(), 9223372036854775807u) << huge;
    const nlohmann::json& commands = document["commands"];
    ASSERT_EQ(commands.size(), 3u);
    EXPECT_EQ(commands[0]["items"]["playlist"], "2023 [1 / 1:00]") << commands;
    EXPECT_EQ(commands[1]["items"]["playlist"], "1999 [1 / 0:30]") << commands;
    // With three playlists, 0 to 2 are indexes: Huge is 0, 2023 is 1 and 1999 is 2. "items 1" is
    // an index and reaches 2023, while 2023 and 1999 are no indexes and are matched by name.
    EXPECT_EQ(commands[2]["items"]["playlist"], "2023 [1 / 1:00]") << "an index first";
}

TEST_F(Program, CsvRowsAreQuotedWhereTheyMustBe) {
    write_file(folder / "Mix.m3u", "#EXTINF:60,Song, with a comma\na.mp3\n");
    // The title holds a comma, so its cell is quoted. The menu command's text holds a newline, so
    // that cell is quoted too, and the check stops before its end.
    const finished_run done = run({"--no-state", "--format", "csv", "Mix.m3u", "--run", "items Mix; menu"});
    EXPECT_EQ(done.status, 0) << done.err;
    const std::string expected[] = {
        "record,command,index,name,base_name,items,seconds,total,without_length,old_name,new_name,title,location,"
        "problem,text\r\n",
        "playlist,(start-up),0,Mix [1 / 1:00],Mix,1,60,1:00,0,,,,,,\r\n",
        "item,items Mix,0,Mix [1 / 1:00],,,60,1:00,,,,\"Song, with a comma\",a.mp3,,\r\n",
        "text,menu,,,,,,,,,,,,,\"Edit > Tallymere\n  [x] Show total items",
    };
    for (const std::string& line : expected) EXPECT_NE(done.out.find(line), std::string::npos) << done.out;
}

TEST_F(Program, OptionsTakeTheirValuesEitherWay) {
    struct row {
        std::vector<std::string> arguments;
        int status;
        const char* printed;  // on standard output or error
    };
    // A value can follow "=" or come as the next argument. "--" ends the options, so "-r" after it
    // is taken as a path. printed is searched for in standard output and standard error together.
    const row rows[] = {
        {{"-h"}, 0, "usage: tallymere-host"},
        {{"--no-state", "--run=help add"}, 0, "usage: add PLAYLIST ITEM...\n  appends items"},
        {{"--no-state", "--format=csv", "--run=list"}, 0, "record,command,"},
        {{"--no-state", "--", "-r"}, 3, "skipped: -r: does not exist"},
        {{"--format=xml"}, 2, "--format takes text, json or csv, not \"xml\""},
        {{"--no-state=yes"}, 2, "--no-state takes no value"},
        {{"--no-state", "--run", "help frob"}, 4, "error: no command \"frob\"; see: help"},
    };
    for (const row& r : rows) {
        const finished_run done = run(r.arguments);
        EXPECT_EQ(done.status, r.status) << r.arguments.back();
        EXPECT_NE((done.out + done.err).find(r.printed), std::string::npos) << done.out << done.err;
    }
}

TEST_F(Program, XspfFilesInAFolderAreReadAsXspf) {
    // The duration 61000 ms shows as 1:01. %20 in the location becomes a space, and the relative
    // location is resolved against the playlist's folder, lists.
    write_file(folder / "lists" / "Mix.xspf",
               "<?xml version=\"1.0\"?>\n<playlist xmlns=\"http://xspf.org/ns/0/\"><trackList>\n"
               "<track><location>a%20b.mp3</location><title>A B</title><duration>61000</duration></track>\n"
               "</trackList></playlist>\n");
    write_file(folder / "lists" / "Broken.xspf", "<playlist>\n<trackList>\n<track>\n</playlist>\n");
    const finished_run done = run({"--no-state", "lists", "--run", "items Mix"});
    EXPECT_NE(done.out.find("  0  Mix [1 / 1:01]  (1 item, 1:01)"), std::string::npos) << done.out;
    EXPECT_NE(done.out.find("  0  1:01  A B  lists/a b.mp3\n"), std::string::npos) << done.out;
    // The broken file is skipped with its file and line named, which makes the status 3 even
    // though Mix was read.
    EXPECT_NE(done.err.find("skipped: lists/Broken.xspf:4: "), std::string::npos) << done.err;
    EXPECT_EQ(done.status, 3);
}

TEST_F(Program, FoldersAreReadDownToTheirLinkLoops) {
    write_file(folder / "music" / "Rock.m3u", "#EXTINF:60,a\na.mp3\n");
    write_file(folder / "music" / "jazz" / "Jazz.pls", "[playlist]\nFile1=b.mp3\nLength1=30\n");
    // "up" links from music/jazz back to music. A flat read never follows it; with -r, following
    // it reaches a folder already read, which is skipped and makes the status 3.
    fs::create_symlink("..", folder / "music" / "jazz" / "up");
    const finished_run flat = run({"--no-state", "music"});
    EXPECT_NE(flat.err.find("note: music: 1 sub-folder left out; -r reads them\n"), std::string::npos) << flat.err;
    EXPECT_EQ(flat.out.find("Jazz"), std::string::npos) << flat.out;
    EXPECT_EQ(flat.status, 0);
    const finished_run deep = run({"--no-state", "-r", "music"});
    EXPECT_NE(deep.out.find("Jazz [1 / 0:30]"), std::string::npos) << deep.out;
    EXPECT_NE(deep.out.find("Rock [1 / 1:00]"), std::string::npos) << deep.out;
    EXPECT_NE(deep.err.find("skipped: music/jazz/up: a folder already read (a link loop); not read again\n"),
              std::string::npos)
        << deep.err;
    EXPECT_EQ(deep.status, 3);
}

TEST_F(Program, ANameThatTwoFilesGiveIsNamedByIndex) {
    write_file(folder / "Rock.m3u", "#EXTINF:60,a\na.mp3\n");
    write_file(folder / "Rock.pls", "[playlist]\nFile1=b.mp3\nLength1=30\n");
    // "add Rock 5" fails because two files give the name Rock. "add 1 5" reaches Rock.pls by
    // index, since the note lists Rock.m3u first, and 1 item of 0:30 becomes 2 items of 0:35. The
    // failed command makes the status 4.
    const finished_run done = run({"--no-state", ".", "--run", "add Rock 5; add 1 5"});
    EXPECT_NE(done.err.find("note: 2 playlists are named \"Rock\" (./Rock.m3u, ./Rock.pls); name them by index\n"),
              std::string::npos)
        << done.err;
    EXPECT_NE(done.err.find("error: more than one playlist is named \"Rock\" (0, 1); name it by index\n"),
              std::string::npos)
        << done.err;
    EXPECT_NE(done.out.find("Rock [1 / 0:30] -> Rock [2 / 0:35]"), std::string::npos) << done.out;
    EXPECT_EQ(done.status, 4);
}

// The program on a terminal of its own, started with arguments; what it shows is
// gathered as it comes.
class on_terminal {
public:
    // forkpty gives the child a new pseudo-terminal as its standard streams. m_terminal is the
    // other side of it, which the test reads and types into.
    explicit on_terminal(const std::vector<std::string>& arguments) {
        m_pid = forkpty(&m_terminal, nullptr, nullptr, nullptr);
        if (m_pid == 0) become_program(arguments);
    }
    on_terminal(const on_terminal&) = delete;
    on_terminal& operator=(const on_terminal&) = delete;
    // A child that has not been reaped yet is killed and reaped before the terminal is closed.
    ~on_terminal() {
        if (m_pid > 0 && !m_ended) end_now();
        if (m_terminal >= 0) close(m_terminal);
    }

    // False when forkpty failed, either to create the child or to give the terminal.
    bool started() const { return m_pid > 0 && m_terminal >= 0; }
    const std::string& shown() const { return m_shown; }

    // Reads what the terminal shows until it has shown prompts prompts in all and the
    // terminal is out of line mode (keys typed now reach the program as typed), or the
    // program ended, or ten seconds passed. False when it did not get there.
    bool wait_for_prompt(size_t prompts) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < end) {
            // prompts counts all the prompts shown since start-up, so each typed line waits for
            // one more prompt than the line before it.
            if (prompts_shown() >= prompts && taking_keys()) return true;
            // A false read_some means the program has closed its terminal, so waiting any longer
            // cannot show a prompt.
            if (!read_some()) return false;
        }
        return false;
    }

    // Waits, for at most ten seconds, until the terminal is out of line mode.
    bool wait_for_key_mode() {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < end) {
            if (taking_keys()) return true;
            if (!read_some()) return false;
        }
        return false;
    }

    // Whether the terminal is out of line mode.
    bool taking_keys() const {
        termios mode{};
        // These are the pseudo-terminal's settings, read through the test's side. With ICANON
        // cleared, the program gets each key as it is typed instead of whole lines.
        return tcgetattr(m_terminal, &mode) == 0 && (mode.c_lflag & ICANON) == 0;
    }

    // All the keys go in one write; a short write or an error gives false.
    bool type(std::string_view keys) { return write(m_terminal, keys.data(), keys.size()) == ssize_t(keys.size()); }

    // The exit status once the program has ended (gathering what it still shows), or
    // none when it did not end within its limit and was killed.
    std::optional<int> finish() {
        const auto end = std::chrono::steady_clock::now() + run_limit;
        int status = 0;
        while (std::chrono::steady_clock::now() < end) {
            // Reading while waiting keeps the terminal drained, so the program is never held up
            // writing output that nobody reads.
            const bool open = read_some();
            if (waitpid(m_pid, &status, WNOHANG) == m_pid) {
                // After the child has ended, reading continues while more output is ready at once,
                // which gathers what was still in the terminal. open skips this once the terminal
                // has already closed.
                while (open && read_some() && poll_ready()) {
                }
                m_ended = true;
                return status;
            }
        }
        // Past run_limit the program is killed, and no status is given.
        end_now();
        return std::nullopt;
    }

private:
    size_t prompts_shown() const {
        size_t n = 0;
        // Each search restarts one place after the previous match, so every "\n> " is counted
        // once.
        for (size_t at = m_shown.find("\n> "); at != std::string::npos; at = m_shown.find("\n> ", at + 1)) ++n;
        return n;
    }
    // The kill is reaped at once so no zombie is left, and m_ended stops the destructor from doing
    // it again.
    void end_now() {
        kill(m_pid, SIGKILL);
        waitpid(m_pid, nullptr, 0);
        m_ended = true;
    }
    bool poll_ready() const {
        pollfd ready{m_terminal, POLLIN, 0};
        return poll(&ready, 1, 0) > 0;
    }
    // Reads what is there within 20 ms; false once the program has closed the terminal.
    bool read_some() {
        pollfd ready{m_terminal, POLLIN, 0};
        // A poll that times out or fails counts as still open with nothing read yet, which leaves
        // the callers' deadlines to decide.
        if (poll(&ready, 1, 20) <= 0) return true;
        char block[4096];
        const ssize_t n = read(m_terminal, block, sizeof block);
        // Zero or an error from read means the program's side of the terminal has closed.
        if (n <= 0) return false;
        m_shown.append(block, static_cast<size_t>(n));
        return true;
    }

    pid_t m_pid = -1;
    int m_terminal = -1;
    std::string m_shown;
    bool m_ended = false;
};

TEST_F(Program, OnATerminalThePromptCompletesAndRemembers) {
    const fs::path state = folder / "config" / "state.bin";
    // A file named history already sits beside the state file. The test checks that the program
    // keeps its own history elsewhere and leaves this file alone.
    write_file(state.parent_path() / "history", "a file of the user's\n");
    on_terminal program({"--state", state.string(), std::string(TALLYMERE_SOURCE_DIR) + "/examples/playlists", "-"});
    ASSERT_TRUE(program.started());
    size_t prompts = 1;
    // "men\t" expects Tab to complete the word to menu, and "items Ro\t" expects it to complete to
    // items Rock. \x04 is Ctrl-D, which ends the session with status 0.
    for (const char* typed : {"men\t\n", "items Ro\t\n", "\x04"}) {
        ASSERT_TRUE(program.wait_for_prompt(prompts++)) << program.shown();
        ASSERT_TRUE(program.type(typed));
    }
    const std::optional<int> status = program.finish();
    EXPECT_NE(program.shown().find("Edit > Tallymere"), std::string::npos) << program.shown();
    EXPECT_NE(program.shown().find("0  5:15  The Static Foxes - Orbit"), std::string::npos) << program.shown();
    EXPECT_EQ(status && WIFEXITED(*status) ? WEXITSTATUS(*status) : -1, 0) << program.shown();
    EXPECT_EQ(read_file(state.parent_path() / "history"), "a file of the user's\n") << "the history has its own name";
    const std::string history = read_file(state.string() + ".history");
    EXPECT_NE(history.find("menu"), std::string::npos) << history;
    // The saved history writes the space in a line as the octal escape \040.
    EXPECT_NE(history.find("items\\040Rock"), std::string::npos) << history;
}

// A signal ends the program while it still reads a playlist: here a pipe that has
// given part of a playlist and then stalls, as a slow disk or network might.
TEST_F(Program, ASignalEndsTheProgramWhileItReads) {
    const fs::path playlist = folder / "Slow.m3u";
    // Opening a FIFO for writing with O_NONBLOCK fails until a reader has it open. The retry loop
    // below therefore finds the moment the program starts reading the playlist.
    ASSERT_EQ(mkfifo(playlist.c_str(), 0600), 0);
    int pipe_end = -1;
    const finished_run done = run({"--no-state", playlist.string()}, {}, "", [&](pid_t pid) {
        for (int i = 0; i < 1000 && pipe_end < 0; ++i) {  // opens once the program reads it
            pipe_end = open(playlist.c_str(), O_WRONLY | O_NONBLOCK);
            if (pipe_end < 0) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        const std::string part = "#EXTINF:60,a\na.mp3\n";
        if (pipe_end < 0 || write(pipe_end, part.data(), part.size()) != ssize_t(part.size())) return;
        // The write end is still open, so the program waits for more of the playlist and gets no
        // end of file; only the signal can end it.
        kill(pid, SIGTERM);
    });
    // The write end is closed only after run has returned, so the program cannot have finished by
    // reaching end of file.
    if (pipe_end >= 0) close(pipe_end);  // the pipe stalls until the program has ended
    ASSERT_GE(pipe_end, 0) << "the program never opened its playlist";
    EXPECT_EQ(done.status, 128 + SIGTERM) << done.err;
}

// A signal to the program at its prompt ends the program alone: the script that
// started it, in the same process group, gets nothing. The script here is a child in a
// group of its own that notes any SIGTERM it gets and says so by its exit status.
TEST_F(Program, ASignalAtThePromptEndsTheProgramAlone) {
    int terminal = -1, keys = -1;
    // The program gets a pseudo-terminal of its own; the test keeps terminal and hands keys to the
    // program.
    ASSERT_EQ(openpty(&terminal, &keys, nullptr, nullptr, nullptr), 0);
    int report[2];
    ASSERT_EQ(pipe(report), 0);
    const pid_t script = fork();
    if (script == 0) {
        // The script becomes the leader of a new process group, and the program child inherits
        // that group, so a signal sent to the whole group would reach the script too.
        setpgid(0, 0);
        static volatile sig_atomic_t got = 0;
        // The handler only sets got; the script reports it through its exit status after the
        // program has ended.
        signal(SIGTERM, [](int) { got = 1; });
        const pid_t program = fork();
        if (program == 0) {
            signal(SIGTERM, SIG_DFL);
            dup2(keys, STDIN_FILENO);
            dup2(keys, STDOUT_FILENO);
            dup2(keys, STDERR_FILENO);
            become_program({"--no-state", "-"});
        }
        // The program's pid is sent to the test over the pipe, so the test can signal the program
        // alone and not the script.
        if (write(report[1], &program, sizeof program) != sizeof program) _exit(126);
        int status = 0;
        // waitpid is retried on EINTR because a SIGTERM caught by the handler can interrupt it.
        while (waitpid(program, &status, 0) < 0 && errno == EINTR) {
        }
        _exit(got ? 1 : 0);
    }
    // The test closes its own copies of the program's terminal side and of the pipe's write end,
    // so only the children hold them.
    close(keys);
    close(report[1]);
    pid_t program = -1;
    ASSERT_EQ(read(report[0], &program, sizeof program), ssize_t(sizeof program));
    close(report[0]);
    // The prompt is up once the program has shown it and taken the terminal's keys.
    std::string shown;
    bool prompt = false;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!prompt && std::chrono::steady_clock::now() < end) {
        pollfd ready{terminal, POLLIN, 0};
        if (poll(&ready, 1, 20) > 0) {
            char block[256];
            const ssize_t n = read(terminal, block, sizeof block);
            if (n > 0) shown.append(block, static_cast<size_t>(n));
        }
        termios mode{};
        // The prompt counts as up once "> " has been shown and the terminal has left line mode.
        prompt = shown.find("> ") != std::string::npos && tcgetattr(terminal, &mode) == 0 && !(mode.c_lflag & ICANON);
    }
    EXPECT_TRUE(prompt) << shown;
    // Only the program's pid is signalled. A script that then exits with 0 shows that ending on
    // the signal passed nothing to the rest of the group.
    kill(program, SIGTERM);
    const std::optional<int> status = wait_for_exit(script);
    close(terminal);
    ASSERT_TRUE(status.has_value()) << "the program did not end on SIGTERM";
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << "the script got the program's signal too";
}

// Keys typed while the program is still loading are kept for the prompt: the line runs
// and Ctrl-D ends the session, as they would typed at the prompt. The playlist is a
// pipe, so the keys arrive while the program waits for it.
TEST_F(Program, OnATerminalKeysTypedAheadOfThePromptAreKept) {
    const fs::path playlist = folder / "Rock.m3u";
    ASSERT_EQ(mkfifo(playlist.c_str(), 0600), 0);
    // The program blocks opening the FIFO, then waits for its data, and the keys are typed during
    // that wait.
    on_terminal program({"--no-state", playlist.string(), "-"});
    ASSERT_TRUE(program.started());
    int pipe_end = -1;
    for (int i = 0; i < 1000 && pipe_end < 0; ++i) {  // opens once the program reads it
        pipe_end = open(playlist.c_str(), O_WRONLY | O_NONBLOCK);
        if (pipe_end < 0) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_GE(pipe_end, 0) << "the program never opened its playlist\n" << program.shown();
    // "items Rock" and then Ctrl-D are typed before any playlist data exists, so both have to be
    // kept until the prompt is up.
    ASSERT_TRUE(program.type("items Rock\n\x04"));
    const std::string_view entries = "#EXTINF:60,a\na.mp3\n";
    EXPECT_EQ(write(pipe_end, entries.data(), entries.size()), ssize_t(entries.size()));
    // Closing the write end gives the program end of file, so the one-entry playlist is complete
    // and loading finishes.
    close(pipe_end);
    const std::optional<int> status = program.finish();
    EXPECT_NE(program.shown().find("0  1:00  a"), std::string::npos) << program.shown();
    EXPECT_EQ(status && WIFEXITED(*status) ? WEXITSTATUS(*status) : -1, 0) << program.shown();
    // After the program exits, the terminal has to be back in line mode, since taking_keys reports
    // false.
    EXPECT_FALSE(program.taking_keys()) << "the terminal is left out of line mode for the shell";
}

}  // namespace
