/*
 * Downloads a damaged bundle again, in up to three attempts, and stores it at the path it is
 * opened from. RepairAssetBundle files the callback under the bundle's name and queues the record;
 * a single routine takes the queue in order, checks each answer's digest, and then reports the
 * path or an empty text.
 */
#include "assets/update/AssetBundleRepairTool.h"

#include "assets/update/ResUpdateMgr.h"
#include "base/Log.h"
#include "core/Utils.h"
#include "core/defines/ClientHooks.h"
#include "engine/scene/Time.h"
#include "engine/web/WebRequest.h"

namespace ZebPack {
namespace {

Ref<ResInfo> FindRecord(std::string_view abName) {
    if (Ref<ResInfo> patched = ResUpdateMgr::Instance().GetResInfo(abName)) return patched;
    return Hooks().optionalBundleRecord(abName);
}

/// Empty when the file is in place again.
std::string StoreRepair(const ResInfo& resInfo, const WebRequest& request) {
    if (!request.Succeeded()) return request.Error();
    // Checked before the write, so a wrong answer does not replace the file that is there.
    if (Utils::HashToMD5Hex(request.Content()) != resInfo.Md5) return Format("Wrong digest from {0}", request.Url());
    return Utils::WriteFile(resInfo.ResPath(), request.Content()) ? "" : "Cannot write " + resInfo.ResPath();
}

}  // namespace

bool AssetBundleRepairTool::RepairAssetBundle(std::string_view abName, Callback<std::string> repairCallBack) {
    const Ref<ResInfo> resInfo = FindRecord(abName);
    if (!resInfo) return false;
    // A name already pending is not queued twice, and the later callback is dropped although the
    // result is still true.
    if (mRepairDic.TryAdd(abName, std::move(repairCallBack))) mRepairQueue.Enqueue(resInfo);
    if (!mRepairRoutine) mRepairRoutine = Hooks().startUp()->StartRoutine(RepairAll());
    return true;
}

Routine AssetBundleRepairTool::RepairAll() {
    while (!mRepairQueue.IsEmpty()) {
        const Ref<ResInfo> resInfo = mRepairQueue.Dequeue();
        Log::Error("start repair {0}", resInfo->AbName);
        bool isRepaired = false;
        for (int32_t attempt = 0; attempt < MaxRetryDownloadCount && !isRepaired; ++attempt) {
            // The changing query keeps a cache from answering a retry with the same bad copy.
            const Ref<WebRequest> request =
                WebRequest::Get(Format("{0}?rand={1}", resInfo->Url(), Time::Now()))->Send();
            co_await request->End();
            const std::string error = StoreRepair(*resInfo, *request);
            isRepaired = error.empty();
            if (!isRepaired) Log::Error(error);
        }
        if (!isRepaired) Log::Error("repair assetBundle:{0} failed.", resInfo->AbName);
        const Callback<std::string> callback = mRepairDic[resInfo->AbName];
        // Removed before the call, so that the callback can ask for the same bundle again and be
        // queued.
        mRepairDic.Remove(resInfo->AbName);
        Guarded(resInfo->AbName, [&] { callback(isRepaired ? resInfo->ResPath() : ""); });
    }
}

}  // namespace ZebPack
