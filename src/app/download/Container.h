#pragma once

#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

struct Unpacked {
    /// The members that were written.
    std::vector<std::string> names;
    /// Why it ended early; empty when it did not.
    std::string error;
};

/// Writes the bundles of a container beneath `folder`, but for those that are there already. Each is whole or absent.
/// An entry is a 16-bit length and a name, then a 32-bit length and the data, little-endian. Safe on any thread.
Unpacked UnpackContainer(std::istream& container, const std::filesystem::path& folder);

/// The same for a file, which is then deleted.
Unpacked UnPack(const std::filesystem::path& container, const std::filesystem::path& folder);
