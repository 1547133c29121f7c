#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Words, numbers and lines: what the playlist readers and the command line split text
// into.
namespace host_program {

std::string lower(std::string_view text);

// Without leading and trailing blanks (space, tab, carriage return).
std::string_view trim(std::string_view text);

// A decimal number written whole: an optional sign, digits, a fraction and an
// exponent, nothing around it. Too large a number is infinite; none when the text is
// not a number.
std::optional<double> parse_number(std::string_view text);

// A whole number from 0 to 2^32 - 1, digits only; none otherwise.
std::optional<uint32_t> parse_index(std::string_view text);

// Splits a line into words: white space separates them, and double or single quotes
// keep a word together. Raises std::invalid_argument on an unclosed quote.
std::vector<std::string> split_words(std::string_view line);

// Splits a script into command lines at semicolons outside quotes, each without its
// leading white space.
std::vector<std::string> split_commands(std::string_view script);

// Lines without their ends, one at a time: LF, CRLF and a lone CR each end a line.
class line_cursor {
public:
    explicit line_cursor(std::string_view text) : m_rest(text) {}
    // The next line; false after the last.
    bool next(std::string_view& line);

private:
    std::string_view m_rest;
    bool m_done = false;
};

}  // namespace host_program
