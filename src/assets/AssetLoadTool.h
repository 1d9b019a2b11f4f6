#pragma once

#include <string>

#include "assets/AssetKeys.h"
#include "assets/LoadStates.h"
#include "assets/SoleComponent.h"
#include "core/CSPool.h"

class AssetHolder;

using AssetLoadCallBack = Callback<Ref<AssetHolder>>;

/// One reference on an asset. Give it back exactly once, after its callback or instead of it.
class REFLECTED AssetHolder final : public Object, public IPoolObjectInterface {
public:
    /// Empties `holder`. Does nothing for an empty one.
    static void Release(Ref<AssetHolder>& holder);

    NOT_REFLECTED void Init(std::string_view abName, std::string_view resName, AssetLoadCallBack callback);
    NOT_REFLECTED void SetAsset(Ref<EngineObject> asset) { Asset = std::move(asset); }
    NOT_REFLECTED void DoAssetCallBack();
    NOT_REFLECTED void ClearAllData() override;

    std::string AssetBundleName;
    std::string AssetName;
    /// Empty until it arrives. A template is a `SceneObject`: `holder->Asset.As<SceneObject>()`.
    Ref<EngineObject> Asset;

private:
    AssetLoadCallBack mLoadCallBack;
};

/// Where features load single assets.
class AssetLoadTool final : public SoleComponent<AssetLoadTool> {
public:
    /// The callback runs in a late step once the asset is there: never inside this call, and never when the asset
    /// cannot be loaded. An empty name gives no holder.
    Ref<AssetHolder> LoadAsset(std::string_view abName, std::string_view resName, AssetLoadCallBack callback,
                               eAssetLoadQueue loadQueue = eAssetLoadQueue::Normal);
    /// Empties `holder`.
    void ReleaseAsset(Ref<AssetHolder>& holder);

private:
    void OnCreate() override;
    void OnLateFrame() override;
    void OnAssetLoaded(std::string_view abName, std::string_view resName, const Ref<EngineObject>& asset);

    AssetKeys mKeys;
    /// The holders that wait for their callbacks. An emptied list stays, for the pair's next request.
    Dictionary<int32_t, List<Ref<AssetHolder>>> mAssetLoaderDic;
    HashSet<int32_t> mAssetLoadedTable;
};
