/*
 * Shows a gathering offer with a title and an icon, and hands a click or a close back to whoever
 * made it. AutoCollectManager reaches the box through two actions, set on creation and cleared on
 * disposal. Show keeps the offer's callbacks and fills the box; CloseBoxTips hides it and lets
 * them go. UIProgressTips::IsEnabled is the shared gate: while it is set, offers for an entity,
 * item clicks and closes are ignored.
 */
#include "hud/main/tips/UIBoxTips.h"

#include "assets/AssetLoadTool.h"
#include "hud/HudEvents.h"
#include "hud/main/ButtonNames.h"
#include "hud/main/tips/UIProgressTips.h"
#include "map/autoplay/AutoCollectManager.h"
#include "ui/UIHelper.h"
#include "ui/effects/AutoLoadUIEffect.h"
#include "ui/icons/DynamicAtlasMgr.h"
#include "widgets/text/WidgetLabel.h"
#include "world/npc/Npc.h"
#include "world/npc/NpcTemplate.h"

void UIBoxTips::OnCreate() {
    AutoCollectManager& gathering = AutoCollectManager::Instance();
    // Show is overloaded, so a generic lambda lets the arguments pick the version.
    gathering.CollectAction = [this](const auto&... offer) { Show(offer...); };
    gathering.CollectStopAction = {this, &UIBoxTips::CloseBoxTips};
    if (mClickBtn) UIHelper::AddBtnClickEvent(mClickBtn, this, "OnClickEvent", {Any(mClickBtn->Owner())});
    uiEffect = mTipsItemInfo->Owner()->GetComponent<AutoLoadUIEffect>();
    mSubscriptions.Add<std::string>(MessengerKeyDefine::Key_BoxTipsIconSet, {this, &UIBoxTips::SetSprite});
}

void UIBoxTips::OnDispose() {
    // The lambda holds a bare `this`, so the manager must lose it before the box is gone.
    AutoCollectManager::Instance().CollectAction = nullptr;
    AutoCollectManager::Instance().CollectStopAction = nullptr;
    mSubscriptions.RemoveAll();
}

void UIBoxTips::Show(const Ref<Npc>& npc, const Callback<>& onClickItem, const Callback<>& onCloseTips,
                     const std::string& showName) {
    if (UIProgressTips::IsEnabled) return;
    mOnClickItem = onClickItem;
    mOnCloseTips = onCloseTips;
    const NpcTemplate& kind = *npc->templateData;
    Show(kind.szTipsTitle, kind.szPortrait, showName, kind.szPickEffAbName, kind.szPickEffResName);
}

void UIBoxTips::Show(const std::string& title, const std::string& spriteName, const std::string&,
                     const std::string& effAb, const std::string& effRes) {
    UpdateShowItem(spriteName, title);
    if (!effAb.empty() && !effRes.empty() && uiEffect && !uiEffect->EffectHolder())
        uiEffect->InitEffect(effAb, effRes, 1, {}, true, -1, -1, false);
    mRoot->SetActive(true);
}

void UIBoxTips::UpdateShowItem(const std::string& spriteName, const std::string& showName) {
    SetSprite(spriteName);
    mTipsItemInfo->Description->SetText(showName);
}

void UIBoxTips::SetSprite(const std::string& spriteName) {
    DynamicAtlasMgr::Instance().SetUISprite(mTipsItemInfo->Icon, spriteName);
}

void UIBoxTips::OnClickEvent(const Ref<SceneObject>& obj) {
    if (ButtonKind(*obj) == "btn" && !UIProgressTips::IsEnabled) OnClickItem();
    if (ButtonKind(*obj) == "close") CloseBoxTips();
}

void UIBoxTips::CloseBoxTips() {
    if (UIProgressTips::IsEnabled || !mRoot->Active()) return;
    mRoot->SetActive(false);
    // The root is inactive and the member empty by the time the callback runs, so a CloseBoxTips
    // from inside it returns at the check above and cannot report twice.
    std::exchange(mOnCloseTips, nullptr)();
    mOnClickItem = nullptr;
}
