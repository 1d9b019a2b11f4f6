#pragma once

#include <string_view>

#include "base/Bytes.h"

/// Registers the fuzzer of <Name>Fuzzer.cpp under its name. `feed` may throw an `Error`: that is how bad input is
/// meant to end. Anything else that it throws is a finding.
struct Fuzzer {
    Fuzzer(std::string_view name, void (*feed)(ByteView input));
};

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
