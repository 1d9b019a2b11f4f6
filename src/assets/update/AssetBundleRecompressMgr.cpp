/*
 * Converts downloaded bundles in the background, no more than two at once, and tells one listener
 * how each ended. Work waits in a queue; OnFrame collects what has finished, then either serves a
 * requested unload or starts one more conversion. Converting and unloading take turns through
 * AssetBundleManager::CanUnloadAssetBundle, which is lowered while work is pending. Digests of
 * converted bundles are kept in a full file and a smaller one of recent additions, merged when the
 * component wakes.
 */
#include "assets/update/AssetBundleRecompressMgr.h"

#include "assets/AssetBundleManager.h"
#include "assets/GlobalPath.h"
#include "assets/update/ResUpdateMgr.h"
#include "base/Files.h"
#include "base/Log.h"
#include "core/Messenger.h"
#include "core/MessengerKeyDefine.h"
#include "core/Utils.h"
#include "core/defines/ClientHooks.h"
#include "engine/bundle/Bundle.h"
#include "engine/scene/Time.h"

namespace ZebPack {
namespace {

std::string CachePath(std::string_view name) {
    return GlobalPath::GetPatchSavePath(ResUpdateMgr::ResDownloadPath, name);
}

/// False when there is no such file.
bool ReadDigests(std::string_view fileName, Dictionary<std::string, std::string>& digests) {
    const std::optional<Bytes> content = Files::TryRead(CachePath(fileName));
    if (!content) return false;
    for (const std::string& line : Text::SplitAny(AsText(*content), "\r\n")) {
        const size_t tab = line.find('\t');
        // Both sides of the tab must hold text, so a line cut off before its digest is dropped.
        // One cut within the digest gets in, but later fails to equal the listed digest, so that
        // bundle counts as unconverted.
        if (tab != line.npos && tab > 0 && tab + 1 < line.size())
            digests.Set(line.substr(0, tab), line.substr(tab + 1));
    }
    return true;
}

bool WriteDigests(std::string_view fileName, const Dictionary<std::string, std::string>& digests) {
    std::string text;
    for (const auto& [name, md5] : digests) text.append(name).append("\t").append(md5).append("\n");
    return Utils::WriteFile(CachePath(fileName), AsBytes(text));
}

/// The compact form opens too, only more slowly. Throws `FileError`.
void CopyUnconverted(const std::string& from, const std::string& to) {
    const Bytes content = Files::Read(from);
    Files::Write(to, content);
    if (std::filesystem::file_size(to) != content.size()) throw FileError("dest file is imperfect.");
}

}  // namespace

AssetBundleRecompressMgr& AssetBundleRecompressMgr::Instance() {
    return Exists() ? SoleComponent::Instance() : *Hooks().startUp()->Owner()->AddComponent<AssetBundleRecompressMgr>();
}

void AssetBundleRecompressMgr::OnCreate() {
    SoleComponent::OnCreate();
    // Must come before WakeIfNeeded, which takes an enabled component as already set up and would
    // skip reading the caches and taking the unload events.
    SetEnabled(false);
    WakeIfNeeded();
}

void AssetBundleRecompressMgr::WakeIfNeeded() {
    if (Enabled() || !ResUpdateMgr::Instance().NeedRecompressAssetBundle()) return;
    SetEnabled(true);
    ReadCaches();
    AssetBundleManager::AssetBundleWillUnloadEvent = {this, &AssetBundleRecompressMgr::OnWillUnload};
    AssetBundleManager::AssetBundleUnloadEvent = {this, &AssetBundleRecompressMgr::OnUnloaded};
}

void AssetBundleRecompressMgr::OnPause(bool paused) {
    if (paused) SaveCache();
}

void AssetBundleRecompressMgr::OnDispose() {
    SaveCache();
    AssetBundleManager::AssetBundleWillUnloadEvent = nullptr;
    AssetBundleManager::AssetBundleUnloadEvent = nullptr;
    AssetBundleManager::CanUnloadAssetBundle = true;
}

void AssetBundleRecompressMgr::SetCompleteFunc(Callback<Ref<ResInfo>, bool> completeFunc) {
    WakeIfNeeded();
    if (mRecompressCompleteFunc) SaveCache();
    mRecompressCompleteFunc = std::move(completeFunc);
}

void AssetBundleRecompressMgr::RecompressAsync(const Ref<ResInfo>& resInfo) {
    WakeIfNeeded();
    if (!mAllRecompressTable.Add(resInfo->ResDownloadPath())) return;
    ++TotalRecompressNum;
    mWaitRecompressQueue.Enqueue(resInfo);
}

bool AssetBundleRecompressMgr::IsRecompressed(const ResInfo& resInfo) {
    WakeIfNeeded();
    if (resInfo.Md5.empty() || mCachedMd5Dic.GetOr(resInfo.AbName) != resInfo.Md5) return false;
    std::error_code error;
    const uintmax_t length = std::filesystem::file_size(resInfo.ResPath(), error);
    // A converted file may be longer than the listed size but not shorter: with Size 1000, a file
    // of 1000 or 4000 bytes passes and one of 999 does not.
    return !error && std::cmp_greater_equal(length, resInfo.Size);
}

void AssetBundleRecompressMgr::OnWillUnload() {
    mPauseRecompress = true;
    mPauseTime = 0;
}

void AssetBundleRecompressMgr::OnUnloaded() { mPauseTime = Time::Now() + RecompressPauseIntervalTime; }

void AssetBundleRecompressMgr::OnFrame() {
    if (mNextSaveCachedDataTime > 0 && mNextSaveCachedDataTime <= Time::Real()) SaveCache();
    if (!mRecompressOperas.IsEmpty()) CollectFinished();
    if (mPauseRecompress) {
        if (mRecompressOperas.IsEmpty()) PauseForUnloading();
    } else if (mRecompressOperas.Count() < MaxCompressSameTime && !mWaitRecompressQueue.IsEmpty()) {
        // Lowered before the time check, so unloading stays barred during the second of rest that
        // follows an unload.
        AssetBundleManager::CanUnloadAssetBundle = false;
        if (mPauseTime <= Time::Now()) StartConversion(mWaitRecompressQueue.Dequeue());
    }
}

void AssetBundleRecompressMgr::CollectFinished() {
    for (int32_t slot = 0; slot < mRecompressOperas.Count();) {
        if (mRecompressOperas[slot].operation->IsDone())
            Complete(mRecompressOperas.TakeAt(slot));
        else
            ++slot;
    }
    if (CurRecompressCount() == 0) AssetBundleManager::CanUnloadAssetBundle = true;
}

void AssetBundleRecompressMgr::PauseForUnloading() {
    // Reached only when no conversion is running. Unloading is permitted just for this broadcast
    // and barred again if bundles still wait.
    AssetBundleManager::CanUnloadAssetBundle = true;
    Messenger<>::Broadcast(MessengerKeyDefine::Key_UnloadAssetBundle);
    AssetBundleManager::CanUnloadAssetBundle = mWaitRecompressQueue.IsEmpty();
    mPauseRecompress = false;
}

void AssetBundleRecompressMgr::StartConversion(const Ref<ResInfo>& resInfo) {
    mRecompressOperas.Add({resInfo, Bundle::RecompressAsync(resInfo->ResDownloadPath(), resInfo->ResPath())});
}

void AssetBundleRecompressMgr::Complete(const Conversion& conversion) {
    const std::string& input = conversion.operation->InputPath();
    ++AlreadyRecompressNum;
    // Must precede the listener: ResUpdateMgr::FinishIfIdle, reached from it, wants a count of
    // zero, and the last conversion would otherwise still count itself.
    mAllRecompressTable.Remove(input);
    bool succeeded = true;
    try {
        if (!conversion.operation->Succeeded()) CopyUnconverted(input, conversion.operation->OutputPath());
        Remember(*conversion.resInfo);
        // Last, so that a failed copy leaves the download for the listener to fall back on.
        Files::Remove(input);
    } catch (const std::runtime_error& error) {
        Log::Error("file {0} recompress failed.{1}", input, error.what());
        succeeded = false;
    }
    Guarded(input, [&] { mRecompressCompleteFunc(conversion.resInfo, succeeded); });
}

void AssetBundleRecompressMgr::ReadCaches() {
    ReadDigests(Md5CachedFileName, mCachedMd5Dic);
    // Recent additions overlay the full file. The small file goes only after the merged one is
    // written, so a failed write loses nothing.
    if (ReadDigests(NewMd5CachedFileName, mCachedMd5Dic) && WriteDigests(Md5CachedFileName, mCachedMd5Dic))
        Files::Remove(CachePath(NewMd5CachedFileName));
}

void AssetBundleRecompressMgr::Remember(const ResInfo& resInfo) {
    mCachedMd5Dic.Set(resInfo.AbName, resInfo.Md5);
    mCachedMd5TempDic.Set(resInfo.AbName, resInfo.Md5);
    // A batch of 200 is saved at once. Otherwise the delay runs from the first unsaved digest, and
    // later ones do not extend it: with additions at 100 and 107 seconds, the save comes due at
    // 110.
    if (mCachedMd5TempDic.Count() >= MaxTempCachedCount)
        SaveCache();
    else if (mNextSaveCachedDataTime == 0)
        mNextSaveCachedDataTime = Time::Real() + SaveIntervalTime;
}

void AssetBundleRecompressMgr::SaveCache() {
    mNextSaveCachedDataTime = 0;
    if (mCachedMd5TempDic.IsEmpty()) return;
    WriteDigests(NewMd5CachedFileName, mCachedMd5TempDic);
    // The small file has just been written with the whole batch. If this full write fails, the
    // batch also stays in memory, and the next save tries again.
    if (mCachedMd5TempDic.Count() >= MaxTempCachedCount && WriteDigests(Md5CachedFileName, mCachedMd5Dic))
        mCachedMd5TempDic.Clear();
}

}  // namespace ZebPack
