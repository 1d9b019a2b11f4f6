/*
 * Runs a timed progress bar together with an effect on the player's target. OnMessage takes the
 * latest progress message and either starts a bar, through ShowCDTips and Show, or ends it; both
 * ways meet in ShowProgress, which keeps the bar, IsEnabled and the effects in step. UIBoxTips
 * reads IsEnabled to hold back while a bar runs.
 */
#include "hud/main/tips/UIProgressTips.h"

#include "base/Immortal.h"
#include "combat/states/StateEffectManager.h"
#include "data/StringsMgr.h"
#include "hud/HudEvents.h"
#include "ui/UIEvents.h"
#include "ui/notices/MSG_ProgressTips.h"
#include "world/npc/Npc.h"
#include "world/npc/NpcAi.h"
#include "world/player/Player.h"

namespace {

Ref<Npc> PlayersTarget() {
    const Ref<Npc> own = Player::me()->npc;
    return own && own->ai ? own->ai->Target() : nullptr;
}

}  // namespace

// Only a weak reference is stored, so it does not keep the bar alive, and the result is null once
// the bar is gone.
Ref<UIProgressTips> UIProgressTips::Instance() { return Immortal<WeakRef<UIProgressTips>>().Lock(); }

void UIProgressTips::OnCreate() {
    TimedBar::OnCreate();
    Immortal<WeakRef<UIProgressTips>>() = this;
    // The flag belongs to the class, so a value left by an earlier bar must not carry over.
    IsEnabled = false;
    mSubscriptions.Add<>(MessengerKeyDefine::Key_CdProgressTip, {this, &UIProgressTips::OnMessage});
}

void UIProgressTips::OnMessage() {
    const Ref<MSG_ProgressTips> message = MSG_ProgressTips::PopLastProgressMsg();
    if (message->type == MSG_ProgressTips::ProgressType::end)
        ShowProgress(false, message->param1);
    else if (message->type == MSG_ProgressTips::ProgressType::begin)
        ShowCDTips(message->tipsTitle, message->totalTime, message->param1, message->param3, nullptr);
}

void UIProgressTips::Show(const std::string& progressTitle, float time, uint32_t effectId, uint32_t nType) {
    Prepare(progressTitle, time);
    m_EffectId = effectId;
    ShowProgress(true, effectId);
    // Type 0 leaves the box's icon alone; type 3 looks up "CDIconName3" and sends the result to
    // UIBoxTips::SetSprite.
    if (nType == 0) return;
    Messenger<std::string>::Broadcast(MessengerKeyDefine::Key_BoxTipsIconSet,
                                      StringsMgr::Get(Format("CDIconName{0}", nType)));
}

void UIProgressTips::ShowCDTips(const std::string& progressTitle, float time, uint32_t nEffectId, uint32_t nType,
                                const Callback<>& progressOverEvent) {
    OnProgressOver = progressOverEvent;
    Show(progressTitle, time, nEffectId, nType);
}

void UIProgressTips::ShowProgress(bool show, uint32_t effectId) {
    SetRunning(show);
    IsEnabled = show;
    StateEffectManager& effects = StateEffectManager::Instance();
    if (!show) {
        // Each effect is taken off the target it was played on, even if the player has since
        // chosen another; targets that are gone are skipped.
        for (const PlayedEffect& played : std::exchange(mPlayedEffects, {}))
            if (played.target) effects.RemoveEffectOn(played.id, played.target.Lock());
    } else if (const Ref<Npc> target = effectId != 0 ? PlayersTarget() : nullptr) {
        effects.PlayEffectOn(mPlayedEffects.Add({static_cast<int32_t>(effectId), target}).id, target, true, true);
    }
}
