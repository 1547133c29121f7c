#pragma once

#include <stddef.h>
#include <vcruntime_exception.h>

// A type's run-time identity as Microsoft's run-time lays it out: the table pointer,
// a cached readable name, then the decorated name by which exception handlers match
// types across modules. The component compares none of them itself.
struct __std_type_info_data {
    const char* _UndecoratedName;
    const char _DecoratedName[1];
};

namespace std {

class type_info {
public:
    type_info(const type_info&) = delete;
    type_info& operator=(const type_info&) = delete;
    virtual ~type_info() noexcept;

    const char* raw_name() const noexcept { return _Data._DecoratedName; }

private:
    mutable __std_type_info_data _Data;
};

class bad_cast : public exception {
public:
    bad_cast() noexcept : exception("bad cast", 1) {}
};

class bad_typeid : public exception {
public:
    bad_typeid() noexcept : exception("bad typeid", 1) {}
};

}  // namespace std
