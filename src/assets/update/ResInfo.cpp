#include "assets/update/ResInfo.h"

#include <utility>

#include "assets/GlobalPath.h"
#include "assets/update/AssetBundleRecompressMgr.h"
#include "assets/update/ResUpdateMgr.h"
#include "base/Files.h"
#include "base/Log.h"
#include "base/Numbers.h"
#include "core/Utils.h"

namespace ZebPack {

Ref<ResInfo> ResInfo::Parse(std::string_view line) {
    const List<std::string> cells = Text::Split(line, '\t');
    if (cells.Count() < 4 || !AcceptsName(cells[0])) return nullptr;
    const Ref<ResInfo> row = New<ResInfo>();
    row->AbName = cells[0];
    row->Md5 = cells[1];
    row->Size = TryParse<int32_t>(cells[2]).value_or(0);
    row->Version = TryParse<int32_t>(cells[3]).value_or(0);
    return row;
}

bool ResInfo::AcceptsName(std::string_view abName) {
    if (IsConfined(abName)) return true;
    Log::Error("The bundle name \"{0}\" is refused", abName);
    return false;
}

std::string_view ResInfo::ResDownloadDirectory() {
    return ResUpdateMgr::Instance().NeedRecompressAssetBundle() ? ResUpdateMgr::ResDownloadPath
                                                                : ResUpdateMgr::ResSavePath;
}

std::string ResInfo::ToString() const { return Format("{0}\t{1}\t{2}\t{3}", AbName, Md5, Size, Version); }

std::string ResInfo::Url() const { return ResUpdateMgr::Instance().GetDownloadUrl(*this); }

std::string ResInfo::ResPath() const {
    return mUsesDownloadPath ? ResDownloadPath() : GlobalPath::GetPatchSavePath(ResUpdateMgr::ResSavePath, AbName);
}

std::string ResInfo::ResDownloadPath() const { return GlobalPath::GetPatchSavePath(ResDownloadDirectory(), AbName); }

bool ResInfo::IsDownLoaded() const {
    const std::string path = ResDownloadPath();
    if (Md5.empty() || !Files::Exists(path)) return false;
    // A file of another length than the list gives is not the bundle, and is not read: a large stray one would
    // otherwise be digested whole during the update check. A row without a length leaves it to the digest.
    std::error_code error;
    const uintmax_t fileLength = std::filesystem::file_size(path, error);
    if (Size > 0 && !error && std::cmp_not_equal(fileLength, Size)) return false;
    int64_t length = 0;
    return Utils::FileHashToMD5Hex(path, length) == Md5;
}

bool ResInfo::IsRecompressed() const { return AssetBundleRecompressMgr::Instance().IsRecompressed(*this); }

}  // namespace ZebPack
