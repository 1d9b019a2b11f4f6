#include "base/Files.h"
#include "fuzz/Fuzzer.h"

/// Feeds the chosen fuzzer nothing, from no address as an empty file reads, and then each file of the given folder.
int main(int argumentCount, char** arguments) {
    LLVMFuzzerTestOneInput(nullptr, 0);
    if (argumentCount < 2 || !std::filesystem::exists(arguments[1])) return 0;
    for (const auto& entry : std::filesystem::directory_iterator(arguments[1])) {
        const Bytes input = Files::Read(entry.path());
        LLVMFuzzerTestOneInput(input.data(), input.size());
    }
}
