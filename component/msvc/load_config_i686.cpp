#include <cstdint>

// The library's load configuration, which Microsoft's run-time would supply: it points
// the loader at the table of the library's exception handlers, so that the system runs
// only those (and the library is not marked as having none, which would keep every
// C++ exception from being caught in it). The linker builds the table and its count.
extern "C" const void* const __safe_se_handler_table[];
extern "C" const char __safe_se_handler_count;

namespace {

// The 32-bit load configuration directory, up to its handler table fields.
struct load_config_directory {
    uint32_t size;
    uint32_t time_date_stamp;
    uint16_t major_version;
    uint16_t minor_version;
    uint32_t global_flags_clear;
    uint32_t global_flags_set;
    uint32_t critical_section_default_timeout;
    uint32_t decommit_free_block_threshold;
    uint32_t decommit_total_free_threshold;
    uint32_t lock_prefix_table;
    uint32_t maximum_allocation_size;
    uint32_t virtual_memory_threshold;
    uint32_t process_heap_flags;
    uint32_t process_affinity_mask;
    uint16_t csd_version;
    uint16_t dependent_load_flags;
    uint32_t edit_list;
    uint32_t security_cookie;
    const void* const* handler_table;
    const void* handler_count;
};

static_assert(sizeof(load_config_directory) == 72, "the directory's size up to the handler fields");

}  // namespace

extern "C" const load_config_directory _load_config_used = {
    sizeof(load_config_directory), 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, __safe_se_handler_table,
    &__safe_se_handler_count};
