/*
 * Unpacks the input as a container and fails if anything appears beside the target folder.
 */
#include <sstream>

#include "app/download/Container.h"
#include "fuzz/Fuzzer.h"
#include "support/base/TemporaryFolder.h"

static const Fuzzer kFuzzer("Container", [](ByteView input) {
    const TemporaryFolder root;
    std::istringstream container{std::string(AsText(input))};
    // The target lies one level down, so a member that climbs out shows in the root's listing.
    UnpackContainer(container, root.Path() / "inside");
    for (const std::filesystem::path& entry : std::filesystem::directory_iterator(root.Path()))
        if (entry.filename() != "inside") throw std::logic_error("A member left its folder");
});
