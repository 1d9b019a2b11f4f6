#include <cstdlib>

#include "base/Dictionary.h"
#include "base/Immortal.h"
#include "base/Log.h"
#include "fuzz/Fuzzer.h"

namespace {

using Feed = void (*)(ByteView);

Dictionary<std::string, Feed>& Fuzzers() { return Immortal<Dictionary<std::string, Feed>>(); }

Feed ChosenFuzzer() {
    Log::SetEnabled(false);
    const char* name = std::getenv("WAYFARER_FUZZER");
    return Fuzzers()[name ? name : "(set WAYFARER_FUZZER)"];
}

}  // namespace

Fuzzer::Fuzzer(std::string_view name, Feed feed) { Fuzzers().Add(name, feed); }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const Feed feed = ChosenFuzzer();
    try {
        feed({data, size});
    } catch (const Error&) {
        // Refused in good order.
    }
    return 0;
}
