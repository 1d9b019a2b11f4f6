#pragma once

#include <string>

#include "base/Dictionary.h"
#include "core/CSPool.h"

class AssetLoading;
class Bundle;
class EngineObject;

/// The references on one asset of a bundle.
class AssetRef final : public Object, public IPoolObjectInterface {
public:
    void IncreaseRef() { ++mRefCount; }
    void DecreaseRef() { --mRefCount; }
    bool IsUnused() const { return mRefCount < 1; }

    const Ref<EngineObject>& Asset() const { return mObj; }
    void SetAsset(Ref<EngineObject> obj) { mObj = std::move(obj); }

    void ClearAllData() override;

    std::string AssetName;
    /// The bundle turned out not to have it.
    bool isMissing = false;

private:
    Ref<EngineObject> mObj;
    int32_t mRefCount = 0;
};

/// Stands for one bundle in use: counts references by asset name, holds requests until the bundle is there, and reports
/// each asset through `ResourceManager::AssetLoadedCallBack`.
class BundleAssetLoader : public Object, public IPoolObjectInterface {
public:
    virtual void Init(std::string_view abName) { AssetBundleName = abName; }
    virtual void OnBundleLoaded(const Ref<::Bundle>& bundle);
    void ClearAllData() override;

    /// An asset that is loaded already is reported inside the call.
    void LoadAsset(std::string_view resName);
    void ReleaseAsset(std::string_view resName);
    /// Takes or gives back the whole bundle for an owner. False, after an error in the log, when another has it.
    bool BundleLock(const Ref<Object>& lockObj, bool isLock);

    /// Whether an asset that was asked for will never come.
    bool HasFailed(std::string_view resName) const;
    bool IsUnused() const { return mAssetRefDic.IsEmpty() && !mLockObj.Identity(); }
    virtual bool CanBeRecycled() const { return IsUnused(); }

    std::string AssetBundleName;
    Ref<::Bundle> Bundle;
    bool IsBundleLoaded = false;
    /// The bundle is unknown, or its file did not open: it will never be loaded.
    bool hasFailed = false;

protected:
    virtual void DoLoadAsset(std::string_view /*resName*/) {}
    virtual void DoReleaseAsset(std::string_view /*resName*/) {}
    virtual void OnAssetLoad(std::string_view resName, const Ref<EngineObject>& obj);

private:
    Dictionary<std::string, Ref<AssetRef>> mAssetRefDic;
    Ref<Object> mLockObj;
};

/// Loads assets in the background, each name once however many wait for it.
class StandardBundleAssetLoader final : public BundleAssetLoader {
public:
    void OnBundleLoaded(const Ref<::Bundle>& bundle) override;
    void ClearAllData() override;
    bool CanBeRecycled() const override { return IsUnused() && mLoadingAssetDic.IsEmpty(); }

private:
    void DoLoadAsset(std::string_view resName) override;

    Dictionary<std::string, Ref<AssetLoading>> mLoadingAssetDic;
};
