/*
 * Puts icons on widgets by copying their textures into shared atlases and tracking which widgets
 * use each icon. SetUISprite joins a widget to the icon's request or has RequestIcon open one,
 * which finds the icon in an atlas or loads it and hands it to ResourceCallback. The way back
 * starts in the widget: its release hook broadcasts an event that reaches DelUISprite, and when
 * the last widget leaves, the request ends. mExistAtlas holds the grids by rising cell size, then
 * at most one packed atlas, and both AtlasFor and GridCount depend on that order.
 */
#include "ui/icons/DynamicAtlasMgr.h"

#include "assets/ResourceManager.h"
#include "base/Log.h"
#include "base/Text.h"
#include "core/Messenger.h"
#include "engine/bundle/BuiltIn.h"
#include "engine/render/Texture.h"
#include "ui/icons/DynAtlasInfo.h"
#include "widgets/WidgetSprite.h"

namespace {

using ReleaseEvent = Messenger<Ref<WidgetSprite>, std::string>;

constexpr int32_t kAtlasSide = 1024;
constexpr int32_t kStartUpCellSizes[] = {90, 90, 128, 200};

// Without a slash, rfind gives npos, and npos + 1 wraps to 0, so a plain "sword" comes back whole.
// Requests are keyed by this short name, so "icon1/sword" and "icon2/sword" share one entry.
std::string IconNameOf(const std::string& spriteName) { return spriteName.substr(spriteName.rfind('/') + 1); }

// The part before the first slash in lower case, so "Icon1/sword" looks up "icon1" in mBundleDic.
std::string BundleNameOf(const std::string& spriteName) {
    const size_t slash = spriteName.find('/');
    return slash == spriteName.npos ? "" : Text::ToLower(spriteName.substr(0, slash));
}

// A sliced sprite is meant to stretch, so it keeps the size its layout gave it.
void FitUnlessSliced(WidgetSprite& sprite) {
    if (sprite.Type() != SpriteType::Sliced) sprite.FitToContent();
}

}  // namespace

void UISpriteInfo::ClearAllData() {
    mSprCachedTable.Clear();
    DynAtlas = nullptr;
    SpriteName.clear();
}

// If the icon is already in an atlas the widget shows it now; otherwise it waits in the list until
// SetAtalsInfo.
bool UISpriteInfo::AddSprite(const Ref<WidgetSprite>& sprite) {
    if (Contains(sprite)) return false;
    mSprCachedTable.Add(sprite);
    if (DynAtlas) SetSprite(sprite);
    return true;
}

// Needs DynAtlas to be set, which both callers see to first.
void UISpriteInfo::SetSprite(const Ref<WidgetSprite>& sprite) const {
    // A copy of a widget may bear this very name already, and must not give the icon back while it takes it.
    if (sprite->SpriteName() == SpriteName)
        sprite->SetDynamicAtlas(DynAtlas->MyAtlas());
    else
        sprite->SetAtlas(DynAtlas->MyAtlas());
    sprite->SetDynamicSpriteName(SpriteName);
    FitUnlessSliced(*sprite);
}

void UISpriteInfo::SetAtalsInfo(const Ref<DynAtlasInfo>& dynInfo) {
    DynAtlas = dynInfo;
    for (const Ref<WidgetSprite>& sprite : mSprCachedTable) {
        // A destroyed widget stays in the list as an empty reference until ClearCachedData, so it
        // has to be skipped here.
        if (sprite) SetSprite(sprite);
    }
}

bool UISpriteInfo::RemoveCache(const Ref<WidgetSprite>& sprite) {
    if (!mSprCachedTable.Remove(sprite)) return false;
    // A widget that only waited for this icon still shows another.
    if (DynAtlas) sprite->SetDynamicAtlas(nullptr);
    return true;
}

void UISpriteInfo::ClearCachedData() {
    mSprCachedTable.RemoveAll([](const Ref<WidgetSprite>& sprite) { return !sprite; });
}

DynamicAtlasMgr::DynamicAtlasMgr() {
    const Symbol event = std::string_view(WidgetSprite::DelDynamicSprite);
    // The hook is static and outlives this constructor call, so the lambda captures the event by
    // value.
    WidgetSprite::DynamicSpriteReleased() = [event](const Ref<WidgetSprite>& sprite, const std::string& name) {
        ReleaseEvent::Broadcast(event, sprite, name);
    };
    ReleaseEvent::AddListener(event, {this, &DynamicAtlasMgr::DelUISprite});
}

void DynamicAtlasMgr::SetUISprite(const Ref<WidgetSprite>& sprite, const std::string& spriteName,
                                  const Ref<WidgetAtlas>& atlas, bool useBiggerAtlas) {
    if (!sprite || spriteName.empty()) return;
    const std::string name = IconNameOf(spriteName);
    if (atlas && !atlas->IsDynamicAtlas) {
        sprite->SetAtlas(atlas);
        sprite->SetSpriteName(name);
        FitUnlessSliced(*sprite);
    } else if (const Ref<UISpriteInfo> requested = mSpriteInfos.GetOr(name)) {
        // Also the path for a dynamic atlas passed by the caller: such an atlas only serves icons
        // that were requested before, and an unknown name is logged below instead of being loaded.
        requested->AddSprite(sprite);
    } else if (atlas) {
        Log::Error("not exist sprite '{0}' in dynAtlas", name);
    } else {
        RequestIcon(sprite, spriteName, useBiggerAtlas);
    }
}

void DynamicAtlasMgr::RequestIcon(const Ref<WidgetSprite>& sprite, const std::string& spriteName, bool useBiggerAtlas) {
    const std::string name = IconNameOf(spriteName);
    const Ref<UISpriteInfo> request = CSPool<UISpriteInfo>::GetInstance().Spawn();
    request->Init(name);
    request->AddSprite(sprite);
    // Registered before the texture is looked for, so that a failed built-in load can be undone
    // through DelSpriteInfo.
    mSpriteInfos.Add(name, request);

    // An atlas can still hold an icon whose request has ended. Reusing it saves the load, and the
    // atlas's own texture is passed in place of the icon's.
    for (const Ref<DynAtlasInfo>& atlas : mExistAtlas) {
        if (!atlas->IsSpriteCached(name)) continue;
        atlas->FillSprite(name, atlas->MyAtlas()->texture);
        return request->SetAtalsInfo(atlas);
    }
    if (!UseResource) {
        if (const Ref<Bundle> bundle = mBundleDic.GetOr(BundleNameOf(spriteName)))
            ResourceCallback(request, bundle->Load<Texture>(name), useBiggerAtlas);
    } else if (const Ref<Texture> texture = BuiltIn::Load<Texture>(name)) {
        ResourceCallback(request, texture, useBiggerAtlas);
    } else {
        DelSpriteInfo(request);
        Log::Error("{0} is not exist", name);
    }
}

void DynamicAtlasMgr::ResourceCallback(const Ref<UISpriteInfo>& spriteInfo, const Ref<Texture>& texture,
                                       bool useBiggerAtlas) {
    if (!texture) return;
    const Ref<DynAtlasInfo> atlas = AtlasFor(*texture, useBiggerAtlas);
    // The icon has to be in the atlas before SetAtalsInfo points the waiting widgets at it and
    // fits them to its size.
    atlas->FillSprite(spriteInfo->SpriteName, texture);
    spriteInfo->SetAtalsInfo(atlas);
    if (atlas->IsGrid()) Bundle::ForgetAsset(texture);
}

// Takes the first grid with room whose cells hold the longer side, which is the smallest fitting
// one because the list is sorted. With the start-up grids, a 100 by 60 icon goes to the 128 cells,
// and a 150 by 180 one to the 200 cells. Failing that, a small icon may get a new grid, and
// whatever is left goes to the packed atlas.
Ref<DynAtlasInfo> DynamicAtlasMgr::AtlasFor(const Texture& texture, bool useBiggerAtlas) {
    const int32_t side = std::max(texture.Width(), texture.Height());
    if (useBiggerAtlas || texture.Width() <= OftenUseAtlasMaxSize) {
        for (const Ref<DynAtlasInfo>& atlas : mExistAtlas) {
            if (atlas->IsGrid() && side <= atlas->IconSize() && atlas->CanAddSprite()) return atlas;
        }
    }
    if (side <= DynAtlasInfo::icon_size) {
        if (const Ref<DynAtlasInfo> grid = CreateOftenUseDynAtlas(DynAtlasInfo::icon_size, kAtlasSide)) return grid;
    }
    // The counts are equal only while there is no packed atlas. Adding it at the end keeps it
    // last, where the return below expects it.
    if (GridCount() == mExistAtlas.Count()) {
        mExistAtlas.Add(New<DynAtlasInfo>(Format("{0}_once_atlas", mIdx++), DynAtlasInfo::icon_size, kAtlasSide,
                                          DynAtlasType::Once));
    }
    return mExistAtlas.Last();
}

// Looks at the last entry alone, since a packed atlas can stand nowhere else: five atlases ending
// in a packed one give 4, and an empty list gives 0.
int32_t DynamicAtlasMgr::GridCount() const {
    return mExistAtlas.Count() - (mExistAtlas.IsEmpty() || mExistAtlas.Last()->IsGrid() ? 0 : 1);
}

Ref<DynAtlasInfo> DynamicAtlasMgr::CreateOftenUseDynAtlas(int32_t cellSize, int32_t textureSize) {
    if (GridCount() >= MaxOftenUseDynAtlasCount) return nullptr;
    const auto grid =
        New<DynAtlasInfo>(Format("{0}_oftenuse_atlas", mIdx++), cellSize, textureSize, DynAtlasType::OftenUse);
    mExistAtlas.Add(grid);
    // Grids compare as false and so come before the packed atlas. The new grid was added behind
    // it, so the list must be sorted again before GridCount or AtlasFor reads it.
    mExistAtlas.Sort([](const Ref<DynAtlasInfo>& left, const Ref<DynAtlasInfo>& right) {
        return std::pair(!left->IsGrid(), left->IconSize()) < std::pair(!right->IsGrid(), right->IconSize());
    });
    return grid;
}

// These use up the allowance while MaxOftenUseDynAtlasCount is 4, and AtlasFor then gets no
// further grid on demand.
void DynamicAtlasMgr::CreateStartUpAtlases() {
    for (const int32_t cellSize : kStartUpCellSizes) CreateOftenUseDynAtlas(cellSize, kAtlasSide);
}

void DynamicAtlasMgr::DelUISprite(const Ref<WidgetSprite>& sprite, const std::string& spriteName) {
    if (!sprite || spriteName.empty()) return;
    const Ref<UISpriteInfo> request = mSpriteInfos.GetOr(IconNameOf(spriteName));
    if (!request || !request->RemoveCache(sprite)) return;
    // Destroyed widgets would otherwise keep the list from becoming empty and the icon in its
    // atlas.
    request->ClearCachedData();
    if (request->IsEmpty()) DelSpriteInfo(request);
}

// Takes its reference by value, because removing the dictionary's entry may drop another one while
// the name is still needed. Despawn comes last, as it gives the object away.
void DynamicAtlasMgr::DelSpriteInfo(Ref<UISpriteInfo> spriteInfo) {
    mSpriteInfos.Remove(spriteInfo->SpriteName);
    if (spriteInfo->DynAtlas) spriteInfo->DynAtlas->DelSprite(spriteInfo->SpriteName);
    CSPool<UISpriteInfo>::GetInstance().Despawn(std::move(spriteInfo));
}

void DynamicAtlasMgr::LoadIconAsset() {
    for (int32_t number = 1; number <= BundleCount; ++number) {
        ResourceManager::Instance().LoadAllAssets(Format("icon{0}", number), eAssetLoadQueue::Quick, this,
                                                  {this, &DynamicAtlasMgr::OnBundleLoaded});
    }
}

void DynamicAtlasMgr::OnBundleLoaded(std::string_view abName, const Ref<Bundle>& bundle) {
    ++mBundleLoadIndex;
    if (bundle)
        mBundleDic.Set(bundle->BundleName(), bundle);
    else
        Log::Error("The icon bundle {0} could not be loaded", abName);
}
