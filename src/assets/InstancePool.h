#pragma once

#include <string>

#include "assets/AssetKeys.h"
#include "assets/LoadStates.h"
#include "assets/SoleComponent.h"
#include "base/Queue.h"
#include "core/CSPool.h"
#include "engine/scene/Time.h"

class AssetHolder;
class InstanceHolder;

using InstanceCallback = Callback<Ref<InstanceHolder>>;

/// One pooled instance of a template. After `Release`, it and its instance may go to the next requester.
class REFLECTED InstanceHolder final : public Object, public IPoolObjectInterface {
public:
    /// Exactly once, after its callback or instead of it.
    void Release(bool deactive = true);

    NOT_REFLECTED void Init(int32_t key, std::string_view abName, std::string_view resName, InstanceCallback callback);
    NOT_REFLECTED void ClearAllData() override;

    int32_t InteralId = 0;
    std::string AssetBundleName;
    std::string AssetName;
    /// Use it from the callback on. The requester parents, places and activates it.
    Ref<SceneObject> RequestObj;
    bool IsIdle = true;

private:
    friend class InstancePool;

    InstanceCallback mLoadCallBack;
};

/// Hands out instances of templates, keeps those that come back under its own object, and drops what lies unused.
class InstancePool final : public SoleComponent<InstancePool> {
public:
    /// In seconds: how long a template must lie untouched to be swept, and the time between two sweeps.
    static inline float CullDelay = 60;
    static inline float CheckInterval = 30;
    /// With this many unused templates, the sweep takes them whatever their age.
    static inline int32_t IdledPoolLimitCount = 100;
    static inline int32_t ReleasePoolPerFrame = 5;
    /// Milliseconds of copying and callbacks.
    static inline int32_t AllowedCostTimeInOneFrame = 20;

    /// The callback runs in a later late step; never when the template cannot be loaded.
    Ref<InstanceHolder> Request(std::string_view abName, std::string_view resName, InstanceCallback callback,
                                eAssetLoadQueue loadQueue = eAssetLoadQueue::Normal);
    void Release(Ref<InstanceHolder> holder, bool deactive);

private:
    struct InstanceRef {
        int32_t RefCount = 0;
        float LastOperateTime = 0;
    };

    void OnLateFrame() override;
    void OnFixedStep() override;
    void OnLowMemory() override { SweepUnderPressure(); }

    void OnAssetLoaded(const Ref<AssetHolder>& source);
    /// True when no holder of the key waits any more.
    bool ServeWaiting(int32_t key);
    void Serve(const Ref<InstanceHolder>& holder);
    bool IsBudgetSpent() const { return mTimeMonitor.ElapsedMilliseconds() >= AllowedCostTimeInOneFrame; }

    void IdledPoolCheck();
    void SweepUnderPressure();
    void DestroySpares(int32_t key);
    void Drop(int32_t key);

    AssetKeys mKeys;
    // In these two an emptied list stays, for the pair's next use.
    Dictionary<int32_t, Queue<Ref<InstanceHolder>>> mObjWaitLoaderDic;
    Dictionary<int32_t, Queue<Ref<InstanceHolder>>> mIdlePool;
    Dictionary<int32_t, Ref<AssetHolder>> mAssetCachedDic;
    Dictionary<int32_t, InstanceRef> mObjRefDic;
    HashSet<int32_t> mCallBackTable;    // the template is there, and holders wait
    HashSet<int32_t> mWaitReleasePool;  // no holder is out
    float mLastCheckTime = 0;
    float mNextCheckTime = 0;
    bool mIsUnderPressure = false;
    Stopwatch mTimeMonitor;
};
