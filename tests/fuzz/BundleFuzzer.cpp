#include "base/Text.h"
#include "engine/bundle/Bundle.h"
#include "engine/bundle/BundleFile.h"
#include "engine/scene/FrameLoop.h"
#include "fuzz/Fuzzer.h"

namespace {

constexpr char kFileSeparator = '\f';

/// Input that starts like a bundle is one, with its checksum put right so that the reader goes on past it. Any other
/// is the files of a sound bundle, each a line with its path and then its bytes.
std::string ToBundle(std::string_view input) {
    if (input.starts_with("WFB")) {
        std::string bytes(input);
        BundleFile::Seal(bytes);
        return bytes;
    }
    std::vector<BundleItem> items;
    for (const std::string& file : Text::Split(input, kFileSeparator)) {
        const size_t lineEnd = file.find('\n');
        items.push_back({file.substr(0, lineEnd), file.substr(lineEnd + 1)});
    }
    return BundleFile::Encode("fuzzed", items, BundleEncoding::Fast);
}

void Feed(ByteView input) {
    const Ref<Bundle> bundle = Bundle::FromBytes(ToBundle(AsText(input)));
    bundle->LoadAll();
    bundle->Unload(true);
    FrameLoop::Quit();
}

const Fuzzer kFuzzer("Bundle", Feed);

}  // namespace
