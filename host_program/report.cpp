#include "host_program/report.h"

#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>

#include "host_program/duration.h"

namespace host_program {

namespace {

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
    void command(std::string_view line, bool echoed) override {
        if (echoed) m_out << "> " << line << "\n";
    }
    void playlists(const std::vector<playlist_row>& rows) override {
        for (const playlist_row& r : rows) {
            m_out << "  " << r.index << "  " << r.name << "  (" << count_of(r.items) << ", "
                  << format_time(r.whole_seconds) << ")\n";
        }
    }
    void items(std::string_view, const std::vector<item_row>& rows) override {
        for (const item_row& r : rows) {
            m_out << "  " << r.position << "  " << (r.seconds ? format_time(whole_of(*r.seconds)) : "-:--") << "  "
                  << (r.title.empty() ? "(no title)" : r.title);
            if (!r.location.empty()) m_out << "  " << r.location;
            if (!r.seconds) m_out << "  (no length" << (r.problem.empty() ? "" : ": " + r.problem) << ")";
            m_out << "\n";
        }
    }
    void changes(const std::vector<name_change>& changes) override {
        for (const name_change& c : changes) {
            m_out << "  " << c.old_name.value_or("(new)") << " -> " << c.new_name.value_or("(deleted)") << "\n";
        }
    }
    void text(std::string_view text) override { m_out << text; }
    void failure(std::string_view) override {}
    void finish() override { m_out.flush(); }

private:
    static int64_t whole_of(double seconds) { return total_seconds({seconds}); }

    std::ostream& m_out;
};

nlohmann::ordered_json number_or_null(double value) {
    return std::isfinite(value) ? nlohmann::ordered_json(value) : nullptr;
}

nlohmann::ordered_json json_of(const std::vector<playlist_row>& rows) {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const playlist_row& r : rows) {
        list.push_back({{"index", r.index},
                        {"name", r.name},
                        {"base_name", r.base_name},
                        {"items", r.items},
                        {"seconds", number_or_null(r.seconds)},
                        {"total", format_time(r.whole_seconds)},
                        {"without_length", r.without_length}});
    }
    return list;
}

// One JSON document, written when the session ends: the playlists after start-up,
// then a record for each command with what it changed or showed.
class json_report final : public report {
public:
    explicit json_report(std::ostream& out) : m_out(out) {
        m_document["start_up"] = nlohmann::ordered_json::array();
        m_document["commands"] = nlohmann::ordered_json::array();
    }

    void start_up(const std::vector<playlist_row>& rows) override { m_document["start_up"] = json_of(rows); }
    void command(std::string_view line, bool) override {
        m_document["commands"].push_back({{"command", line}, {"changes", nlohmann::ordered_json::array()}});
    }
    void playlists(const std::vector<playlist_row>& rows) override { current()["playlists"] = json_of(rows); }
    void items(std::string_view playlist, const std::vector<item_row>& rows) override {
        nlohmann::ordered_json list = nlohmann::ordered_json::array();
        for (const item_row& r : rows) {
            list.push_back({{"position", r.position},
                            {"title", r.title},
                            {"location", r.location},
                            {"seconds", r.seconds ? number_or_null(*r.seconds) : nullptr},
                            {"problem", r.problem}});
        }
        current()["items"] = {{"playlist", playlist}, {"items", list}};
    }
    void changes(const std::vector<name_change>& changes) override {
        for (const name_change& c : changes) {
            current()["changes"].push_back({{"old", c.old_name ? nlohmann::ordered_json(*c.old_name) : nullptr},
                                            {"new", c.new_name ? nlohmann::ordered_json(*c.new_name) : nullptr}});
        }
    }
    void text(std::string_view text) override {
        nlohmann::ordered_json& record = current();
        record["text"] = record.value("text", std::string()) + std::string(text);
    }
    void failure(std::string_view message) override { current()["error"] = message; }
    void finish() override {
        if (m_finished) return;
        m_finished = true;
        m_out << m_document.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << "\n";
        m_out.flush();
    }

private:
    // The record of the command running; what comes before any command belongs to
    // one of its own.
    nlohmann::ordered_json& current() {
        if (m_document["commands"].empty()) command("", false);
        return m_document["commands"].back();
    }

    std::ostream& m_out;
    nlohmann::ordered_json m_document;
    bool m_finished = false;
};

// CSV rows as they happen, under one header: a "record" column says what each row is
// (playlist, item, change, text or error) and the columns it does not use are empty.
class csv_report final : public report {
public:
    explicit csv_report(std::ostream& out) : m_out(out) {
        m_out << "record,command,index,name,base_name,items,seconds,total,without_length,old_name,new_name,title,"
                 "location,problem,text\r\n";
    }

    void start_up(const std::vector<playlist_row>& rows) override {
        m_command = "(start-up)";
        playlists(rows);
    }
    void command(std::string_view line, bool) override { m_command = line; }
    void playlists(const std::vector<playlist_row>& rows) override {
        for (const playlist_row& r : rows) {
            row({"playlist", m_command, std::to_string(r.index), r.name, r.base_name, std::to_string(r.items),
                 number(r.seconds), format_time(r.whole_seconds), std::to_string(r.without_length)});
        }
    }
    void items(std::string_view playlist, const std::vector<item_row>& rows) override {
        for (const item_row& r : rows) {
            row({"item", m_command, std::to_string(r.position), std::string(playlist), "", "",
                 r.seconds ? number(*r.seconds) : "", r.seconds ? format_time(total_seconds({r.seconds})) : "", "", "",
                 "", r.title, r.location, r.problem});
        }
    }
    void changes(const std::vector<name_change>& changes) override {
        for (const name_change& c : changes) {
            row({"change", m_command, "", "", "", "", "", "", "", c.old_name.value_or(""), c.new_name.value_or("")});
        }
    }
    void text(std::string_view text) override {
        row({"text", m_command, "", "", "", "", "", "", "", "", "", "", "", "", std::string(text)});
    }
    void failure(std::string_view message) override {
        row({"error", m_command, "", "", "", "", "", "", "", "", "", "", "", "", std::string(message)});
    }
    void finish() override { m_out.flush(); }

private:
    // The shortest text that reads back as the same number.
    static std::string number(double value) {
        if (!std::isfinite(value)) return "";
        char text[64];
        const auto end = std::to_chars(text, text + sizeof text, value).ptr;
        return std::string(text, end);
    }

    // One row, quoted where a field holds a comma, a quote or a line end.
    void row(std::vector<std::string> fields) {
        fields.resize(15);
        for (size_t i = 0; i < fields.size(); ++i) {
            if (i > 0) m_out << ',';
            const std::string& f = fields[i];
            if (f.find_first_of(",\"\r\n") == std::string::npos) {
                m_out << f;
                continue;
            }
            m_out << '"';
            for (char c : f) m_out << (c == '"' ? "\"\"" : std::string(1, c));
            m_out << '"';
        }
        m_out << "\r\n";
    }

    std::ostream& m_out;
    std::string m_command;
};

}  // namespace

std::span<const output_format> output_formats() {
    static constexpr output_format formats[] = {
        {"text", [](std::ostream& out) -> std::unique_ptr<report> { return std::make_unique<text_report>(out); }},
        {"json", [](std::ostream& out) -> std::unique_ptr<report> { return std::make_unique<json_report>(out); }},
        {"csv", [](std::ostream& out) -> std::unique_ptr<report> { return std::make_unique<csv_report>(out); }},
    };
    return formats;
}

}  // namespace host_program
