/*
 * Builds report lines in fixed storage and writes each one whole; every failed expectation prints
 * one such line under its case's name and adds one to the case's count.
 */
#include "msvc_host/report.h"

#include "msvc_host/system.h"

namespace msvc_host {

// Copying stops one byte short of the buffer, so print always has room for the line end; any text
// past that is dropped.
line& line::operator<<(const char* text) {
    while (text != nullptr && *text != 0 && m_length < sizeof(m_text) - 1) m_text[m_length++] = *text++;
    return *this;
}

line& line::operator<<(uint32_t number) {
    char digits[10];
    int count = 0;
    // Digits come out lowest first and are copied back in reverse, so 407 yields 7, 0, 4 and
    // writes "407"; ten slots fit any 32-bit value.
    do {
        digits[count++] = static_cast<char>('0' + number % 10);
        number /= 10;
    } while (number != 0);
    while (count > 0 && m_length < sizeof(m_text) - 1) m_text[m_length++] = digits[--count];
    return *this;
}

void line::print() {
    m_text[m_length++] = '\n';
    write_out(m_text, m_length);
    m_length = 0;
}

bool expectations::expect(bool ok, const char* what, const char* detail) {
    if (ok) return true;
    ++m_failures;
    (line() << "  " << m_case << ": expected " << what << (detail != nullptr ? ": " : "") << detail).print();
    return false;
}

bool expectations::expect_equal(uint32_t actual, uint32_t expected, const char* what) {
    if (actual == expected) return true;
    ++m_failures;
    (line() << "  " << m_case << ": expected " << what << " to be " << expected << ", got " << actual).print();
    return false;
}

}  // namespace msvc_host
