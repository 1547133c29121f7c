#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "host_program/report.h"

// The records the session writes for scripts, each kind's fields declared once: the
// JSON objects and the CSV rows are made from these tables. A field's value is absent
// (JSON null, an empty CSV field), a text, a whole number, or a number (absent when
// not finite).
namespace host_program {

using field_value = std::variant<std::monostate, std::string, uint64_t, double>;

template <class Record>
struct record_field {
    std::string_view json;  // the key in the record's JSON object; empty: not in JSON
    std::string_view csv;   // the CSV column; empty: not in CSV
    field_value (*value)(const Record& record);
};

// An item of a playlist, with the playlist it is listed for.
struct item_record {
    std::string_view playlist;
    const item_row& row;
};

struct text_record {
    std::string_view text;
};

struct error_record {
    std::string_view message;
};

// A kind of record: what the CSV "record" column calls it, and its fields.
template <class Record>
struct record_kind {
    std::string_view name;
    std::span<const record_field<Record>> fields;
};

extern const record_kind<playlist_row> playlist_record;
extern const record_kind<item_record> item_record_kind;
extern const record_kind<name_change> change_record;
extern const record_kind<text_record> text_record_kind;
extern const record_kind<error_record> error_record_kind;

// The CSV header's columns: "record" and "command", then each kind's own columns in the
// order they first appear.
const std::vector<std::string_view>& csv_columns();

}  // namespace host_program
