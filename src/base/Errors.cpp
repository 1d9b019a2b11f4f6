/*
 * Gives types their source names and raises the error behind the header's index checks.
 */
#include "base/Errors.h"

#include <cxxabi.h>

#include <memory>

#include "base/Format.h"

std::string ReadableName(const std::type_info& type) {
    // The demangler allocates with `malloc`, hence `free`; it gives null for a name it cannot
    // read.
    const std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr),
                                                           &std::free);
    return name ? name.get() : type.name();
}

void ThrowIndexError(int64_t index, int64_t count) {
    throw IndexError(Format("Index {0} is out of range: there are {1} elements", index, count));
}
