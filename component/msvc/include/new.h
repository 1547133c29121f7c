#pragma once

#include <stddef.h>

// What Microsoft's run-time declares for allocation; the definitions over the
// component's heap are the run-time layer's own.
namespace std {

struct nothrow_t {
    explicit nothrow_t() = default;
};
extern const nothrow_t nothrow;

enum class align_val_t : size_t {};

using new_handler = void (*)();

}  // namespace std

[[nodiscard]] void* operator new(size_t size);
[[nodiscard]] void* operator new(size_t size, const std::nothrow_t&) noexcept;
[[nodiscard]] void* operator new[](size_t size);
[[nodiscard]] void* operator new[](size_t size, const std::nothrow_t&) noexcept;
void operator delete(void* block) noexcept;
void operator delete(void* block, size_t size) noexcept;
void operator delete(void* block, const std::nothrow_t&) noexcept;
void operator delete[](void* block) noexcept;
void operator delete[](void* block, size_t size) noexcept;
void operator delete[](void* block, const std::nothrow_t&) noexcept;

// Declared for the library headers only: nothing in the component is over-aligned, so
// a use of these fails the link rather than getting a block of the wrong alignment.
[[nodiscard]] void* operator new(size_t size, std::align_val_t alignment);
[[nodiscard]] void* operator new(size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept;
void operator delete(void* block, std::align_val_t alignment) noexcept;
void operator delete(void* block, size_t size, std::align_val_t alignment) noexcept;

[[nodiscard]] inline void* operator new(size_t, void* place) noexcept { return place; }
[[nodiscard]] inline void* operator new[](size_t, void* place) noexcept { return place; }
inline void operator delete(void*, void*) noexcept {}
inline void operator delete[](void*, void*) noexcept {}
