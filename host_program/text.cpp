/*
 * Splits and parses the text that the playlist readers and the command line share. The number
 * parsers check the written form by hand, and only then pass the digits to std::from_chars. As a
 * result, locale and unusual spellings never decide the result. Quotes group words in split_words
 * and hide semicolons in split_commands.
 */
#include "host_program/text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace host_program {

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Whether text is a decimal number in the usual written form, so that forms a reader
// of lengths would not expect (hexadecimal, "inf", "nan", blanks) are refused.
bool is_decimal(std::string_view text) {
    // Digits before and after the point count together, so ".5" and "5." pass but "." does not;
    // "1e" fails for want of exponent digits, and "0x10" stops at x.
    size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    size_t digits = 0;
    while (i < text.size() && is_digit(text[i])) ++i, ++digits;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && is_digit(text[i])) ++i, ++digits;
    }
    if (digits == 0) return false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
        if (i == text.size() || !is_digit(text[i])) return false;
        while (i < text.size() && is_digit(text[i])) ++i;
    }
    return i == text.size();
}

}  // namespace

std::string lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    return out;
}

std::string_view trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t\r");
    // Example: " \tab c\r" gives "ab c"; a text of blanks only gives an empty view.
    return text.substr(first, last - first + 1);
}

std::optional<double> parse_number(std::string_view text) {
    if (!is_decimal(text)) return std::nullopt;
    // std::from_chars refuses a leading plus, so it is dropped once the form check has accepted
    // it.
    if (text[0] == '+') text.remove_prefix(1);
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error == std::errc::result_out_of_range) {
        // Too small a number is 0; too large a one is infinite.
        const auto exponent = text.find_first_of("eE");
        // A minus after the exponent marks a tiny number: "1e-400" becomes 0, and "-1e400" becomes
        // negative infinity.
        const bool tiny = exponent != std::string_view::npos && text.find('-', exponent) != std::string_view::npos;
        const double size = tiny ? 0.0 : std::numeric_limits<double>::infinity();
        return text[0] == '-' ? -size : size;
    }
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<uint32_t> parse_index(std::string_view text) {
    // Digits only, so no sign or blank reaches from_chars; "4294967296" is out of range there and
    // gives none.
    if (text.empty() || !std::all_of(text.begin(), text.end(), is_digit)) return std::nullopt;
    uint32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::vector<std::string> split_words(std::string_view line) {
    std::vector<std::string> words;
    std::string word;
    bool in_word = false;
    char quote = 0;
    for (char c : line) {
        if (quote != 0) {
            if (c == quote) {
                quote = 0;
            } else {
                word += c;
            }
        } else if (c == '"' || c == '\'') {
            // A quote starts a word even when it closes at once, so "" yields an empty word, and
            // quoted text joins its neighbours: a"b c"d is the one word ab cd.
            quote = c;
            in_word = true;
        } else if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
            if (in_word) words.push_back(word);
            word.clear();
            in_word = false;
        } else {
            word += c;
            in_word = true;
        }
    }
    if (quote != 0) throw std::invalid_argument(std::string("unclosed ") + quote + " quote");
    if (in_word) words.push_back(word);
    return words;
}

std::vector<std::string> split_commands(std::string_view script) {
    std::vector<std::string> commands;
    std::string current;
    auto finish = [&] {
        const auto first = current.find_first_not_of(" \t");
        commands.push_back(first == std::string::npos ? std::string() : current.substr(first));
        current.clear();
    };
    char quote = 0;
    for (char c : script) {
        if (quote != 0) {
            if (c == quote) quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == ';') {
            finish();
            continue;
        }
        // Quote characters are kept, so split_words can still group each command's words.
        current += c;
    }
    // Every semicolon outside quotes ends a command, so "a;;b" gives a, an empty command and b; a
    // trailing semicolon leaves a last empty one.
    finish();
    return commands;
}

bool line_cursor::next(std::string_view& line) {
    if (m_done || m_rest.empty()) return false;
    // The first line feed, then a carriage return before it, if any: two fast scans
    // rather than a test of every byte against both.
    auto end = m_rest.find('\n');
    const auto carriage = m_rest.substr(0, end).find('\r');
    if (carriage != std::string_view::npos) end = carriage;
    line = m_rest.substr(0, end);
    // Without a line end the rest is the last line; text ending in a line end stops at the
    // following call, yielding no empty last line.
    if (end == std::string_view::npos) {
        m_done = true;
        return true;
    }
    // CR followed by LF is skipped as one end, and a lone CR is an end alone, so "a\rb" and
    // "a\r\nb" both give a and b.
    const bool crlf = m_rest[end] == '\r' && end + 1 < m_rest.size() && m_rest[end + 1] == '\n';
    m_rest.remove_prefix(end + (crlf ? 2 : 1));
    return true;
}

}  // namespace host_program
