#pragma once

#include "assets/SoleComponent.h"
#include "assets/update/ResInfo.h"
#include "base/Dictionary.h"
#include "base/Queue.h"

class BundleRecompression;

namespace ZebPack {

/// Converts downloaded bundles into the form that opens fast, and remembers across starts which ones it has converted.
/// No bundle is unloaded while a conversion runs. It is inert unless the resource server asks for recompression.
class NOT_REFLECTED AssetBundleRecompressMgr final : public SoleComponent<AssetBundleRecompressMgr> {
public:
    /// Added to the start-up object when it is first asked for.
    static AssetBundleRecompressMgr& Instance();

    static constexpr int32_t MaxCompressSameTime = 2;
    static constexpr float SaveIntervalTime = 10;
    static constexpr int32_t MaxTempCachedCount = 200;
    static constexpr float RecompressPauseIntervalTime = 1;
    static constexpr std::string_view Md5CachedFileName = "cache.data";
    /// What was converted since the other file was written.
    static constexpr std::string_view NewMd5CachedFileName = "cache.temp.data";

    static inline int32_t TotalRecompressNum = 0;
    static inline int32_t AlreadyRecompressNum = 0;

    /// Does nothing for a bundle that is queued or being converted.
    void RecompressAsync(const Ref<ResInfo>& resInfo);
    bool IsRecompressed(const ResInfo& resInfo);
    /// Queued or running.
    int32_t CurRecompressCount() const { return mAllRecompressTable.Count(); }
    /// Replaces the one listener. After a failure the download is still there, and can be opened as it is.
    void SetCompleteFunc(Callback<Ref<ResInfo>, bool> completeFunc);

private:
    struct Conversion {
        Ref<ResInfo> resInfo;
        Ref<BundleRecompression> operation;
    };
    using Digests = Dictionary<std::string, std::string>;

    void OnCreate() override;
    void OnFrame() override;
    void OnPause(bool paused) override;
    void OnDispose() override;

    void WakeIfNeeded();
    void OnWillUnload();
    void OnUnloaded();
    void CollectFinished();
    void PauseForUnloading();
    void StartConversion(const Ref<ResInfo>& resInfo);
    void Complete(const Conversion& conversion);

    void ReadCaches();
    void Remember(const ResInfo& resInfo);
    void SaveCache();

    Callback<Ref<ResInfo>, bool> mRecompressCompleteFunc;
    Queue<Ref<ResInfo>> mWaitRecompressQueue;
    List<Conversion> mRecompressOperas;
    HashSet<std::string> mAllRecompressTable;  // download paths
    Digests mCachedMd5Dic;
    Digests mCachedMd5TempDic;
    float mNextSaveCachedDataTime = 0;  // 0 when no save is due
    float mPauseTime = 0;
    bool mPauseRecompress = false;
};

}  // namespace ZebPack
