/*
 * Checks playlist reading from raw text up to whole files. Tables of M3U, PLS and XSPF text go to
 * the parsers with the base folder "/music", and each expected entry's location and length is
 * compared, along with the start of each warning in order. decode_text and parse_number are
 * checked row by row. read_playlist_file runs on real files in a scratch folder to check its error
 * messages and the note it gives when it guesses an encoding. XSPF text that cannot be read at all
 * arrives as a thrown playlist_error, not as a warning.
 */
#include "host_program/playlist_file.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "host_program/decoding.h"
#include "host_program/location.h"
#include "host_program/text.h"
#include "host_program/xspf.h"
#include "tests/host_program/fixtures.h"

namespace {

using host_program::playlist_entry;

// An empty length means the parser is expected to leave the length unknown, as it does for the
// EXTINF lengths -1 and 0 in the cases below.
struct expected_entry {
    std::string location;
    std::optional<double> length;
};

// pls picks parse_pls over parse_m3u and also picks the source name, "list.pls" or "list.m3u",
// that every expected warning begins with.
struct parse_case {
    const char* name;
    bool pls;
    std::string text;
    std::vector<expected_entry> entries;
    std::vector<std::string> warnings = {};  // each the start of a warning, in order
};

// A bad line costs at most its own entry or its length, and is named by file and line.
const parse_case cases[] = {
    {"extended M3U",
     false,
     "#EXTM3U\n#EXTINF:241,Artist - Title\na.flac\n#EXTINF:12.5,x\n/abs/b.mp3\n",
     {{"/music/a.flac", 241}, {"/abs/b.mp3", 12.5}}},
    {"plain paths and comments",
     false,
     "# a comment\na.mp3\n\n  b.mp3  \n",
     {{"/music/a.mp3", {}}, {"/music/b.mp3", {}}}},
    {"byte-order mark and CRLF", false, "\xEF\xBB\xBF#EXTM3U\r\n#EXTINF:60,T\r\nc.ogg\r\n", {{"/music/c.ogg", 60}}},
    {"CR-only line ends", false, "#EXTM3U\r#EXTINF:60,T\rc.ogg\rd.ogg\r", {{"/music/c.ogg", 60}, {"/music/d.ogg", {}}}},
    {"unknown length", false, "#EXTINF:-1,Stream\nhttp://radio.invalid/x\n", {{"http://radio.invalid/x", {}}}},
    {"zero is unknown, to be measured", false, "#EXTINF:0,T\na.wav\n", {{"/music/a.wav", {}}}},
    {"attributes after the length",
     false,
     "#EXTINF:-1 tvg-id=\"x\" group-title=\"News, world\",Channel\nhttp://tv.invalid/1\n#EXTINF:30 logo=\"l\",T\na\n",
     {{"http://tv.invalid/1", {}}, {"/music/a", 30}}},
    {"a sign before the length", false, "#EXTINF:+100,T\na\n", {{"/music/a", 100}}},
    {"EXTINF applies to the next entry only", false, "#EXTINF:5,a\na\nb\n", {{"/music/a", 5}, {"/music/b", {}}}},
    {"empty M3U", false, "", {}},
    {"EXTINF without a comma keeps its length",
     false,
     "#EXTM3U\n#EXTINF:241 Title\na\n",
     {{"/music/a", 241}},
     {"list.m3u:2: #EXTINF has no comma"}},
    {"EXTINF length not a number",
     false,
     "#EXTINF:abc,T\na\nb\n",
     {{"/music/a", {}}, {"/music/b", {}}},
     {"list.m3u:1: #EXTINF length \"abc\" is not a number"}},
    {"EXTINF length too large for a number",
     false,
     "#EXTINF:1e309,T\na\n#EXTINF:1e20,T\nb\n",
     {{"/music/a", {}}, {"/music/b", 1e20}},
     {"list.m3u:1: #EXTINF length 1e309 is not a finite number"}},
    {"file URIs and Windows paths",
     false,
     "file:///srv/My%20Music/a.flac\nfile://localhost/srv/b.flac\n..\\Music\\c.flac\nsub\\d.flac\n",
     {{"/srv/My Music/a.flac", {}}, {"/srv/b.flac", {}}, {"/Music/c.flac", {}}, {"/music/sub/d.flac", {}}}},
    {"PLS",
     true,
     "[playlist]\nFile1=a.mp3\nTitle1=A\nLength1=200\nFile2=/b.mp3\nLength2=-1\nNumberOfEntries=2\nVersion=2\n",
     {{"/music/a.mp3", 200}, {"/b.mp3", {}}}},
    {"PLS in any case, entries in number order",
     true,
     "\xEF\xBB\xBF[Playlist]\r\nfile2=b\r\nFILE1=a\r\n",
     {{"/music/a", {}}, {"/music/b", {}}}},
    {"PLS without its header", true, "File1=a\n", {{"/music/a", {}}}, {"list.pls:1: a PLS file starts with"}},
    {"PLS line without =",
     true,
     "[playlist]\nFile1 a\nFile2=b\n",
     {{"/music/b", {}}},
     {"list.pls:2: expected KEY=VALUE"}},
    {"PLS keys that are no entry's",
     true,
     "[playlist]\nFile=a\nFileName=x\nFile1=b\n",
     {{"/music/b", {}}},
     {"list.pls:2: unknown key File;", "list.pls:3: unknown key FileName;"}},
    {"PLS length not a number",
     true,
     "[playlist]\nFile1=a\nLength1=long\nFile2=b\nLength2=\nFile3=c\nLength3=1e400\n",
     {{"/music/a", {}}, {"/music/b", {}}, {"/music/c", {}}},
     {"list.pls:3: Length1 \"long\" is not a number", "list.pls:5: Length2 is empty",
      "list.pls:7: Length3 1e400 is not a finite number"}},
    {"PLS length without a file",
     true,
     "[playlist]\nFile1=a\nLength2=5\n",
     {{"/music/a", {}}},
     {"list.pls:3: entry 2 has no File2"}},
    {"PLS duplicate file", true, "[playlist]\nFile1=a\nFile1=b\n", {{"/music/a", {}}}, {"list.pls:3: File1 appears"}},
    {"PLS count that disagrees",
     true,
     "[playlist]\nFile1=a\nNumberOfEntries=3\n",
     {{"/music/a", {}}},
     {"list.pls:3: NumberOfEntries says 3 but the file has 1"}},
    {"PLS second section",
     true,
     "[playlist]\nFile1=a\n[other]\nFile2=b\n[playlist]\nFile3=c\n",
     {{"/music/a", {}}, {"/music/c", {}}},
     {"list.pls:3: section [other] is not [playlist]"}},
    {"empty PLS", true, "", {}},
};

// Counts are asserted before any indexing, so a case that returns too few entries or warnings is
// never read past its end. Because ASSERT returns from the test body, the first such case also
// stops all the cases after it.
TEST(PlaylistFile, ReadsEveryGoodLineAndNamesEveryBadOne) {
    for (const parse_case& c : cases) {
        const std::string source = c.pls ? "list.pls" : "list.m3u";
        // With "/music" as the base, a relative location such as "a.flac" is expected back as
        // "/music/a.flac", while absolute paths and URLs are expected unchanged.
        const host_program::parsed_playlist parsed = c.pls ? host_program::parse_pls(c.text, source, "/music")
                                                           : host_program::parse_m3u(c.text, source, "/music");
        ASSERT_EQ(parsed.entries.size(), c.entries.size()) << c.name;
        for (size_t i = 0; i < parsed.entries.size(); ++i) {
            EXPECT_EQ(parsed.entries[i].location, c.entries[i].location) << c.name << " entry " << i;
            EXPECT_EQ(parsed.entries[i].length, c.entries[i].length) << c.name << " entry " << i;
        }
        ASSERT_EQ(parsed.warnings.size(), c.warnings.size())
            << c.name << ": " << ::testing::PrintToString(parsed.warnings);
        for (size_t i = 0; i < c.warnings.size(); ++i) {
            // rfind(prefix, 0) == 0 is a starts-with test: from position 0, rfind can only match
            // at index 0. So "list.m3u:2: #EXTINF has no comma" accepts any message that goes on
            // after it.
            EXPECT_EQ(parsed.warnings[i].rfind(c.warnings[i], 0), 0u) << c.name << ": " << parsed.warnings[i];
        }
    }
}

// guessed is the encoding name reported when the bytes were not UTF-8 and were read by a guess. An
// empty guessed means no guess was made, and that holds for the UTF-16 rows with a byte-order mark
// too.
TEST(PlaylistFile, DecodesWhatIsNotUtf8AndSaysWhenItGuessed) {
    struct row {
        const char* name;
        std::string bytes;
        std::string text;
        std::string guessed;
    };
    // The UTF-16 rows give std::string an explicit length because their literals hold zero bytes,
    // which would otherwise end the string at the first one. The "with a mark" row splits its
    // literal so that 'a' is not read as another digit of the hex escape.
    const row rows[] = {
        {"UTF-8", "Caf\xC3\xA9", "Caf\xC3\xA9", ""},
        {"UTF-8 with a mark",
         "\xEF\xBB\xBF"
         "a",
         "a", ""},
        {"UTF-16LE",
         std::string("\xFF\xFE"
                     "C\0a\0f\0\xE9\0",
                     10),
         "Caf\xC3\xA9", ""},
        {"UTF-16BE, a pair of surrogates", std::string("\xFE\xFF\xD8\x3D\xDE\x00", 6), "\xF0\x9F\x98\x80", ""},
        {"Latin-1", "Caf\xE9.wav", "Caf\xC3\xA9.wav", "Windows-1252"},
        {"Windows-1252's own characters", "\x80\x93", "\xE2\x82\xAC\xE2\x80\x9C", "Windows-1252"},
        {"an overlong form is no UTF-8", "\xC0\xAF", "\xC3\x80\xC2\xAF", "Windows-1252"},
    };
    for (const row& r : rows) {
        const host_program::decoded_text decoded = host_program::decode_text(r.bytes);
        EXPECT_EQ(decoded.text, r.text) << r.name;
        EXPECT_EQ(decoded.guessed_encoding, r.guessed) << r.name;
    }
}

// parse_number has to accept the whole text or give nothing. Spaces on either side, hex, "inf",
// "nan", a lone "." and "1e" all give no value. "1." gives 1, and "1e-400" underflows to 0 and is
// still a value.
TEST(PlaylistFile, NumbersAreWrittenWhole) {
    struct row {
        const char* text;
        std::optional<double> value;
    };
    const row rows[] = {{"12.5", 12.5}, {"+100", 100}, {"-1", -1},  {"1e3", 1000}, {"1e-400", 0},
                        {"", {}},       {"0x10", {}},  {"inf", {}}, {"nan", {}},   {" 5", {}},
                        {"5 ", {}},     {"1e", {}},    {".", {}},   {"1.", 1},     {"--1", {}}};
    for (const row& r : rows) EXPECT_EQ(host_program::parse_number(r.text), r.value) << '"' << r.text << '"';
    // 1e309 is beyond double's range and comes back as infinity rather than being refused. A
    // caller that wants finite lengths therefore has to check for itself, and the EXTINF and PLS
    // cases above expect a "not a finite number" warning for such input.
    EXPECT_EQ(host_program::parse_number("1e309"), std::numeric_limits<double>::infinity());
}

// folder is initialised from scratch, and members are built in declaration order, so scratch has
// to stay declared first or folder would copy an empty path.
class PlaylistFiles : public ::testing::Test {
protected:
    fixtures::scratch_folder scratch;
    const std::filesystem::path folder = scratch.path();
};

// Each path must make read_playlist_file throw playlist_error with a message that starts with the
// path and the reason. Reaching ADD_FAILURE means the call returned normally instead.
TEST_F(PlaylistFiles, ReadingSaysWhatIsWrongWithTheFile) {
    std::filesystem::create_directory(folder / "folder.m3u");
    std::ofstream(folder / "notes.txt") << "a\n";
    struct row {
        std::filesystem::path path;
        std::string message;
    };
    const row rows[] = {
        {folder / "missing.m3u", (folder / "missing.m3u").string() + ": does not exist"},
        {folder / "folder.m3u", (folder / "folder.m3u").string() + ": is a folder"},
        {folder / "notes.txt", (folder / "notes.txt").string() + ": not a playlist file"},
    };
    for (const row& r : rows) {
        try {
            host_program::read_playlist_file(r.path);
            ADD_FAILURE() << r.path << " was read";
        } catch (const host_program::playlist_error& e) {
            EXPECT_EQ(std::string(e.what()).rfind(r.message, 0), 0u) << e.what();
        }
    }
    // No such file exists here, so is_playlist_file decides from the name alone, and in this case
    // it accepts the upper-case extension M3U8.
    EXPECT_TRUE(host_program::is_playlist_file("a/B.M3U8"));
}

// A file read whole by a guessed encoding is said, but is no problem with the input.
TEST_F(PlaylistFiles, AGuessedEncodingIsSaidButReadWhole) {
    // The lone byte \xE9 makes the file invalid UTF-8, so reading it has to fall back to a guessed
    // encoding. Binary mode keeps the bytes exactly as written.
    std::ofstream(folder / "Latin.m3u", std::ios::binary) << "Caf\xE9.wav\n";
    const host_program::playlist_file file = host_program::read_playlist_file(folder / "Latin.m3u");
    ASSERT_EQ(file.entries.size(), 1u);
    // The location comes back re-encoded as UTF-8 and resolved against the playlist's own folder,
    // not against the working folder.
    EXPECT_EQ(file.entries[0].location, (folder / "Caf\xC3\xA9.wav").string());
    // The guess is reported in notes, not in warnings: the file was read whole, so there is no
    // problem with the input.
    EXPECT_TRUE(file.warnings.empty());
    ASSERT_EQ(file.notes.size(), 1u);
    EXPECT_EQ(file.notes[0], (folder / "Latin.m3u").string() + ": not UTF-8; read as Windows-1252");
}

}  // namespace

namespace {

// A non-empty error means parse_xspf is expected to throw with a message that starts with it, and
// then nothing else in the case is checked. notes are compared whole, not by prefix.
struct xspf_case {
    const char* name;
    std::string text;
    std::vector<expected_entry> entries;
    std::vector<std::string> warnings = {};
    std::string error = {};  // when the file cannot be read at all
    std::vector<std::string> notes = {};
};

// ASCII text as UTF-16LE with its byte-order mark.
std::string utf16le(std::string_view ascii) {
    std::string bytes = "\xFF\xFE";
    for (char c : ascii) {
        bytes += c;
        bytes += '\0';
    }
    return bytes;
}

// XSPF durations are in milliseconds, so 241500 gives 241.5 seconds. 5000000000 gives 5000000.0,
// which shows that values above 32 bits are kept. A duration of 0 is left unknown, as EXTINF's 0
// is.
const xspf_case xspf_cases[] = {
    {"tracks with locations, titles and durations",
     "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
     "<playlist version=\"1\" xmlns=\"http://xspf.org/ns/0/\">\n"
     "  <trackList>\n"
     "    <track><location>file:///srv/a.flac</location><title>A</title><duration>241500</duration></track>\n"
     "    <track><location>My%20Song.mp3</location></track>\n"
     "    <track><location>http://radio.invalid/x</location><duration>0</duration></track>\n"
     "  </trackList>\n"
     "</playlist>\n",
     {{"/srv/a.flac", 241.5}, {"/music/My Song.mp3", {}}, {"http://radio.invalid/x", {}}}},
    {"a track without a location, a duration that is no number",
     "<playlist><trackList>\n<track><title>x</title></track>\n"
     "<track><location>b.ogg</location>\n<duration>long</duration></track>\n</trackList></playlist>",
     {{"/music/b.ogg", {}}},
     {"list.xspf:2: track 1 has no <location>", "list.xspf:4: <duration> \"long\" is not a number"}},
    {"an empty playlist", "<playlist/>", {}},
    {"malformed XML", "<playlist>\n<trackList>\n<track>\n</playlist>", {}, {}, "list.xspf:4: "},
    {"not a playlist", "<html/>", {}, {}, "list.xspf:1: not an XSPF playlist"},
    {"XSPF's namespace under a prefix",
     "<x:playlist xmlns:x=\"http://xspf.org/ns/0/\"><x:trackList><x:track><x:location>a.mp3</x:location>"
     "<x:duration>1000</x:duration></x:track></x:trackList></x:playlist>",
     {{"/music/a.mp3", 1.0}}},
    {"another namespace's playlist",
     "<playlist xmlns=\"http://example.invalid/\"/>",
     {},
     {},
     "list.xspf:1: not an XSPF playlist"},
    {"a duration of 2^32 milliseconds and more",
     "<playlist><trackList><track><location>a.mp3</location><duration>5000000000</duration></track></trackList>"
     "</playlist>",
     {{"/music/a.mp3", 5000000.0}}},
    {"line ends and indentation around values",
     "<playlist><trackList><track><location>\n   aud/t3.wav\n  </location><duration>\n 3000\n</duration>"
     "</track></trackList></playlist>",
     {{"/music/aud/t3.wav", 3.0}}},
    {"a declared Windows-1252 encoding is read as declared",
     "<?xml version=\"1.0\" encoding=\"windows-1252\"?>\n<playlist><trackList><track><location>Caf\xE9.mp3"
     "</location></track></trackList></playlist>",
     {{"/music/Caf\xC3\xA9.mp3", {}}}},
    {"an encoding that is not read is said",
     "<?xml version=\"1.0\" encoding=\"shift_jis\"?>\n<playlist><trackList><track><location>a.mp3</location>"
     "</track></trackList></playlist>",
     {{"/music/a.mp3", {}}},
     {},
     {},
     {"list.xspf: declares encoding \"shift_jis\", which is not read; read as UTF-8"}},
    {"UTF-16 warnings name the line in the text",
     utf16le("<?xml version=\"1.0\" encoding=\"UTF-16\"?>\n<playlist>\n<trackList>\n<track><location>a.mp3"
             "</location>\n<duration>long</duration></track>\n</trackList>\n</playlist>\n"),
     {{"/music/a.mp3", {}}},
     {"list.xspf:5: <duration> \"long\" is not a number"}},
};

// If parse_xspf returns, a case that expected an error is flagged, but what came back is still
// checked. If it throws, the case must have an expected error, and the message must start with it.
TEST(PlaylistFile, ReadsXspfAndNamesWhatItCannotTake) {
    for (const xspf_case& c : xspf_cases) {
        try {
            const host_program::parsed_playlist parsed = host_program::parse_xspf(c.text, "list.xspf", "/music");
            EXPECT_TRUE(c.error.empty()) << c.name << ": should have been refused";
            ASSERT_EQ(parsed.entries.size(), c.entries.size()) << c.name;
            for (size_t i = 0; i < parsed.entries.size(); ++i) {
                EXPECT_EQ(parsed.entries[i].location, c.entries[i].location) << c.name << " entry " << i;
                EXPECT_EQ(parsed.entries[i].length, c.entries[i].length) << c.name << " entry " << i;
            }
            ASSERT_EQ(parsed.warnings.size(), c.warnings.size()) << c.name;
            for (size_t i = 0; i < c.warnings.size(); ++i) {
                EXPECT_EQ(parsed.warnings[i].rfind(c.warnings[i], 0), 0u) << c.name << ": " << parsed.warnings[i];
            }
            EXPECT_EQ(parsed.notes, c.notes) << c.name;
        } catch (const host_program::playlist_error& e) {
            ASSERT_FALSE(c.error.empty()) << c.name << ": " << e.what();
            EXPECT_EQ(std::string(e.what()).rfind(c.error, 0), 0u) << c.name << ": " << e.what();
        }
    }
}

// The comma inside the quoted group-title attribute is not taken as the title separator, so the
// title is "Channel One". An entry with no EXTINF before it gets an empty title.
TEST(PlaylistFile, TitlesComeWithTheirEntries) {
    const auto m3u = host_program::parse_m3u(
        "#EXTINF:-1 group-title=\"News, world\",Channel One\nhttp://tv.invalid/1\nplain.mp3\n", "l.m3u", "/m");
    ASSERT_EQ(m3u.entries.size(), 2u);
    EXPECT_EQ(m3u.entries[0].title, "Channel One");
    EXPECT_EQ(m3u.entries[1].title, "");
    const auto pls = host_program::parse_pls("[playlist]\nFile1=a\nTitle1=Song A\n", "l.pls", "/m");
    ASSERT_EQ(pls.entries.size(), 1u);
    EXPECT_EQ(pls.entries[0].title, "Song A");
}

}  // namespace
