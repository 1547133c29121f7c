#pragma once

#include <cstdint>
#include <filesystem>

namespace host_program {

// The longest playing time a file of size bytes can hold in the format its extension
// names, at that format's least possible bit rate.
double longest_possible(const std::filesystem::path& path, uint64_t size);

}  // namespace host_program
