#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <typeinfo>

/// The base of every error that ends one operation and leaves the process running.
class Error : public std::runtime_error {
public:
    using runtime_error::runtime_error;
};

/// An empty or destroyed reference was followed.
class NullError : public Error {
    using Error::Error;
};

/// A position outside a list or a text.
class IndexError : public Error {
    using Error::Error;
};

/// A missing or duplicate dictionary key.
class KeyError : public Error {
    using Error::Error;
};

/// A malformed format, number or document.
class FormatError : public Error {
    using Error::Error;
};

/// A value that is not of the type asked for, or does not fit it.
class CastError : public Error {
    using Error::Error;
};

/// A caller broke an operation's contract.
class ArgumentError : public Error {
    using Error::Error;
};

/// An operation that the object's present state does not allow.
class StateError : public Error {
    using Error::Error;
};

/// A file could not be read or written, or its path is not allowed.
class FileError : public Error {
    using Error::Error;
};

/// The name of a type as it is written in the source.
std::string ReadableName(const std::type_info& type);

[[noreturn]] void ThrowIndexError(int64_t index, int64_t count);

inline void CheckIndex(int64_t index, int64_t count) {
    if (index < 0 || index >= count) [[unlikely]]
        ThrowIndexError(index, count);
}

/// Checked access to an array, a span or a repeated message field.
template <class Range>
decltype(auto) At(Range&& range, int64_t index) {
    CheckIndex(index, static_cast<int64_t>(std::size(range)));
    return *(std::begin(range) + index);
}
