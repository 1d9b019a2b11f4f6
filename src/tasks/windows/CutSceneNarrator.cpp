/*
 * Loads the atlas that the narration data names, lays its sprites out as a title and columns, and
 * reveals them one at a time by raising their fill. OpenWindow starts the loading, OnAtlasLoaded
 * builds the sprites and queues them in mItemList, and OnFrame works through that queue from the
 * front. OnFrame also carries out the delayed close that OnDoClose schedules, so the fade can be
 * seen before the window goes.
 */
#include "tasks/windows/CutSceneNarrator.h"

#include "assets/AssetLoadTool.h"
#include "base/Format.h"
#include "engine/scene/Time.h"
#include "tasks/TaskEvents.h"
#include "tasks/windows/UINarratorData.h"
#include "widgets/WidgetAtlas.h"
#include "widgets/WidgetSprite.h"
#include "widgets/layout/WidgetGrid.h"
#include "widgets/tween/WidgetTweens.h"

namespace {

// Added to half the width of the columns to place the title beside them.
constexpr float kTitleGap = 100;

/// Shows `name` of `atlas` at its pixel size.
void ShowSprite(const Ref<WidgetSprite>& sprite, const Ref<WidgetAtlas>& atlas, std::string name) {
    sprite->SetAtlas(atlas);
    sprite->SetSpriteName(std::move(name));
    sprite->FitToContent();
}

}  // namespace

void CutSceneNarrator::OpenWindow(const Ref<WidgetFont>& font, const Ref<UIInfo>& info) {
    UIBase::OpenWindow(font, info);
    mData = info ? info->Data.As<UINarratorData>() : nullptr;
    const std::string content = mData ? mData->mNarratirContent : std::string();
    // The asset's name is the last part of its path: "a/b/c" gives "c", and a path without a slash
    // is used whole.
    const size_t slash = content.rfind('/');
    const std::string asset = slash == std::string::npos ? content : content.substr(slash + 1);
    mAssetHolder = AssetLoadTool::Instance().LoadAsset(content, asset, {this, &CutSceneNarrator::OnAtlasLoaded},
                                                       eAssetLoadQueue::Quick);
    mSubscriptions.Add<>(MessengerKeyDefine::Key_DoCloseCutSceneUI, {this, &CutSceneNarrator::OnDoClose});
    // A close that came while the window loaded, as when a cut scene is skipped at once, was not heard.
    if (!UINarratorData::IsOpen) OnDoClose();
}

void CutSceneNarrator::CloseWindow() {
    mSubscriptions.RemoveAll();
    AssetLoadTool::Instance().ReleaseAsset(mAssetHolder);
    UIBase::CloseWindow();
}

void CutSceneNarrator::OnAtlasLoaded(Ref<AssetHolder> holder) {
    mAtlas = holder->Asset.As<WidgetAtlas>();
    // Goes through a copy of the child list, because destroying a child changes the list itself.
    for (const Ref<SceneObject>& child : List<Ref<SceneObject>>(ItemGrid->Owner()->Children())) DestroyNow(child);
    mItemList.Clear();
    mCrtSpeed = mData ? mData->mNarratirSpeed : 0;
    if (!mAtlas) return;

    // Counts on the atlas holding only the title and columns numbered from 1 without gaps: six
    // sprites with a title leave narrator_1 to narrator_5.
    int32_t count = mAtlas->Sprites().Count();
    if (mAtlas->HasSprite(kTitleSprite)) {
        TitleItem->Owner()->SetActive(true);
        ShowSprite(TitleItem, mAtlas, kTitleSprite);
        mItemList.Add(TitleItem);
        --count;
    }
    int32_t tallest = 0;
    for (int32_t column = 1; column <= count; ++column) {
        // The objects' names run against the columns: of three, column 1 is named "03" and column
        // 3 "01". mItemList still gets them as 1, 2, 3, the order of revealing.
        const Ref<SceneObject> copy =
            UIBase::Instantiate(ObjItem->Owner(), ItemGrid->GetTransform(), Format("{0:00}", count - column + 1));
        const Ref<WidgetSprite> sprite = copy->GetComponent<WidgetSprite>();
        ShowSprite(sprite, mAtlas, Format(kColumnSprite, column));
        mItemList.Add(sprite);
        tallest = std::max(tallest, sprite->Height());
    }
    // Five columns 60 wide put the title at 5 * 60 * 0.5 + 100 = 250.
    if (TitleItem->Owner()->Active())
        TitleItem->GetTransform()->SetLocalPosition(
            Vector3(ItemGrid->cellWidth * static_cast<float>(count) * 0.5f + kTitleGap, 0, 0));
    ItemGrid->GetTransform()->SetLocalPosition(Vector3(0, static_cast<float>(tallest / 2), 0));
    ItemGrid->Arrange();
}

void CutSceneNarrator::OnFrame() {
    if (!mItemList.IsEmpty()) {
        const Ref<WidgetSprite>& sprite = mItemList[0];
        // At least 1, so that a sprite without height cannot cause a division by zero.
        const float height = static_cast<float>(std::max(sprite->Height(), 1));
        // Dividing by the height keeps the pixel speed the same for short and tall sprites: at
        // 1000 pixels a second and speed 1, a sprite 500 high takes half a second.
        sprite->SetFillAmount(sprite->FillAmount() + TargetMaxLength / height * Time::Delta() * mCrtSpeed);
        // The next sprite starts on the next frame. The reference above points into the list, so
        // it must not be used after this removal.
        if (sprite->FillAmount() >= 1) mItemList.RemoveAt(0);
    }
    if (mWaitCloseTime > 0 && Time::Now() >= mWaitCloseTime) {
        // Cleared first, so that the close happens once.
        mWaitCloseTime = 0;
        Close();
    }
}

void CutSceneNarrator::OnDoClose() {
    if (!FadeTween) return Close();
    mWaitCloseTime = Time::Now() + FadeTween->duration;
    FadeTween->SetEnabled(true);
}
