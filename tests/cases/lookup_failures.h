#pragma once

#include <cstdint>

// The ways a lookup of a host service fails, as a host's registry may be set up, and
// the failure each must raise to the host. Every host's tests drive these rows.
namespace cases {

struct lookup_failure {
    const char* name;
    uint32_t instances;   // how many instances the registry lists
    bool creation_fails;  // whether creating the instance fails
    const char* message;
};

inline constexpr lookup_failure lookup_failures[] = {
    {"no instance", 0, false, "Service not found"},
    {"two instances", 2, false, "Service duplicated"},
    {"creation fails", 1, true, "Bug check"},
};

}  // namespace cases
