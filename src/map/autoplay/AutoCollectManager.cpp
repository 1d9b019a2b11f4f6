/*
 * Picks a gathering point for the player, announces it through CollectAction and talks to it, then
 * waits before the next pick. StartCollect and StopCollect set the switch that LogicUpdate checks,
 * and broadcast the change. Running, an animation, a progress bar or a paused guide holds the
 * picking back.
 */
#include "map/autoplay/AutoCollectManager.h"

#include "core/Messenger.h"
#include "core/managers/GameManagers.h"
#include "hud/main/tips/UIProgressTips.h"
#include "map/MapEvents.h"
#include "tasks/guide/NewbieGuideManager.h"
#include "world/npc/Npc.h"
#include "world/npc/NpcAi.h"
#include "world/player/Player.h"

void AutoCollectManager::StartCollect(int32_t type) {
    autoCollect = true;
    Messenger<std::string>::Broadcast(MessengerKeyDefine::Key_AutoTweenTips, "autoCollect");
    findType = type;
}

void AutoCollectManager::StopCollect() {
    autoCollect = false;
    Messenger<std::string>::Broadcast(MessengerKeyDefine::Key_AutoTweenTips, "stop");
}

void AutoCollectManager::OnLogout() {
    autoCollect = false;
    findType = kAtRandom;
}

void AutoCollectManager::LogicUpdate() {
    constexpr uint32_t kTicksBetweenPicks = 108;
    if (!autoCollect || NewbieGuideManager::Instance().IsPauseAuto) return;
    const Ref<Npc> me = Player::me()->npc;
    if (!me || me->doing == NPC_DOING::do_anim || me->doing == NPC_DOING::do_run) return;
    // The member gameFrameCount is the earliest tick for the next pick: after a pick at 1000, tick
    // 1107 is refused and 1108 is allowed.
    if (UIProgressTips::IsEnabled || GameManagers::gameFrameCount < gameFrameCount) return;

    const auto isPoint = [](const Ref<Npc>&, const Ref<Npc>& other) { return other->IsCollectionNpc(); };
    const Ref<Npc> point = findType == kAtRandom ? me->ai->FindRandomNpc(isPoint) : me->ai->FindNpc(isPoint);
    // No wait is set here, so the next update searches again.
    if (!point) return;
    if (CollectAction) CollectAction(point, {}, {}, "");
    Player::me()->TalkTo(point);
    gameFrameCount = GameManagers::gameFrameCount + kTicksBetweenPicks;
}
