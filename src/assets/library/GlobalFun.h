#pragma once

#include <string>
#include <string_view>

#include "core/FolderCopy.h"
#include "engine/scene/Routine.h"

class WebRequest;

namespace ZebPack::GlobalFun {

/// What a request from outside may do.
struct LoadLimits {
    /// Seconds that the whole request may take; 0 leaves only the limit on silence.
    float seconds = 0;
    /// Each address, also that of a redirect, must be HTTPS or on loopback.
    bool requiresSecureAddresses = false;
};

/// Reads a local file, or a remote one past any cache. `complete` gets the finished request, failed or not.
Routine LoadFile(std::string versionType, std::string path, Callback<Ref<WebRequest>> complete, LoadLimits limits = {});

/// Copies the folder into the other, under its own name. An error of the file system is thrown.
inline void Copy(std::string_view sourceFolderName, std::string_view destFolderName,
                 const Utils::CopyCallback& copyCallback = {}) {
    CopyFolderInto(sourceFolderName, destFolderName, copyCallback);
}

inline void CopyDirectory(std::string_view srcdir, std::string_view desdir,
                          const Utils::CopyCallback& copyCallback = {}) {
    Copy(srcdir, desdir, copyCallback);
}

}  // namespace ZebPack::GlobalFun
