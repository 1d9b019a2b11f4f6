#pragma once

#include "core/CSPool.h"
#include "widgets/WidgetAtlas.h"

/// A grid of equal cells, or a texture that is packed anew at every change.
enum class DynAtlasType : int32_t { OftenUse, Once };

/// One cell of a grid, or one icon of a packed atlas.
struct DynSpriteInfo final : Object, IPoolObjectInterface {
    /// It holds an icon's pixels.
    bool mFilled = false;
    bool mUsed = false;
    /// The cell's lower left corner.
    int32_t mStartX = 0;
    int32_t mStartY = 0;
    SpriteEntry mAtlasSprite;
    /// Kept for packing again.
    Ref<Texture> mTex;
    /// When the icon was last released.
    float mLastUseTime = 0;

    void Init(int32_t startX, int32_t startY);
    void ClearAllData() override;
};

/// One atlas built at run time. A released cell keeps its pixels until a grid with no free cell needs it, the one
/// released longest ago going first.
class DynAtlasInfo final : public Object {
public:
    /// The side of the usual cell.
    static constexpr int32_t icon_size = 90;

    DynAtlasInfo(std::string atlasName, int32_t iconSize, int32_t textureSize, DynAtlasType type);

    const Ref<WidgetAtlas>& MyAtlas() const { return mAtlas; }
    const std::string& AtlasName() const { return mAtlasName; }
    DynAtlasType AtlasType() const { return mAtlasType; }
    bool IsGrid() const { return mAtlasType == DynAtlasType::OftenUse; }
    int32_t IconSize() const { return mIconSize; }

    bool CanAddSprite() const { return !IsGrid() || mUsedSpriteInfoDict.Count() < mCount; }
    bool HasSprite(std::string_view name) const { return mUsedSpriteInfoDict.ContainsKey(name); }
    /// A released cell still holds that icon.
    bool IsSpriteCached(std::string_view name) const { return mCachedSpriteInfoDic.ContainsKey(name); }

    /// False when the name is in use already, or the texture is missing.
    bool FillSprite(const std::string& spriteName, const Ref<Texture>& sprTexture);
    void DelSprite(const std::string& spriteName);

private:
    void InitAtlas(const Ref<Texture>& texture);
    void FillCell(const std::string& spriteName, const Texture& icon);
    /// A free cell, or else the one released longest ago.
    Ref<DynSpriteInfo> TakeCell();
    void CopyIcon(DynSpriteInfo& cell, const std::string& spriteName, const Texture& icon);
    void UpdateAtlas();
    void Repack();

    int32_t mTextureSize;
    int32_t mIconSize;
    int32_t mCount = 0;
    std::string mAtlasName;
    /// Every cell, column by column from the bottom; or the packed icons in the order of their coming.
    List<Ref<DynSpriteInfo>> mSpriteInfo;
    Dictionary<std::string, Ref<DynSpriteInfo>> mCachedSpriteInfoDic;
    Ref<WidgetAtlas> mAtlas;
    Dictionary<std::string, Ref<DynSpriteInfo>> mUsedSpriteInfoDict;
    DynAtlasType mAtlasType;
};
