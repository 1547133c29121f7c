// Whole sessions over the built library: the commands and the notifications they
// raise, the state file kept between runs, refused libraries, lengths and progress.
#include "host_program/session.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <limits>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "host_program/audio_length.h"
#include "host_program/playlist_file.h"
#include "tests/host_program/fixtures.h"

namespace {

using namespace fixtures;

// Each test gets its own scratch folder, and the state path sits in a config subfolder that
// nothing here creates; tests that put a file there first create the parent folders themselves.
// Because open replaces said on every call, said->status() always reports on the session opened
// last.
class Session : public ::testing::Test {
protected:
    // Both streams are cleared before the session is built, so a check made right after open sees
    // only what this session's constructor printed, such as the message about a rejected or
    // unreadable state file. The default library is the component built with the tests.
    std::unique_ptr<host_program::session> open(const std::string& library = TALLYMERE_LIBRARY) {
        out.str("");
        err.str("");
        said = std::make_unique<host_program::diagnostics>(err);
        return std::make_unique<host_program::session>(library, state, out, *said);
    }

    // Builds a playlist in memory only, with one entry per length in seconds and "x" in each
    // entry's first field; an empty vector gives a playlist with no items, like "Empty" below.
    static host_program::playlist_file playlist(const std::string& name, std::vector<double> lengths) {
        host_program::playlist_file file{name, {}, {}};
        for (double length : lengths) file.entries.push_back({"x", length});
        return file;
    }

    scratch_folder folder;
    fs::path state = folder.path() / "config" / "state.bin";
    std::ostringstream out;
    std::ostringstream err;
    std::unique_ptr<host_program::diagnostics> said;
};

// Rock holds 200 + 100 seconds, so its name gains "[2 / 5:00]" (2 items, 300 s = 5:00), while the
// list row repeats both figures in plain words.
TEST_F(Session, ScriptedCommandsRaiseTheNotificationsAPlayerWould) {
    auto run = open();
    run->add_playlist(playlist("Rock", {200, 100}));
    run->add_playlist(playlist("Empty", {}));
    run->start();
    EXPECT_NE(out.str().find("  0  Rock [2 / 5:00]  (2 items, 5:00)\n"), std::string::npos) << out.str();

    // Each step's whole output and error output; the version record's long text is
    // checked by its start.
    struct step {
        // printed is the whole expected output unless printed_starts is set, in which case it is
        // only a prefix; an error left empty means nothing may reach the error stream.
        const char* command;
        std::string printed;
        std::string error = "";
        bool printed_starts = false;
    };
    // The shared prefix of every usage error, which then names the command's form and shows how to
    // quote a name that has spaces.
    const std::string usage = "error: usage: ";
    // The steps run in order on one session, so each step sees what the ones before it left. "add
    // Fresh 60 'Some title=30'" adds 60 s and 30 s (2 items, 1:30); "remove Fresh 0" drops the 60
    // s item and leaves 0:30. In "replace 2 0 45", 2 is Fresh's index after Rock (0) and Empty
    // (1). Menu names match regardless of case. "1e400" lies beyond the range of a double, so it
    // is refused as a number of seconds.
    const step steps[] = {
        {"new Fresh", "  (new) -> Fresh\n"},
        {"add Fresh 60 'Some title=30'", "  Fresh -> Fresh [2 / 1:30]\n"},
        {"remove Fresh 0", "  Fresh [2 / 1:30] -> Fresh [1 / 0:30]\n"},
        {"modify Fresh 0 90", "  Fresh [1 / 0:30] -> Fresh [1 / 1:30]\n"},
        {"replace 2 0 45", "  Fresh [1 / 1:30] -> Fresh [1 / 0:45]\n"},
        {"rename Fresh Mine", "  Fresh [1 / 0:45] -> Mine\n"},
        {"add Mine 15", "  Mine -> Mine [2 / 1:00]\n"},
        {"delete Mine", "  Mine [2 / 1:00] -> (deleted)\n"},
        {"menu",
         "Edit > Tallymere\n  [x] Show total items  -- Show number of total items\n"
         "  [ ] Restore names  -- Restore original names\n"},
        {"menu 'show total items'", "  Rock [2 / 5:00] -> Rock [5:00]\n"},
        {"menu \"Restore names\"", "  Rock [5:00] -> Rock\n"},
        {"about", "Tallymere 1.2 (foo_tallymere.so)\n\nAppends automatically playlist info", "", true},
        {"frobnicate", "",
         "error: unknown command \"frobnicate\"; commands: list items new add remove modify replace rename delete "
         "menu about save help quit\n"},
        {"add Nowhere 5", "", "error: no playlist named \"Nowhere\"\n"},
        {"add Rock /no/such/file.flac", "", "error: \"/no/such/file.flac\" is neither seconds nor a file\n"},
        {"remove Rock 9", "", "error: no position 9; the playlist has 2 items\n"},
        {"rename Rock 'unclosed", "", "error: unclosed ' quote\n"},
        {"menu Nothing", "", "error: no menu command \"Nothing\"; see: menu\n"},
        {"new My Mix", "", usage + "new NAME; a name with spaces must be quoted: new \"My Mix\"\n"},
        {"rename Rock Hard Rock", "",
         usage + "rename PLAYLIST NAME; a name with spaces must be quoted: rename Rock \"Hard Rock\"\n"},
        {"menu Show total items", "",
         usage + "menu [COMMAND]; a name with spaces must be quoted: menu \"Show total items\"\n"},
        {"modify Rock 0 1e400", "", "error: \"1e400\" is not a number of seconds\n"},
    };
    // Both streams are cleared before each step so that every comparison covers that step alone.
    // run_command gives true even when the command failed; only quit, below, gives false.
    for (const step& s : steps) {
        out.str("");
        err.str("");
        EXPECT_TRUE(run->run_command(s.command)) << s.command;
        if (s.printed_starts) {
            // rfind with a start position of 0 can only match at the very beginning, so a result
            // of 0 means the output begins with the expected text.
            EXPECT_EQ(out.str().rfind(s.printed, 0), 0u) << s.command << " printed:\n" << out.str();
        } else {
            EXPECT_EQ(out.str(), s.printed) << s.command;
        }
        EXPECT_EQ(err.str(), s.error) << s.command;
    }
    EXPECT_FALSE(run->run_command("quit"));
    run->finish();
}

// The first session switches "Show total items" off and finishes. The second reads the stored
// switch, so Rock shows "[1:00]" with no item count.
TEST_F(Session, SwitchSurvivesARestartThroughTheStateFile) {
    {
        auto run = open();
        run->start();
        run->run_command("menu 'Show total items'");
        run->finish();
    }
    ASSERT_TRUE(fs::exists(state));
    // The stored state is pinned to 21 bytes, the same length as the damaged file in the next
    // test.
    EXPECT_EQ(fs::file_size(state), 21u);
    auto run = open();
    run->add_playlist(playlist("Rock", {60}));
    run->start();
    EXPECT_NE(out.str().find("Rock [1:00]"), std::string::npos) << out.str();
    run->finish();
}

// The constructor reports the rejection, moves the file to the state path plus ".rejected" with
// its bytes untouched, and falls back to the defaults, where the item count shows. A rejected file
// still leaves the status at all_well.
TEST_F(Session, RejectedStateFileIsKeptAsideAndTheDefaultsApply) {
    fs::create_directories(state.parent_path());
    // The switch's chunk, cut off inside its payload after a first byte of 00: the
    // component takes the 00 before it finds the payload short.
    const std::string cut("\xF9\xE1\xFF\xB8\xD3\x07\x43\x46\x84\x07\x06\x74\x6D\x5E\xA5\xB5\x04\x00\x00\x00\x00", 21);
    write_file(state, cut);
    auto run = open();
    EXPECT_NE(err.str().find("state file " + state.string() + " rejected: Unsupported format or corrupted file"),
              std::string::npos)
        << err.str();
    const fs::path aside = state.string() + ".rejected";
    ASSERT_TRUE(fs::exists(aside));
    EXPECT_EQ(fs::file_size(aside), cut.size()) << "the rejected file is kept as it was";
    run->add_playlist(playlist("Rock", {60}));
    run->start();
    EXPECT_NE(out.str().find("Rock [1 / 1:00]"), std::string::npos) << "the defaults apply:\n" << out.str();
    run->finish();
    // The file was moved aside rather than rewritten, and the session changed nothing, so the
    // state path stays absent.
    EXPECT_FALSE(fs::exists(state)) << "nothing changed, so nothing is written";
    EXPECT_EQ(fs::file_size(aside), cut.size());
    EXPECT_EQ(said->status(), host_program::all_well);
}

// "list" changes nothing and writes nothing. Each menu switch writes the file straight away, and
// after both switches the test expects the same bytes, stored(0).
TEST_F(Session, StateIsWrittenRightAfterTheCommandThatChangedIt) {
    auto run = open();
    run->start();
    run->run_command("list");
    EXPECT_FALSE(fs::exists(state)) << "a session that changed nothing writes nothing";
    run->run_command("menu 'Show total items'");
    EXPECT_EQ(read_file(state), stored(0)) << "written before the session ends";
    run->run_command("menu 'Restore names'");
    EXPECT_EQ(read_file(state), stored(0));
    run->finish();
}

// The first session starts before the second one writes and ends after it. Because the first one
// only listed, its finish must not overwrite the second session's switch with what it read when it
// started.
TEST_F(Session, ASessionThatChangedNothingLeavesAnotherSessionsChange) {
    auto first = open();
    first->start();
    {
        std::ostringstream other_out, other_err;
        host_program::diagnostics other_said(other_err);
        host_program::session second(TALLYMERE_LIBRARY, state, other_out, other_said);
        second.start();
        second.run_command("menu 'Show total items'");
        second.finish();
    }
    first->run_command("list");
    first->finish();
    EXPECT_EQ(read_file(state), stored(0)) << "the second session's switch survives the first one's end";
}

// The constructor reports the read error with the system's reason. Nothing is moved aside and the
// later switch is not written, so the folder survives, and the status records that the state was
// not kept.
TEST_F(Session, StateThatCannotBeReadIsLeftAloneAndNotWritten) {
    fs::create_directories(state);  // a folder where the file should be
    auto run = open();
    EXPECT_NE(err.str().find("error: cannot read state file " + state.string() + ": Is a directory"), std::string::npos)
        << err.str();
    run->start();
    run->run_command("menu 'Show total items'");
    run->finish();
    EXPECT_TRUE(fs::is_directory(state));
    EXPECT_FALSE(fs::exists(state.string() + ".rejected"));
    EXPECT_EQ(said->status(), host_program::state_not_kept);
}

// The write fails on the blocked temporary path, but the message names the state file itself, and
// the check below makes sure the ".tmp-" name never shows. The run then ends with state_not_kept.
TEST_F(Session, StateThatCannotBeWrittenIsNamedAndEndsTheRunWithItsStatus) {
    // A folder where the write's temporary file would go.
    fs::create_directories(state.string() + ".tmp-" + std::to_string(getpid()));
    auto run = open();
    run->start();
    run->run_command("menu 'Show total items'");
    EXPECT_NE(err.str().find("error: cannot write state file " + state.string() + ": Is a directory\n"),
              std::string::npos)
        << err.str();
    EXPECT_EQ(err.str().find(".tmp-"), std::string::npos) << err.str();
    run->finish();
    EXPECT_EQ(said->status(), host_program::state_not_kept);
}

// The link is relative and resolves from the config folder, so "../elsewhere/real.bin" reaches the
// target. After the write, the state path must still be a link, the target must hold the new
// bytes, and its owner-only mode must be kept.
TEST_F(Session, StateWrittenThroughALinkKeepsTheLinkAndTheMode) {
    const fs::path target = folder.path() / "elsewhere" / "real.bin";
    fs::create_directories(target.parent_path());
    write_file(target, stored(1));
    fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write);
    fs::create_directories(state.parent_path());
    fs::create_symlink(fs::path("..") / "elsewhere" / "real.bin", state);
    auto run = open();
    run->start();
    run->run_command("menu 'Show total items'");
    run->finish();
    EXPECT_TRUE(fs::is_symlink(state));
    EXPECT_EQ(read_file(target), stored(0));
    EXPECT_EQ(fs::status(target).permissions(), fs::perms::owner_read | fs::perms::owner_write);
}

// Each refusal is a std::runtime_error thrown by open. The two load failures go on with the
// loader's own reason after the colon, so every message is compared only as a prefix.
TEST_F(Session, LibrariesThatAreNotTheComponentAreRefused) {
    const fs::path text_file = folder.path() / "not-a-library.so";
    write_file(text_file, "hello");
    struct row {
        std::string library;
        std::string message;
    };
    const row rows[] = {
        {"/nonexistent/foo_tallymere.so", "cannot load /nonexistent/foo_tallymere.so: "},
        {text_file.string(), "cannot load " + text_file.string() + ": "},
        {TALLYMERE_NO_ENTRY_LIBRARY, std::string(TALLYMERE_NO_ENTRY_LIBRARY) + " has no foobar2000_get_interface"},
        {TALLYMERE_OLD_LIBRARY, std::string(TALLYMERE_OLD_LIBRARY) + " answers client version 70"},
    };
    // The session open returns is thrown away. If no exception comes, ADD_FAILURE records that the
    // library was accepted and the loop moves on.
    for (const row& r : rows) {
        try {
            open(r.library);
            ADD_FAILURE() << r.library << " was accepted";
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()).rfind(r.message, 0), 0u) << e.what();
        }
    }
}

// Whole seconds are shown as H:MM:SS, the hours have no limit, and fractions are cut off, so
// 3600.9 s becomes 1:00:00. For 9.2e18 s: 9.2e18 / 3600 gives 2555555555555555 hours with 2000 s
// left over, which is 33:20. The last three rows, infinity included, all stop at the same value. A
// fresh session is opened for every row.
TEST_F(Session, ListAgreesWithTheNameForEveryLength) {
    struct row {
        double length;
        const char* column;
    };
    // 2^63 seconds and more is the largest count of whole seconds, as in the name.
    const row rows[] = {{3600.9, "1:00:00"},
                        {9.2e18, "2555555555555555:33:20"},
                        {1e20, "2562047788015215:30:07"},
                        {1e308, "2562047788015215:30:07"},
                        {std::numeric_limits<double>::infinity(), "2562047788015215:30:07"}};
    for (const row& r : rows) {
        auto run = open();
        run->add_playlist(playlist("Long", {r.length}));
        run->start();
        EXPECT_NE(out.str().find(std::string("(1 item, ") + r.column + ")"), std::string::npos) << out.str();
        run->finish();
    }
}

// A mono 16-bit PCM WAV file of the given length; a damaged header can claim a sample
// rate far below what the data holds.
// stated is the data size the header states, when it is not the data's own (0 or
// 0xFFFFFFFF from a writer that streamed, more than the data from a file cut short);
// the first noisy seconds are loud, the rest silent.
std::string wav(double seconds, uint32_t rate = 8000, std::optional<uint32_t> stated = std::nullopt, double noisy = 0) {
    // The sample count is seconds × rate, cut to a whole number, at 2 bytes per sample. wav(300,
    // 1) gives 300 samples, 600 data bytes and a 44-byte header, 644 bytes in all, the size that
    // the damaged.wav message names.
    const auto samples = static_cast<uint32_t>(seconds * rate);
    const uint32_t data = samples * 2;
    const uint32_t header_data = stated.value_or(data);
    std::string bytes;
    // Both helpers write values least significant byte first, the little-endian order that WAV
    // headers use.
    auto u32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) bytes += static_cast<char>(v >> (8 * i));
    };
    auto u16 = [&](uint16_t v) {
        bytes += static_cast<char>(v);
        bytes += static_cast<char>(v >> 8);
    };
    bytes += "RIFF";
    // The RIFF size counts everything after this field: "WAVE" (4) + the fmt chunk (8 + 16) + the
    // data chunk header (8) = 36, plus the stated data size, which may differ from the real one.
    u32(36 + header_data);
    bytes += "WAVEfmt ";
    // fmt chunk: 16 bytes long, format 1 (PCM), 1 channel, the rate, rate × 2 bytes per second,
    // 2-byte frames, 16 bits per sample.
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    bytes += "data";
    u32(header_data);
    // A fixed-seed linear congruential sequence, so the file is the same on every run. Its upper
    // 16 bits fill the first noisy × rate samples, and every later sample is 0.
    uint32_t noise = 12345;
    for (uint32_t i = 0; i < samples; ++i) {
        noise = noise * 1103515245 + 12345;
        u16(i < noisy * rate ? static_cast<uint16_t>(noise >> 16) : 0);
    }
    return bytes;
}

// Lengths as a player finds them by going through the file, where the tags library
// only estimates: a variable-bit-rate MP3 without a header that states its length, a
// WAV written while streaming (data size 0 or 0xFFFFFFFF), and one cut short.
TEST_F(Session, LengthsAreWhatGoingThroughTheFileFinds) {
    if (!host_program::can_read_audio_lengths()) GTEST_SKIP() << "built without TagLib";
    const fs::path f = folder.path();
    // Both streaming files hold 20 s of data. cut.wav holds 30 s but states 60 s worth of bytes
    // (60 × 8000 × 2). source.wav, 33 s at 44100 Hz with one second of noise, is only the input
    // for the MP3.
    write_file(f / "stream0.wav", wav(20, 8000, 0u));
    write_file(f / "streamff.wav", wav(20, 8000, 0xFFFFFFFFu));
    write_file(f / "cut.wav", wav(30, 8000, 60 * 8000 * 2));
    write_file(f / "source.wav", wav(33, 44100, std::nullopt, 1));
    const std::string encode =
        "lame --quiet -V 2 -t '" + (f / "source.wav").string() + "' '" + (f / "vbr.mp3").string() + "'";
    if (std::system(encode.c_str()) != 0) GTEST_SKIP() << "no MP3 encoder (lame) to make the test's file";
    // The M3U names files relative to its own folder; the items output shows each one as a full
    // path inside the scratch folder.
    write_file(f / "Set.m3u", "stream0.wav\nstreamff.wav\ncut.wav\nvbr.mp3\n");
    auto run = open();
    run->add_playlist(host_program::read_playlist_file(f / "Set.m3u"));
    run->start();
    run->run_command("items Set");
    const struct row {
        const char* file;
        const char* shown;
    } rows[] = {{"stream0.wav", "0:20"}, {"streamff.wav", "0:20"}, {"cut.wav", "0:30"}, {"vbr.mp3", "0:33"}};
    for (const row& r : rows) {
        EXPECT_NE(out.str().find(std::string(r.shown) + "  (no title)  " + (f / r.file).string()), std::string::npos)
            << r.file << "\n"
            << out.str();
    }
    EXPECT_EQ(err.str(), "");
    run->finish();
}

// The playlist has 7 items, because the #EXTINF line belongs to two.wav. Its stated length 0
// counts as unknown, so two.wav is measured at 2.0 s; with one.wav's 1.5 s that makes 3.5 s, shown
// as 0:03. The other five items are each named with a reason, and the run ends with
// input_problems.
TEST_F(Session, EveryItemWithoutALengthIsNamedWithTheReason) {
    if (!host_program::can_read_audio_lengths()) GTEST_SKIP() << "built without TagLib";
    write_file(folder.path() / "one.wav", wav(1.5));
    write_file(folder.path() / "two.wav", wav(2.0));
    write_file(folder.path() / "empty.wav", "");
    write_file(folder.path() / "notes.mp3", "these are not sounds");
    write_file(folder.path() / "damaged.wav", wav(300, 1));
    write_file(folder.path() / "Tones.m3u",
               "one.wav\nmissing.wav\nempty.wav\nnotes.mp3\ndamaged.wav\nhttp://radio.invalid/x\n"
               "#EXTINF:0,Zero is unknown\ntwo.wav\n");
    auto run = open();
    run->add_playlist(host_program::read_playlist_file(folder.path() / "Tones.m3u"));
    run->start();
    EXPECT_NE(out.str().find("Tones [7 / 0:03]  (7 items, 0:03)"), std::string::npos) << out.str();
    const std::string f = folder.path().string() + "/";
    const std::string expected =
        "Tones: 5 of 7 items have no length:\n"
        "  " +
        f +
        "missing.wav does not exist\n"
        "  " +
        f +
        "empty.wav is empty\n"
        "  " +
        f +
        "notes.mp3 has no playing time\n"
        "  " +
        f +
        "damaged.wav claims 300 seconds, more than its 644 bytes can hold\n"
        "  http://radio.invalid/x is not a local file, so it is not measured\n";
    EXPECT_EQ(err.str(), expected);
    run->finish();
    EXPECT_EQ(said->status(), host_program::input_problems);
}

// Uses the same fixture under its own name so that the progress tests are grouped apart.
class Progress : public Session {};

// The callback is set before the playlists are added, because the measuring happens inside
// add_playlist. Small's 256 items raise no call at all, as the name check shows, while Big reports
// at 0, at every 256 items and at its end (600).
TEST_F(Progress, ALargePlaylistSaysHowFarItsItemsAreMeasured) {
    std::vector<std::pair<size_t, size_t>> calls;
    auto run = open();
    run->show_progress([&](std::string_view name, size_t done, size_t total) {
        EXPECT_EQ(name, "Big");
        calls.emplace_back(done, total);
    });
    run->add_playlist(playlist("Small", std::vector<double>(256, 1.0)));
    run->add_playlist(playlist("Big", std::vector<double>(600, 1.0)));
    EXPECT_EQ(calls, (std::vector<std::pair<size_t, size_t>>{{0, 600}, {256, 600}, {512, 600}, {600, 600}}));
    run->finish();
}

}  // namespace
