#pragma once

// The standard exception family as Microsoft's C++ run-time lays it out, so that a
// host built with that run-time reads the component's failures, and the component the
// host's, through the same object layout and table: the table pointer, then the
// message and whether the object owns it; the table holds the deleting destructor,
// then what().
namespace std {

struct __std_exception_data {
    const char* _What;
    bool _DoFree;
};

class exception {
public:
    exception() noexcept : _Data() {}
    // Keeps a copy of message, from the C run-time's heap; none when it cannot.
    explicit exception(const char* message) noexcept;
    // Keeps message, which must outlive the object (a literal).
    exception(const char* message, int) noexcept : _Data() { _Data._What = message; }
    exception(const exception& other) noexcept;
    exception& operator=(const exception& other) noexcept;
    virtual ~exception() noexcept;
    virtual const char* what() const;

private:
    __std_exception_data _Data;
};

class bad_exception : public exception {
public:
    bad_exception() noexcept : exception("bad exception", 1) {}
};

class bad_alloc : public exception {
public:
    bad_alloc() noexcept : exception("bad allocation", 1) {}

private:
    friend class bad_array_new_length;
    explicit bad_alloc(const char* message) noexcept : exception(message, 1) {}
};

class bad_array_new_length : public bad_alloc {
public:
    bad_array_new_length() noexcept : bad_alloc("bad array new length") {}
};

}  // namespace std
