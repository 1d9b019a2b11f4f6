#pragma once

#include <initializer_list>
#include <string_view>

#include "base/Bytes.h"
#include "base/Errors.h"

/// Registers the fuzzer of <Name>Fuzzer.cpp under its name. `feed` may throw an `Error`: that is how bad input is
/// meant to end. Anything else that it throws is a finding. `flags` are libFuzzer's, for this fuzzer's runs.
struct Fuzzer {
    Fuzzer(std::string_view name, void (*feed)(ByteView input), std::initializer_list<const char*> flags = {});
};

/// Runs one step of a feed. An `Error` ends only that step: the next is still worth running.
template <class Step>
void Attempt(Step&& step) {
    try {
        step();
    } catch (const Error&) {
    }
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
