/*
 * Ties a uniquely named folder under the system's temporary path to the lifetime of one object.
 */
#pragma once

#include <cstdlib>
#include <filesystem>

#include "base/Errors.h"

/// A fresh folder that goes, with all in it, when this does.
class TemporaryFolder {
public:
    TemporaryFolder() {
        std::string pattern = std::filesystem::temp_directory_path() / "wayfarer-XXXXXX";
        if (!mkdtemp(pattern.data())) throw FileError("Cannot make a temporary folder");
        // mkdtemp writes the chosen name over the X's in place, so the path is taken only
        // afterwards.
        mPath = pattern;
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    ~TemporaryFolder() {
        // A destructor must not throw, so a failed removal is passed over.
        std::error_code ignored;
        std::filesystem::remove_all(mPath, ignored);
    }

    const std::filesystem::path& Path() const { return mPath; }

private:
    std::filesystem::path mPath;
};
