/*
 * Implements the three forms of session output behind the report interface, each made by name
 * through output_formats. The session calls start_up once, then command() for each command
 * followed by whatever that command produced (playlists, items, changes, text, failure), and
 * finish at the end. The text form formats lines by hand and writes them at once. The JSON form
 * collects one document and writes it only in finish. The CSV form writes its header on
 * construction and then one row per record as each arrives. JSON objects and CSV rows are both
 * built from the field tables in records, so their keys and columns follow those tables.
 */
#include "host_program/report.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>
#include <type_traits>
#include <variant>

#include "host_program/duration.h"
#include "host_program/records.h"

namespace host_program {

namespace {

// Gives "1 item" for one, and "0 items" or "5 items" otherwise.
std::string count_of(uint32_t items) { return std::to_string(items) + (items == 1 ? " item" : " items"); }

// What a person reads: the listing, the names that changed, and whatever else a
// command shows, as they happen.
class text_report final : public report {
public:
    explicit text_report(std::ostream& out) : m_out(out) {}

    void start_up(const std::vector<playlist_row>& rows) override {
        m_out << "after start-up:\n";
        playlists(rows);
    }
    // An unechoed command leaves no line in the text form; only its output follows.
    void command(std::string_view line, bool echoed) override {
        if (echoed) m_out << "> " << line << "\n";
    }
    void playlists(const std::vector<playlist_row>& rows) override {
        for (const playlist_row& r : rows) {
            // A line reads, for example, "  2  Rock  (12 items, " followed by the formatted total
            // and ")".
            m_out << "  " << r.index << "  " << r.name << "  (" << count_of(r.items) << ", "
                  << format_time(r.whole_seconds) << ")\n";
        }
    }
    void items(std::string_view, const std::vector<item_row>& rows) override {
        for (const item_row& r : rows) {
            // An item without a length shows -:-- in place of its time, and its problem, when it
            // has one, after the location.
            m_out << "  " << r.position << "  " << (r.seconds ? format_time(whole_of(*r.seconds)) : "-:--") << "  "
                  << (r.title.empty() ? "(no title)" : r.title);
            if (!r.location.empty()) m_out << "  " << r.location;
            if (!r.seconds) m_out << "  (no length" << (r.problem.empty() ? "" : ": " + r.problem) << ")";
            m_out << "\n";
        }
    }
    void changes(const std::vector<name_change>& changes) override {
        for (const name_change& c : changes) {
            // A created playlist shows as "(new) -> name", and a deleted one as "name ->
            // (deleted)".
            m_out << "  " << c.old_name.value_or("(new)") << " -> " << c.new_name.value_or("(deleted)") << "\n";
        }
    }
    // The text is written as given, so the caller supplies any line end.
    void text(std::string_view text) override { m_out << text; }
    // Nothing is written here; only the JSON and CSV forms carry a failure as a record.
    void failure(std::string_view) override {}
    void finish() override { m_out.flush(); }

private:
    static int64_t whole_of(double seconds) { return total_seconds({seconds}); }

    std::ostream& m_out;
};

// A record as a JSON object: its fields that have a JSON key, in their order.
template <class Record>
nlohmann::ordered_json json_of(const record_kind<Record>& kind, const Record& record) {
    // ordered_json keeps keys in insertion order, so each object lists its fields in table order.
    // Fields with no JSON key, such as an item's playlist and total, are skipped.
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    for (const record_field<Record>& f : kind.fields) {
        if (f.json.empty()) continue;
        nlohmann::ordered_json& slot = object[std::string(f.json)];
        std::visit(
            [&slot](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<T, std::monostate>) {
                    slot = nullptr;
                } else if constexpr (std::is_same_v<T, double>) {
                    // JSON has no NaN or infinity, so a non-finite number becomes null.
                    slot = std::isfinite(v) ? nlohmann::ordered_json(v) : nlohmann::ordered_json(nullptr);
                } else {
                    // Texts and whole numbers go in unchanged.
                    slot = v;
                }
            },
            f.value(record));
    }
    return object;
}

nlohmann::ordered_json json_of(const std::vector<playlist_row>& rows) {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const playlist_row& r : rows) list.push_back(json_of(playlist_record, r));
    return list;
}

// One JSON document, written when the session ends: the playlists after start-up,
// then a record for each command with what it changed or showed.
class json_report final : public report {
public:
    explicit json_report(std::ostream& out) : m_out(out) {
        // Both keys are set here, in this order, so every document has them even with no command.
        // Assigning start_up later replaces its value in place without moving the key.
        m_document["start_up"] = nlohmann::ordered_json::array();
        m_document["commands"] = nlohmann::ordered_json::array();
    }

    void start_up(const std::vector<playlist_row>& rows) override { m_document["start_up"] = json_of(rows); }
    void command(std::string_view line, bool) override {
        // echoed makes no difference here: every command gets a record, which starts with an empty
        // changes array that changes() appends to.
        m_document["commands"].push_back({{"command", line}, {"changes", nlohmann::ordered_json::array()}});
    }
    // A second listing in the same command replaces the first.
    void playlists(const std::vector<playlist_row>& rows) override { current()["playlists"] = json_of(rows); }
    void items(std::string_view playlist, const std::vector<item_row>& rows) override {
        nlohmann::ordered_json list = nlohmann::ordered_json::array();
        for (const item_row& r : rows) list.push_back(json_of(item_record_kind, item_record{playlist, r}));
        current()["items"] = {{"playlist", playlist}, {"items", list}};
    }
    void changes(const std::vector<name_change>& changes) override {
        // Changes are appended, so several calls in one command add up in one array.
        for (const name_change& c : changes) current()["changes"].push_back(json_of(change_record, c));
    }
    // What a command shows as text adds up in its record.
    void text(std::string_view text) override {
        nlohmann::ordered_json& record = current();
        const nlohmann::ordered_json shown = json_of(text_record_kind, text_record{text});
        for (const auto& [key, value] : shown.items()) {
            // The texts one command shows are joined: "a\n" followed by "b\n" leaves text as
            // "a\nb\n". value() gives the empty string while the record has no text yet.
            record[key] = record.value(key, std::string()) + value.get<std::string>();
        }
    }
    void failure(std::string_view message) override {
        const nlohmann::ordered_json failed = json_of(error_record_kind, error_record{message});
        // This sets the error key, and a later failure in the same command replaces it.
        for (const auto& [key, value] : failed.items()) current()[key] = value;
    }
    void finish() override {
        // The flag makes a second finish write nothing, so the document appears only once.
        if (m_finished) return;
        m_finished = true;
        // The document is indented by two spaces with non-ASCII characters written as they are,
        // and invalid UTF-8 is replaced with U+FFFD rather than raising an exception.
        m_out << m_document.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << "\n";
        m_out.flush();
    }

private:
    // The record of the command running; what comes before any command belongs to
    // one of its own.
    nlohmann::ordered_json& current() {
        // For example, text shown before the first command lands in a record whose command is the
        // empty string.
        if (m_document["commands"].empty()) command("", false);
        return m_document["commands"].back();
    }

    std::ostream& m_out;
    nlohmann::ordered_json m_document;
    bool m_finished = false;
};

// CSV rows as they happen, under one header: the "record" column says what each row
// is, and the columns its kind does not use are empty.
class csv_report final : public report {
public:
    explicit csv_report(std::ostream& out) : m_out(out) {
        // The header is written at construction, so it comes before every row even if nothing else
        // follows.
        std::vector<std::string> header(csv_columns().begin(), csv_columns().end());
        write(header);
    }

    void start_up(const std::vector<playlist_row>& rows) override {
        // Rows written at start-up carry "(start-up)" in the command column.
        m_command = "(start-up)";
        playlists(rows);
    }
    // Every later row repeats this line in its command column.
    void command(std::string_view line, bool) override { m_command = line; }
    void playlists(const std::vector<playlist_row>& rows) override {
        for (const playlist_row& r : rows) row(playlist_record, r);
    }
    void items(std::string_view playlist, const std::vector<item_row>& rows) override {
        for (const item_row& r : rows) row(item_record_kind, item_record{playlist, r});
    }
    void changes(const std::vector<name_change>& changes) override {
        for (const name_change& c : changes) row(change_record, c);
    }
    // Each call makes its own row, unlike the JSON form, which joins the texts of one command.
    void text(std::string_view text) override { row(text_record_kind, text_record{text}); }
    // The message goes in the text column, and the record column reads error.
    void failure(std::string_view message) override { row(error_record_kind, error_record{message}); }
    void finish() override { m_out.flush(); }

private:
    // The shortest text that reads back as the same value.
    static std::string shown(const field_value& value) {
        if (const auto* t = std::get_if<std::string>(&value)) return *t;
        if (const auto* n = std::get_if<uint64_t>(&value)) return std::to_string(*n);
        if (const auto* d = std::get_if<double>(&value); d != nullptr && std::isfinite(*d)) {
            char text[64];
            // Without a format argument, to_chars gives the shortest text that reads back as the
            // same double: 180.0 becomes "180" and 0.1 stays "0.1". 64 characters hold any such
            // result.
            const auto end = std::to_chars(text, text + sizeof text, *d).ptr;
            return std::string(text, end);
        }
        // Absent values and non-finite numbers become an empty field.
        return "";
    }

    template <class Record>
    void row(const record_kind<Record>& kind, const Record& record) {
        const std::vector<std::string_view>& columns = csv_columns();
        // Every row has one field for each header column, and the columns this kind does not fill
        // stay empty.
        std::vector<std::string> fields(columns.size());
        fields[0] = kind.name;
        fields[1] = m_command;
        for (const record_field<Record>& f : kind.fields) {
            if (f.csv.empty()) continue;
            // The column is found by name in the header. It is always there, because the header
            // was built from the same tables.
            const auto column = std::find(columns.begin(), columns.end(), f.csv) - columns.begin();
            fields[static_cast<size_t>(column)] = shown(f.value(record));
        }
        write(fields);
    }

    // One row, quoted where a field holds a comma, a quote or a line end.
    void write(const std::vector<std::string>& fields) {
        for (size_t i = 0; i < fields.size(); ++i) {
            if (i > 0) m_out << ',';
            const std::string& f = fields[i];
            // A field without any of these characters is written bare.
            if (f.find_first_of(",\"\r\n") == std::string::npos) {
                m_out << f;
                continue;
            }
            m_out << '"';
            // Inside quotes, each quote is doubled, so a"b is written as "a""b".
            for (char c : f) m_out << (c == '"' ? "\"\"" : std::string(1, c));
            m_out << '"';
        }
        // Each row ends with CR LF, as in RFC 4180 CSV.
        m_out << "\r\n";
    }

    std::ostream& m_out;
    std::string m_command;
};

}  // namespace

std::span<const output_format> output_formats() {
    // The array holds capture-less lambdas converted to function pointers. The returned span
    // refers to it for the whole program, with text first as the default.
    static constexpr output_format formats[] = {
        {"text", [](std::ostream& out) -> std::unique_ptr<report> { return std::make_unique<text_report>(out); }},
        {"json", [](std::ostream& out) -> std::unique_ptr<report> { return std::make_unique<json_report>(out); }},
        {"csv", [](std::ostream& out) -> std::unique_ptr<report> { return std::make_unique<csv_report>(out); }},
    };
    return formats;
}

}  // namespace host_program
