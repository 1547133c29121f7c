#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// What the session shows on standard output, as text for a person (the default) or as
// records for scripts: one JSON document, or CSV rows. Warnings and errors go to
// standard error in every form; the records carry a command's failure as well.
namespace host_program {

struct playlist_row {
    uint32_t index;
    std::string name;       // as the component left it
    std::string base_name;  // without the summary
    uint32_t items;
    double seconds;         // the exact sum of the positive lengths
    int64_t whole_seconds;  // as the component shows it
    uint32_t without_length;
};

struct item_row {
    uint32_t position;
    std::string title;
    std::string location;
    std::optional<double> seconds;
    std::string problem;  // why it has no length, when it has none
};

// A created playlist has no old name, a deleted one no new name.
struct name_change {
    std::optional<std::string> old_name;
    std::optional<std::string> new_name;
};

class report;

// A form of output, by the name --format takes.
struct output_format {
    std::string_view name;
    std::unique_ptr<report> (*make)(std::ostream& out);
};

// Every form, the default first.
std::span<const output_format> output_formats();

class report {
public:
    virtual ~report() = default;

    // The playlists right after start-up.
    virtual void start_up(const std::vector<playlist_row>& rows) = 0;
    // A command begins; echoed shows it as a script's command is shown.
    virtual void command(std::string_view line, bool echoed) = 0;
    virtual void playlists(const std::vector<playlist_row>& rows) = 0;
    virtual void items(std::string_view playlist, const std::vector<item_row>& rows) = 0;
    virtual void changes(const std::vector<name_change>& changes) = 0;
    // Anything else a command shows: the menu, the version record, help.
    virtual void text(std::string_view text) = 0;
    virtual void failure(std::string_view message) = 0;
    // The session is over: whatever is held back is written.
    virtual void finish() = 0;
};

}  // namespace host_program
