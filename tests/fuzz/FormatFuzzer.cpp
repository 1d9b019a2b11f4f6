/*
 * Uses the input as the pattern for extreme numbers and non-ASCII text.
 */
#include "base/Format.h"
#include "fuzz/Fuzzer.h"

static const Fuzzer kFuzzer("Format", [](ByteView input) { Format(AsText(input), INT64_MIN, 0.995f, "旅人", 1e300); });
