/*
 * Turns a playlist file's bytes into UTF-8 text. A byte-order mark is looked for first and selects
 * UTF-8 or UTF-16 in either byte order. Without one, text that is valid UTF-8 is kept as it is,
 * and anything else is mapped byte by byte as Windows-1252, with that guess recorded.
 * decode_declared lets a declared encoding choose between these paths, though a mark still takes
 * precedence. Every decoder passes code points through append_utf8.
 */
#include "host_program/decoding.h"

#include <cstdint>

#include "host_program/text.h"

namespace host_program {

namespace {

// The range decides the byte count; for example, 0xE9 becomes the two bytes C3 A9.
void append_utf8(std::string& out, uint32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | code >> 6);
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | code >> 12);
        out += static_cast<char>(0x80 | (code >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | code >> 18);
        out += static_cast<char>(0x80 | (code >> 12 & 0x3F));
        out += static_cast<char>(0x80 | (code >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

constexpr uint32_t replacement_character = 0xFFFD;

// Units are read two bytes at a time in the given byte order. A high surrogate followed by a low
// one combines: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
std::string from_utf16(std::string_view bytes, bool big_endian) {
    std::string out;
    auto unit = [&](size_t i) -> uint32_t {
        const auto a = static_cast<unsigned char>(bytes[i]);
        const auto b = static_cast<unsigned char>(bytes[i + 1]);
        return big_endian ? (a << 8 | b) : (b << 8 | a);
    };
    const size_t units = bytes.size() / 2;
    for (size_t i = 0; i < units; ++i) {
        const uint32_t first = unit(2 * i);
        // The bound check keeps a high surrogate in the last unit from reading past the end; such
        // a surrogate becomes U+FFFD below.
        if (first >= 0xD800 && first < 0xDC00 && i + 1 < units) {
            const uint32_t second = unit(2 * (i + 1));
            if (second >= 0xDC00 && second < 0xE000) {
                append_utf8(out, 0x10000 + ((first - 0xD800) << 10) + (second - 0xDC00));
                // Skips the low surrogate that was just consumed.
                ++i;
                continue;
            }
        }
        append_utf8(out, first >= 0xD800 && first < 0xE000 ? replacement_character : first);
    }
    // A trailing odd byte yields one replacement character.
    if (bytes.size() % 2 != 0) append_utf8(out, replacement_character);
    return out;
}

bool is_valid_utf8(std::string_view text) {
    size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        size_t length = 0;
        uint32_t code = 0;
        // The lead byte sets the length. C0, C1, F5 to FF and stray continuation bytes are
        // rejected, and since two-byte leads start at C2, only three- and four-byte forms need the
        // overlong check.
        if (c < 0x80) {
            ++i;
            continue;
        } else if (c >= 0xC2 && c <= 0xDF) {
            length = 2;
            code = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            length = 3;
            code = c & 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            length = 4;
            code = c & 0x07;
        } else {
            return false;
        }
        // A sequence cut off by the end of the text is invalid.
        if (i + length > text.size()) return false;
        for (size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            code = code << 6 | (next & 0x3F);
        }
        // Overlong forms, surrogates and code points past Unicode are not UTF-8.
        if ((length == 3 && code < 0x800) || (length == 4 && code < 0x10000) || code > 0x10FFFF ||
            (code >= 0xD800 && code < 0xE000)) {
            return false;
        }
        i += length;
    }
    return true;
}

// Windows-1252's characters for the bytes 0x80 to 0x9F (0 where it has none); the
// other bytes are the Latin-1 code points of the same value.
constexpr uint16_t windows_1252_high[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                            0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                            0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                            0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

std::string from_windows_1252(std::string_view bytes) {
    std::string out;
    for (char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        uint32_t code = byte;
        // Bytes 80 to 9F take the table's character where it has one and otherwise keep their own
        // value, so the output is always valid UTF-8.
        if (byte >= 0x80 && byte < 0xA0)
            code = windows_1252_high[byte - 0x80] != 0 ? windows_1252_high[byte - 0x80] : byte;
        append_utf8(out, code);
    }
    return out;
}

}  // namespace

namespace {

bool has_byte_order_mark(std::string_view bytes) {
    return bytes.substr(0, 3) == "\xEF\xBB\xBF" || bytes.substr(0, 2) == "\xFF\xFE" || bytes.substr(0, 2) == "\xFE\xFF";
}

}  // namespace

decoded_text decode_text(std::string_view bytes) {
    // A UTF-8 mark is only stripped; the rest is still validated, so marked but invalid text falls
    // through to the Windows-1252 guess. UTF-16 input is never reported as guessed.
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF")
        bytes.remove_prefix(3);
    else if (bytes.substr(0, 2) == "\xFF\xFE")
        return {from_utf16(bytes.substr(2), false), "", ""};
    else if (bytes.substr(0, 2) == "\xFE\xFF")
        return {from_utf16(bytes.substr(2), true), "", ""};
    if (is_valid_utf8(bytes)) return {std::string(bytes), "", ""};
    return {from_windows_1252(bytes), "Windows-1252", ""};
}

decoded_text decode_text(std::string&& bytes) {
    // The string is moved only when it has no mark and is valid UTF-8; otherwise the view overload
    // builds a new one, which also strips any mark.
    if (has_byte_order_mark(bytes) || !is_valid_utf8(bytes)) return decode_text(std::string_view(bytes));
    return {std::move(bytes), "", ""};
}

decoded_text decode_declared(std::string_view bytes, std::string_view declared) {
    // Names are lowered, so "UTF-8" and "utf-8" match alike; an empty declaration counts as none.
    const std::string name = lower(declared);
    if (has_byte_order_mark(bytes) || name.empty() || name == "utf-8" || name == "utf8" || name == "us-ascii" ||
        name == "ascii") {
        return decode_text(bytes);
    }
    if (name == "windows-1252" || name == "cp1252" || name == "iso-8859-1" || name == "iso8859-1" || name == "latin1" ||
        name == "latin-1") {
        // A declared Latin-1 goes through the same mapping, and no guess is recorded.
        return {from_windows_1252(bytes), "", ""};
    }
    decoded_text decoded = decode_text(bytes);
    // The declaration is kept as written, not lowered.
    decoded.unread_declaration = std::string(declared);
    return decoded;
}

}  // namespace host_program
