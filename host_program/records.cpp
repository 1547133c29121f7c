/*
 * Declares, for each kind of session record, a table that pairs a JSON key and a CSV column with a
 * function reading the value from the record. The report writers walk these tables, so a field
 * added to a table appears in both outputs. csv_columns merges every table's CSV names into one
 * header, built once, and kinds giving the same name share that column.
 */
#include "host_program/records.h"

#include <algorithm>
#include <cmath>

#include "host_program/duration.h"

namespace host_program {

namespace {

// field_value holds an owning std::string, so the view is copied; optional_text turns a missing
// name into the absent value, which is written as JSON null and as an empty CSV field.
field_value text(std::string_view value) { return std::string(value); }
field_value optional_text(const std::optional<std::string>& value) {
    return value ? field_value(*value) : field_value();
}

// Counts are widened to uint64_t because that is field_value's only whole-number alternative.
constexpr record_field<playlist_row> playlist_fields[] = {
    {"index", "index", [](const playlist_row& r) -> field_value { return uint64_t{r.index}; }},
    {"name", "name", [](const playlist_row& r) { return text(r.name); }},
    {"base_name", "base_name", [](const playlist_row& r) { return text(r.base_name); }},
    {"items", "items", [](const playlist_row& r) -> field_value { return uint64_t{r.items}; }},
    // A sum past the largest number is the total the name shows, saturated.
    {"seconds", "seconds",
     [](const playlist_row& r) -> field_value {
         // Both writers drop a non-finite double as absent, so without this branch an overflowed
         // sum would show as null or as an empty field instead of a number.
         return std::isfinite(r.seconds) ? field_value(r.seconds) : field_value(static_cast<uint64_t>(r.whole_seconds));
     }},
    {"total", "total", [](const playlist_row& r) { return text(format_time(r.whole_seconds)); }},
    {"without_length", "without_length",
     [](const playlist_row& r) -> field_value { return uint64_t{r.without_length}; }},
};

// JSON keys and CSV columns differ here: old and new in JSON, old_name and new_name in CSV.
constexpr record_field<name_change> change_fields[] = {
    {"old", "old_name", [](const name_change& c) { return optional_text(c.old_name); }},
    {"new", "new_name", [](const name_change& c) { return optional_text(c.new_name); }},
};

// An item's JSON objects are listed under their playlist, so the playlist is a CSV
// column alone; and its whole seconds only a CSV column.
constexpr record_field<item_record> item_fields[] = {
    {"position", "index", [](const item_record& i) -> field_value { return uint64_t{i.row.position}; }},
    {"", "name", [](const item_record& i) { return text(i.playlist); }},
    {"title", "title", [](const item_record& i) { return text(i.row.title); }},
    {"location", "location", [](const item_record& i) { return text(i.row.location); }},
    {"seconds", "seconds",
     [](const item_record& i) -> field_value { return i.row.seconds ? field_value(*i.row.seconds) : field_value(); }},
    {"", "total",
     [](const item_record& i) -> field_value {
         // The text listing uses the same conversion for an item's time, so the CSV total matches
         // what a person reads.
         return i.row.seconds ? text(format_time(total_seconds({i.row.seconds}))) : field_value();
     }},
    {"problem", "problem", [](const item_record& i) { return text(i.row.problem); }},
};

constexpr record_field<text_record> text_fields[] = {
    {"text", "text", [](const text_record& t) { return text(t.text); }},
};

// An error's message lands in the CSV text column that text records also use; the record column
// tells the two apart.
constexpr record_field<error_record> error_fields[] = {
    {"error", "text", [](const error_record& e) { return text(e.message); }},
};

template <class Record>
void add_columns(std::vector<std::string_view>& columns, const record_kind<Record>& kind) {
    for (const record_field<Record>& f : kind.fields) {
        // Kinds with the same column name share the column, so the header ends up as record,
        // command, index, name, base_name, items, seconds, total, without_length, old_name,
        // new_name, title, location, problem, text.
        if (!f.csv.empty() && std::find(columns.begin(), columns.end(), f.csv) == columns.end()) {
            columns.push_back(f.csv);
        }
    }
}

}  // namespace

const record_kind<playlist_row> playlist_record = {"playlist", playlist_fields};
const record_kind<item_record> item_record_kind = {"item", item_fields};
const record_kind<name_change> change_record = {"change", change_fields};
const record_kind<text_record> text_record_kind = {"text", text_fields};
const record_kind<error_record> error_record_kind = {"error", error_fields};

const std::vector<std::string_view>& csv_columns() {
    // The header is built on the first call and kept; its views point at string literals in the
    // tables, so they stay valid for the whole program.
    static const std::vector<std::string_view> columns = [] {
        std::vector<std::string_view> all = {"record", "command"};
        add_columns(all, playlist_record);
        add_columns(all, change_record);
        add_columns(all, item_record_kind);
        add_columns(all, text_record_kind);
        add_columns(all, error_record_kind);
        return all;
    }();
    return columns;
}

}  // namespace host_program
