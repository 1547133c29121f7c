#pragma once

#include <type_traits>

namespace pfc {

// Whether a T may move to another address as plain bytes, the old bytes then forgotten
// without running its destructor: true of trivially copyable types, and of the types
// that declare it (a counted pointer, whose one member is the pointer it holds).
// Storage that moves its slots with realloc holds only such types.
template <class T>
struct is_trivially_relocatable : std::bool_constant<std::is_trivially_copyable_v<T>> {};

}  // namespace pfc
