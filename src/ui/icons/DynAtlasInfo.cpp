/*
 * Builds an atlas from single icon textures in one of two ways. A grid copies each icon into a
 * fixed cell, and a released icon moves from the used to the cached dictionary, from where it can
 * return without copying. A packed atlas keeps the source textures and lays them all out again.
 * Either way UpdateAtlas then publishes the entries in use, so it has to follow each change.
 */
#include "ui/icons/DynAtlasInfo.h"

#include "base/Log.h"
#include "base/Numbers.h"
#include "engine/render/Texture.h"
#include "engine/scene/Time.h"

namespace {

constexpr int32_t kPackingGap = 1;
constexpr int32_t kLargestPackedSide = 2048;

}  // namespace

void DynSpriteInfo::Init(int32_t startX, int32_t startY) {
    mStartX = startX;
    mStartY = startY;
}

void DynSpriteInfo::ClearAllData() {
    mFilled = mUsed = false;
    Init(0, 0);
    mAtlasSprite = {};
    mTex = nullptr;
    mLastUseTime = 0;
}

DynAtlasInfo::DynAtlasInfo(std::string atlasName, int32_t iconSize, int32_t textureSize, DynAtlasType type)
    : mTextureSize(textureSize), mIconSize(iconSize), mAtlasName(std::move(atlasName)), mAtlasType(type) {
    // Cells have to fit whole: a side of 1024 with icons of 90 gives 11 per side, so 121 cells and
    // a margin of 34.
    const int32_t cellsPerSide = Divide(textureSize, iconSize);
    mCount = cellsPerSide * cellsPerSide;
    // A new texture is transparent, so unused cells and margins need no clearing.
    InitAtlas(New<Texture>(textureSize, textureSize));
    if (!IsGrid()) return;
    for (int32_t index = 0; index < mCount; ++index) {
        // The quotient is the column and the remainder the row: with 11 per side, index 13 starts
        // at (90, 180).
        mSpriteInfo.Add(CSPool<DynSpriteInfo>::GetInstance().Spawn())
            ->Init(index / cellsPerSide * iconSize, index % cellsPerSide * iconSize);
    }
}

void DynAtlasInfo::InitAtlas(const Ref<Texture>& texture) {
    texture->SetName(mAtlasName);
    mAtlas = New<WidgetAtlas>();
    mAtlas->SetName(mAtlasName);
    mAtlas->texture = texture;
    mAtlas->IsDynamicAtlas = true;
}

bool DynAtlasInfo::FillSprite(const std::string& spriteName, const Ref<Texture>& sprTexture) {
    if (HasSprite(spriteName) || !sprTexture) return false;
    if (!IsGrid()) {
        const Ref<DynSpriteInfo> icon = mSpriteInfo.Add(CSPool<DynSpriteInfo>::GetInstance().Spawn());
        icon->mAtlasSprite.name = spriteName;
        icon->mTex = sprTexture;
        mUsedSpriteInfoDict.Add(spriteName, icon);
    } else if (CanAddSprite()) {
        FillCell(spriteName, *sprTexture);
    }
    UpdateAtlas();
    return true;
}

void DynAtlasInfo::FillCell(const std::string& spriteName, const Texture& icon) {
    Ref<DynSpriteInfo> cell = mCachedSpriteInfoDic.GetOr(spriteName);
    // Removal succeeds only if the icon was cached; its pixels and entry are then still in place,
    // and the given texture is not read.
    if (!mCachedSpriteInfoDic.Remove(spriteName)) {
        cell = TakeCell();
        CopyIcon(*cell, spriteName, icon);
    }
    cell->mUsed = true;
    mUsedSpriteInfoDict.Add(spriteName, cell);
}

Ref<DynSpriteInfo> DynAtlasInfo::TakeCell() {
    if (const auto* free = mSpriteInfo.Find([](const Ref<DynSpriteInfo>& cell) { return !cell->mFilled; }))
        return *free;
    // With every cell filled, each is either used or cached. FillCell runs only while fewer than
    // mCount are used, so at least one cached cell is found here.
    Ref<DynSpriteInfo> oldest;
    for (const auto& [name, cell] : mCachedSpriteInfoDic) {
        if (!oldest || cell->mLastUseTime < oldest->mLastUseTime) oldest = cell;
    }
    // Has to happen before CopyIcon overwrites the entry's name, or the old name would go on
    // pointing to a cell with another icon.
    mCachedSpriteInfoDic.Remove(oldest->mAtlasSprite.name);
    return oldest;
}

void DynAtlasInfo::CopyIcon(DynSpriteInfo& cell, const std::string& spriteName, const Texture& icon) {
    if (icon.Width() > mIconSize || icon.Height() > mIconSize)
        Log::Warning("DynammicAtlasMgr not support icon size larger than {0}", mIconSize);
    const int32_t width = std::min(icon.Width(), mIconSize);
    const int32_t height = std::min(icon.Height(), mIconSize);
    // Pixel rows count from the bottom and entries from the top. In a 1024 sheet, a 60 by 40 icon
    // in the cell at (90, 180) has top 270, is written from row 230 and gets the entry y 754.
    // Larger icons keep their upper left part.
    const int32_t top = cell.mStartY + mIconSize;
    Texture& sheet = *mAtlas->texture;
    // A smaller icon would otherwise leave the edges of the previous one visible.
    if (cell.mFilled) sheet.Fill({cell.mStartX, cell.mStartY, mIconSize, mIconSize}, Color::Clear());
    sheet.SetPixels({cell.mStartX, top - height, width, height},
                    icon.GetPixels({0, icon.Height() - height, width, height}));
    cell.mAtlasSprite = {spriteName, cell.mStartX, mTextureSize - top, width, height};
    cell.mFilled = true;
}

void DynAtlasInfo::DelSprite(const std::string& spriteName) {
    const Ref<DynSpriteInfo> place = mUsedSpriteInfoDict.GetOr(spriteName);
    if (!mUsedSpriteInfoDict.Remove(spriteName)) return;
    if (IsGrid()) {
        place->mUsed = false;
        // TakeCell compares these times to choose which cached icon to give up.
        place->mLastUseTime = Time::Now();
        mCachedSpriteInfoDic.Add(spriteName, place);
    } else {
        mSpriteInfo.Remove(place);
        CSPool<DynSpriteInfo>::GetInstance().Despawn(place);
    }
    UpdateAtlas();
}

void DynAtlasInfo::UpdateAtlas() {
    // Packing comes first because it writes the rectangles that are copied below. Cached icons are
    // not listed, though their pixels remain in the sheet.
    if (!IsGrid() && !mSpriteInfo.IsEmpty()) Repack();
    List<SpriteEntry> sprites;
    for (const auto& [name, place] : mUsedSpriteInfoDict) sprites.Add(place->mAtlasSprite);
    mAtlas->SetSprites(std::move(sprites));
}

void DynAtlasInfo::Repack() {
    List<Ref<Texture>> textures;
    for (const Ref<DynSpriteInfo>& icon : mSpriteInfo) textures.Add(icon->mTex);
    Texture& sheet = *mAtlas->texture;
    const List<Rect> places = sheet.Pack(textures, kPackingGap, kLargestPackedSide);
    for (int32_t index = 0; index < places.Count(); ++index) {
        const Rect& place = places[index];
        SpriteEntry& sprite = mSpriteInfo[index]->mAtlasSprite;
        sprite.x = RoundToInt(place.x * sheet.Width());
        // Pack returns shares of the sheet counted from the bottom, in the order of mSpriteInfo.
        // In a sheet 256 high, a place from 0.25 to 0.5 gets y 128 and height 64.
        sprite.y = RoundToInt((1 - place.Max().y) * sheet.Height());
        sprite.width = RoundToInt(place.width * sheet.Width());
        sprite.height = RoundToInt(place.height * sheet.Height());
    }
}
