#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/Immortal.h"

namespace ZebPack {

/// Where resource files lie: in the packed folder, or as newer copies in the data folder.
class GlobalPath {
public:
    /// The packed folder holds its bundles under hashed names, each behind `AbInsertBytes`.
    static inline bool UseObfuscation = false;
    static constexpr std::array<uint8_t, 4> AbInsertBytes{0x57, 0x0A, 0xF1, 0x2E};
    static constexpr std::string_view AbFileNameInsertStrs = "wf#1";
    static constexpr std::string_view bundleExtName = ".bundle";
    static constexpr std::string_view ObsuscationExtName = bundleExtName;
    static constexpr std::string_view abManifestName = "StreamingAssets";

    /// `name` in the folder `versionType` of the data folder. Throws `FileError` for a name that would leave it.
    static std::string GetPatchSavePath(std::string_view versionType, std::string_view name);

    /// The newest copy: the patched one, else that of a sub-package or asset pack, else the packed one. False only for
    /// a bundle that has yet to be fetched; whether the file exists is not checked.
    static bool GetBundlePathConsiderPatch(std::string_view abPath, std::string& newPath, uint64_t& offset);
    static void GetBundlePathConsiderPatch(std::string_view abName, std::string& newPath, bool& exist,
                                           uint64_t& offset);

    /// A name whose extension is not that of bundles stays as it is.
    static std::string GetObfuscatonFileName(std::string_view abPath);
    /// For a build: replaces a bundle file by its hashed form.
    static void ObfuscationFile(std::string_view abPath);

    /// The address to ask for; `usingwww` is false for a bundle, which is opened as a plain file.
    static std::string GetBundleFullLoadPath(std::string_view versionType, std::string_view path, bool& usingwww);
    /// The platform's folder on the resource server.
    static std::string GetEnvPlatformName() { return "android"; }

    static const std::string& ms_curVersion() { return ms_version(); }
    static void SetCurVersion(std::string_view version);
    /// The current version with 00 for its last number.
    [[clang::no_destroy]] static inline std::string ms_bigversion;

    /// Where a build puts what it packs.
    static std::string bundleExportPath();
    static std::string GetBundleExportPath(std::string_view versionType, std::string_view path);
    static std::string GetPatchExportDir(std::string_view versionType);

private:
    static std::string& ms_version() {
        struct Tag;
        return Immortal<std::string, Tag>();
    }
};

}  // namespace ZebPack
