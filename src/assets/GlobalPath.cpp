#include "assets/GlobalPath.h"

#include "assets/VersionMgr.h"
#include "assets/update/ResUpdateMgr.h"
#include "base/Files.h"
#include "base/Log.h"
#include "core/Utils.h"
#include "core/defines/ClientHooks.h"
#include "engine/platform/Application.h"

namespace ZebPack {
namespace {

constexpr std::string_view kExportFolder = "BundleExport";

// Without a separator, `npos` + 1 wraps to 0 and the whole path is the file name; for
// "maps/a.bundle" the result is 5.
size_t StartOfFileName(std::string_view path) { return path.find_last_of("/\\") + 1; }

bool IsBundleName(std::string_view path) {
    const std::string_view file = path.substr(StartOfFileName(path));
    // A name without a dot counts too, as the manifest has none: "StreamingAssets" and "a.bundle"
    // pass, "list.txt" does not. Dots in folder names play no part.
    return !Text::Contains(file, ".") || file.ends_with(GlobalPath::bundleExtName);
}

}  // namespace

std::string GlobalPath::GetPatchSavePath(std::string_view versionType, std::string_view name) {
    // Confined in two steps, so that `name` cannot leave the folder `versionType` either, not just
    // the data folder.
    return ConfinedPath(ConfinedPath(Application::DataPath(), versionType), name);
}

bool GlobalPath::GetBundlePathConsiderPatch(std::string_view abPath, std::string& newPath, uint64_t& offset) {
    // Stays 0 for a patched copy, which is read from its start; a hashed bundle in the packed
    // folder starts behind the 4 inserted bytes.
    offset = 0;
    if (ResUpdateMgr::Instance().TryGetValue(abPath, newPath)) return true;
    if (Hooks().findOptionalBundle(abPath, newPath, offset)) return !newPath.empty();
    const bool isHashed = UseObfuscation && IsBundleName(abPath);
    if (isHashed) offset = AbInsertBytes.size();
    newPath = Format("{0}/{1}", Application::ContentPath(), isHashed ? GetObfuscatonFileName(abPath) : abPath);
    return true;
}

void GlobalPath::GetBundlePathConsiderPatch(std::string_view abName, std::string& newPath, bool& exist,
                                            uint64_t& offset) {
    exist = GetBundlePathConsiderPatch(abName, newPath, offset);
}

std::string GlobalPath::GetObfuscatonFileName(std::string_view abPath) {
    if (!IsBundleName(abPath)) return std::string(abPath);
    const size_t file = StartOfFileName(abPath);
    // Only the file name is hashed and the folder is kept: "maps/a.bundle" becomes "maps/", the
    // digest and ".bundle".
    const std::string digest = Utils::HashToMD5Hex(std::string(abPath.substr(file)).append(AbFileNameInsertStrs));
    return Format("{0}{1}{2}", abPath.substr(0, file), digest, ObsuscationExtName);
}

void GlobalPath::ObfuscationFile(std::string_view abPath) {
    if (!IsBundleName(abPath)) return;
    const std::string plain = Text::Replace(abPath, "\\", "/");
    std::optional<Bytes> content = Utils::ReadFile(plain);
    if (!content) return;
    content->insert(content->begin(), AbInsertBytes.begin(), AbInsertBytes.end());
    // The plain file goes only after the hashed one is written, so a failed write loses nothing.
    if (Utils::WriteFile(GetObfuscatonFileName(plain), *content)) Utils::DeleteFile(plain);
}

std::string GlobalPath::GetBundleFullLoadPath(std::string_view, std::string_view path, bool& usingwww) {
    const bool isRemote = path.starts_with("http://") || path.starts_with("ftp://") || path.starts_with("https://");
    usingwww = isRemote || !(path.ends_with(bundleExtName) || path == abManifestName);
    const bool hasScheme = isRemote || path.starts_with("file://") || path.starts_with("jar:file://");
    return Format(usingwww && !hasScheme ? "file://{0}" : "{0}", path);
}

void GlobalPath::SetCurVersion(std::string_view version) {
    int32_t major = 0, minor = 0, patch = 0;
    VersionMgr::str2IntVersion(version, major, minor, patch);
    ms_version() = version;
    // For "2.7.31" this gives "2.7.00", so all patches of 2.7 share one export folder.
    ms_bigversion = Format("{0}.{1}.00", major, minor);
}

std::string GlobalPath::bundleExportPath() { return Format("{0}/../{1}", Application::ContentPath(), kExportFolder); }

std::string GlobalPath::GetBundleExportPath(std::string_view versionType, std::string_view path) {
    if (ms_bigversion.empty()) Log::Error("unknow cur version");
    // The platform is the last argument but comes second in the path, between the version and
    // `versionType`.
    return Format("{0}/{1}/{4}/{2}/StreamingAssets/{3}", bundleExportPath(), ms_bigversion, versionType, path,
                  GetEnvPlatformName());
}

std::string GlobalPath::GetPatchExportDir(std::string_view) {
    Log::Error("not support non editor mode!");
    return {};
}

}  // namespace ZebPack
