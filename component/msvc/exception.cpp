#include <cstdlib>
#include <cstring>
#include <exception>

// std::exception's members, as Microsoft's run-time defines them: a message the object
// owns was copied from the C run-time's heap and is freed with the object; a message
// it does not own (a literal) is shared by every copy.
namespace {

void copy_message(const std::__std_exception_data& from, std::__std_exception_data& to) noexcept {
    to._What = nullptr;
    to._DoFree = false;
    if (!from._DoFree || from._What == nullptr) {
        to._What = from._What;
        return;
    }
    const size_t size = std::strlen(from._What) + 1;
    char* copy = static_cast<char*>(std::malloc(size));
    if (copy == nullptr) return;
    std::memcpy(copy, from._What, size);
    to._What = copy;
    to._DoFree = true;
}

void free_message(std::__std_exception_data& data) noexcept {
    if (data._DoFree) std::free(const_cast<char*>(data._What));
    data._What = nullptr;
    data._DoFree = false;
}

}  // namespace

// Microsoft's layout: the table pointer, the message and the flag, padded to three
// pointers (12 bytes on x86, 24 on x86-64).
static_assert(sizeof(std::exception) == 3 * sizeof(void*), "std::exception in Microsoft's layout");

namespace std {

exception::exception(const char* message) noexcept : _Data() { copy_message({message, true}, _Data); }

exception::exception(const exception& other) noexcept : _Data() { copy_message(other._Data, _Data); }

exception& exception::operator=(const exception& other) noexcept {
    if (this != &other) {
        free_message(_Data);
        copy_message(other._Data, _Data);
    }
    return *this;
}

exception::~exception() noexcept { free_message(_Data); }

const char* exception::what() const { return _Data._What != nullptr ? _Data._What : "Unknown exception"; }

}  // namespace std
