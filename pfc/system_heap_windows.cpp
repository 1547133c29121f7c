#include <windows.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "pfc/heap.h"

// The system heap, except that a large block gets a region of address space of its
// own, reserved with room to grow, so that it grows in place. The lists that collect a
// playlist's items double their capacity as the items arrive; the system heap would
// copy every doubling of a large block into freshly mapped pages.
namespace pfc::heap {

namespace {

constexpr size_t page = 4096;
// From this size on, a block has a region of its own.
constexpr size_t large_size = size_t{1} << 18;
// The region's start holds its header; the block follows, 64-byte aligned.
constexpr size_t header_size = 64;
// A new region reserves room for this many times what it commits, less where the
// address space is short.
constexpr size_t growth_room = 8;
constexpr uint64_t region_mark = 0x546C79526567696EULL;

struct region_header {
    uint64_t check;    // region_mark ^ the region's address: tells a region from any other block
    size_t reserved;   // bytes of address space, header included
    size_t committed;  // bytes backed by memory, header included
};

uint64_t check_for(const void* base) { return region_mark ^ reinterpret_cast<uintptr_t>(base); }

// Bytes of pages for size bytes of block and the header; 0 when that overflows.
size_t pages_for(size_t size) {
    if (size > SIZE_MAX - header_size - page) return 0;
    return (size + header_size + page - 1) / page * page;
}

char* base_of(void* block) { return static_cast<char*>(block) - header_size; }

// The block's region, or none when the block came from the system heap. Only a block
// at the header's distance from a page start can be one, and only when the system says
// that a reservation starts exactly there.
region_header* region_of(void* block) {
    if (reinterpret_cast<uintptr_t>(block) % page != header_size) return nullptr;
    char* base = base_of(block);
    MEMORY_BASIC_INFORMATION info{};
    if (VirtualQuery(base, &info, sizeof info) == 0 || info.AllocationBase != base || info.State != MEM_COMMIT) {
        return nullptr;
    }
    auto* header = reinterpret_cast<region_header*>(base);
    return header->check == check_for(base) ? header : nullptr;
}

void* region_obtain(size_t size) {
    const size_t committed = pages_for(size);
    if (committed == 0) return nullptr;
    for (size_t room = growth_room; room >= 1; room /= 2) {
        if (committed > SIZE_MAX / room) continue;
        void* base = VirtualAlloc(nullptr, committed * room, MEM_RESERVE, PAGE_NOACCESS);
        if (base == nullptr) continue;
        if (VirtualAlloc(base, committed, MEM_COMMIT, PAGE_READWRITE) == nullptr) {
            VirtualFree(base, 0, MEM_RELEASE);
            return nullptr;
        }
        *static_cast<region_header*>(base) = {check_for(base), committed * room, committed};
        return static_cast<char*>(base) + header_size;
    }
    return nullptr;
}

// Commits or decommits the region's pages to hold size bytes; false when they cannot
// be had, the region unchanged.
bool region_fit(region_header& header, size_t size) {
    const size_t committed = pages_for(size);
    if (committed == 0 || committed > header.reserved) return false;
    char* base = reinterpret_cast<char*>(&header);
    if (committed > header.committed && VirtualAlloc(base, committed, MEM_COMMIT, PAGE_READWRITE) == nullptr) {
        return false;
    }
    if (committed < header.committed) VirtualFree(base + committed, header.committed - committed, MEM_DECOMMIT);
    header.committed = committed;
    return true;
}

}  // namespace

void* obtain(size_t size) { return size >= large_size ? region_obtain(size) : std::malloc(size); }

void* reobtain(void* block, size_t current_size, size_t size) {
    region_header* header = region_of(block);
    if (header != nullptr && region_fit(*header, size)) return block;
    if (header == nullptr && size < large_size) return std::realloc(block, size);
    // Into a region of its own (or a larger one): a new block, the contents, the old
    // block freed.
    void* moved = obtain(size);
    if (moved == nullptr) return nullptr;
    std::memcpy(moved, block, current_size < size ? current_size : size);
    give_back(block);
    return moved;
}

void give_back(void* block) {
    if (block == nullptr) return;
    if (region_of(block) != nullptr) {
        VirtualFree(base_of(block), 0, MEM_RELEASE);
        return;
    }
    std::free(block);
}

}  // namespace pfc::heap
