#pragma once

#include <cstdint>

// Lines of the test host's report, built in fixed storage and written whole.
namespace msvc_host {

class line {
public:
    line& operator<<(const char* text);
    line& operator<<(uint32_t number);
    // Writes the line and a line end, and starts over.
    void print();

private:
    char m_text[1024] = {};
    uint32_t m_length = 0;
};

// What one case found: each failed expectation is printed under the case's name.
class expectations {
public:
    explicit expectations(const char* case_name) : m_case(case_name) {}

    // Notes a failure when ok is false; answers ok.
    bool expect(bool ok, const char* what, const char* detail = nullptr);
    bool expect_equal(uint32_t actual, uint32_t expected, const char* what);

    uint32_t failures() const { return m_failures; }

private:
    const char* m_case;
    uint32_t m_failures = 0;
};

}  // namespace msvc_host
