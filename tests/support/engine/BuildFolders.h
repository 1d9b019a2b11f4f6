#pragma once

#include <filesystem>

namespace BuildFolders {

/// The packed sample. Tests run side by side, so one that would change it works on a copy.
std::filesystem::path Content();
/// What the resource server serves for the sample.
std::filesystem::path ServerContent();
std::filesystem::path Pictures();
/// The sample as it is written, before packing.
std::filesystem::path SampleSources();

}  // namespace BuildFolders
