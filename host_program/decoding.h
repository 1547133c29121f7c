#pragma once

#include <string>
#include <string_view>

namespace host_program {

// A playlist file's bytes as UTF-8 text: a byte-order mark names UTF-8, UTF-16LE or
// UTF-16BE (and is dropped); without one, text that is not valid UTF-8 is read as
// Windows-1252, the usual encoding of such files. That is a guess, so it is said.
struct decoded_text {
    std::string text;
    std::string guessed_encoding;  // empty unless the encoding was guessed
};
decoded_text decode_text(std::string_view bytes);

}  // namespace host_program
