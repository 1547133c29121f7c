/*
 * Replaces the pfc heap entry points with malloc-backed versions. obtain and reobtain each count
 * one operation and can be made to refuse by returning null. obtain and give_back keep a running
 * count of live blocks, and the test_heap functions read the counters and arm a refusal.
 */
#include "tests/support/test_heap.h"

#include <cstdlib>

#include "pfc/heap.h"

namespace {

uint64_t g_operations = 0;
int64_t g_live = 0;
uint64_t g_fail_at = 0;

// Counts one operation; true when it is the one to refuse.
bool refuse() {
    ++g_operations;
    if (g_fail_at == 0) return false;
    // With g_fail_at armed at 3, the third counted operation is refused and the counter then rests
    // at 0, which disarms it.
    if (--g_fail_at == 0) return true;
    return false;
}

}  // namespace

namespace pfc::heap {

void* obtain(size_t size) {
    if (refuse()) return nullptr;
    void* block = std::malloc(size);
    if (block != nullptr) ++g_live;
    return block;
}

void* reobtain(void* block, size_t, size_t size) {
    if (refuse()) return nullptr;
    return std::realloc(block, size);
}

void give_back(void* block) {
    if (block == nullptr) return;
    --g_live;
    std::free(block);
}

}  // namespace pfc::heap

namespace test_heap {

uint64_t operations() { return g_operations; }

int64_t live_blocks() { return g_live; }

void fail_operation(uint64_t nth) { g_fail_at = nth; }

}  // namespace test_heap
