/*
 * Opens the input as a preferences file, stores the same bytes as a string, saves, and opens the
 * file again. The string must come back equal, and a set-aside file must exist exactly when the
 * first opening reported one.
 */
#include "base/Files.h"
#include "base/Immortal.h"
#include "engine/storage/Preferences.h"
#include "fuzz/Fuzzer.h"
#include "support/base/TemporaryFolder.h"

/// Whatever the file held, what is saved from it opens again whole.
static const Fuzzer kFuzzer("Preferences", [](ByteView input) {
    const std::filesystem::path file = Immortal<TemporaryFolder>().Path() / "preferences.json";
    // A file set aside for an earlier input would otherwise count as this one's in the last check.
    std::filesystem::remove_all(file.string() + std::string(Files::kSetAsideSuffix));
    Files::Write(file, input);
    Preferences::Open(file);
    const bool wasSetAside = Preferences::SetAside().has_value();
    Preferences::SetString("fuzzed", std::string(AsText(input)));
    Preferences::Save();
    Preferences::Open(file);
    if (Preferences::SetAside() || Preferences::GetString("fuzzed") != AsText(input))
        throw std::logic_error("What was saved does not read back");
    if (wasSetAside != Files::IsPresent(file.string() + std::string(Files::kSetAsideSuffix)))
        throw std::logic_error("A damaged file was not kept aside");
});
