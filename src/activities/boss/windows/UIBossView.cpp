/*
 * Plays the title card as one routine: it checks the name, shows the boss or the mount half and
 * loads the picture, and for a boss also fills in the text, fits the card to the screen's width
 * and runs the tweens in and out. A mount's part ends after the picture. The texture handle taken
 * on the way is held until OnDispose releases it.
 */
#include "activities/boss/windows/UIBossView.h"

#include "activities/boss/windows/UIBossViewData.h"
#include "base/Format.h"
#include "base/Log.h"
#include "base/Text.h"
#include "engine/scene/SceneObject.h"
#include "ui/ScreenInfo.h"
#include "ui/UIHelper.h"
#include "ui/controls/AutoSetUITexture.h"
#include "widgets/WidgetTexture.h"
#include "widgets/text/WidgetLabel.h"
#include "widgets/tween/Tweener.h"

namespace {

constexpr std::string_view kBoss = "BOSS";
constexpr std::string_view kRide = "RIDE";

}  // namespace

void UIBossView::OnStart() { StartRoutine(Show()); }

Routine UIBossView::Show() {
    // The flag is already down if UIBossViewData::Close ran before this window started, so the
    // window closes itself instead of playing.
    if (!UIBossViewData::IsOpen) {
        Close();
        co_return;
    }
    const Ref<UIBossViewData> data = mInfo ? mInfo->Data.Cast<UIBossViewData>() : nullptr;
    if (!data) co_return;
    const List<std::string> parts = Text::Split(data->mBossName, '_');
    if (parts.Count() != 2 || (parts[0] != kBoss && parts[0] != kRide)) {
        Log::Warning("Check your Boss Name: {0}", data->mBossName);
        co_return;
    }
    const bool isBoss = parts[0] == kBoss;
    mBossView->SetActive(isBoss);
    mRideView->SetActive(!isBoss);
    const std::string& picture = parts[1];
    textureContext =
        UIHelper::LoadTex(isBoss ? mBossNameTex : mRideNameTex, std::string(kPictureBundle) + picture, picture, true);
    if (!isBoss) co_return;

    // A {0} in the description becomes a line break.
    mBossDes->SetText(Format(data->mBossDes, "\n"));
    const float scale = ScreenInfo::Instance().mScreenWidth() / ScreenInfo::mDevelopWidth;
    mSpriteScale->Parent()->GetTransform()->SetLocalScale({scale, scale, 1});
    PlayGroup(0);
    co_await Seconds(mWaitTime);
    PlayGroup(1);
}

void UIBossView::PlayGroup(int32_t group) {
    mPlayTween->group = group;
    mPlayTween->Play(true);
}

void UIBossView::TweenOver(const Ref<SceneObject>& obj) { obj->SetActive(false); }

void UIBossView::OnDispose() {
    if (textureContext) textureContext->Release();
    textureContext = nullptr;
}
