/*
 * Prepares the icon fly-in while it is still hidden, then lets `Play` reveal the icons and start
 * their tweens; when the tweens finish, `OnEndFly` hides the effects. The window's own part is
 * small: `Finish` brings out the close button, and closing reports the task target as complete.
 */
#include "tasks/windows/UIMF.h"

#include "assets/AssetLoadTool.h"
#include "base/Format.h"
#include "engine/scene/SceneObject.h"
#include "tasks/TaskManager.h"
#include "ui/UIHelper.h"
#include "ui/icons/DynamicAtlasMgr.h"
#include "widgets/WidgetSprite.h"
#include "widgets/tween/WidgetTweens.h"

void UIMFMoveEffect::OnCreate() {
    // The handler is bound by name, so this string and the reflected method must be renamed
    // together.
    if (mTween) mTween->onFinished.Add(Handler(this, "OnEndFly"));
    if (!EffectBundleName.empty() && !EffectResName.empty())
        mEffectHolder = AssetLoadTool::Instance().LoadAsset(EffectBundleName, EffectResName,
                                                            {this, &UIMFMoveEffect::OnEffectLoaded});
    for (int32_t index = 0; index < srcsplist.Count(); ++index) {
        const Ref<SceneObject>& icon = srcsplist[index];
        if (const Ref<WidgetSprite> sprite = icon->GetComponent<WidgetSprite>())
            DynamicAtlasMgr::Instance().SetUISprite(sprite, Format(kIconFormat, index + 1));
        // The delay repeats after four icons: indices 0 to 3 wait 0, 0.2, 0.4 and 0.6 seconds, and
        // index 4 waits 0 again.
        const float wave = static_cast<float>(index % kWaves) * kStagger;
        if (const Ref<TweenPosition> move = icon->GetComponent<TweenPosition>()) {
            move->duration = kFlySeconds;
            move->delay = wave;
        }
        // Growing starts as the same icon's move ends: index 2 moves from 0.4 to 1.2 seconds, then
        // scales until 2.0.
        if (const Ref<TweenScale> grow = icon->GetComponent<TweenScale>()) {
            grow->duration = kFlySeconds;
            grow->delay = wave + kFlySeconds;
        }
        if (icon->Parent()) icon->Parent()->SetActive(false);
    }
}

void UIMFMoveEffect::OnDispose() {
    if (mEffectHolder && AssetLoadTool::Exists()) AssetLoadTool::Instance().ReleaseAsset(mEffectHolder);
}

void UIMFMoveEffect::OnEffectLoaded(Ref<AssetHolder> holder) {
    const Ref<SceneObject> effect = holder->Asset.As<SceneObject>();
    if (!effect) return;
    // One loaded asset serves all places; each gets its own copy as a child.
    for (const Ref<SceneObject>& place : effectlist)
        if (place) UIBase::Instantiate(effect, place->GetTransform(), "effect");
}

void UIMFMoveEffect::OnEndFly() {
    for (int32_t index = 0; index < srcsplist.Count() && index < effectlist.Count(); ++index)
        if (effectlist[index]) effectlist[index]->SetActive(false);
}

void UIMFMoveEffect::Play() {
    for (const Ref<SceneObject>& icon : srcsplist) {
        if (icon && icon->Parent()) icon->Parent()->SetActive(true);
    }
    if (mTween) mTween->Play(true);
}

void UIMF::OpenWindow(const Ref<WidgetFont>& font, const Ref<UIInfo>& info) {
    UIBase::OpenWindow(font, info);
    if (close) UIHelper::AddBtnClickEvent(close, this, "OnClickEvent", close);
}

void UIMF::CloseWindow() {
    UIBase::CloseWindow();
    TaskManager::Instance().SetCompleteTarget(kTargetFunction);
}

void UIMF::OnClickEvent(const Ref<SceneObject>& obj) {
    if (obj && obj->Name() == "close") Close();
}

void UIMF::Finish() {
    if (close) close->SetActive(true);
}
