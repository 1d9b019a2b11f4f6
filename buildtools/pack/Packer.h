#pragma once

#include <filesystem>
#include <string>
#include <vector>

struct PackOptions {
    /// Laid over one another, later ones on top. The topmost "pack.json" holds the settings.
    std::vector<std::filesystem::path> sources;
    /// What the client is given as its content.
    std::filesystem::path output;
    /// What a resource server serves.
    std::filesystem::path serverOutput;
    /// Where one run leaves what lets the next do less.
    std::filesystem::path cache;
    /// Cooked files are made again when one of these changes.
    std::vector<std::filesystem::path> cookingSources = {};
};

/// Packs what has changed since the last run with these folders, and gives the names of the bundles that it wrote.
/// The same sources always give the same files. Throws, naming the file, when the content is at fault.
std::vector<std::string> Pack(const PackOptions& options);
