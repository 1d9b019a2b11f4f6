#pragma once

#include "assets/library/Singletons.h"
#include "assets/update/ResInfo.h"
#include "base/Dictionary.h"
#include "base/Queue.h"

namespace ZebPack {

/// Fetches a fresh copy of a downloaded bundle whose file does not open.
class AssetBundleRepairTool final : public Singleton<AssetBundleRepairTool> {
public:
    static constexpr int32_t MaxRetryDownloadCount = 3;

    /// False when the server has no copy of the bundle. Otherwise the first requester is told the repaired file's
    /// path later, or empty text when the repair failed.
    bool RepairAssetBundle(std::string_view abName, Callback<std::string> repairCallBack);

private:
    Routine RepairAll();

    Queue<Ref<ResInfo>> mRepairQueue;
    Dictionary<std::string, Callback<std::string>> mRepairDic;
    Ref<RunningRoutine> mRepairRoutine;
};

}  // namespace ZebPack
