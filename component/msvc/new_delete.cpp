#include <new>

#include "pfc/memory_block.h"

// The global allocation functions, over the component's heap. Only the deleting
// destructors of the exception types reach them; the component's own objects allocate
// through the memory-block helpers.
const std::nothrow_t std::nothrow{};

void* operator new(size_t size) { return pfc::allocate_block(size); }
void* operator new[](size_t size) { return pfc::allocate_block(size); }

void* operator new(size_t size, const std::nothrow_t&) noexcept {
    try {
        return pfc::allocate_block(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void* operator new[](size_t size, const std::nothrow_t& nothrow) noexcept { return operator new(size, nothrow); }

void operator delete(void* block) noexcept { pfc::release_block(block); }
void operator delete(void* block, size_t) noexcept { pfc::release_block(block); }
void operator delete(void* block, const std::nothrow_t&) noexcept { pfc::release_block(block); }
void operator delete[](void* block) noexcept { pfc::release_block(block); }
void operator delete[](void* block, size_t) noexcept { pfc::release_block(block); }
void operator delete[](void* block, const std::nothrow_t&) noexcept { pfc::release_block(block); }
