#pragma once

#include <cstdint>

// The few system calls the test host makes, kept apart from the system's own headers
// (which define a GUID of their own).
namespace msvc_host {

// The library loaded by name or path; none when it cannot be.
void* load_library(const char* path);
// The address of the library's export, none when it lacks it.
void* find_export(void* library, const char* name);
void unload_library(void* library);

// Writes the bytes to standard output.
void write_out(const char* text, uint32_t length);

[[noreturn]] void exit_process(unsigned status);

}  // namespace msvc_host
