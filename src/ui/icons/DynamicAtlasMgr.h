#pragma once

#include <string>

#include "base/Dictionary.h"
#include "base/Marks.h"
#include "core/CSPool.h"
#include "core/Singleton.h"

class Bundle;
class DynAtlasInfo;
class Texture;
class WidgetAtlas;
class WidgetSprite;

/// One requested icon, and the widgets that show it or wait for it.
class UISpriteInfo final : public Object, public IPoolObjectInterface {
public:
    /// Empty while no atlas holds the icon.
    Ref<DynAtlasInfo> DynAtlas;
    std::string SpriteName;

    void Init(std::string spriteName) { SpriteName = std::move(spriteName); }
    void ClearAllData() override;

    /// False when it was there already.
    bool AddSprite(const Ref<WidgetSprite>& sprite);
    void SetSprite(const Ref<WidgetSprite>& sprite) const;
    /// Shows the icon on all its widgets.
    void SetAtalsInfo(const Ref<DynAtlasInfo>& dynInfo);
    /// Also detaches the widget from the atlas.
    bool RemoveCache(const Ref<WidgetSprite>& sprite);
    bool Contains(const Ref<WidgetSprite>& sprite) const { return mSprCachedTable.Contains(sprite); }
    bool IsEmpty() const { return mSprCachedTable.IsEmpty(); }
    /// Forgets the widgets that have been destroyed.
    void ClearCachedData();

private:
    List<Ref<WidgetSprite>> mSprCachedTable;
};

/// Shows the loose textures of the icon bundles on sprite widgets, by copying each into an atlas for as long as a
/// widget uses it. An icon is named "bundle/texture", such as "icon1/sword".
class REFLECTED DynamicAtlasMgr final : public Singleton<DynamicAtlasMgr> {
public:
    static constexpr int32_t BundleCount = 3;
    static inline int32_t MaxOftenUseDynAtlasCount = 4;
    /// The widest icon that a grid takes, unless the caller asks for the bigger ones.
    static inline int32_t OftenUseAtlasMaxSize = 200;
    /// Takes icons from the built-in resources in place of the bundles.
    static inline bool UseResource = false;

    DynamicAtlasMgr();

    /// Shows the icon at once, at its own size, or leaves the widget as it is when there is none. With an `atlas`,
    /// the sprite comes from there. The widget gives the icon back by itself when it changes or is destroyed.
    void SetUISprite(const Ref<WidgetSprite>& sprite, const std::string& spriteName,
                     const Ref<WidgetAtlas>& atlas = nullptr, bool useBiggerAtlas = false);
    void DelUISprite(const Ref<WidgetSprite>& sprite, const std::string& spriteName);

    /// Empty once there are `MaxOftenUseDynAtlasCount` grids.
    NOT_REFLECTED Ref<DynAtlasInfo> CreateOftenUseDynAtlas(int32_t cellSize, int32_t textureSize);
    /// The four grids that start-up makes.
    void CreateStartUpAtlases();
    /// The grids from the smallest cells up, then the packed atlas.
    NOT_REFLECTED const List<Ref<DynAtlasInfo>>& Atlases() const { return mExistAtlas; }

    void LoadIconAsset();
    /// A bundle that failed has been logged, and counts too.
    bool IsIconAssetLoadOver() const { return mBundleLoadIndex >= BundleCount; }

private:
    void OnBundleLoaded(std::string_view abName, const Ref<Bundle>& bundle);
    void RequestIcon(const Ref<WidgetSprite>& sprite, const std::string& spriteName, bool useBiggerAtlas);
    void ResourceCallback(const Ref<UISpriteInfo>& spriteInfo, const Ref<Texture>& texture, bool useBiggerAtlas);
    Ref<DynAtlasInfo> AtlasFor(const Texture& texture, bool useBiggerAtlas);
    int32_t GridCount() const;
    void DelSpriteInfo(Ref<UISpriteInfo> spriteInfo);

    int32_t mIdx = 0;
    int32_t mBundleLoadIndex = 0;
    List<Ref<DynAtlasInfo>> mExistAtlas;
    Dictionary<std::string, Ref<UISpriteInfo>> mSpriteInfos;
    Dictionary<std::string, Ref<Bundle>> mBundleDic;
};
