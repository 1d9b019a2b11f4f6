/*
 * Hands out copies of templates and keeps the released ones for later requests. A request queues a
 * holder under the number of its bundle and asset name; once the template is there, the late step
 * makes a copy where the holder has none and runs the callback, until its budget is spent. A
 * release moves the holder and its copy to the idle queue. The sweep in the fixed step destroys
 * idle copies and drops templates that have no references left, after a delay or, when many have
 * piled up, without it.
 */
#include "assets/InstancePool.h"

#include "assets/AssetBundleManager.h"
#include "assets/AssetLoadTool.h"
#include "base/Log.h"
#include "engine/scene/Instantiate.h"

void InstanceHolder::Release(bool deactive) {
    // At the end of the program, holders may outlast the pool.
    if (InstancePool::Exists()) InstancePool::Instance().Release(this, deactive);
}

void InstanceHolder::Init(int32_t key, std::string_view abName, std::string_view resName, InstanceCallback callback) {
    InteralId = key;
    AssetBundleName = abName;
    AssetName = resName;
    mLoadCallBack = std::move(callback);
    IsIdle = false;
}

void InstanceHolder::ClearAllData() {
    Init(0, "", "", nullptr);
    IsIdle = true;
    DestroyLater(std::exchange(RequestObj, nullptr));
}

Ref<InstanceHolder> InstancePool::Request(std::string_view abName, std::string_view resName, InstanceCallback callback,
                                          eAssetLoadQueue loadQueue) {
    const int32_t key = mKeys.KeyOf(abName, resName);
    Queue<Ref<InstanceHolder>>& idle = mIdlePool.GetOrAdd(key);
    // An idle holder can bring its old copy along, which `Serve` then hands out without making a
    // new one.
    const Ref<InstanceHolder> holder = idle.IsEmpty() ? CSPool<InstanceHolder>::GetInstance().Spawn() : idle.Dequeue();
    holder->Init(key, abName, resName, std::move(callback));
    mObjWaitLoaderDic.GetOrAdd(key).Enqueue(holder);

    InstanceRef& use = mObjRefDic.GetOrAdd(key);
    ++use.RefCount;
    use.LastOperateTime = Time::Now();
    // A template in use again no longer counts towards the limit, so the sweep may go back to its
    // normal pace.
    if (mWaitReleasePool.Remove(key)) IdledPoolCheck();

    // Without a source the template is requested. With a loaded one the key is marked here, as
    // `OnAssetLoaded` will not come again; while it still loads, that call will do the marking.
    Ref<AssetHolder>& source = mAssetCachedDic.GetOrAdd(key);
    if (!source)
        source = AssetLoadTool::Instance().LoadAsset(abName, resName, {this, &InstancePool::OnAssetLoaded}, loadQueue);
    else if (source->Asset)
        mCallBackTable.Add(key);
    return holder;
}

void InstancePool::OnAssetLoaded(const Ref<AssetHolder>& source) {
    const int32_t key = mKeys.KeyOf(source->AssetBundleName, source->AssetName);
    // When all holders were released before the template came, nobody waits for it. A later
    // request finds it loaded and marks the key itself.
    if (!mWaitReleasePool.Contains(key)) mCallBackTable.Add(key);
}

void InstancePool::OnLateFrame() {
    if (mCallBackTable.IsEmpty()) return;
    mTimeMonitor.Restart();
    for (const int32_t key : mCallBackTable.Items()) {
        // A key with holders left keeps its mark and goes on in the next late step.
        if (!ServeWaiting(key)) continue;
        mCallBackTable.Remove(key);
        if (IsBudgetSpent()) return;
    }
}

bool InstancePool::ServeWaiting(int32_t key) {
    Queue<Ref<InstanceHolder>>& waiting = mObjWaitLoaderDic[key];
    // What the callbacks request of the same template waits for the next frame.
    for (int32_t due = waiting.Count(); due > 0 && !waiting.IsEmpty(); --due) {
        Guarded("InstancePool", [&] { Serve(waiting.Dequeue()); });
        // Checked after serving, so at least one holder gets its turn however small the budget is.
        if (IsBudgetSpent()) break;
    }
    return waiting.IsEmpty();
}

void InstancePool::Serve(const Ref<InstanceHolder>& holder) {
    if (!holder->RequestObj) {
        const Ref<SceneObject> original = mAssetCachedDic[holder->InteralId]->Asset.As<SceneObject>();
        if (!original) return;
        holder->RequestObj = Instantiate(original, Owner());
    }
    std::exchange(holder->mLoadCallBack, nullptr)(holder);
}

void InstancePool::Release(Ref<InstanceHolder> holder, bool deactive) {
    // A second release would put the holder in the idle queue twice, and two users could then get
    // the same copy.
    if (holder->IsIdle)
        return Log::Error("InstanceHolder(abName:{0} resName:{1}) is idle, why release again.", holder->AssetBundleName,
                          holder->AssetName);
    const int32_t key = holder->InteralId;
    Queue<Ref<InstanceHolder>>& waiting = mObjWaitLoaderDic.GetOrAdd(key);
    // A holder released before its turn must leave the queue, or it would be waiting and idle at
    // once. The mark goes when nobody else waits.
    if (waiting.Remove(holder) && waiting.IsEmpty()) mCallBackTable.Remove(key);

    holder->IsIdle = true;
    holder->mLoadCallBack = nullptr;
    if (const Ref<SceneObject> instance = holder->RequestObj) {
        if (deactive) instance->SetActive(false);
        // Under the pool's own object, the copy does not go down with the parent its user gave it.
        instance->SetParent(Owner());
    }
    mIdlePool.GetOrAdd(key).Enqueue(holder);

    InstanceRef* use = mObjRefDic.Find(key);
    if (!use)
        return Log::Error("abName:{0},resName:{1} is not cahce,but you still release it", holder->AssetBundleName,
                          holder->AssetName);
    use->RefCount = std::max(use->RefCount - 1, 0);
    use->LastOperateTime = Time::Now();
    if (use->RefCount == 0 && mWaitReleasePool.Add(key)) IdledPoolCheck();
}

void InstancePool::IdledPoolCheck() {
    if (mWaitReleasePool.Count() >= IdledPoolLimitCount) return SweepUnderPressure();
    // Counted from the last sweep and not from now, so frequent requests and releases do not keep
    // putting the next one off.
    mNextCheckTime = mLastCheckTime + CheckInterval;
    mIsUnderPressure = false;
}

void InstancePool::SweepUnderPressure() {
    // Zero makes the sweep due in the next fixed step.
    mNextCheckTime = 0;
    mIsUnderPressure = true;
}

void InstancePool::OnFixedStep() {
    const float now = Time::Now();
    if (now <= mNextCheckTime) return;
    mLastCheckTime = now;

    List<int32_t> dropped;
    bool isCutShort = false;
    for (auto& [key, use] : mObjRefDic) {
        // If `CullDelay` were 60, at time 100 an entry last used at 39 would be swept and one at
        // 40 kept. Under pressure the delay does not count.
        if (!mIsUnderPressure && use.LastOperateTime >= now - CullDelay) continue;
        if (use.RefCount > 0) {
            // A template in use loses only its idle copies, and the new time gives later ones a
            // full delay again.
            use.LastOperateTime = now;
            DestroySpares(key);
        } else if (dropped.Count() < ReleasePoolPerFrame) {
            // Collected first and dropped after the loop, because `Drop` removes entries from the
            // table being walked.
            dropped.Add(key);
        } else {
            isCutShort = true;
            break;
        }
    }
    for (const int32_t key : dropped) Drop(key);
    // If `ReleasePoolPerFrame` were 5 and 8 templates were due, 5 would go now and the other 3 in
    // the next fixed step. Pressure lasts until a sweep gets through the whole table.
    mNextCheckTime = isCutShort ? 0 : now + CheckInterval;
    mIsUnderPressure = mIsUnderPressure && isCutShort;
}

void InstancePool::DestroySpares(int32_t key) {
    for (Queue<Ref<InstanceHolder>> spares = std::exchange(mIdlePool.GetOrAdd(key), {}); !spares.IsEmpty();)
        CSPool<InstanceHolder>::GetInstance().Despawn(spares.Dequeue());
}

void InstancePool::Drop(int32_t key) {
    DestroySpares(key);
    mWaitReleasePool.Remove(key);
    mObjRefDic.Remove(key);
    Ref<AssetHolder>& source = mAssetCachedDic[key];
    if (!source) return;
    // Copied because the release below empties `source`. The bundle is dealt with last, after the
    // pool has given back its reference on the asset; the emptied entry makes the next request
    // load the template anew.
    const std::string abName = source->AssetBundleName;
    AssetHolder::Release(source);
    AssetBundleManager::Instance().ImmeReleaseWaitUnloadBundle(abName);
}
