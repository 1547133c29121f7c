#pragma once

#include <string>
#include <string_view>

namespace host_program {

// A playlist file's bytes as UTF-8 text: a byte-order mark names UTF-8, UTF-16LE or
// UTF-16BE (and is dropped); without one, text that is not valid UTF-8 is read as
// Windows-1252, the usual encoding of such files. That is a guess, so it is said.
struct decoded_text {
    std::string text;
    std::string guessed_encoding;    // empty unless the encoding was guessed
    std::string unread_declaration;  // an encoding the text declares and that was not read as such
};
decoded_text decode_text(std::string_view bytes);
// The same, taking the bytes over: UTF-8 without a mark is kept where it lies, not
// copied.
decoded_text decode_text(std::string&& bytes);

// Bytes that declare their own encoding (an XML document's declaration): a byte-order
// mark still wins; Windows-1252 and Latin-1 are read as declared; UTF-8, ASCII and no
// declaration are read as decode_text reads them; any other encoding is read so too,
// and named in unread_declaration.
decoded_text decode_declared(std::string_view bytes, std::string_view declared);

}  // namespace host_program
